// AVFoundation's player, its item and its URL asset, playing through the playback module
// (PlaybackEngine.h, AVPlayback.h). A player is made only for a readable file whose type conforms to
// "public.movie" or "public.audio": playerWithURL: answers nil for anything else, so a caller can
// tell a file it cannot play at once.
// Whether the movie then loads shows in its item's status (1 ready, 2 failed). Every player with an
// item is offered to the desktop's now-playing controls while it lives (NowPlaying.h).

#include "platform/cocoa/avfoundation/AVPlayback.h"
#include "platform/cocoa/avfoundation/NowPlaying.h"
#include "platform/cocoa/avfoundation/PlaybackEngine.h"
#include "platform/cocoa/coreservices/TypeIdentifiers.h"
#include "platform/cocoa/foundation/FoundationSupport.h"
#include "platform/cocoa/foundation/NSStringQt.h"
#include "platform/cocoa/foundation/Retained.h"
#include "platform/cocoa/foundation/system/PlatformModule.h"
#include "platform/objc/Loader.h"
#include "platform/objc/ObjC.h"

#include <QFileInfo>
#include <QUrl>

#include <algorithm>
#include <map>
#include <memory>

namespace cocoa::av {

namespace {

// AVPlayerItemStatus.
constexpr NSInteger kStatusUnknown = 0;
constexpr NSInteger kStatusReadyToPlay = 1;
constexpr NSInteger kStatusFailed = 2;

class Engine;

// An item belongs to the one player made for it, whose playback gives its status.
struct ItemIvars {
    Retained asset;
    Engine* engine { nullptr };
};
objc::Ivars<ItemIvars> s_item;

// Stands in for the playback when its module cannot be loaded: the movie has failed to load.
class Unplayable final : public PlaybackEngine {
public:
    void play() override {}
    void pause() override {}
    bool isPlaying() const override { return false; }
    float volume() const override { return 1; }
    void setVolume(float) override {}
    bool muted() const override { return false; }
    void setMuted(bool) override {}
    const QImage& picture() override { return m_none; }
    std::uint64_t serial() const override { return 0; }
    QSize naturalSize() const override { return {}; }
    bool isLoaded() const override { return false; }
    bool isReady() const override { return false; }
    bool hasFailed() const override { return true; }
    std::int64_t position() const override { return 0; }
    std::int64_t duration() const override { return 0; }
    void seek(std::int64_t) override {}
    void stepFrames(int) override {}

private:
    QImage m_none;
};

std::unique_ptr<PlaybackEngine> makePlayback(const QUrl& url, std::function<void()> changed) {
    using Make = PlaybackEngine*(const QUrl&, std::function<void()>);
    QString error;
    if (Make* make = platformModuleFunction<Make>(kPlaybackModule, "kivoMakePlaybackEngine", error))
        return std::unique_ptr<PlaybackEngine>(make(url, std::move(changed)));
    qWarning("AVPlayer: %s", qPrintable(error));
    return std::make_unique<Unplayable>();
}

// What the playback module's entry `entry` answers; false when the module cannot be loaded.
bool moduleAnswers(const char* entry) {
    QString error;
    auto* answer = platformModuleFunction<bool()>(kPlaybackModule, entry, error);
    return answer && answer();
}

// One player's playback and those who listen to it.
class Engine {
public:
    Engine(const QUrl& url, id item)
        : m_item(item) {
        s_item(item).engine = this;
        m_playback = makePlayback(url, [this] { changed(); });
    }
    ~Engine() { s_item(m_item).engine = nullptr; }

    PlaybackEngine& playback() { return *m_playback; }
    NSInteger status() const {
        if (m_playback->hasFailed())
            return kStatusFailed;
        return m_playback->isLoaded() ? kStatusReadyToPlay : kStatusUnknown;
    }

    std::map<id, std::function<void()>> listeners;

private:
    void changed() {
        // A listener may remove itself or another while it runs.
        for (const auto& [key, listener] : std::map(listeners))
            if (listeners.contains(key))
                listener();
    }

    // Retained by the player, which owns this.
    id m_item;
    std::unique_ptr<PlaybackEngine> m_playback;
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
PlaybackEngine* playbackOf(id player) {
    Engine* engine = engineOf(player);
    return engine ? &engine->playback() : nullptr;
}

void withEngine(id player, void (PlaybackEngine::*action)()) {
    if (PlaybackEngine* playback = playbackOf(player))
        (playback->*action)();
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
        .method("play", [](id self, SEL) { withEngine(self, &PlaybackEngine::play); })
        .method("pause", [](id self, SEL) { withEngine(self, &PlaybackEngine::pause); })
        .method("rate", [](id self, SEL) { return isPlaying(self) ? 1.0f : 0.0f; })
        .method("volume", [](id self, SEL) { return playbackOf(self) ? playbackOf(self)->volume() : 1.0f; })
        .method("setVolume:",
                [](id self, SEL, float volume) {
                    if (PlaybackEngine* playback = playbackOf(self))
                        playback->setVolume(std::clamp(volume, 0.0f, 1.0f));
                })
        .method("isMuted", [](id self, SEL) -> BOOL { return playbackOf(self) && playbackOf(self)->muted(); })
        .method("setMuted:",
                [](id self, SEL, BOOL muted) {
                    if (PlaybackEngine* playback = playbackOf(self))
                        playback->setMuted(muted);
                })
        .registerClass();
}

objc::ClassLoader s_playerLoader { objc::LoadOrder::AppKit, &registerPlayer };

} // namespace

bool isPlaying(id player) {
    PlaybackEngine* playback = playbackOf(player);
    return playback && playback->isPlaying();
}

bool backendDecodes() {
    static const bool decodes = moduleAnswers("kivoPlaybackDecodes");
    return decodes;
}

bool mapPlaybackLibraries() {
    return moduleAnswers("kivoMapPlaybackLibraries");
}

QImage currentPicture(id player) {
    PlaybackEngine* playback = playbackOf(player);
    return playback ? playback->picture() : QImage();
}

std::uint64_t pictureSerial(id player) {
    PlaybackEngine* playback = playbackOf(player);
    return playback ? playback->serial() : 0;
}

QSize naturalSize(id player) {
    PlaybackEngine* playback = playbackOf(player);
    return playback ? playback->naturalSize() : QSize();
}

bool isReadyForDisplay(id player) {
    PlaybackEngine* playback = playbackOf(player);
    return playback && playback->isReady();
}

bool hasFailed(id player) {
    PlaybackEngine* playback = playbackOf(player);
    return playback && playback->hasFailed();
}

std::int64_t position(id player) {
    PlaybackEngine* playback = playbackOf(player);
    return playback ? playback->position() : 0;
}

std::int64_t duration(id player) {
    PlaybackEngine* playback = playbackOf(player);
    return playback ? playback->duration() : 0;
}

void seek(id player, std::int64_t milliseconds) {
    if (PlaybackEngine* playback = playbackOf(player))
        playback->seek(milliseconds);
}

void stepFrames(id player, int count) {
    if (PlaybackEngine* playback = playbackOf(player))
        playback->stepFrames(count);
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
