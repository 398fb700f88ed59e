#pragma once
// A control array: controls of one type under one name, told apart by a 16-bit index. Indexes may
// have gaps; walks go in ascending index order. add() takes a designed member; load() makes a new
// member from the lowest-indexed one (caption, size, place, Enabled; hidden, as new members start),
// and unload() destroys a loaded one. forEach() connects a handler to every member, now and loaded
// later, so an event handler gets the member's index:
//
//     NavigationPanel.forEach([this](PictureBox* p) {
//         QObject::connect(p->events(), &ControlEvents::Click, this, [this, p] { NavigationPanel_Click(p->index()); });
//     });

#include "platform/forms/Control.h"
#include "platform/forms/FormWindow.h"
#include "platform/vb/Error.h"

#include <QList>
#include <QPointer>
#include <QString>
#include <functional>
#include <map>
#include <set>

template <typename T> class ControlArray final {
public:
    ControlArray() = default;
    explicit ControlArray(QString name, FormWindow* form = nullptr) : m_name(std::move(name)), m_form(form) {}

    QString name() const { return m_name; }

    /// Adds a designed member under `index`: names it, sets its index, registers it with the window.
    void add(T* control, int16_t index) {
        control->setName(m_name);
        control->setIndex(index);
        if (m_form)
            m_form->registerControl(control);
        m_members[index] = control;
        m_designed.insert(index);
        for (const auto& connector : m_connectors)
            connector(control);
    }

    bool exists(int16_t index) const {
        const auto it = m_members.find(index);
        return it != m_members.end() && it->second;
    }
    /// The member at `index`; throws vb::Error 340 when there is none.
    T* item(int16_t index) const {
        const auto it = m_members.find(index);
        if (it == m_members.end() || !it->second)
            throw vb::Error(340, QStringLiteral("Control array element '%1' doesn't exist").arg(index));
        return it->second;
    }
    T* operator()(int16_t index) const { return item(index); }

    int count() const {
        int n = 0;
        for (const auto& [index, member] : m_members)
            n += member ? 1 : 0;
        return n;
    }
    /// The lowest and highest index; throw vb::Error 340 for an empty array.
    int16_t lBound() const { return members().isEmpty() ? throwEmpty() : members().first()->index(); }
    int16_t uBound() const { return members().isEmpty() ? throwEmpty() : members().last()->index(); }
    /// The members in ascending index order.
    QList<T*> members() const {
        QList<T*> list;
        for (const auto& [index, member] : m_members) {
            if (member)
                list.append(member);
        }
        return list;
    }

    /// Makes a new member at `index` from the lowest-indexed member, on the same container; it starts
    /// hidden. Throws vb::Error 360 when the index is taken, 340 when the array has no member to copy.
    T* load(int16_t index) {
        if (exists(index))
            throw vb::Error(360, QStringLiteral("Object already loaded"));
        const QList<T*> current = members();
        if (current.isEmpty())
            throwEmpty();
        T* twin = current.first();
        T* control = new T(twin->parentWidget());
        control->copyDesignFrom(*twin);
        control->setOwnVisible(false);
        control->setName(m_name);
        control->setIndex(index);
        if (m_form)
            m_form->registerControl(control);
        m_members[index] = control;
        for (const auto& connector : m_connectors)
            connector(control);
        return control;
    }
    /// Destroys a loaded member. Throws vb::Error 362 for a designed member, 340 for a missing one.
    void unload(int16_t index) {
        T* control = item(index);
        if (m_designed.count(index))
            throw vb::Error(362, QStringLiteral("Can't unload controls created at design time"));
        m_members.erase(index);
        if (m_form)
            m_form->unregisterControl(control);
        control->setOwnVisible(false);
        control->deleteLater(); // it may be the sender of the running handler
    }

    /// Runs `connector` for every member now and for every member loaded later.
    void forEach(std::function<void(T*)> connector) {
        for (T* member : members())
            connector(member);
        m_connectors.push_back(std::move(connector));
    }

private:
    [[noreturn]] static int16_t throwEmpty() {
        throw vb::Error(340, QStringLiteral("Control array element doesn't exist"));
    }

    QString m_name;
    QPointer<FormWindow> m_form;
    std::map<int16_t, QPointer<T>> m_members;
    std::set<int16_t> m_designed;
    std::vector<std::function<void(T*)>> m_connectors;
};
