#include "atspi_listener.h"

#include <QDBusArgument>
#include <QDBusInterface>
#include <QDBusObjectPath>
#include <QDBusReply>
#include <QDBusVariant>

namespace {
const QString kConnection = QStringLiteral("tavrel-test-atspi-listener");
const QString kAccessible = QStringLiteral("org.a11y.atspi.Accessible");
} // namespace

CAtSpiListener::CAtSpiListener() : m_bus(QString()) {}

CAtSpiListener::~CAtSpiListener()
{
    if (m_bus.isConnected())
        QDBusConnection::disconnectFromBus(kConnection);
}

QString CAtSpiListener::Start(const QStringList& events)
{
    QDBusInterface launcher(QStringLiteral("org.a11y.Bus"), QStringLiteral("/org/a11y/bus"),
                            QStringLiteral("org.a11y.Bus"), QDBusConnection::sessionBus());
    const QDBusReply<QString> address = launcher.call(QStringLiteral("GetAddress"));
    if (!address.isValid())
        return QStringLiteral("no accessibility bus: ") + address.error().message();
    m_bus = QDBusConnection::connectToBus(address.value(), kConnection);
    if (!m_bus.isConnected())
        return QStringLiteral("cannot connect to the accessibility bus at ") + address.value();
    for (const QString& member :
         {QStringLiteral("PropertyChange"), QStringLiteral("StateChanged"), QStringLiteral("TextChanged")})
        if (!m_bus.connect(QString(), QString(), QStringLiteral("org.a11y.atspi.Event.Object"), member, this,
                           SLOT(OnSignal(QDBusMessage))))
            return QStringLiteral("cannot listen for ") + member;
    QDBusInterface registry(QStringLiteral("org.a11y.atspi.Registry"),
                            QStringLiteral("/org/a11y/atspi/registry"),
                            QStringLiteral("org.a11y.atspi.Registry"), m_bus);
    for (const QString& event : events) {
        // No application named: the events of every application, as a screen reader asks.
        const QDBusMessage reply =
            registry.call(QStringLiteral("RegisterEvent"), event, QStringList(), QString());
        if (reply.type() == QDBusMessage::ErrorMessage)
            return QStringLiteral("the registry refused ") + event + QStringLiteral(": ") +
                   reply.errorMessage();
    }
    return {};
}

void CAtSpiListener::OnSignal(const QDBusMessage& message)
{
    Heard heard{message.member(), {}, 0, message.service(), message.path()};
    const QList<QVariant> args = message.arguments();
    if (!args.isEmpty())
        heard.kind = args.at(0).toString();
    if (args.size() > 1)
        heard.detail1 = args.at(1).toInt();
    m_heard.push_back(heard);
}

namespace {
// The program answers these on its own main thread, which waits here: the call lets its events run.
QDBusMessage Call(const QDBusConnection& bus, const QString& sender, const QString& path,
                  const QString& interface, const QString& method, const QList<QVariant>& args = {})
{
    QDBusMessage call = QDBusMessage::createMethodCall(sender, path, interface, method);
    call.setArguments(args);
    return bus.call(call, QDBus::BlockWithGui, 5000);
}
QString Text(const QDBusMessage& reply)
{
    if (reply.type() != QDBusMessage::ReplyMessage || reply.arguments().isEmpty())
        return {};
    const QVariant value = reply.arguments().at(0);
    return value.canConvert<QDBusVariant>() ? value.value<QDBusVariant>().variant().toString()
                                            : value.toString();
}
} // namespace

QString CAtSpiListener::Name(const Heard& heard) const
{
    return Text(Call(m_bus, heard.sender, heard.path, QStringLiteral("org.freedesktop.DBus.Properties"),
                     QStringLiteral("Get"), {kAccessible, QStringLiteral("Name")}));
}

QString CAtSpiListener::RoleName(const Heard& heard) const
{
    return Text(Call(m_bus, heard.sender, heard.path, kAccessible, QStringLiteral("GetRoleName")));
}

QString CAtSpiListener::ParentRoleName(const Heard& heard) const
{
    // Parent is a (so) reference: the bus name and path of the parent object.
    const QDBusMessage reply =
        Call(m_bus, heard.sender, heard.path, QStringLiteral("org.freedesktop.DBus.Properties"),
             QStringLiteral("Get"), {kAccessible, QStringLiteral("Parent")});
    if (reply.type() != QDBusMessage::ReplyMessage || reply.arguments().isEmpty())
        return {};
    const QDBusArgument reference =
        reply.arguments().at(0).value<QDBusVariant>().variant().value<QDBusArgument>();
    QString sender;
    QDBusObjectPath path;
    reference.beginStructure();
    reference >> sender >> path;
    reference.endStructure();
    return RoleName(Heard{{}, {}, 0, sender, path.path()});
}
