#pragma once
// A late-bound object reference, made by ProgID and called by member name. Classes of the library
// itself are made from a registry of factories; any other ProgID is an out-of-process class whose
// bus name is the ProgID, served at "/" + the class part, interface = the ProgID. Out-of-process
// objects cost nothing to make: the session bus starts the program on the first call.

#include "platform/vb/Error.h"

#include <QObject>
#include <QString>
#include <QVariant>
#include <cstdint>
#include <functional>
#include <memory>

class ComObject {
public:
    using Factory = std::function<std::shared_ptr<QObject>()>;

    /// The runtime's error numbers of late binding.
    /// The class or service cannot be made or reached; the text says why.
    static constexpr int32_t CannotCreateObject = vb::ErrorNumber::CannotCreateObject;
    static constexpr int32_t MemberNotSupported = 438; ///< "Object doesn't support this property or method"
    static constexpr int32_t AutomationError = 440;    ///< the server reported a failure

    /// In-process classes: a ProgID and how to make one object of it.
    static void registerClass(const QString& progId, Factory factory);
    static void unregisterClass(const QString& progId);

    /// Makes an object of the class. Throws vb::Error 429 for a ProgID that is neither registered
    /// nor a valid bus name.
    static ComObject create(const QString& progId);

    /// "/" + the part of the ProgID after its last ".".
    static QString objectPathFor(const QString& progId);

    ComObject() = default;
    bool isNothing() const { return !m_local && m_busName.isEmpty(); }
    QObject* localObject() const { return m_local.get(); }
    const QString& busName() const { return m_busName; }

    /// Calls a public method (or reads a property, with no arguments) by name and waits for the
    /// result: empty for none, the value for one, a list for several. Throws vb::Error: 91 on an
    /// empty reference, 438 for an unknown member, 13 for arguments that do not convert, 429 when
    /// the server cannot be reached, 440 with the server's text when it reports a failure.
    QVariant call(const QString& member, const QVariantList& args = {}, int timeoutMs = -1) const;
    /// Sends a call without waiting and ignores its result and any failure.
    void post(const QString& member, const QVariantList& args = {}) const;

private:
    std::shared_ptr<QObject> m_local;
    QString m_busName;
};
