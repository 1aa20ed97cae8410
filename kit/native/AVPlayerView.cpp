#include "kit/native/AVPlayerView.h"

#include "bridge/core/FoundationClasses.h"
#include "bridge/core/FoundationText.h"
#include "bridge/support/FileNames.h"
#include "platform/objc/ObjC.h"
#include "platform/rendo/core/Exceptions.h"

namespace {

// AVPlayerItemStatusFailed.
constexpr NSInteger kItemFailed = 2;
// NSViewWidthSizable | NSViewHeightSizable.
constexpr NSUInteger kFillsSuperview = 2 | 16;

id classNamed(const char* name) {
    return reinterpret_cast<id>(NSClassFromString(name));
}

id avKitBundle() {
    return objc::send<id>(reinterpret_cast<id>(Foundation::NSBundleClass()), "bundleWithPath:"_sel,
                          Foundation::NSString("/System/Library/Frameworks/AVKit.framework"));
}

} // namespace

AVPlayerView::AVPlayerView() {
    Paint.keep();
}

// Loading AVKit the first time maps the media libraries, a third of a second: that is done on a
// worker, started at the control's first paint (mapping beside the paint slowed it), and the native
// view made once it is over, so that the page shows at once and the window answers meanwhile. Once
// AVKit is loaded, Open makes the view at once.
void AVPlayerView::onOpen() {
    id bundle = avKitBundle();
    if (bundle && objc::send<BOOL>(bundle, "isLoaded"_sel))
        openNativeView();
    else
        m_nativeViewWait = NativeViewWait::firstPaint;
}

void AVPlayerView::onPaint(rendo::Ref<rendo::Graphics>, std::vector<rendo::Ref<rendo::Rect>>) {
    if (m_nativeViewWait == NativeViewWait::firstPaint)
        mapAVKitThenOpen();
}

void AVPlayerView::mapAVKitThenOpen() {
    m_nativeViewWait = NativeViewWait::mapping;
    m_avKitMapping = rendo::New<rendo::Thread>();
    m_avKitMapping->Run = [bundle = avKitBundle()] {
        if (bundle)
            objc::send<BOOL>(bundle, "preflightAndReturnError:"_sel, static_cast<id*>(nullptr));
        rendo::Thread::Current()->AddUserInterfaceUpdate({ { "mapped", true } });
    };
    auto self = std::weak_ptr<AVPlayerView>(std::static_pointer_cast<AVPlayerView>(shared_from_this()));
    m_avKitMapping->UserInterfaceUpdate = [self](const rendo::Thread::Messages&) {
        if (auto control = self.lock(); control && control->m_nativeViewWait == NativeViewWait::mapping)
            control->openNativeView();
    };
    m_avKitMapping->Start();
}

void AVPlayerView::openNativeView() {
    m_nativeViewWait = NativeViewWait::none;
    m_avKitMapping = nullptr;
    id bundle = avKitBundle();
    if (!bundle || !objc::send<BOOL>(bundle, "loadAndReturnError:"_sel, static_cast<id*>(nullptr)))
        return;
    id canvasView = objc::toId(Handle());
    const NSRect bounds = objc::send<NSRect>(canvasView, "bounds"_sel);
    id view =
        objc::send<id>(objc::send<id>(classNamed("AVPlayerView"), "alloc"_sel), "initWithFrame:"_sel, bounds);
    if (!view)
        return;
    AVPlayerViewInstance = objc::toInteger(view);
    objc::send<void>(canvasView, "addSubview:"_sel, view);
    objc::send<void>(view, "setAutoresizingMask:"_sel, kFillsSuperview);
    rendo::Canvas::onOpen();
}

