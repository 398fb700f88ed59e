/*
 * Ties wizard controls to the chart session through a list of entries, one per bound row. A
 * control's event leads to commit, which may hand the change to the gate, and otherwise runs
 * writeBack and then the row's handler. The other way, showSession shows the session's choices
 * through showChoice, and load shows attribute values through show. While showChoice sets a
 * control, m_showing is true, so the events this raises skip the gate and no theme name is written
 * back. The connected lambdas keep raw pointers to entries, so an entry must live as long as the
 * binder.
 */
#include "ControlBinder.h"

#include "common/ui/CommonAPIs.h"
#include "common/mXMLUtilsSpecialChars.h"
#include "platform/forms/CheckBox.h"
#include "platform/forms/ComboBox.h"
#include "platform/forms/Control.h"
#include "platform/forms/FormWindow.h"
#include "platform/forms/OptionButton.h"
#include "platform/forms/SpinButton.h"
#include "platform/forms/TextBox.h"
#include "platform/vb/Error.h"
#include "platform/vb/Number.h"
#include "platform/vb/StepLog.h"
#include "session/ChartSession.h"

#include <QScopedValueRollback>
#include <QSignalBlocker>

using ControlBinding::Kind;
using ControlBinding::Source;

struct ControlBinder::Entry {
    ControlBinding::Row row;
    Control* control = nullptr;
    // The control's event object, watched in place of the raw control pointer: once it is null,
    // the control must not be touched.
    QPointer<QObject> alive;
    // Companions found in the window, in row order; a missing one is left out, so first() is the
    // first one found.
    QList<Control*> companions;
    std::function<void()> changed;
    RowLoader loaded;
};

namespace {

/// A value read as a 32-bit integer; a text that is none fails as the old conversion did.
int32_t numberOf(const QString& value) {
    const auto n = vb::CLng(value);
    if (!n)
        throw vb::Error(vb::ErrorNumber::TypeMismatch);
    return *n;
}

/// Whether the control is of the class the row's source and kind need, so the casts below hold.
bool fits(const ControlBinding::Row& row, Control* control) {
    // A session row is judged by its source alone and its kind is ignored; writeBack and
    // showChoice cast by source in the same way.
    switch (row.source) {
    case Source::ThemeName:
        return dynamic_cast<ComboBox*>(control);
    case Source::PreviewAnimation:
    case Source::PresentationAnimation:
    case Source::AlternateHGridColor:
        return dynamic_cast<CheckBox*>(control);
    case Source::ChartAttribute:
        break;
    }
    switch (row.kind) {
    case Kind::Tick:
    case Kind::Flag:
    case Kind::InvertedFlag:
    case Kind::Number:
        return dynamic_cast<CheckBox*>(control);
    // Both classes pass here, so show has to test for the ComboBox before it casts to TextBox.
    case Kind::Text:
    case Kind::DecodedText:
        return dynamic_cast<TextBox*>(control) || dynamic_cast<ComboBox*>(control);
    case Kind::TextAndSpin:
    case Kind::TextSpinOn:
        return dynamic_cast<TextBox*>(control);
    case Kind::OptionPair:
        return dynamic_cast<OptionButton*>(control);
    case Kind::Custom:
        return true;
    case Kind::ListItem:
        return dynamic_cast<ComboBox*>(control);
    case Kind::Spin:
        return dynamic_cast<SpinButton*>(control);
    // Loading a colour needs only setBackColor, which Control itself offers; connectRow wires the
    // click for a PictureBox only.
    case Kind::Colour:
        return true;
    }
    return false;
}

} // namespace

// Reads the control's value now and captures it in the returned call. If a box shows "12" now and
// is set to "30" before the call runs, the call puts "12" back.
std::function<void()> ControlBinder::shownNow(Control* control) {
    // The call may run much later, so it tests this pointer before it touches the captured
    // control.
    const QPointer<QWidget> widget = control ? control->widget() : nullptr;
    const auto quietly = [widget](auto show) {
        return [widget, show] {
            if (!widget)
                return;
            const QSignalBlocker quiet(widget.data());
            show();
        };
    };
    if (auto* box = dynamic_cast<TextBox*>(control))
        return quietly([box, text = box->text()] {
            if (box->text() != text)
                box->setText(text);
        });
    if (auto* combo = dynamic_cast<ComboBox*>(control)) {
        // A list-only combo is restored by its index, the other styles by their text, which need
        // not match an item.
        if (combo->style() == ComboBox::Style::DropdownList)
            return quietly([combo, index = combo->listIndex()] { combo->setListIndex(index); });
        return quietly([combo, text = combo->text()] { combo->setText(text); });
    }
    if (auto* check = dynamic_cast<CheckBox*>(control))
        return quietly([check, value = check->value()] { check->setValue(value); });
    if (auto* option = dynamic_cast<OptionButton*>(control))
        return quietly([option, value = option->value()] { option->setValue(value); });
    // A null control or one of another class still gets a callable function, so commit can run it
    // without a test.
    return [] {};
}

