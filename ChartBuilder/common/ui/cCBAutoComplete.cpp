/*
 * Runs type-ahead from a combo box's key events, while a key can still be cancelled. Initialize
 * hooks the box's events; each handled key goes to AutoCompleteKey, which asks TextAfterKey what
 * the text would become and searches the list for it. The handlers zero the key code only after a
 * match, because the box's text has then been set already.
 */
#include "cCBAutoComplete.h"

#include "platform/forms/VbKeys.h"

#include <QLineEdit>
#include <QSignalBlocker>

void cCBAutoComplete::Initialize(ComboBox* cbo) {
    // Without this the earlier box would go on driving the type-ahead, and binding the same box
    // twice would handle its keys twice.
    if (m_ComboBox)
        disconnect(m_ComboBox->events(), nullptr, this, nullptr);
    m_ComboBox = cbo;
    if (!cbo)
        return;
    connect(cbo->events(), &ControlEvents::KeyDown, this, [this](int& KeyCode, int) {
        if (KeyCode == VbKeys::kKeyDelete && AutoCompleteKey(Key::Delete))
            KeyCode = 0;
    });
    connect(cbo->events(), &ControlEvents::KeyPress, this, [this](int& KeyAscii) {
        if (KeyAscii == VbKeys::kKeyBack) {
            if (AutoCompleteKey(Key::Backspace))
                KeyAscii = 0;
        } else if (KeyAscii >= 32 && KeyAscii <= 126) {
            if (AutoCompleteKey(Key::Typed, QChar(KeyAscii)))
                KeyAscii = 0;
        }
    });
}

QString cCBAutoComplete::TextAfterKey(Key key, QChar typed) const {
    const QLineEdit* edit = m_ComboBox ? m_ComboBox->lineEdit() : nullptr;
    if (!edit)
        return QString();
    const QString text = edit->text();
    const bool hasSelection = edit->hasSelectedText();
    // With "Apple" shown and "ple" selected, start is 2 and length 3, so typing "r" gives "Apr".
    const int start = hasSelection ? edit->selectionStart() : edit->cursorPosition();
    const int length = hasSelection ? int(edit->selectedText().size()) : 0;
    QString head = text.left(start);
    QString tail = text.mid(start + length);
    switch (key) {
    case Key::Backspace:
        if (!hasSelection && !head.isEmpty())
            head.chop(1);
        break;
    case Key::Delete:
        if (!hasSelection)
            tail.remove(0, 1);
        break;
    case Key::Typed:
        head.append(typed);
        break;
    }
    return head + tail;
}

bool cCBAutoComplete::AutoCompleteKey(Key key, QChar typed) {
    if (!m_ComboBox || !m_ComboBox->lineEdit())
        return false;
    const QString text = TextAfterKey(key, typed);
    const int count = m_ComboBox->count();
    // The search starts after the first item and wraps round to it, so the first item is found
    // only when no later one matches. Both searches ignore case.
    int found = -1;
    // With three items the order is 1, 2, 0. An empty list never enters the loop, so the modulo
    // never divides by zero.
    for (int step = 1; step <= count && found < 0; ++step) {
        const int i = step % count;
        const QString item = m_ComboBox->itemText(i);
        const bool match = key == Key::Typed ? item.startsWith(text, Qt::CaseInsensitive)
                                             : item.compare(text, Qt::CaseInsensitive) == 0;
        if (match)
            found = i;
    }
    if (found < 0)
        return false;
    {
        const QSignalBlocker noClick(m_ComboBox.data()); // type-ahead raises no Click
        m_ComboBox->setCurrentIndex(found);
        m_ComboBox->setEditText(m_ComboBox->itemText(found));
    }
    QLineEdit* edit = m_ComboBox->lineEdit();
    const int typedLength = int(text.size());
    // Typing "p" after "a" with "Apple" in the list selects 3 characters from position 2, so the
    // next key replaces them. After Backspace or Delete the match is the whole text and nothing is
    // selected.
    edit->setSelection(typedLength, int(edit->text().size()) - typedLength);
    return true;
}