// Closing gives everything up, so a closed window neither plays on nor keeps polling.
void AVPlayerView::onClose() {
    m_nativeViewWait = NativeViewWait::none;
    if (m_avKitMapping)
        m_avKitMapping->Stop();
    m_avKitMapping = nullptr;
    stopPoll();
    if (id view = nativeView()) {
        if (id player = nativePlayer())
            objc::send<void>(player, "pause"_sel);
        objc::send<void>(view, "setPlayer:"_sel, nil);
        objc::send<void>(view, "removeFromSuperview"_sel);
        objc_release(view);
        AVPlayerViewInstance = 0;
    }
    rendo::Canvas::onClose();
}

bool AVPlayerView::loadMovie(const rendo::Ref<rendo::FolderItem>& file, rendo::String& error) {
    if (!file)
        throw rendo::NilObjectException("loadMovie needs a file.");
    // A movie given before AVKit's libraries are mapped has its native view made for it now.
    if (m_nativeViewWait != NativeViewWait::none)
        openNativeView();
    // Without a native view there is nowhere to play: the answer says so, where an invisible player
    // used to be made and reported as loaded.
    id player =
        nativeView() ? objc::send<id>(classNamed("AVPlayer"), "playerWithURL:"_sel, KIVO::NSURL(file)) : nil;
    if (!player) {
        error = "Unable to load the file \"" + file->DisplayName() + "\" as a movie";
        return false;
    }
    objc::send<void>(nativeView(), "setPlayer:"_sel, player);
    if (checkingTimer)
        return true;
    checkingTimer = rendo::New<rendo::Timer>();
    checkingTimer->setPeriod(16);
    std::weak_ptr<rendo::Timer> fired = checkingTimer;
    auto self = std::weak_ptr<AVPlayerView>(std::static_pointer_cast<AVPlayerView>(shared_from_this()));
    checkingTimer->Action = [self, fired] {
        auto control = self.lock();
        auto timer = fired.lock();
        if (control && timer)
            control->checkTimerFire(timer);
    };
    checkingTimer->setRunMode(rendo::Timer::RunModes::Multiple);
    return true;
}

// Once ready, movieReady; a movie that failed ends the poll without it.
void AVPlayerView::checkTimerFire(rendo::Ref<rendo::Timer> timer) {
    id player = nativePlayer();
    const bool failed = player && objc::send<NSInteger>(objc::send<id>(player, "currentItem"_sel),
                                                        "status"_sel) == kItemFailed;
    if (!failed && !readyForDisplay())
        return;
    auto self = weak_from_this();
    if (!failed)
        onMovieReady();
    if (self.expired())
        return;
    timer->setRunMode(rendo::Timer::RunModes::Off);
    if (checkingTimer == timer)
        checkingTimer = nullptr;
}

void AVPlayerView::stopPoll() {
    if (checkingTimer)
        checkingTimer->setRunMode(rendo::Timer::RunModes::Off);
    checkingTimer = nullptr;
}

void AVPlayerView::play() {
    objc::send<void>(nativePlayer(), "play"_sel);
}

void AVPlayerView::pause() {
    objc::send<void>(nativePlayer(), "pause"_sel);
}

rendo::Ref<rendo::FolderItem> AVPlayerView::movieFile() {
    id player = nativePlayer();
    if (!player)
        return nullptr;
    id asset = objc::send<id>(objc::send<id>(player, "currentItem"_sel), "asset"_sel);
    if (!asset || !objc::send<BOOL>(asset, "isKindOfClass:"_sel, classNamed("AVURLAsset")))
        return nullptr;
    id path = objc::send<id>(objc::send<id>(asset, "URL"_sel), "path"_sel);
    return rendo::New<rendo::FolderItem>(Foundation::textOf(path), rendo::PathModes::Native, false);
}

id AVPlayerView::nativePlayer() const {
    return objc::send<id>(nativeView(), "player"_sel);
}

bool AVPlayerView::answers(const char* selector) const {
    return nativeView() &&
           objc::send<BOOL>(nativeView(), "respondsToSelector:"_sel, NSSelectorFromString(selector));
}