// Each of the four signals shows all session rows again, not just the one that changed. The
// session is held by reference and must outlive the binder. Adding a row shows nothing by itself:
// a new session row shows its choice at the next showSession.
ControlBinder::ControlBinder(ChartSession& session, FormWindow& window, QObject* parent)
    : QObject(parent), m_session(session), m_window(&window) {
    connect(&session, &ChartSession::themeNameChanged, this, [this] { showSession(); });
    connect(&session, &ChartSession::previewAnimationChanged, this, [this] { showSession(); });
    connect(&session, &ChartSession::presentationAnimationChanged, this, [this] { showSession(); });
    connect(&session, &ChartSession::alternateHGridColorChanged, this, [this] { showSession(); });
}

// Defined here because the unique_ptr members need the complete Entry to delete it, and the header
// only declares that type.
ControlBinder::~ControlBinder() = default;

Control* ControlBinder::findControl(const QString& rowName) const {
    if (!m_window)
        return nullptr;
    const ControlBinding::ControlName wanted = ControlBinding::parseControlName(rowName);
    for (Control* control : m_window->controls()) {
        // Name and index must both match, so controls that share a name are told apart by index;
        // letter case does not count.
        if (control->name().compare(wanted.name, Qt::CaseInsensitive) == 0 && control->index() == wanted.index)
            return control;
    }
    return nullptr;
}

bool ControlBinder::addRow(const ControlBinding::Row& row, std::function<void()> changed, RowLoader loaded) {
    Control* control = findControl(row.control);
    // Refused before anything is stored or connected, so the static casts elsewhere can rely on
    // each entry's control class.
    if (!control || !fits(row, control))
        return false;
    auto entry = std::make_unique<Entry>();
    entry->row = row;
    entry->control = control;
    entry->alive = control->events();
    for (const QString& name : row.companions) {
        if (Control* companion = findControl(name))
            entry->companions.append(companion);
    }
    entry->changed = std::move(changed);
    entry->loaded = std::move(loaded);
    // Comes after the fields are filled, as connectRow reads them. The Entry's address stays the
    // same when its unique_ptr moves into the vector, so the captured pointer stays valid.
    connectRow(*entry);
    m_entries.push_back(std::move(entry));
    return true;
}

void ControlBinder::bind(const ControlBinding::Row& row, std::function<void()> changed, RowLoader loaded) {
    const auto refuse = [](const QString& what) { vb::StepLog::write(0, 0, what, u"bind", u"ControlBinder"); };
    if (!addRow(row, std::move(changed), std::move(loaded))) {
        refuse(QStringLiteral("No control of the window fits the row ") + row.control);
        return;
    }
    // addRow drops missing companions silently, so they are looked up again here to be logged; the
    // row itself stays bound.
    for (const QString& name : row.companions) {
        if (!findControl(name))
            refuse(QStringLiteral("The window has no control ") + name + QStringLiteral(" for the row ") + row.control);
    }
}

