#pragma once
// The one engine that binds controls of the wizard to the chart session, both ways, from rows of
// ControlBinding. Session rows follow a choice of the session (the control shows it; a change of the
// control writes it back). Chart-attribute rows are loaded from a bound attribute set (a
// missing attribute disables the row) and write through the attribute writer on the control's
// commit event. After a write, the row's own handler runs, for changes by the user and by code
// alike; changes the engine itself makes are not written back to the session.
//
//   ChartSession ──...Changed──> ControlBinder ──sets──> controls
//        ^                            │ commit event
//        └── setters / writer <───────┘──> row handler

#include "session/ControlBinding.h"

#include <QObject>
#include <QPointer>
#include <functional>
#include <optional>
#include <vector>

class ChartSession;
class Control;
class FormWindow;

class ControlBinder final : public QObject {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(ControlBinder)
public:
    /// Writes a chart attribute from a control (the wizard's attribute writer).
    using AttributeWriter = std::function<void(const QString& attribute, Control* control)>;
    /// The bound value of a lower-case attribute name; nullopt when the chart type lacks it.
    using AttributeReader = std::function<std::optional<QString>(const QString& name)>;

    ControlBinder(ChartSession& session, FormWindow& window, QObject* parent = nullptr);
    ~ControlBinder() override;

    void setAttributeWriter(AttributeWriter writer) { m_writer = std::move(writer); }
    /// Asked before a control's change is written: true when the gate keeps `commit` to make it
    /// later itself (the window holds edits that arrive while a command lets events run). `row`
    /// names the row committed: a later commit of the same row writes its later value.
    using CommitGate = std::function<bool(std::function<void()> commit, const void* row)>;
    void setCommitGate(CommitGate gate) { m_gate = std::move(gate); }

    /// Shows a loaded value beyond what the row's kind does; runs after the row's own load with its
    /// value (nullopt: unsupported). A failure it throws is the row's.
    using RowLoader = std::function<void(const std::optional<QString>& value)>;

    /// Binds the row's control, found in the window by name; a row whose control the window lacks,
    /// or whose control its kind does not fit, is skipped (false). `changed` runs after every write
    /// of the row; `loaded` after every load.
    [[nodiscard]] bool addRow(const ControlBinding::Row& row, std::function<void()> changed = {},
                              RowLoader loaded = {});
    /// The same for a row the window must have: one that cannot be bound (a misspelt control name,
    /// a kind its control does not fit) is logged as "bind" with the control's name, and skipped;
    /// so is each companion the window lacks.
    void bind(const ControlBinding::Row& row, std::function<void()> changed = {}, RowLoader loaded = {});

    /// Shows every session row's current choice.
    void showSession();
    /// Loads every chart-attribute row from `read`, in row order. A row whose value its control
    /// cannot take (a tick that is no number, a number outside a spin's range, a list without that
    /// item) is logged under `procedure` and `module`, keeps what its controls show, and the next
    /// row goes on.
    void load(const AttributeReader& read, QStringView procedure, QStringView module);

    /// The control a row names; null when the window lacks it.
    Control* findControl(const QString& rowName) const;

    /// What `control` shows now, as a call that shows it again with its signals blocked: a change
    /// held until a command ends is made as it was made, though the command (an opening) may have
    /// shown the chart's value in the control meanwhile.
    static std::function<void()> shownNow(Control* control);

private:
    struct Entry;
    void connectRow(Entry& entry);
    void showChoice(const Entry& entry);
    /// Writes the row from `from`, the control whose value the row commits.
    void writeBack(const Entry& entry, Control* from);
    /// Writes the row from `from` and runs its handler, now or when the gate makes it.
    void commit(Entry& entry, Control* from);
    void show(const Entry& entry, const QString& value);

    ChartSession& m_session;
    QPointer<FormWindow> m_window;
    AttributeWriter m_writer;
    CommitGate m_gate;
    std::vector<std::unique_ptr<Entry>> m_entries;
    bool m_showing = false;
};
