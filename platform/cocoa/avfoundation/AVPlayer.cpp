// AVFoundation's player, its item and its URL asset, on Qt Multimedia (AVPlayback.h). A player is
// made only for a readable file whose type conforms to "public.movie" or "public.audio":
// playerWithURL: answers nil for anything else, so a caller can tell a file it cannot play at once.
// Whether the movie then loads shows in its item's status (1 ready, 2 failed). Every player with an
// item is offered to the desktop's now-playing controls while it lives (NowPlaying.h).

#include "platform/cocoa/avfoundation/AVPlayback.h"
#include "platform/cocoa/avfoundation/NowPlaying.h"
#include "platform/cocoa/coreservices/TypeIdentifiers.h"
#include "platform/cocoa/foundation/FoundationSupport.h"
#include "platform/cocoa/foundation/NSStringQt.h"
#include "platform/cocoa/foundation/Retained.h"
#include "platform/objc/Loader.h"
#include "platform/objc/ObjC.h"

#include <QAudioDevice>
#include <QAudioOutput>
#include <QFileInfo>
#include <QMediaDevices>
#include <QMediaFormat>
#include <QMediaMetaData>
#include <QMediaPlayer>
#include <QUrl>
#include <QVideoFrame>
#include <QVideoSink>

#include <map>
#include <memory>

namespace cocoa::av {

namespace {

// AVPlayerItemStatus.
constexpr NSInteger kStatusUnknown = 0;
constexpr NSInteger kStatusReadyToPlay = 1;
constexpr NSInteger kStatusFailed = 2;

// GStreamer's decoders are not part of the platform; FFmpeg's are.
void chooseBackend() {
    static const bool chosen = [] {
        if (qEnvironmentVariableIsEmpty("QT_MEDIA_BACKEND"))
            qputenv("QT_MEDIA_BACKEND", "ffmpeg");
        return true;
    }();
    (void)chosen;
}

class Engine;

// An item belongs to the one player made for it, whose playback gives its status.
struct ItemIvars {
    Retained asset;
    Engine* engine { nullptr };
};
objc::Ivars<ItemIvars> s_item;

// One player's playback: Qt's player, its picture and its state.
class Engine {
public:
    Engine(const QUrl& url, id item)
        : m_item(item) {
        s_item(item).engine = this;
        chooseBackend();
        // A missing sound device would stall the back end's clock: without one, only the picture plays.
        if (!QMediaDevices::audioOutputs().isEmpty())
            m_player.setAudioOutput(&m_audio);
        m_player.setVideoSink(&m_sink);
        QObject::connect(&m_sink, &QVideoSink::videoFrameChanged, &m_sink,
                         [this](const QVideoFrame& frame) { pictureArrived(frame); });
        QObject::connect(&m_player, &QMediaPlayer::mediaStatusChanged, &m_player,
                         [this](QMediaPlayer::MediaStatus status) { statusChanged(status); });
        QObject::connect(&m_player, &QMediaPlayer::errorOccurred, &m_player,
                         [this](QMediaPlayer::Error error, const QString&) {
                             if (error != QMediaPlayer::NoError)
                                 fail();
                         });
        m_player.setSource(url);
    }

    void play() {
        m_wantsToPlay = true;
        m_prerolling = false;
        m_holdingFirstPicture = false;
        m_audio.setMuted(m_muted);
        if (!m_failed)
            m_player.play();
        changed();
    }
    void pause() {
        m_wantsToPlay = false;
        m_player.pause();
        changed();
    }
    bool isPlaying() const { return m_wantsToPlay && m_player.playbackState() == QMediaPlayer::PlayingState; }
    float volume() const { return m_audio.volume(); }
    void setVolume(float volume) { m_audio.setVolume(volume); }
    bool muted() const { return m_muted; }
    void setMuted(bool muted) {
        m_muted = muted;
        if (!m_prerolling)
            m_audio.setMuted(muted);
    }

    const QImage& picture() {
        if (m_convertedSerial != m_serial) {
            m_picture = m_frame.toImage();
            m_convertedSerial = m_serial;
        }
        return m_picture;
    }
    std::uint64_t serial() const { return m_serial; }
    QSize naturalSize() const { return m_hasVideo ? m_naturalSize : QSize(); }
    bool isReady() const { return m_serial > 0 || (m_loaded && !m_hasVideo && m_player.hasAudio()); }
    bool hasFailed() const { return m_failed; }
    NSInteger status() const {
        if (m_failed)
            return kStatusFailed;
        return m_loaded ? kStatusReadyToPlay : kStatusUnknown;
    }
    std::int64_t position() const { return m_player.position(); }
    std::int64_t duration() const { return m_player.duration(); }
    void seek(std::int64_t milliseconds) {
        m_holdingFirstPicture = false;
        m_player.setPosition(milliseconds);
    }
    void stepFrames(int count) {
        pause();
        const double rate = m_player.metaData().value(QMediaMetaData::VideoFrameRate).toDouble();
        const std::int64_t frame = rate > 0 ? std::int64_t(1000 / rate) : 40;
        seek(std::clamp<std::int64_t>(position() + count * frame, 0, std::max<std::int64_t>(0, duration())));
    }