void ControlBinder::connectRow(Entry& entry) {
    Entry* e = &entry;
    // The row's own commit rule counts for chart attributes only; a session row is always
    // committed on its control's event.
    const ControlBinding::Commit rule =
        entry.row.source == Source::ChartAttribute ? entry.row.commit : ControlBinding::Commit::OnEvent;
    if (rule == ControlBinding::Commit::Never)
        return;
    // A Spin row writes from the box the spin steps.
    Control* writer = entry.control;
    if (auto* spin = dynamic_cast<SpinButton*>(entry.control); spin && entry.row.kind == Kind::Spin && spin->buddy())
        writer = spin->buddy();
    const auto commitRow = [this, e, writer] { commit(*e, writer); };
    if (rule == ControlBinding::Commit::EveryChange) {
        auto* box = dynamic_cast<TextBox*>(writer);
        // Only a text box can be followed at every change; a row with another writer, such as a
        // spin without a buddy, gets no connection.
        if (!box)
            return;
        // The spin beside the box follows a text that is a number, so that its arrows step from there.
        SpinButton* spin = dynamic_cast<SpinButton*>(
            writer == entry.control ? (entry.companions.isEmpty() ? nullptr : entry.companions.first())
                                    : entry.control);
        // For a text row the spin is the first companion; for a Spin row the box is the buddy and
        // the spin the row's control. The spin is synced first, so the writer and the handler run
        // after it has followed the text.
        connect(box->events(), &ControlEvents::Change, this, [box, spin, commitRow] {
            if (spin)
                CommonAPIs::SyncSpinFromText(*box, *spin);
            commitRow();
        });
        return;
    }
    const QString& type = entry.control->typeName();
    if (type == u"CheckBox") {
        connect(entry.control->events(), &ControlEvents::Click, this, commitRow);
    } else if (type == u"OptionButton") {
        // Each button of a pair writes its own Tag when it becomes the selected one.
        QList<Control*> buttons{entry.control};
        if (entry.row.kind == Kind::OptionPair && !entry.companions.isEmpty())
            buttons.append(entry.companions.first());
        for (Control* button : buttons) {
            auto* option = dynamic_cast<OptionButton*>(button);
            if (!option)
                continue;
            // The clicked button is passed as the writer's control, not the entry's own, so the
            // second button's value is what gets written. A click that leaves the button
            // unselected is dropped.
            connect(button->events(), &ControlEvents::Click, this, [this, e, option] {
                if (!option->value())
                    return;
                commit(*e, option);
            });
        }
    } else if (type == u"ComboBox") {
        connect(entry.control->events(), &ControlEvents::Click, this, commitRow);
        connect(entry.control->events(), &ControlEvents::Change, this, commitRow);
    } else if (dynamic_cast<TextBox*>(entry.control)) {
        // Committed when the user leaves the box with a text other than the one it got the focus with.
        auto* box = static_cast<TextBox*>(entry.control);
        // The box's Tag is taken over for this, so other code must not use it. With "5" at focus,
        // typing "7" and then "5" again commits nothing.
        connect(entry.control->events(), &ControlEvents::GotFocus, this, [box] { box->setTag(box->text()); });
        connect(entry.control->events(), &ControlEvents::LostFocus, this, [box, commitRow] {
            if (box->text() != box->tag())
                commitRow();
        });
    } else if (type == u"PictureBox" && entry.row.kind == Kind::Colour) {
        connect(entry.control->events(), &ControlEvents::Click, this, [e, commitRow] {
            // A disabled colour box takes no clicks.
            if (e->control->widget()->isEnabled() && CommonAPIs::PickColor(*e->control))
                commitRow();
        });
    }
}

void ControlBinder::commit(Entry& entry, Control* from) {
    // The engine's own showing is no change to hold.
    if (!m_showing && m_gate) {
        // The value is captured now, before the gate is asked. The binder is held weakly because
        // the gate may run this after the binder is gone; while the binder lives, so does the
        // entry.
        const auto later = [binder = QPointer<ControlBinder>(this), e = &entry, from, shown = shownNow(from)] {
            if (!binder)
                return;
            shown();
            // Goes through commit again, so the gate is asked once more and may keep the change
            // again.
            binder->commit(*e, from);
        };
        if (m_gate(later, &entry))
            return;
    }
    // The write comes first, so the handler finds the new value in place. The handler also runs
    // while m_showing is set, and so follows changes that come from the session.
    writeBack(entry, from);
    if (entry.changed)
        entry.changed();
}

void ControlBinder::writeBack(const Entry& entry, Control* from) {
    if (!entry.alive)
        return;
    switch (entry.row.source) {
    case Source::ChartAttribute:
        // Only the first attribute name is written, though load may try several. The writer gets
        // the control and reads the value from it.
        if (m_writer && !entry.row.attributes.isEmpty())
            m_writer(entry.row.attributes.first(), from);
        return;
    case Source::ThemeName:
        // The engine's own showing of the session's theme is no choice of the user's.
        if (!m_showing)
            m_session.setThemeName(static_cast<ComboBox*>(entry.control)->text());
        return;
    case Source::PreviewAnimation:
        // Only 1 counts as on; any other check value, such as 2, is stored as false.
        m_session.setPreviewAnimation(static_cast<CheckBox*>(entry.control)->value() == 1);
        return;
    case Source::PresentationAnimation:
        m_session.setPresentationAnimation(static_cast<CheckBox*>(entry.control)->value() == 1);
        return;
    case Source::AlternateHGridColor:
        m_session.setAlternateHGridColor(static_cast<CheckBox*>(entry.control)->value() == 1);
        return;
    }
}

void ControlBinder::showSession() {
    for (const auto& entry : m_entries) {
        if (entry->alive && entry->row.source != Source::ChartAttribute)
            showChoice(*entry);
    }
}

void ControlBinder::showChoice(const Entry& entry) {
    // The rollback restores the former value on every way out, including an exception and a nested
    // call.
    const QScopedValueRollback showing(m_showing, true);
    switch (entry.row.source) {
    case Source::ChartAttribute:
        return;
    case Source::ThemeName: {
        auto* box = static_cast<ComboBox*>(entry.control);
        // A choice made in this very box can come back here through themeNameChanged; the box then
        // already shows the name and is not set again.
        if (box->text() != m_session.themeName())
            box->setText(m_session.themeName());
        return;
    }
    case Source::PreviewAnimation:
        static_cast<CheckBox*>(entry.control)->setValue(m_session.previewAnimation() ? 1 : 0);
        return;
    case Source::PresentationAnimation:
        static_cast<CheckBox*>(entry.control)->setValue(m_session.presentationAnimation() ? 1 : 0);
        return;
    case Source::AlternateHGridColor:
        static_cast<CheckBox*>(entry.control)->setValue(m_session.alternateHGridColor() ? 1 : 0);
        return;
    }
}

