#include "platform/cocoa/avfoundation/NowPlaying.h"

#include "platform/cocoa/appkit/services/ServicesBus.h"
#include "platform/cocoa/avfoundation/AVPlayback.h"
#include "platform/cocoa/foundation/NSStringQt.h"
#include "platform/objc/ObjC.h"

#include <QCoreApplication>
#include <QDBusError>
#include <QDBusMessage>
#include <QDBusObjectPath>
#include <QDBusVariant>
#include <QDBusVirtualObject>
#include <QGuiApplication>

#include <algorithm>
#include <vector>

namespace cocoa::av::nowplaying {

namespace {

constexpr auto kObjectPath = "/org/mpris/MediaPlayer2";
constexpr auto kRootInterface = "org.mpris.MediaPlayer2";
constexpr auto kPlayerInterface = "org.mpris.MediaPlayer2.Player";
constexpr auto kPropertiesInterface = "org.freedesktop.DBus.Properties";

QString busName() {
    return QStringLiteral("org.mpris.MediaPlayer2.kivo.instance%1").arg(QCoreApplication::applicationPid());
}

QString fileNameOf(id player) {
    id url =
        objc::send<id>(objc::send<id>(objc::send<id>(player, "currentItem"_sel), "asset"_sel), "URL"_sel);
    return url ? toQString(objc::send<id>(url, "lastPathComponent"_sel)) : QString();
}

// The process's MPRIS object and the players it speaks for.
class Publisher final : public QDBusVirtualObject {
public:
    void appeared(id player) {
        m_players.push_back({ player, ++m_tracks });
        // The services may have moved to another bus since (a test gives them one of its own).
        if (m_registered && m_generation != services::servicesBusGeneration())
            withdraw();
        refresh();
    }

    void changed(id player) {
        const auto found = find(player);
        if (found == m_players.end())
            return;
        if (av::isPlaying(player)) {
            found->stopped = false;
            std::rotate(found, found + 1, m_players.end());
        }
        announce();
    }

    void offer(id player, bool offered) {
        const auto found = find(player);
        if (found == m_players.end() || found->offered == offered)
            return;
        found->offered = offered;
        m_sent.clear();
        refresh();
    }

    void gone(id player) {
        const auto found = find(player);
        if (found == m_players.end())
            return;
        m_players.erase(found);
        m_sent.clear();
        refresh();
    }

    QString introspect(const QString&) const override;
    bool handleMessage(const QDBusMessage& message, const QDBusConnection& connection) override;

private:
    struct Entry {
        id player;
        int track;
        // Stopped from the desktop: paused at the start.
        bool stopped { false };
        // A view showing it may keep it from the desktop.
        bool offered { true };
    };

    std::vector<Entry>::iterator find(id player) {
        return std::find_if(m_players.begin(), m_players.end(),
                            [player](const Entry& entry) { return entry.player == player; });
    }
    bool anyOffered() const {
        return std::ranges::any_of(m_players, [](const Entry& entry) { return entry.offered; });
    }
    // The player that speaks for the process: the last offered one to play or be made. Only while
    // anyOffered().
    const Entry& current() const {
        return *std::find_if(m_players.rbegin(), m_players.rend(),
                             [](const Entry& entry) { return entry.offered; });
    }

    // On the bus while some player is offered, and telling of the current one.
    void refresh() {
        if (anyOffered() && !m_registered)
            publish();
        else if (!anyOffered() && m_registered)
            withdraw();
        announce();
    }

    void publish() {
        QDBusConnection bus = services::servicesBus();
        m_generation = services::servicesBusGeneration();
        if (!bus.isConnected())
            return;
        if (!bus.registerVirtualObject(QString::fromLatin1(kObjectPath), this, QDBusConnection::SingleNode))
            return;
        if (!bus.registerService(busName())) {
            bus.unregisterObject(QString::fromLatin1(kObjectPath));
            return;
        }
        m_bus = bus;
        m_registered = true;
        m_sent.clear();
    }

    void withdraw() {
        if (m_registered) {
            m_bus.unregisterService(busName());
            m_bus.unregisterObject(QString::fromLatin1(kObjectPath));
        }
        m_registered = false;
        m_bus = QDBusConnection(QString());
    }

