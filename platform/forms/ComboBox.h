#pragma once
// A combo box: a drop-down list (only its own items) or a drop-down combo (an edit field with a list).
// - Click runs when the selected item changes, by the user or by code (a change to no selection
//   raises nothing).
// - Change runs in a drop-down combo when the edit text is typed or set by setText() with a new text.
// - selectListText() selects an item by its text ignoring case and reports a miss instead of
//   changing anything.

#include "platform/forms/Control.h"

#include <QComboBox>

class ComboBox final : public QComboBox, public Control {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(ComboBox)
public:
    enum class Style { DropdownCombo = 0, DropdownList = 2 };
    explicit ComboBox(QWidget* parent = nullptr, Style style = Style::DropdownList);

    Style style() const { return m_style; }
    void setStyle(Style style);

    int listIndex() const { return currentIndex(); }
    /// Selects an item by its 0-based index; -1 clears the selection. Throws vb::Error 380 for an
    /// index outside -1..listCount()-1.
    void setListIndex(int index);
    int listCount() const { return count(); }
    /// The text of item `index`; "" outside the list.
    QString list(int index) const { return itemText(index); }
    /// Selects the first item whose text equals `text` ignoring case. False, and nothing changes,
    /// when no item matches.
    bool selectListText(const QString& text);
    /// The edit text of a drop-down combo, the selected item's text of a list ("" when none).
    QString text() const { return currentText(); }
    /// A drop-down combo takes any text; a list selects the item (selectListText) and reports a miss.
    bool setText(const QString& text);

    void copyDesignFrom(const Control& twin) override;

private:
    Style m_style;
};
