#pragma once
// Type-ahead for a drop-down combo: while the user types into the edit field, the first list item
// after the first one that begins with the typed text (wrapping round to the first item) is
// selected, and its remaining characters are selected behind the caret. Backspace and Delete
// look for an item equal to the remaining text. Selecting this way raises no Click. A key that
// finds no item goes on to the box as usual.

#include "platform/forms/ComboBox.h"

#include <QObject>
#include <QPointer>

class cCBAutoComplete final : public QObject {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(cCBAutoComplete)
public:
    cCBAutoComplete() = default;

    /// Binds the box (replacing any earlier one).
    void Initialize(ComboBox* cbo);

    /// The kind of key the type-ahead reacts to.
    enum class Key { Typed, Backspace, Delete };
    /// The text the box would show after the key: the selection is replaced by a typed character
    /// or removed; without a selection Backspace drops the character before the caret and Delete
    /// the one after it.
    QString TextAfterKey(Key key, QChar typed = {}) const;
    /// Searches and selects; true when an item matched and the key is to be swallowed.
    bool AutoCompleteKey(Key key, QChar typed = {});

private:
    QPointer<ComboBox> m_ComboBox;
};