    QVariantMap metadata() const {
        const Entry& entry = current();
        QVariantMap data;
        data.insert(
            QStringLiteral("mpris:trackid"),
            QVariant::fromValue(QDBusObjectPath(QStringLiteral("/org/kivo/track/%1").arg(entry.track))));
        data.insert(QStringLiteral("xesam:title"), fileNameOf(entry.player));
        if (const std::int64_t length = av::duration(entry.player); length > 0)
            data.insert(QStringLiteral("mpris:length"), qlonglong(length) * 1000);
        return data;
    }

    QString playbackStatus() const {
        if (av::isPlaying(current().player))
            return QStringLiteral("Playing");
        return current().stopped ? QStringLiteral("Stopped") : QStringLiteral("Paused");
    }

    // The player's properties that change, as signalled.
    QVariantMap changingProperties() const {
        return { { QStringLiteral("PlaybackStatus"), playbackStatus() },
                 { QStringLiteral("Metadata"), metadata() },
                 { QStringLiteral("Volume"), double(objc::send<float>(current().player, "volume"_sel)) } };
    }

    QVariantMap playerProperties() const {
        QVariantMap properties = changingProperties();
        properties.insert(QStringLiteral("Position"), qlonglong(av::position(current().player)) * 1000);
        properties.insert(QStringLiteral("Rate"), 1.0);
        properties.insert(QStringLiteral("MinimumRate"), 1.0);
        properties.insert(QStringLiteral("MaximumRate"), 1.0);
        for (const char* name : { "CanPlay", "CanPause", "CanSeek", "CanControl" })
            properties.insert(QString::fromLatin1(name), true);
        for (const char* name : { "CanGoNext", "CanGoPrevious" })
            properties.insert(QString::fromLatin1(name), false);
        return properties;
    }

    static QVariantMap rootProperties() {
        QString identity = QGuiApplication::applicationDisplayName();
        return { { QStringLiteral("Identity"), identity.isEmpty() ? QStringLiteral("KIVO") : identity },
                 { QStringLiteral("CanQuit"), false },
                 { QStringLiteral("CanRaise"), false },
                 { QStringLiteral("HasTrackList"), false },
                 { QStringLiteral("SupportedUriSchemes"), QStringList() },
                 { QStringLiteral("SupportedMimeTypes"), QStringList() } };
    }

    // Signals what changed since the last signal.
    void announce() {
        if (!m_registered || !anyOffered())
            return;
        QVariantMap changes;
        const QVariantMap now = changingProperties();
        for (auto it = now.begin(); it != now.end(); ++it)
            if (m_sent.value(it.key()) != it.value())
                changes.insert(it.key(), it.value());
        if (changes.isEmpty())
            return;
        m_sent = now;
        QDBusMessage signal = QDBusMessage::createSignal(QString::fromLatin1(kObjectPath),
                                                         QString::fromLatin1(kPropertiesInterface),
                                                         QStringLiteral("PropertiesChanged"));
        signal << QString::fromLatin1(kPlayerInterface) << changes << QStringList();
        m_bus.send(signal);
    }

    void act(const QString& method) {
        Entry& entry = *find(current().player);
        id player = entry.player;
        const bool playing = av::isPlaying(player);
        if (method == QLatin1String("Play") || (method == QLatin1String("PlayPause") && !playing))
            objc::send<void>(player, "play"_sel);
        else if (method == QLatin1String("Pause") || method == QLatin1String("PlayPause"))
            objc::send<void>(player, "pause"_sel);
        else if (method == QLatin1String("Stop")) {
            objc::send<void>(player, "pause"_sel);
            av::seek(player, 0);
            entry.stopped = true;
        }
        announce();
    }

    QDBusMessage answerProperties(const QDBusMessage& message) {
        const QVariantList arguments = message.arguments();
        const QString interface = arguments.value(0).toString();
        QVariantMap properties;
        if (interface == QLatin1String(kPlayerInterface))
            properties = playerProperties();
        else if (interface == QLatin1String(kRootInterface))
            properties = rootProperties();
        else
            return message.createErrorReply(QDBusError::UnknownInterface, interface);
        if (message.member() == QLatin1String("GetAll"))
            return message.createReply(QVariant(properties));
        const QString name = arguments.value(1).toString();
        if (!properties.contains(name))
            return message.createErrorReply(QDBusError::UnknownProperty, name);
        if (message.member() == QLatin1String("Get"))
            return message.createReply(QVariant::fromValue(QDBusVariant(properties.value(name))));
        if (message.member() == QLatin1String("Set") && name == QLatin1String("Volume")) {
            const double volume = arguments.value(2).value<QDBusVariant>().variant().toDouble();
            objc::send<void>(current().player, "setVolume:"_sel, float(volume));
            announce();
            return message.createReply();
        }
        return message.createErrorReply(QDBusError::PropertyReadOnly, name);
    }