void ControlBinder::load(const AttributeReader& read, QStringView procedure, QStringView module) {
    for (const auto& entry : m_entries) {
        if (!entry->alive || entry->row.source != Source::ChartAttribute || entry->row.attributes.isEmpty())
            continue;
        // One row's failure is that row's alone.
        vb::runSteps(procedure, module, [&](int& step) {
            step = 10;
            std::optional<QString> value;
            // The first name with a value wins: if the first gives nullopt and the second "1", "1"
            // is shown. An empty string counts as a value and ends the search.
            for (const QString& attribute : entry->row.attributes) {
                value = read(attribute);
                if (value)
                    break;
            }
            step = 20;
            // An unsupported attribute disables its row and leaves what the controls show.
            entry->control->setOwnEnabled(bool(value));
            for (Control* companion : entry->companions)
                companion->setOwnEnabled(bool(value));
            step = 30;
            if (value)
                show(*entry, *value);
            step = 40;
            // If show throws, control leaves the lambda before this point, so the row's loader
            // does not run.
            if (entry->loaded)
                entry->loaded(value);
        });
    }
}

void ControlBinder::show(const Entry& entry, const QString& value) {
    Control* control = entry.control;
    // The first companion is the spin for TextAndSpin, but the second button for OptionPair.
    Control* spin = entry.companions.isEmpty() ? nullptr : entry.companions.first();
    switch (entry.row.kind) {
    case Kind::Tick:
        // Any number but zero ticks the box, so "-1" ticks it and "0" does not; a text that is no
        // number throws.
        static_cast<CheckBox*>(control)->setValue(numberOf(value) != 0 ? 1 : 0);
        return;
    case Kind::Flag:
        // Compared as text and never throws: "1" ticks the box, while "2", "true" or an empty
        // value leaves it unticked.
        static_cast<CheckBox*>(control)->setValue(value == u"1" ? 1 : 0);
        return;
    case Kind::InvertedFlag:
        static_cast<CheckBox*>(control)->setValue(value == u"1" ? 0 : 1);
        return;
    case Kind::Number:
        // The number is passed on as it is, so a check value other than 0 and 1 reaches the box
        // too.
        static_cast<CheckBox*>(control)->setValue(numberOf(value));
        return;
    case Kind::Text:
    case Kind::DecodedText: {
        const QString text = entry.row.kind == Kind::DecodedText ? mXMLUtils::DecodeSpecialChars(value) : value;
        if (auto* box = dynamic_cast<ComboBox*>(control))
            box->setText(text);
        else
            static_cast<TextBox*>(control)->setText(text);
        return;
    }
    case Kind::Colour:
        control->setBackColor(numberOf(CommonAPIs::HexToColor(value)));
        return;
    case Kind::ListItem:
        if (!static_cast<ComboBox*>(control)->selectListText(value))
            throw vb::Error(vb::ErrorNumber::InvalidPropertyValue);
        return;
    case Kind::TextAndSpin:
        static_cast<TextBox*>(control)->setText(value);
        // Without a spin companion the value is not parsed, so any text is accepted.
        if (auto* spinButton = dynamic_cast<SpinButton*>(spin); spinButton && !spinButton->trySetValue(numberOf(value)))
            throw vb::Error(vb::ErrorNumber::InvalidPropertyValue);
        return;
    case Kind::TextSpinOn:
        // The companion spin's value is left alone; load has only enabled it along with the row.
        static_cast<TextBox*>(control)->setText(value);
        return;
    case Kind::Spin: {
        // A spin refuses a value outside its range; it is never clamped.
        auto* spinButton = static_cast<SpinButton*>(control);
        if (!spinButton->trySetValue(numberOf(value)))
            throw vb::Error(vb::ErrorNumber::InvalidPropertyValue);
        // The box gets the number the spin took, not the loaded text, so "07" is shown as "7".
        if (TextBox* buddy = spinButton->buddy())
            buddy->setText(QString::number(spinButton->value()));
        return;
    }
    case Kind::OptionPair: {
        // Only the row's second value, in any letter case, selects the companion; every other
        // value, even an unknown one, selects the row's own button.
        const bool second = value.compare(entry.row.second, Qt::CaseInsensitive) == 0;
        auto* other = dynamic_cast<OptionButton*>(spin);
        if (second && other)
            other->setValue(true);
        else
            static_cast<OptionButton*>(control)->setValue(true);
        return;
    }
    case Kind::Custom:
        return;
    }
}
