#include "Form.h"

#include "platform/forms/ControlEvents.h"

#include <QScopedValueRollback>
#include <utility>
#include <vector>

Form::Form(QString name) : m_name(std::move(name)) {
    setObjectName(m_name);
}

Form::~Form() {
    if (m_window) {
        m_window->setController(nullptr);
        // The subclass is gone already, so nothing the window raises while it ends (a focus loss
        // when it hides, Unloaded) may reach this form; the controls' events, which handlers often
        // take with the window as context, reach no one.
        QObject::disconnect(m_window, nullptr, this, nullptr);
        for (QObject* child : m_window->findChildren<QObject*>())
            QObject::disconnect(child, nullptr, this, nullptr);
        m_window->events()->blockSignals(true);
        for (Control* control : m_window->controls())
            control->events()->blockSignals(true);
        m_window->finishUnload();
    }
}

void Form::load() {
    if (m_window)
        return;
    auto* window = new FormWindow(m_name);
    window->setController(this);
    m_window = window;
    createControls(*window);
    Form_Load();
    if (m_window && !m_window->isUnloading()) {
        m_window->notifyLoaded();
        emit loaded();
    }
}

bool Form::unload(UnloadMode mode) {
    if (!m_window || m_window->isUnloading())
        return true;
    if (m_inUnload)
        return false; // a handler of this unload asked again; the outer call decides
    {
        QScopedValueRollback<bool> guard(m_inUnload, true);
        int cancel = 0;
        Form_QueryUnload(cancel, mode);
        if (cancel != 0)
            return false;
        Form_Unload(cancel);
        if (cancel != 0)
            return false;
    }
    FormWindow* window = m_window;
    m_window = nullptr;
    if (window)
        window->finishUnload();
    emit unloaded();
    return true;
}

void Form::showModal(QWidget* owner) {
    load();
    QPointer<FormWindow> window = m_window;
    if (!window)
        return;
    if (owner)
        window->setParent(owner, window->windowFlags() | Qt::Dialog);
    window->setWindowModality(Qt::ApplicationModal);
    window->exec();
}

void Form::show() {
    load();
    if (m_window)
        m_window->show();
}

void Form::hide() {
    if (m_window)
        m_window->hide();
}

namespace {

struct Entry {
    std::type_index type;
    std::unique_ptr<Form> form;
};

std::vector<Entry>& entries() {
    thread_local std::vector<Entry> list;
    return list;
}

} // namespace

Form* FormRegistry::find(std::type_index type) {
    for (const Entry& entry : entries()) {
        if (entry.type == type)
            return entry.form.get();
    }
    return nullptr;
}

Form& FormRegistry::insert(std::type_index type, std::unique_ptr<Form> form) {
    entries().push_back({type, std::move(form)});
    return *entries().back().form;
}

void FormRegistry::release(std::type_index type) {
    auto& list = entries();
    for (auto it = list.begin(); it != list.end(); ++it) {
        if (it->type == type) {
            std::unique_ptr<Form> form = std::move(it->form);
            list.erase(it);
            form->unload();
            return; // the object is dropped here, even when a handler refused the unload
        }
    }
}

void FormRegistry::abandonAll() {
    // Held from a global, so that a leak check at the process's end sees them as kept.
    static auto* abandoned = new std::vector<Entry>;
    auto& list = entries();
    for (Entry& entry : list)
        abandoned->push_back(std::move(entry));
    list.clear();
}

void FormRegistry::releaseAll() {
    auto& list = entries();
    while (!list.empty()) {
        std::unique_ptr<Form> form = std::move(list.back().form);
        list.pop_back();
        form->unload();
    }
}
