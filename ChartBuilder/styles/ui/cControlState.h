#pragma once
// The unsaved-value check of a window: a snapshot of its controls' values, and a later comparison
// with it. A fixed list of names (the designer's frame, navigation, name prompt, Save buttons and
// messages) takes no part.

#include "platform/forms/Control.h"
#include "platform/vb/OrderedDict.h"

#include <QPointer>
#include <QStringList>

class FormWindow;

class cControlState final {
public:
    cControlState();

    FormWindow* FormToCheck() const { return m_form; }
    void setFormToCheck(FormWindow* form) { m_form = form; }

    /// Takes a new snapshot of every control that is not excluded; the first member of a control
    /// array gives the value for the name.
    void SetDefaultsValues();
    /// True when a control's value differs from the snapshot, letter case aside; `ctlRef` then names
    /// the first such control in the window's order. Without a snapshot nothing differs.
    bool CheckValues(Control*& ctlRef) const;

    /// A control's value as the check sees it.
    static QString valueOf(const Control& control);

private:
    bool excluded(const Control& control) const;

    QPointer<FormWindow> m_form;
    QStringList m_exclusions;
    vb::OrderedDict<QString, QString> m_snapshot;
    bool m_taken = false;
};
