#pragma once

// One player's playback, made by the playback module (libkivo_cocoa_playback.so, playback/) on Qt
// Multimedia's FFmpeg back end: Qt Multimedia, its sound server's client and the network libraries it
// brings are mapped only once a movie is played, never at start. The module is loaded through
// PlatformModule.h; AVPlayer.cpp holds what AVFoundation's classes keep themselves.

#include <QImage>
#include <QUrl>

#include <cstdint>
#include <functional>

namespace cocoa::av {

inline constexpr const char* kPlaybackModule = "kivo_cocoa_playback";

class PlaybackEngine {
public:
    virtual ~PlaybackEngine() = default;

    virtual void play() = 0;
    virtual void pause() = 0;
    virtual bool isPlaying() const = 0;
    virtual float volume() const = 0;
    virtual void setVolume(float volume) = 0;
    virtual bool muted() const = 0;
    virtual void setMuted(bool muted) = 0;
    // Converted once per frame; null before the first one.
    virtual const QImage& picture() = 0;
    virtual std::uint64_t serial() const = 0;
    virtual QSize naturalSize() const = 0;
    virtual bool isLoaded() const = 0;
    virtual bool isReady() const = 0;
    virtual bool hasFailed() const = 0;
    virtual std::int64_t position() const = 0;
    virtual std::int64_t duration() const = 0;
    virtual void seek(std::int64_t milliseconds) = 0;
    virtual void stepFrames(int count) = 0;
};

// The module's entry points by their unmangled names. `changed` runs after every new picture and
// change of state. kivoMapPlaybackLibraries maps the back end's plugin and the libraries it links
// (FFmpeg's, some 160) without making any object of Qt Multimedia's, so it is safe on any thread;
// false when the plugin cannot be loaded. The others run on the main thread.
extern "C" {
PlaybackEngine* kivoMakePlaybackEngine(const QUrl& url, std::function<void()> changed);
bool kivoMapPlaybackLibraries();
bool kivoPlaybackDecodes();
}

} // namespace cocoa::av