    QDBusMessage answer(const QDBusMessage& message) {
        if (!anyOffered())
            return message.createErrorReply(QDBusError::Failed, QStringLiteral("Nothing is playing."));
        const QString interface = message.interface();
        const QString member = message.member();
        if (interface == QLatin1String(kPropertiesInterface))
            return answerProperties(message);
        if (interface == QLatin1String("org.freedesktop.DBus.Introspectable"))
            return message.createReply(introspect(message.path()));
        static const QStringList actions { QStringLiteral("Play"), QStringLiteral("Pause"),
                                           QStringLiteral("PlayPause"), QStringLiteral("Stop") };
        if (interface == QLatin1String(kPlayerInterface) && actions.contains(member)) {
            act(member);
            return message.createReply();
        }
        // Raise and Quit are refused by CanRaise and CanQuit; there is no track list to move in, and
        // seeking is left to the player's own controls.
        static const QStringList ignored { QStringLiteral("Raise"),  QStringLiteral("Quit"),
                                           QStringLiteral("Next"),   QStringLiteral("Previous"),
                                           QStringLiteral("Seek"),   QStringLiteral("SetPosition"),
                                           QStringLiteral("OpenUri") };
        if (ignored.contains(member))
            return message.createReply();
        return message.createErrorReply(QDBusError::UnknownMethod, member);
    }

    std::vector<Entry> m_players;
    int m_tracks { 0 };
    bool m_registered { false };
    unsigned m_generation { 0 };
    QDBusConnection m_bus { QString() };
    // The changing properties as last signalled.
    QVariantMap m_sent;
};

QString Publisher::introspect(const QString&) const {
    return QStringLiteral(R"(<interface name="org.mpris.MediaPlayer2">
  <method name="Raise"/><method name="Quit"/>
  <property name="CanQuit" type="b" access="read"/><property name="CanRaise" type="b" access="read"/>
  <property name="HasTrackList" type="b" access="read"/><property name="Identity" type="s" access="read"/>
  <property name="SupportedUriSchemes" type="as" access="read"/>
  <property name="SupportedMimeTypes" type="as" access="read"/>
</interface>
<interface name="org.mpris.MediaPlayer2.Player">
  <method name="Next"/><method name="Previous"/><method name="Pause"/><method name="PlayPause"/>
  <method name="Stop"/><method name="Play"/>
  <method name="Seek"><arg name="Offset" type="x" direction="in"/></method>
  <method name="SetPosition"><arg name="TrackId" type="o" direction="in"/><arg name="Position" type="x" direction="in"/></method>
  <method name="OpenUri"><arg name="Uri" type="s" direction="in"/></method>
  <signal name="Seeked"><arg name="Position" type="x"/></signal>
  <property name="PlaybackStatus" type="s" access="read"/><property name="Rate" type="d" access="read"/>
  <property name="Metadata" type="a{sv}" access="read"/><property name="Volume" type="d" access="readwrite"/>
  <property name="Position" type="x" access="read"/><property name="MinimumRate" type="d" access="read"/>
  <property name="MaximumRate" type="d" access="read"/><property name="CanGoNext" type="b" access="read"/>
  <property name="CanGoPrevious" type="b" access="read"/><property name="CanPlay" type="b" access="read"/>
  <property name="CanPause" type="b" access="read"/><property name="CanSeek" type="b" access="read"/>
  <property name="CanControl" type="b" access="read"/>
</interface>
)");
}

bool Publisher::handleMessage(const QDBusMessage& message, const QDBusConnection& connection) {
    if (message.type() != QDBusMessage::MethodCallMessage)
        return false;
    QDBusConnection(connection).send(answer(message));
    return true;
}

Publisher& publisher() {
    static Publisher* made = new Publisher;
    return *made;
}

} // namespace

void playerAppeared(id player) {
    publisher().appeared(player);
}

void playerChanged(id player) {
    publisher().changed(player);
}

void setPlayerOffered(id player, bool offered) {
    publisher().offer(player, offered);
}

void playerGone(id player) {
    publisher().gone(player);
}

} // namespace cocoa::av::nowplaying