bool AVPlayerView::readyForDisplay() const {
    return objc::send<BOOL>(nativeView(), "isReadyForDisplay"_sel);
}

Foundation::NSRect AVPlayerView::videoBounds() const {
    return objc::send<Foundation::NSRect>(nativeView(), "videoBounds"_sel);
}

double AVPlayerView::volume() const {
    return objc::send<float>(nativePlayer(), "volume"_sel);
}

void AVPlayerView::setVolume(double volume) {
    objc::send<void>(nativePlayer(), "setVolume:"_sel, float(volume));
}

bool AVPlayerView::showsSharingServiceButton() const {
    return objc::send<BOOL>(nativeView(), "showsSharingServiceButton"_sel);
}

void AVPlayerView::setShowsSharingServiceButton(bool shows) {
    objc::send<void>(nativeView(), "setShowsSharingServiceButton:"_sel, BOOL(shows));
}

bool AVPlayerView::showsFullScreenToggleButton() const {
    return objc::send<BOOL>(nativeView(), "showsFullScreenToggleButton"_sel);
}

void AVPlayerView::setShowsFullScreenToggleButton(bool shows) {
    objc::send<void>(nativeView(), "setShowsFullScreenToggleButton:"_sel, BOOL(shows));
}

bool AVPlayerView::showsFrameSteppingButtons() const {
    return objc::send<BOOL>(nativeView(), "showsFrameSteppingButtons"_sel);
}

void AVPlayerView::setShowsFrameSteppingButtons(bool shows) {
    objc::send<void>(nativeView(), "setShowsFrameSteppingButtons:"_sel, BOOL(shows));
}

bool AVPlayerView::muted() const {
    return objc::send<BOOL>(nativePlayer(), "isMuted"_sel);
}

void AVPlayerView::setMuted(bool muted) {
    objc::send<void>(nativePlayer(), "setMuted:"_sel, BOOL(muted));
}

AVPlayerView::AVPlayerViewControlsStyle AVPlayerView::controlsStyle() const {
    return AVPlayerViewControlsStyle(objc::send<NSInteger>(nativeView(), "controlsStyle"_sel));
}

void AVPlayerView::setControlsStyle(AVPlayerViewControlsStyle style) {
    objc::send<void>(nativeView(), "setControlsStyle:"_sel, NSInteger(style));
}

std::int64_t AVPlayerView::player() const {
    return objc::toInteger(nativePlayer());
}

bool AVPlayerView::allowsPictureInPicturePlayback() const {
    return answers("allowsPictureInPicturePlayback") &&
           objc::send<BOOL>(nativeView(), "allowsPictureInPicturePlayback"_sel);
}

void AVPlayerView::setAllowsPictureInPicturePlayback(bool allows) {
    if (answers("allowsPictureInPicturePlayback"))
        objc::send<void>(nativeView(), "setAllowsPictureInPicturePlayback:"_sel, BOOL(allows));
}

bool AVPlayerView::updatesNowPlayingInfoCenter() const {
    return answers("updatesNowPlayingInfoCenter") &&
           objc::send<BOOL>(nativeView(), "updatesNowPlayingInfoCenter"_sel);
}

void AVPlayerView::setUpdatesNowPlayingInfoCenter(bool updates) {
    if (answers("updatesNowPlayingInfoCenter"))
        objc::send<void>(nativeView(), "setUpdatesNowPlayingInfoCenter:"_sel, BOOL(updates));
}

rendo::String AVPlayerView::videoGravity() const {
    if (!answers("videoGravity"))
        return {};
    return Foundation::textOf(objc::send<id>(nativeView(), "videoGravity"_sel));
}

void AVPlayerView::setVideoGravity(const rendo::String& gravity) {
    if (answers("videoGravity"))
        objc::send<void>(nativeView(), "setVideoGravity:"_sel, Foundation::NSString(gravity));
}
