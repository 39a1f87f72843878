#pragma once
// A listener on the session's accessibility bus, as a screen reader is one: it tells the registry
// which events it wants (so that the program's bridge starts sending them) and keeps every
// org.a11y.atspi.Event.Object signal that arrives, with the object it came from.
#include <QDBusConnection>
#include <QDBusMessage>
#include <QObject>
#include <QString>
#include <QStringList>

#include <vector>

class CAtSpiListener : public QObject {
    Q_OBJECT
  public:
    struct Heard {
        QString member; // PropertyChange, StateChanged, TextChanged ...
        QString kind;   // accessible-name, showing, insert ...
        int detail1 = 0;
        QString sender; // the object, by its bus name and path
        QString path;
    };

    CAtSpiListener();
    ~CAtSpiListener() override;
    // Connects and registers for events (such as "object:state-changed:showing"). Empty when it
    // worked, else why not.
    QString Start(const QStringList& events);

    const std::vector<Heard>& Signals() const { return m_heard; }
    void Clear() { m_heard.clear(); }
    // What the object that sent heard says of itself through the bus.
    QString Name(const Heard& heard) const;
    QString RoleName(const Heard& heard) const;
    QString ParentRoleName(const Heard& heard) const;

  private slots:
    void OnSignal(const QDBusMessage& message);

  private:
    QDBusConnection m_bus;
    std::vector<Heard> m_heard;
};
