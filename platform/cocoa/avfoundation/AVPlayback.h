#pragma once

// What AVKit's player view asks of AVFoundation's player beyond its messages: the picture it shows,
// whether it can be shown, and news of a new picture. The player plays through Qt Multimedia's
// FFmpeg back end; its pictures arrive in a QVideoSink, so they reach the view on every platform
// plugin, offscreen too. Without a sound device the player has no audio output and the picture
// still plays.
//
// A player whose movie has a picture shows its first frame once loaded, without playing (it plays
// until the first frame arrives, pauses and goes back to the start, keeping that frame). A movie with sound
// alone is ready once loaded. A movie that fails to load, or that holds neither picture nor sound, leaves its
// item failed.
//
// Main thread only, but for mapPlaybackLibraries.

#include "platform/objc/Types.h"

#include <QImage>

#include <cstdint>
#include <functional>

namespace cocoa::av {

// Whether the back end can decode at all (it has a decoder for some file format). AVKit's bundle
// loads only then.
bool backendDecodes();
// Maps movie playback's module and its back end's libraries, most of what the first player or
// backendDecodes costs (a third of a second), without making anything of the back end's: safe on any
// thread, so a worker can take that cost off the main thread. False when they cannot be mapped.
bool mapPlaybackLibraries();

// The picture the player shows now, converted once per frame; null before the first one.
QImage currentPicture(id player);
// Moves on with every new picture.
std::uint64_t pictureSerial(id player);
// The size of the movie's picture; empty for a movie without one.
QSize naturalSize(id player);
// A picture is there, or the movie has sound alone and has loaded.
bool isReadyForDisplay(id player);
// The movie failed to load or holds nothing to play.
bool hasFailed(id player);
bool isPlaying(id player);
// Milliseconds.
std::int64_t position(id player);
std::int64_t duration(id player);
void seek(id player, std::int64_t milliseconds);
// Steps one frame forward (positive) or back; pauses first.
void stepFrames(id player, int count);

// `changed` runs after every new picture and change of state, until removed; `key` names the
// listener (a view).
void addListener(id player, id key, std::function<void()> changed);
void removeListener(id player, id key);

} // namespace cocoa::av
