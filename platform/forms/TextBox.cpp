/*
 * Adds three things to a line edit. A validator strips characters XML cannot hold. A text too long
 * to edit is held whole in m_long while the line shows its start, read-only. A refusal recolours
 * the box and explains itself in a tool tip. m_locked keeps the caller's read-only wish during a
 * long text, and m_ownPalette and m_ownToolTip keep the look to restore after a refusal.
 */
#include "TextBox.h"

#include "platform/forms/VbColor.h"
#include "platform/xml/XmlNames.h"

#include <QKeyEvent>
#include <QLocale>
#include <QToolTip>
#include <QValidator>

#include <algorithm>

namespace {

// A word under the line, while it shows.
void tipUnder(QLineEdit* line, const QString& tip) {
    if (line->isVisible())
        QToolTip::showText(line->mapToGlobal(QPoint(0, line->height())), tip, line);
}

} // namespace

// Takes out of each edit, before the line's text changes, the characters XML cannot hold; keys do
// not type them, so they come by a paste or a drop.
class TextBox::XmlCharacters final : public QValidator {
public:
    explicit XmlCharacters(QLineEdit* box) : QValidator(box), m_box(box) {}

    // Answers Acceptable even after changing the input, so the line takes the cleaned text instead
    // of rejecting the whole edit. The caret is found by cleaning just the part before it: at
    // position 4 with one forbidden character ahead of it, it moves to 3.
    State validate(QString& input, int& pos) const override {
        const QString kept = XmlNames::removeForbiddenChars(input);
        if (kept.size() == input.size())
            return Acceptable;
        // The caret stays after the same kept character.
        pos = int(XmlNames::removeForbiddenChars(input.first(std::clamp<qsizetype>(pos, 0, input.size()))).size());
        const qsizetype dropped = input.size() - kept.size();
        input = kept;
        tipUnder(m_box, droppedCharacters(dropped));
        return Acceptable;
    }

private:
    QLineEdit* m_box;
};

void TextBox::keepXmlCharactersOnly(QLineEdit* edit) {
    // The edit is the validator's parent and deletes it.
    edit->setValidator(new XmlCharacters(edit));
}

TextBox::TextBox(QWidget* parent) : QLineEdit(parent), Control(this, QStringLiteral("TextBox")) {
    // QLineEdit would otherwise cut text at its default of 32767 characters.
    setMaxLength(kNoLengthCap);
    keepXmlCharactersOnly(this);
    connect(this, &QLineEdit::textChanged, events(), &ControlEvents::Change);
}

void TextBox::setText(const QString& text) {
    if (text.size() <= kLongestEdited) {
        if (!m_long) {
            QLineEdit::setText(text);
            return;
        }
        // The long state ends before the line changes, so a Change handler already finds the box
        // in its normal state.
        m_long.reset();
        setReadOnly(m_locked);
        if (QLineEdit::text() == text)
            emit textChanged(text); // the text changed though the shown one did not
        QLineEdit::setText(text);
        return;
    }
    if (m_long && *m_long == text)
        return;
    // Held before the shown text changes: Change reads the whole text.
    m_locked = m_long ? m_locked : isReadOnly();
    m_long = text;
    // Editing the shortened start would lose the rest. m_locked took the read-only state only on
    // entering the long state; with a second long text, isReadOnly() would report this forced lock
    // instead of the caller's.
    setReadOnly(true);
    constexpr qsizetype kShown = 1000;
    qsizetype cut = kShown;
    // If the 1000th unit is the first half of a surrogate pair, the cut moves to 999 so that no
    // half character is shown.
    if (text.at(cut - 1).isHighSurrogate())
        --cut;
    const QString shown = text.left(cut) + QChar(0x2026);
    // Two long texts with the same start look alike in the line, and QLineEdit would signal
    // nothing; raising the signal here keeps Change from being missed.
    if (QLineEdit::text() == shown)
        emit textChanged(shown);
    else
        QLineEdit::setText(shown);
    // Setting the text leaves the caret at the end, which would scroll the start out of view.
    setCursorPosition(0);
}

QString TextBox::tooLongToEdit(qsizetype length) {
    const QLocale english(QLocale::English);
    return QStringLiteral("This text has %1 characters, more than can be edited here (%2). It is kept whole; "
                          "the box shows its start.")
        .arg(english.toString(length), english.toString(kLongestEdited));
}

QString TextBox::droppedCharacters(qsizetype count) {
    return XmlNames::forbiddenCharsLeftOut(count);
}

void TextBox::setLocked(bool locked) {
    m_locked = locked;
    // Unlocking during a long text is just remembered; it takes effect when a short text arrives.
    setReadOnly(locked || m_long);
}

void TextBox::keyPressEvent(QKeyEvent* event) {
    // Arrow keys and the like carry no text, so moving about brings up no tip. Tab does carry text
    // and is left out below.
    const bool edits = !event->text().isEmpty() || event->key() == Qt::Key_Backspace || event->key() == Qt::Key_Delete ||
                       event->matches(QKeySequence::Paste) || event->matches(QKeySequence::Cut);
    if (m_long && !m_locked && edits && event->key() != Qt::Key_Tab && event->key() != Qt::Key_Backtab)
        showTip(tooLongToEdit(m_long->size()));
    // The key is passed on even after the tip; the read-only line ignores the edit itself.
    QLineEdit::keyPressEvent(event);
}

void TextBox::setSel(int start, int length) {
    setSelection(start, length);
}

void TextBox::setBackColor(int32_t color) {
    Control::setBackColor(color);
    // During a refusal the new colour goes into the saved palette, so the marking stays and the
    // colour appears once the refusal is cleared.
    QPalette p = isRefused() ? m_ownPalette : palette();
    p.setColor(QPalette::Base, VbColor::toQColor(color));
    if (isRefused())
        m_ownPalette = p;
    else
        setPalette(p);
}

void TextBox::setRefusal(const QString& why) {
    if (why.isEmpty()) {
        if (!isRefused())
            return;
        m_refusal.clear();
        setPalette(m_ownPalette);
        setToolTip(m_ownToolTip);
        QToolTip::hideText();
        return;
    }
    // The look is saved on the first refusal only. Saving again for a second reason would store
    // the marked colours as the box's own.
    if (!isRefused()) {
        m_ownPalette = palette();
        m_ownToolTip = toolTip();
        QPalette marked = m_ownPalette;
        marked.setColor(QPalette::Base, QColor(255, 214, 214));
        marked.setColor(QPalette::Text, QColor(128, 0, 0));
        setPalette(marked);
    }
    m_refusal = why;
    // Markup in the reason shows as written, and the rich text lets a long reason wrap.
    setToolTip(Qt::convertFromPlainText(why, Qt::WhiteSpaceNormal));
    showRefusal();
}

void TextBox::focusInEvent(QFocusEvent* event) {
    QLineEdit::focusInEvent(event);
    // A tool tip goes away by itself, so coming back to the box shows the reason again.
    showRefusal();
}

void TextBox::showRefusal() {
    if (isRefused())
        showTip(toolTip());
}

void TextBox::showTip(const QString& tip) {
    tipUnder(this, tip);
}

void TextBox::copyDesignFrom(const Control& twin) {
    Control::copyDesignFrom(twin);
    if (const auto* box = dynamic_cast<const TextBox*>(&twin)) {
        // The length cap goes first, or this box's former cap could cut the copied text.
        setMaxLength(box->maxLength());
        setText(box->text());
    }
}
