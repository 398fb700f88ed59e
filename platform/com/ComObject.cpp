/*
 * Makes objects from a ProgID and carries calls to them by member name, over one of two routes.
 * create() settles the route once: a ProgID with a registered factory yields an object held in
 * this process, while one that is merely a well-formed bus name is just remembered. call() and
 * post() then go through Qt's meta-object system for the first kind, or send a D-Bus message on
 * the library's own connection for the second. Failures detected on either route leave call() as
 * vb::Error, whereas post() drops them. The factory table is shared by the whole process, and one
 * mutex guards it.
 */
#include "platform/com/ComObject.h"

#include "platform/com/LibraryBus.h"
#include "platform/vb/Error.h"
#include "platform/vb/StepLog.h"

#include <QDBusError>
#include <QDBusMessage>
#include <QDBusPendingCall>
#include <QHash>
#include <QMetaMethod>
#include <QMutex>
#include <array>

namespace {

// A function-local static exists from its first use, so a class can be registered even while the
// program's other statics are still being set up.
QMutex& registryMutex() {
    static QMutex mutex;
    return mutex;
}
QHash<QString, ComObject::Factory>& registry() {
    static QHash<QString, ComObject::Factory> classes;
    return classes;
}

// A D-Bus bus name: two or more elements of [A-Za-z0-9_-], none empty or starting with a digit.
bool isValidBusName(const QString& name) {
    if (name.isEmpty() || name.size() > 255)
        return false;
    const QStringList elements = name.split(u'.');
    if (elements.size() < 2)
        return false;
    for (const QString& element : elements) {
        // split() keeps empty parts, so a leading, trailing or doubled dot ends up here: "A..B"
        // gives "A", "" and "B" and is refused.
        if (element.isEmpty() || element.front().isDigit())
            return false;
        for (const QChar c : element) {
            const bool ok = (c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z') || (c >= u'0' && c <= u'9') || c == u'_' || c == u'-';
            if (!ok)
                return false;
        }
    }
    return true;
}

vb::Error memberNotSupported() {
    return vb::Error(ComObject::MemberNotSupported, QStringLiteral("Object doesn't support this property or method"));
}

// Picks a method by exact name and argument count alone; argument types are not compared, so the
// match with the highest index is the one used, and arguments that do not fit it throw instead of
// trying another overload.
QVariant invokeLocal(QObject* object, const QString& member, const QVariantList& args) {
    const QMetaObject* meta = object->metaObject();
    const QByteArray name = member.toLatin1();
    // From the most derived class down, so an override hides its base.
    for (int i = meta->methodCount() - 1; i >= 0; --i) {
        const QMetaMethod method = meta->method(i);
        if (method.name() != name || method.parameterCount() != args.size() || method.access() != QMetaMethod::Public
            || (method.methodType() != QMetaMethod::Method && method.methodType() != QMetaMethod::Slot))
            continue;
        if (args.size() > 10)
            throw memberNotSupported();
        // The copy is converted in place and must live until invoke() returns, because the generic
        // arguments hold bare pointers into it and into typeNames.
        QVariantList converted = args;
        std::array<QGenericArgument, 10> generic{};
        std::array<QByteArray, 10> typeNames{};
        for (int p = 0; p < method.parameterCount(); ++p) {
            const QMetaType type = method.parameterMetaType(p);
            QVariant& value = converted[p];
            // A text "12" passed for an int parameter becomes 12; "abc" cannot be converted and
            // ends the call before the method runs.
            if (value.metaType() != type && !value.convert(type))
                throw vb::Error(vb::ErrorNumber::TypeMismatch);
            typeNames[p] = method.parameterTypeName(p);
            generic[p] = QGenericArgument(typeNames[p].constData(), value.constData());
        }
        QVariant result;
        QGenericReturnArgument returned;
        // invoke() writes into storage that must already have the return type; for a void method
        // the result stays an invalid QVariant.
        if (method.returnMetaType().id() != QMetaType::Void) {
            result = QVariant(method.returnMetaType());
            returned = QGenericReturnArgument(method.typeName(), result.data());
        }
        // A direct connection runs the method in the calling thread, whichever thread the object
        // belongs to.
        if (!method.invoke(object, Qt::DirectConnection, returned, generic[0], generic[1], generic[2], generic[3], generic[4],
                           generic[5], generic[6], generic[7], generic[8], generic[9]))
            throw memberNotSupported();
        return result;
    }
    // Properties come second, so a method without parameters hides a property of the same name.
    if (args.isEmpty()) {
        const int index = meta->indexOfProperty(name.constData());
        if (index >= 0 && meta->property(index).isReadable())
            return meta->property(index).read(object);
    }
    throw memberNotSupported();
}

QDBusMessage remoteCall(const QString& busName, const QString& member, const QVariantList& args) {
    QDBusMessage message = QDBusMessage::createMethodCall(busName, ComObject::objectPathFor(busName), busName, member);
    message.setArguments(args);
    return message;
}

} // namespace

// Registering a ProgID again replaces its factory; objects already made are unaffected.
void ComObject::registerClass(const QString& progId, Factory factory) {
    QMutexLocker lock(&registryMutex());
    registry().insert(progId, std::move(factory));
}

void ComObject::unregisterClass(const QString& progId) {
    QMutexLocker lock(&registryMutex());
    registry().remove(progId);
}

// "Sample.Reader" gives "/Reader". Without a dot, lastIndexOf() returns -1 and the whole name is
// kept.
QString ComObject::objectPathFor(const QString& progId) {
    return u'/' + progId.mid(progId.lastIndexOf(u'.') + 1);
}

ComObject ComObject::create(const QString& progId) {
    // Copied under the lock but run after its release, so a factory may itself register or create
    // classes without deadlocking. An unknown ProgID yields an empty function.
    Factory factory;
    {
        QMutexLocker lock(&registryMutex());
        factory = registry().value(progId);
    }
    ComObject object;
    if (factory) {
        object.m_local = factory();
        // Without this check the caller would get a reference that counts as nothing and fails
        // only when used.
        if (!object.m_local)
            throw vb::Error(CannotCreateObject, QStringLiteral("The class %1 made no object").arg(progId));
        return object;
    }
    if (!isValidBusName(progId))
        throw vb::Error(CannotCreateObject,
                        QStringLiteral("No class is named \"%1\", and it is no service name on the session bus").arg(progId));
    // The bus is not asked, so a name that no program serves passes here and fails at the first
    // call().
    object.m_busName = progId;
    return object;
}

QVariant ComObject::call(const QString& member, const QVariantList& args, int timeoutMs) const {
    if (isNothing())
        throw vb::Error(vb::ErrorNumber::ObjectNotSet);
    // The time-out has no effect on this route, and no bus connection is opened.
    if (m_local)
        return invokeLocal(m_local.get(), member, args);

    const QDBusConnection bus = LibraryBus::connection();
    // What cannot be reached keeps the old "cannot create" number; its text says what failed here.
    const auto unreachable = [this](const QString& why) {
        return vb::Error(CannotCreateObject, QStringLiteral("%1 cannot be reached: %2").arg(m_busName, why));
    };
    if (!bus.isConnected())
        throw unreachable(QStringLiteral("there is no session bus (%1)").arg(bus.lastError().message()));
    // Blocks the calling thread without running its event loop.
    const QDBusMessage reply = bus.call(remoteCall(m_busName, member, args), QDBus::Block, timeoutMs);
    if (reply.type() == QDBusMessage::ErrorMessage) {
        const QString error = reply.errorName();
        const QString said = reply.errorMessage().isEmpty() ? error : reply.errorMessage();
        if (error == u"org.freedesktop.DBus.Error.UnknownMethod")
            throw memberNotSupported();
        if (error == u"org.freedesktop.DBus.Error.ServiceUnknown")
            throw unreachable(QStringLiteral("the session bus has no such service (%1)").arg(said));
        if (error == u"org.freedesktop.DBus.Error.Disconnected")
            throw unreachable(QStringLiteral("the session bus closed the connection (%1)").arg(said));
        if (error.startsWith(u"org.freedesktop.DBus.Error.Spawn."))
            throw unreachable(QStringLiteral("the session bus could not start its program (%1)").arg(said));
        // Other error names, including that of a call that timed out, become 440.
        throw vb::Error(AutomationError, said);
    }
    if (reply.type() != QDBusMessage::ReplyMessage)
        throw unreachable(QStringLiteral("no answer came"));
    const QVariantList values = reply.arguments();
    if (values.isEmpty())
        return QVariant();
    if (values.size() == 1)
        return values.front();
    return values;
}

void ComObject::post(const QString& member, const QVariantList& args) const {
    if (isNothing())
        return;
    // Even when posted, a local method has finished by the time post() returns.
    if (m_local) {
        // A posted call has nobody to report to.
        vb::skipOnError([&] { invokeLocal(m_local.get(), member, args); });
        return;
    }
    LibraryBus::connection().asyncCall(remoteCall(m_busName, member, args));
}
