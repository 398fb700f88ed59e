#pragma once
// A form object: the window's code and variables, which outlive its window. load() builds the
// window (createControls, then Form_Load), unload() destroys it and keeps the object's variables,
// and FormRegistry::release() drops the object itself. Each form class has one default object per
// thread (FormRegistry::defaultInstance), made on first use.
//
//     class frmExample final : public Form {
//     public:
//         frmExample() : Form(u"frmExample"_qs) {}
//         bool bCancelled = false;               // survives unload, reset by release
//     protected:
//         void createControls(FormWindow& w) override { txtName = w.add<TextBox>(u"txtName"_qs); }
//         void Form_Load() override { ... }
//     private:
//         TextBox* txtName = nullptr;            // valid while loaded
//     };
//     FormRegistry::defaultInstance<frmExample>().showModal();

#include "platform/forms/FormWindow.h"

#include <QObject>
#include <QPointer>
#include <functional>
#include <memory>
#include <typeindex>

class Form : public QObject {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(Form)
public:
    explicit Form(QString name);
    ~Form() override;

    QString name() const { return m_name; }
    bool isLoaded() const { return m_window != nullptr; }
    /// The window while loaded; nullptr otherwise.
    FormWindow* window() const { return m_window; }

    /// Builds the window when it is not loaded: createControls, then Form_Load, then the window's
    /// Load event. A Form_Load that unloads the window leaves it unloaded.
    void load();
    /// Alias that says why: code about to touch a control of the window.
    void ensureLoaded() { load(); }
    /// Runs Form_QueryUnload and Form_Unload (either may cancel), then ends the window. True when
    /// the window is gone (or was not loaded); false when a handler refused.
    bool unload(UnloadMode mode = UnloadMode::FromCode);
    /// Loads and shows the window modally (application-modal); returns when it is hidden or unloaded.
    /// An owner only stacks the window above it.
    void showModal(QWidget* owner = nullptr);
    /// Loads and shows the window without waiting.
    void show();
    /// Hides the window; it stays loaded. Ends a modal show.
    void hide();

signals:
    void loaded();
    void unloaded();

protected:
    /// Makes the window's controls (the window's design).
    virtual void createControls(FormWindow& window) = 0;
    virtual void Form_Load() {}
    /// Cancel = 1 keeps the window.
    virtual void Form_QueryUnload(int& Cancel, UnloadMode mode) {
        Q_UNUSED(Cancel);
        Q_UNUSED(mode);
    }
    virtual void Form_Unload(int& Cancel) { Q_UNUSED(Cancel); }

private:
    QString m_name;
    QPointer<FormWindow> m_window;
    bool m_inUnload = false;
};

/// The default form objects of the current thread, one per form class.
class FormRegistry final {
public:
    /// The default object of F, made on first use (F must be default-constructible).
    template <typename F> static F& defaultInstance() {
        if (Form* existing = find(std::type_index(typeid(F))))
            return static_cast<F&>(*existing);
        return static_cast<F&>(insert(std::type_index(typeid(F)), std::make_unique<F>()));
    }
    /// Whether F's default object exists.
    template <typename F> static bool exists() { return find(std::type_index(typeid(F))) != nullptr; }
    /// Unloads F's default object and drops it; the next use makes a fresh one.
    template <typename F> static void release() { release(std::type_index(typeid(F))); }
    /// Releases every default object of this thread, the newest first.
    static void releaseAll();
    /// Drops every default object of this thread without destroying it: once the application
    /// has ended, a window may not be taken apart; the objects stay until the process ends.
    static void abandonAll();

private:
    static Form* find(std::type_index type);
    static Form& insert(std::type_index type, std::unique_ptr<Form> form);
    static void release(std::type_index type);
};