    ~Engine() { s_item(m_item).engine = nullptr; }

    std::map<id, std::function<void()>> listeners;

private:
    void statusChanged(QMediaPlayer::MediaStatus status) {
        if (status == QMediaPlayer::InvalidMedia)
            return fail();
        if (status == QMediaPlayer::LoadedMedia && !m_loaded) {
            m_loaded = true;
            m_hasVideo = m_player.hasVideo();
            if (!m_hasVideo && !m_player.hasAudio())
                return fail();
            m_naturalSize = m_player.metaData().value(QMediaMetaData::Resolution).toSize();
            if (m_hasVideo && !m_wantsToPlay) {
                // Plays silently to its first frame, which then stays shown.
                m_prerolling = true;
                m_audio.setMuted(true);
                m_player.play();
            }
        }
        changed();
    }
    void pictureArrived(const QVideoFrame& frame) {
        if (!frame.isValid() || m_holdingFirstPicture)
            return;
        m_frame = frame;
        ++m_serial;
        if (m_naturalSize.isEmpty())
            m_naturalSize = frame.size();
        if (m_prerolling)
            endPreroll();
        changed();
    }
    // Frames arrive queued: while this thread was busy the back end may have played on past the first
    // one. Back to its start, so playback begins where the picture and the position bar say, and the
    // later frames already on their way are not shown.
    void endPreroll() {
        m_prerolling = false;
        m_player.pause();
        m_player.setPosition(0);
        m_holdingFirstPicture = true;
        m_audio.setMuted(m_muted);
    }
    void fail() {
        m_failed = true;
        m_prerolling = false;
        m_player.stop();
        changed();
    }
    void changed() {
        // A listener may remove itself or another while it runs.
        for (const auto& [key, listener] : std::map(listeners))
            if (listeners.contains(key))
                listener();
    }

    QVideoFrame m_frame;
    QImage m_picture;
    std::uint64_t m_serial { 0 };
    std::uint64_t m_convertedSerial { 0 };
    QSize m_naturalSize;
    bool m_loaded { false };
    bool m_hasVideo { false };
    bool m_failed { false };
    bool m_prerolling { false };
    // The preroll's picture stays until playing or seeking moves on.
    bool m_holdingFirstPicture { false };
    bool m_wantsToPlay { false };
    bool m_muted { false };
    // Retained by the player, which owns this.
    id m_item;
    QAudioOutput m_audio;
    QVideoSink m_sink;
    QMediaPlayer m_player;
};

struct AssetIvars {
    Retained url;
};
struct PlayerIvars {
    id self { nil };
    Retained item;
    std::unique_ptr<Engine> engine;

