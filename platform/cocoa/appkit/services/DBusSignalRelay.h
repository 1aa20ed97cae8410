#pragma once

// Hands D-Bus signals, as whole messages, to a function. Qt delivers a D-Bus signal only to a slot
// it finds in the receiver's meta-object, and this library is built without moc; so the relay
// subscribes QObject's own parameterless slot (which matches any signal) and takes the call over in
// qt_metacall, as QSignalSpy takes signals over. The message, with its sender, comes from the
// QDBusContext Qt sets for the call.
//
// A relay subscribes to a signal from any sender: the handler decides whom it believes. The match
// rule goes out before listen returns, so a call sent after it on the same connection reaches the
// bus after the subscription.
//
// A relay also takes the reply to an asynchronous call (`call`). The reply then reaches the main
// thread's event queue the way the signals do, in the order the bus sent them all; a
// QDBusPendingCallWatcher takes one turn of the event loop more, so a signal the bus sent after
// the reply could be handled before it.
//
// A relay given a screen subscribes a second relay, living on a thread of its own, which runs the
// screen on each signal and hands on only those it passes: a flood of signals the handler would
// refuse (megabytes a second) costs the main thread nothing. Threads: the screening relay's thread
// runs the screen and `enqueue`; the main thread runs everything else. Both take `m_lock`, which
// guards only the queue and its flag. What passed waits in that queue, and the main thread takes
// all of it at once: the first signal queued posts it a wake-up, the wake-up goes back through the
// screening thread's event queue, behind every signal Qt had posted there by then, and only then
// does the main thread take the queue. So what the program received before the main thread turned
// to it reaches the handler in one turn of the event loop, however the threads are scheduled; a
// signal queued meanwhile rides along. Replies asked for with `request` join the same queue, so
// signals and replies keep the order the bus sent them in.

#include <QDBusConnection>
#include <QDBusContext>
#include <QDBusMessage>
#include <QObject>
#include <QThread>

#include <functional>
#include <memory>
#include <mutex>
#include <vector>

namespace cocoa::services {

class DBusSignalRelay final : public QObject, private QDBusContext {
public:
    using Handler = std::function<void(const QDBusMessage& signal)>;
    // Whether a signal goes on to the handler; run on the screening relay's thread.
    using Screen = std::function<bool(const QDBusMessage& signal)>;

    explicit DBusSignalRelay(Handler handler, Screen screen = {});
    ~DBusSignalRelay() override;

    // `arguments` narrows the subscription to signals whose first string arguments are these, as
    // the bus filters them (the handler still checks what it relies on).
    bool listen(const QDBusConnection& bus, const QString& path, const QString& interface,
                const QString& name, const QStringList& arguments = {});
    // Drops every subscription.
    void stop();

    // Sends `message` without waiting and hands its reply to `handler`; an error, or no answer in
    // time, is dropped. The call is abandoned with `owner`: its reply is then dropped.
    static void call(const QDBusConnection& bus, const QDBusMessage& message, QObject* owner,
                     Handler handler);
    // As `call`, owned by this relay, and the reply handed to `handler` in order with the signals
    // this relay hands on.
    void request(const QDBusConnection& bus, const QDBusMessage& message, Handler handler);

    void* qt_metacast(const char* className) override;
    int qt_metacall(QMetaObject::Call call, int index, void** arguments) override;

private:
    struct Subscription {
        QString connection;
        QString path;
        QString interface;
        QString name;
        QStringList arguments;
    };

    // A signal, or a reply with the handler it goes to, waiting for the main thread.
    struct Delivery {
        QDBusMessage message;
        Handler handler;
    };

    // Sends `message` with `relay`, a relay of its own, taking the reply.
    static void send(const QDBusConnection& bus, const QDBusMessage& message, DBusSignalRelay* relay);
    // The relay the subscriptions go to: this one, or the screening one.
    DBusSignalRelay* receiver();
    // Screening thread: queues `delivery`, and wakes the main thread if nothing was waiting.
    void enqueue(Delivery delivery);
    // Main thread: asks for the queue once the screening thread has passed what Qt posted it so far.
    void awake();
    // Main thread: hands on everything queued, in order.
    void deliver();

    Handler m_handler;
    std::vector<Subscription> m_subscriptions;
    std::mutex m_lock;
    std::vector<Delivery> m_queue;
    bool m_isWakePosted { false };
    std::unique_ptr<QThread> m_screenThread;
    std::unique_ptr<DBusSignalRelay> m_screener;
};

} // namespace cocoa::services
