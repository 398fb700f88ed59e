#pragma once
// The window of a form: a top-level dialog with the old form behaviour.
// - A registry of its controls in the order the window made them; findControl() looks a name up
//   ignoring case, in that order.
// - Key preview: with it on, the window raises KeyDown/KeyPress/KeyUp (events()) for every key of
//   its controls before the focused control sees it; KeyCode or KeyAscii 0 swallows the key.
// - Esc and Enter do nothing of their own (no reject, no default button). The close box and
//   Alt+F4 ask the controller (QueryUnload with UnloadMode::FromControlMenu), which may refuse.
// - Every way of closing meets in requestUnload(), which is idempotent: the window is hidden
//   (ending a modal show) and deleted later, never in the middle of a handler.

#include "platform/forms/Control.h"
#include "platform/forms/Picture.h"

#include <QDialog>
#include <QList>

class Form;

/// Why a window unloads, with the old numbers.
enum class UnloadMode { FromControlMenu = 0, FromCode = 1 };

class FormWindow : public QDialog, public Control {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(FormWindow)
public:
    explicit FormWindow(const QString& name, QWidget* parent = nullptr);
    ~FormWindow() override;

    /// Makes a control of type T on `parent` (the window when null), names it and registers it.
    template <typename T> T* add(const QString& name, QWidget* parent = nullptr) {
        auto* control = new T(parent ? parent : this);
        control->setName(name);
        registerControl(control);
        return control;
    }
    /// Adds a control to the registry (a control array's new members, controls made elsewhere).
    void registerControl(Control* control);
    void unregisterControl(Control* control);
    /// The registered controls, in registration order.
    const QList<Control*>& controls() const { return m_controls; }
    /// The first registered control with this name, ignoring case; nullptr when none.
    Control* findControl(const QString& name) const;

    bool keyPreview() const { return m_keyPreview; }
    void setKeyPreview(bool on);

    /// No title bar, border or system close box.
    void setBorderless(bool on);
    QString caption() const { return windowTitle(); }
    void setCaption(const QString& caption) { setWindowTitle(caption); }

    /// The background picture, drawn at the top left corner.
    const Picture& picture() const { return m_picture; }
    void setPicture(const Picture& picture);

    /// The controller that decides about unloading; nullptr for a window used on its own.
    Form* controller() const { return m_controller; }
    void setController(Form* controller) { m_controller = controller; }

    /// Unloads the window: asks the controller (which may refuse), or, without one, unloads at
    /// once. True when the window is (or already was) unloading.
    bool requestUnload(UnloadMode mode = UnloadMode::FromCode);
    bool isUnloading() const { return m_unloading; }
    /// Ends the window without asking: raises Unloaded, hides it and deletes it later.
    void finishUnload();
    /// Raises Load; the controller calls it after its own load handler.
    void notifyLoaded() { emit Load(); }

signals:
    /// Raised after the window's own load handler has run.
    void Load();
    /// Raised once, when the window unloads.
    void Unloaded();

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

public slots:
    void reject() override;

private:
    bool previewKey(QWidget* receiver, QKeyEvent* event);

    QList<Control*> m_controls;
    Form* m_controller = nullptr;
    Picture m_picture;
    bool m_keyPreview = false;
    bool m_unloading = false;
    bool m_resending = false;
};