    ~PlayerIvars() {
        if (engine)
            nowplaying::playerGone(self);
    }
};

objc::Ivars<AssetIvars> s_asset;
objc::Ivars<PlayerIvars> s_player;

Engine* engineOf(id player) {
    return player ? s_player(player).engine.get() : nullptr;
}

// A player made without an item has no playback: its messages do nothing.
void withEngine(id player, void (Engine::*action)()) {
    if (Engine* engine = engineOf(player))
        (engine->*action)();
}

QString localPath(id url) {
    if (!url || !objc::send<BOOL>(url, "isFileURL"_sel))
        return {};
    return toQString(objc::send<id>(url, "path"_sel));
}

// A readable file of a type the player takes.
bool isPlayableFile(id url) {
    const QString path = localPath(url);
    const QFileInfo file(path);
    if (path.isEmpty() || !file.isFile() || !file.isReadable())
        return false;
    const QString type = uti::typeOfFile(path);
    return uti::conformsTo(type, u"public.movie"_qs) || uti::conformsTo(type, u"public.audio"_qs);
}

id makeAsset(id url) {
    id asset = objc::send<id>(objc_lookUpClass("AVURLAsset"), "alloc"_sel);
    s_asset(asset).url = Retained(objc::send<id>(url, "copy"_sel));
    objc_release(s_asset(asset).url.get());
    return objc::send<id>(asset, "autorelease"_sel);
}

id makeItem(id asset) {
    id item = objc::send<id>(objc::send<id>(objc_lookUpClass("AVPlayerItem"), "alloc"_sel), "init"_sel);
    s_item(item).asset = Retained(asset);
    return objc::send<id>(item, "autorelease"_sel);
}

id playerWithItem(id cls, id item) {
    id url = objc::send<id>(s_item(item).asset.get(), "URL"_sel);
    if (!isPlayableFile(url))
        return nil;
    id player = objc::send<id>(objc::send<id>(cls, "alloc"_sel), "init"_sel);
    PlayerIvars& data = s_player(player);
    data.item = Retained(item);
    data.self = player;
    data.engine = std::make_unique<Engine>(QUrl::fromLocalFile(localPath(url)), item);
    addListener(player, player, [player] { nowplaying::playerChanged(player); });
    nowplaying::playerAppeared(player);
    return objc::send<id>(player, "autorelease"_sel);
}

void registerAssetClasses() {
    objc::ClassBuilder("AVAsset", "NSObject").storage(s_asset).registerClass();
    objc::ClassBuilder("AVURLAsset", "AVAsset")
        .classMethod("URLAssetWithURL:options:",
                     [](id, SEL, id url, id) { return url ? makeAsset(url) : nil; })
        .method("URL", [](id self, SEL) { return s_asset(self).url.get(); })
        .registerClass();
    objc::ClassBuilder("AVPlayerItem", "NSObject")
        .storage(s_item)
        .classMethod("playerItemWithAsset:", [](id, SEL, id asset) { return asset ? makeItem(asset) : nil; })
        .classMethod("playerItemWithURL:",
                     [](id, SEL, id url) { return url ? makeItem(makeAsset(url)) : nil; })
        .method("asset", [](id self, SEL) { return s_item(self).asset.get(); })
        .method(
            "status",
            [](id self, SEL) { return s_item(self).engine ? s_item(self).engine->status() : kStatusUnknown; })
        .registerClass();
}

void registerPlayer() {
    registerAssetClasses();
    objc::ClassBuilder("AVPlayer", "NSObject")
        .storage(s_player)
        .classMethod(
            "playerWithURL:",
            [](id cls, SEL, id url) { return url ? playerWithItem(cls, makeItem(makeAsset(url))) : nil; })
        .classMethod("playerWithPlayerItem:",
                     [](id cls, SEL, id item) { return item ? playerWithItem(cls, item) : nil; })
        .method("currentItem", [](id self, SEL) { return s_player(self).item.get(); })
        .method("play", [](id self, SEL) { withEngine(self, &Engine::play); })
        .method("pause", [](id self, SEL) { withEngine(self, &Engine::pause); })
        .method("rate", [](id self, SEL) { return isPlaying(self) ? 1.0f : 0.0f; })
        .method("volume", [](id self, SEL) { return engineOf(self) ? engineOf(self)->volume() : 1.0f; })
        .method("setVolume:",
                [](id self, SEL, float volume) {
                    if (Engine* engine = engineOf(self))
                        engine->setVolume(std::clamp(volume, 0.0f, 1.0f));
                })
        .method("isMuted", [](id self, SEL) -> BOOL { return engineOf(self) && engineOf(self)->muted(); })
        .method("setMuted:",
                [](id self, SEL, BOOL muted) {
                    if (Engine* engine = engineOf(self))
                        engine->setMuted(muted);
                })
        .registerClass();
}

objc::ClassLoader s_playerLoader { objc::LoadOrder::AppKit, &registerPlayer };

} // namespace

bool isPlaying(id player) {
    Engine* engine = engineOf(player);
    return engine && engine->isPlaying();
}

bool backendDecodes() {
    static const bool decodes = [] {
        chooseBackend();
        return !QMediaFormat().supportedFileFormats(QMediaFormat::Decode).isEmpty();
    }();
    return decodes;
}

QImage currentPicture(id player) {
    Engine* engine = engineOf(player);
    return engine ? engine->picture() : QImage();
}

std::uint64_t pictureSerial(id player) {
    Engine* engine = engineOf(player);
    return engine ? engine->serial() : 0;
}

QSize naturalSize(id player) {
    Engine* engine = engineOf(player);
    return engine ? engine->naturalSize() : QSize();
}

bool isReadyForDisplay(id player) {
    Engine* engine = engineOf(player);
    return engine && engine->isReady();
}

bool hasFailed(id player) {
    Engine* engine = engineOf(player);
    return engine && engine->hasFailed();
}

std::int64_t position(id player) {
    Engine* engine = engineOf(player);
    return engine ? engine->position() : 0;
}

std::int64_t duration(id player) {
    Engine* engine = engineOf(player);
    return engine ? engine->duration() : 0;
}

void seek(id player, std::int64_t milliseconds) {
    if (Engine* engine = engineOf(player))
        engine->seek(milliseconds);
}

void stepFrames(id player, int count) {
    if (Engine* engine = engineOf(player))
        engine->stepFrames(count);
}

void addListener(id player, id key, std::function<void()> changed) {
    if (Engine* engine = engineOf(player))
        engine->listeners[key] = std::move(changed);
}

void removeListener(id player, id key) {
    if (Engine* engine = engineOf(player))
        engine->listeners.erase(key);
}

} // namespace cocoa::av
