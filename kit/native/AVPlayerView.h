#pragma once

// AVPlayerView: the kit's movie control, a canvas that hosts AVKit's player view (the native player
// view, looked up by the same name) over its whole area and forwards the player settings to it or
// to the AVPlayer it shows. It keeps no copy of any setting: before Open, or without AVKit, reads
// give False, 0, an empty rectangle or "" and writes are lost.
//
// Events: Open (once the native view exists; not raised without AVKit) and movieReady (once per
// readiness poll). The class keeps Paint and ScaleFactorChanged and draws nothing itself. While AVKit
// is not yet loaded (the process's first player), its libraries are mapped on a worker started at the
// control's first paint (the bundle's preflight, a third of a second) and the native view and Open
// come once that is done, so the page shows at once and the window answers meanwhile; a movie loaded
// before then makes the view at once.
//
// | state     | enters on                               | leaves on                              |
// |-----------|-----------------------------------------|----------------------------------------|
// | no view   | creation; for good without AVKit        | Open (or, AVKit unloaded, the first    |
// |           |                                         | paint's worker done) made the view     |
// | no player | Open                                    | a successful loadMovie                 |
// | polling   | a successful loadMovie (16 ms timer)    | ready: movieReady; failed: no event    |
// | ready     | movieReady                              | the next successful loadMovie          |
// | closed    | Close: poll stopped, player paused and let go, native view removed, the  |
// |           | worker's news dropped                                                    |
//
// A load made while a poll runs shares that poll's one movieReady. A movie that fails after loading
// ends the poll without movieReady, and the native view says it cannot be played. Main thread only.

#include "bridge/core/Geometry.h"
#include "platform/rendo/files/FolderItem.h"
#include "platform/rendo/system/Thread.h"
#include "platform/rendo/system/Timer.h"
#include "platform/rendo/ui/Canvas.h"

#include <cstdint>

class AVPlayerView : public rendo::Canvas {
public:
    enum class AVPlayerViewControlsStyle : std::int64_t { None = 0, Inline = 1, Floating = 2, Minimal = 3 };

    rendo::Event<void(), AVPlayerView> movieReady { this, "movieReady" };

    AVPlayerView();

    // Puts the movie into a new player in the native view and starts the readiness poll. False, with
    // `error` set (`Unable to load the file "<name>" as a movie`), when no player can be made or
    // there is no native view; NilObjectException for a Nil file.
    virtual bool loadMovie(const rendo::Ref<rendo::FolderItem>& file, rendo::String& error);
    virtual void pause();
    virtual void play();
    // The file of the movie in the player; Nil without one.
    virtual rendo::Ref<rendo::FolderItem> movieFile();

    // Whether a readiness poll runs.
    bool isPolling() const { return bool(checkingTimer); }

    // The native player view; 0 until Open has made it and after Close.
    std::int64_t AVPlayerViewInstance { 0 };

    bool readyForDisplay() const;
    Foundation::NSRect videoBounds() const;
    double volume() const;
    void setVolume(double volume);
    bool showsSharingServiceButton() const;
    void setShowsSharingServiceButton(bool shows);
    bool showsFullScreenToggleButton() const;
    void setShowsFullScreenToggleButton(bool shows);
    bool showsFrameSteppingButtons() const;
    void setShowsFrameSteppingButtons(bool shows);
    bool muted() const;
    void setMuted(bool muted);
    AVPlayerViewControlsStyle controlsStyle() const;
    void setControlsStyle(AVPlayerViewControlsStyle style);
    // The AVPlayer the native view shows, 0 without one.
    std::int64_t player() const;
    // The next three are sent only where the native view answers them.
    bool allowsPictureInPicturePlayback() const;
    void setAllowsPictureInPicturePlayback(bool allows);
    bool updatesNowPlayingInfoCenter() const;
    void setUpdatesNowPlayingInfoCenter(bool updates);
    rendo::String videoGravity() const;
    void setVideoGravity(const rendo::String& gravity);

protected:
    void onOpen() override;
    void onClose() override;
    void onPaint(rendo::Ref<rendo::Graphics>, std::vector<rendo::Ref<rendo::Rect>>) override;
    virtual void onMovieReady() { movieReady.raise(); }

private:
    // Where an Open that came before AVKit was loaded stands: the native view waits for the first
    // paint, then for the worker that maps AVKit's libraries.
    enum class NativeViewWait { none, firstPaint, mapping };

    id nativeView() const { return objc::toId(AVPlayerViewInstance); }
    void openNativeView();
    void mapAVKitThenOpen();
    id nativePlayer() const;
    bool answers(const char* selector) const;
    void checkTimerFire(rendo::Ref<rendo::Timer> timer);
    void stopPoll();

    rendo::Ref<rendo::Timer> checkingTimer;
    NativeViewWait m_nativeViewWait { NativeViewWait::none };
    // Maps AVKit's libraries while m_nativeViewWait is mapping.
    rendo::Ref<rendo::Thread> m_avKitMapping;
};
