#include "ComboBox.h"

#include "platform/vb/Error.h"

#include <QLineEdit>
#include <limits>

ComboBox::ComboBox(QWidget* parent, Style style)
    : QComboBox(parent), Control(this, QStringLiteral("ComboBox")), m_style(Style::DropdownList) {
    connect(this, &QComboBox::currentIndexChanged, events(), [this](int index) {
        if (index >= 0)
            emit events()->Click();
    });
    setStyle(style);
}

void ComboBox::setStyle(Style style) {
    m_style = style;
    setEditable(style == Style::DropdownCombo);
    if (QLineEdit* edit = lineEdit()) {
        setInsertPolicy(QComboBox::NoInsert);
        setCompleter(nullptr); // type-ahead, where wanted, is the window's own
        // A text of any length: QLineEdit's default cap would cut a long one silently.
        edit->setMaxLength(std::numeric_limits<int>::max());
        connect(edit, &QLineEdit::textEdited, events(), &ControlEvents::Change, Qt::UniqueConnection);
    }
}

void ComboBox::setListIndex(int index) {
    if (index < -1 || index >= count())
        throw vb::Error(vb::ErrorNumber::InvalidPropertyValue);
    setCurrentIndex(index);
}

bool ComboBox::selectListText(const QString& text) {
    // MatchFixedString compares whole texts ignoring case; setCurrentText would be exact and silent.
    const int found = findText(text, Qt::MatchFixedString);
    if (found < 0)
        return false;
    setCurrentIndex(found);
    return true;
}

bool ComboBox::setText(const QString& text) {
    if (m_style == Style::DropdownList)
        return selectListText(text);
    if (currentText() != text) {
        setEditText(text);
        emit events()->Change();
    }
    return true;
}

void ComboBox::copyDesignFrom(const Control& twin) {
    Control::copyDesignFrom(twin);
    if (const auto* box = dynamic_cast<const ComboBox*>(&twin))
        setStyle(box->style());
}
