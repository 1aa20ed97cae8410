// AVKit's player view: the picture of its AVPlayer, placed by the video gravity, under the controls
// of its style. The view paints the player's latest picture itself (AVPlayback.h), scaled once per
// picture and size, so a repaint is one copy. A movie that fails says so in the view.
//
// Controls, drawn by the view over the picture and hit by the same geometry (controlsLayout):
// | style        | shows                                                                    |
// |--------------|--------------------------------------------------------------------------|
// | 0 none       | nothing                                                                  |
// | 1 inline     | a bar along the bottom edge                                              |
// | 2 floating   | a rounded panel above the bottom edge                                    |
// | 3 minimal    | one play button in the middle                                            |
// The bar and panel hold play/pause, the position (click to seek), the sound (click to mute) and,
// when asked, frame steps, the full-screen toggle, the sharing button (NSSharingServicePicker) and,
// for a movie with a picture, the picture-in-picture button. That moves the picture into a small
// window of its own (PictureInPicture.h) while the view shows where it went; the button again, or
// closing the small window, brings it back. Either way the player plays on as it did, and the small
// window closes with the view's player: a new player, the view leaving its window, or its end.
// Without updatesNowPlayingInfoCenter the view keeps its player from the desktop's now-playing
// controls (NowPlaying.h).

#include "platform/cocoa/appkit/views/DrawingContext.h"
#include "platform/cocoa/appkit/views/NativeWidgets.h"
#include "platform/cocoa/avfoundation/AVPlayback.h"
#include "platform/cocoa/avfoundation/NowPlaying.h"
#include "platform/cocoa/avkit/PictureInPicture.h"
#include "platform/cocoa/avkit/PlayerGlyphs.h"
#include "platform/cocoa/foundation/NSStringQt.h"
#include "platform/cocoa/foundation/Retained.h"
#include "platform/objc/Loader.h"
#include "platform/objc/ObjC.h"

#include <QPainter>
#include <QPainterPath>

#include <algorithm>

namespace cocoa::avkit {

namespace {

enum ControlsStyle : NSInteger { None = 0, Inline = 1, Floating = 2, Minimal = 3 };

constexpr const char* kResizeAspect = "AVLayerVideoGravityResizeAspect";
constexpr const char* kResizeAspectFill = "AVLayerVideoGravityResizeAspectFill";
constexpr const char* kResize = "AVLayerVideoGravityResize";

struct PlayerViewIvars {
    id self { nil };
    Retained player;
    NSInteger controlsStyle { Inline };
    QString gravity { QString::fromLatin1(kResizeAspect) };
    bool showsSharingServiceButton { false };
    bool showsFullScreenToggleButton { false };
    bool showsFrameSteppingButtons { false };
    bool allowsPictureInPicturePlayback { false };
    bool updatesNowPlayingInfoCenter { true };
    // The picture scaled for the last place it was drawn at.
    QImage scaled;
    std::uint64_t scaledSerial { 0 };
    QSize scaledSize;
    // The small window holding the picture meanwhile.
    PictureInPicture* pictureInPicture { nullptr };

    ~PlayerViewIvars() { letGoOfPlayer(); }

    void letGoOfPlayer() {
        endPictureInPicture();
        if (player)
            av::removeListener(player.get(), self);
        player = Retained();
    }

    void endPictureInPicture() {
        if (pictureInPicture)
            std::exchange(pictureInPicture, nullptr)->dismiss();
    }
};

objc::Ivars<PlayerViewIvars> s_view;

QRectF boundsOf(id view) {
    const NSRect bounds = objc::send<NSRect>(view, "bounds"_sel);
    return QRectF(bounds.origin.x, bounds.origin.y, bounds.size.width, bounds.size.height);
}

// Where the picture goes in `bounds` for the gravity: fitted, filling (cut at the edges) or
// stretched. Empty while the movie has no picture.
QRectF videoRect(const QRectF& bounds, QSizeF natural, const QString& gravity) {
    if (natural.isEmpty() || bounds.isEmpty())
        return {};
    if (gravity == QLatin1String(kResize))
        return bounds;
    const Qt::AspectRatioMode mode =
        gravity == QLatin1String(kResizeAspectFill) ? Qt::KeepAspectRatioByExpanding : Qt::KeepAspectRatio;
    natural.scale(bounds.size(), mode);
    return QRectF(bounds.center().x() - natural.width() / 2, bounds.center().y() - natural.height() / 2,
                  natural.width(), natural.height());
}

QRectF videoRectOf(id view) {
    const PlayerViewIvars& data = s_view(view);
    return videoRect(boundsOf(view), QSizeF(av::naturalSize(data.player.get())), data.gravity);
}

// The controls' places in the view (flipped: y down); an empty rectangle for a control not shown.
struct ControlsLayout {
    QRectF panel;
    QRectF play;
    QRectF position;
    QRectF sound;
    QRectF stepBack;
    QRectF stepForward;
    QRectF fullScreen;
    QRectF share;
    QRectF pictureInPicture;
};

ControlsLayout controlsLayout(id view) {
    const PlayerViewIvars& data = s_view(view);
    const QRectF bounds = boundsOf(view);
    ControlsLayout layout;
    if (data.controlsStyle == Minimal) {
        layout.play = QRectF(bounds.center() - QPointF(24, 24), QSizeF(48, 48));
        return layout;
    }
    if (data.controlsStyle == Inline)
        layout.panel = QRectF(bounds.left(), bounds.bottom() - 32, bounds.width(), 32);
    else if (data.controlsStyle == Floating) {
        const double width = std::min(bounds.width() - 24, 440.0);
        layout.panel = QRectF(bounds.center().x() - width / 2, bounds.bottom() - 16 - 44, width, 44);
    } else
        return layout;
    const double middle = layout.panel.center().y();
    auto button = [middle](double left) { return QRectF(left, middle - 11, 22, 22); };
    double left = layout.panel.left() + 8;
    double right = layout.panel.right() - 8;
    const auto fromRight = [&] {
        right -= 26;
        return button(right + 4);
    };
    if (data.showsFrameSteppingButtons) {
        layout.stepBack = button(left);
        left += 26;
    }
    layout.play = button(left);
    left += 26;
    if (data.showsFrameSteppingButtons) {
        layout.stepForward = button(left);
        left += 26;
    }
    if (data.showsFullScreenToggleButton)
        layout.fullScreen = fromRight();
    if (data.showsSharingServiceButton)
        layout.share = fromRight();
    layout.sound = fromRight();
    if (data.allowsPictureInPicturePlayback && !av::naturalSize(data.player.get()).isEmpty())
        layout.pictureInPicture = fromRight();
    layout.position = QRectF(left + 4, middle - 3, std::max(0.0, right - left - 8), 6);
    return layout;
}

void drawControls(id view, QPainter& painter) {
    const ControlsLayout layout = controlsLayout(view);
    id player = s_view(view).player.get();
    const bool playing = av::isPlaying(player);
    painter.setRenderHint(QPainter::Antialiasing);
    if (!layout.panel.isEmpty()) {
        QPainterPath panel;
        panel.addRoundedRect(layout.panel, s_view(view).controlsStyle == Floating ? 10 : 0,
                             s_view(view).controlsStyle == Floating ? 10 : 0);
        painter.fillPath(panel, QColor(30, 30, 30, 200));
    } else if (!layout.play.isEmpty()) {
        QPainterPath circle;
        circle.addEllipse(layout.play);
        painter.fillPath(circle, QColor(30, 30, 30, 200));
    }
    drawGlyph(painter, layout.play, playGlyph(playing));
    drawGlyph(painter, layout.stepBack, stepGlyph(false));
    drawGlyph(painter, layout.stepForward, stepGlyph(true));
    drawGlyph(painter, layout.fullScreen, boxGlyph(false));
    drawGlyph(painter, layout.share, boxGlyph(true));
    drawGlyph(painter, layout.sound, soundGlyph(player && objc::send<BOOL>(player, "isMuted"_sel)));
    drawGlyph(painter, layout.pictureInPicture,
              pictureInPictureGlyph(s_view(view).pictureInPicture != nullptr));
    if (layout.position.isEmpty())
        return;
    painter.fillRect(layout.position, QColor(255, 255, 255, 90));
    const std::int64_t length = av::duration(player);
    if (length > 0) {
        const double done = std::clamp(double(av::position(player)) / double(length), 0.0, 1.0);
        painter.fillRect(QRectF(layout.position.topLeft(), QSizeF(layout.position.width() * done, 6)),
                         Qt::white);
    }
}

void drawPicture(id view, QPainter& painter) {
    PlayerViewIvars& data = s_view(view);
    const QRectF target = videoRectOf(view);
    const std::uint64_t serial = av::pictureSerial(data.player.get());
    if (target.isEmpty() || serial == 0)
        return;
    const QSize size = target.size().toSize();
    if (serial != data.scaledSerial || size != data.scaledSize) {
        data.scaled = av::currentPicture(data.player.get())
                          .scaled(size, Qt::IgnoreAspectRatio, Qt::SmoothTransformation)
                          .convertToFormat(QImage::Format_ARGB32_Premultiplied);
        data.scaledSerial = serial;
        data.scaledSize = size;
    }
    painter.save();
    painter.setClipRect(boundsOf(view));
    painter.drawImage(target.topLeft(), data.scaled);
    painter.restore();
}

void drawPlayerView(id self, SEL, NSRect) {
    QPainter* painter = currentPainter();
    if (!painter)
        return;
    painter->fillRect(boundsOf(self), Qt::black);
    id player = s_view(self).player.get();
    if (av::hasFailed(player)) {
        painter->setPen(Qt::white);
        painter->drawText(boundsOf(self), Qt::AlignCenter | Qt::TextWordWrap,
                          QStringLiteral("The movie cannot be played."));
        return;
    }
    if (s_view(self).pictureInPicture) {
        painter->setPen(QColor(200, 200, 200));
        painter->drawText(boundsOf(self), Qt::AlignCenter | Qt::TextWordWrap,
                          QStringLiteral("This video is playing in picture in picture."));
    } else
        drawPicture(self, *painter);
    if (player)
        drawControls(self, *painter);
}

void shareMovie(id view, const QRectF& button) {
    id player = s_view(view).player.get();
    id url =
        objc::send<id>(objc::send<id>(objc::send<id>(player, "currentItem"_sel), "asset"_sel), "URL"_sel);
    Class pickerClass = objc_lookUpClass("NSSharingServicePicker");
    if (!url || !pickerClass)
        return;
    id items = objc::send<id>(objc_lookUpClass("NSArray"), "arrayWithObject:"_sel, url);
    id picker = objc::send<id>(objc::send<id>(reinterpret_cast<id>(pickerClass), "alloc"_sel),
                               "initWithItems:"_sel, items);
    objc::send<void>(picker, "showRelativeToRect:ofView:preferredEdge:"_sel,
                     NSMakeRect(button.x(), button.y(), button.width(), button.height()), view,
                     NSUInteger(1));
    objc_release(picker);
}

// The picture goes into the small window, on the screen of the view's window, or comes back.
void togglePictureInPicture(id view) {
    PlayerViewIvars& data = s_view(view);
    if (data.pictureInPicture) {
        data.endPictureInPicture();
        return;
    }
    QWidget* window = widgetOfWindow(objc::send<id>(view, "window"_sel));
    data.pictureInPicture =
        new PictureInPicture(data.player.get(), window ? window->screen() : nullptr, [view] {
            s_view(view).endPictureInPicture();
            objc::send<void>(view, "setNeedsDisplay:"_sel, YES);
        });
    data.pictureInPicture->show();
}

void mouseDownInPlayerView(id self, SEL, id event) {
    id player = s_view(self).player.get();
    const NSPoint at = objc::send<NSPoint>(self, "convertPoint:fromView:"_sel,
                                           objc::send<NSPoint>(event, "locationInWindow"_sel), nil);
    const QPointF point(at.x, at.y);
    const ControlsLayout layout = controlsLayout(self);
    if (!player)
        return;
    if (layout.play.contains(point))
        objc::send<void>(player, av::isPlaying(player) ? "pause"_sel : "play"_sel);
    else if (layout.stepBack.contains(point))
        av::stepFrames(player, -1);
    else if (layout.stepForward.contains(point))
        av::stepFrames(player, 1);
    else if (layout.sound.contains(point))
        objc::send<void>(player, "setMuted:"_sel, BOOL(!objc::send<BOOL>(player, "isMuted"_sel)));
    else if (layout.fullScreen.contains(point))
        objc::send<void>(objc::send<id>(self, "window"_sel), "toggleFullScreen:"_sel, self);
    else if (layout.share.contains(point))
        shareMovie(self, layout.share);
    else if (layout.pictureInPicture.contains(point))
        togglePictureInPicture(self);
    else if (layout.position.adjusted(0, -6, 0, 6).contains(point) && layout.position.width() > 0)
        av::seek(player, std::int64_t((point.x() - layout.position.left()) / layout.position.width() *
                                      double(av::duration(player))));
    objc::send<void>(self, "setNeedsDisplay:"_sel, YES);
}

void setPlayer(id self, SEL, id player) {
    PlayerViewIvars& data = s_view(self);
    if (data.player.get() == player)
        return;
    data.letGoOfPlayer();
    data.player = Retained(player);
    data.scaledSerial = 0;
    if (player) {
        av::addListener(player, self, [self] {
            objc::send<void>(self, "setNeedsDisplay:"_sel, YES);
            if (PictureInPicture* small = s_view(self).pictureInPicture)
                small->update();
        });
        av::nowplaying::setPlayerOffered(player, data.updatesNowPlayingInfoCenter);
    }
    objc::send<void>(self, "setNeedsDisplay:"_sel, YES);
}

template <bool PlayerViewIvars::*field>
void addFlag(objc::ClassBuilder& builder, const char* getter, const char* setter) {
    builder.method(getter, [](id self, SEL) -> BOOL { return s_view(self).*field; })
        .method(setter, [](id self, SEL, BOOL value) {
            s_view(self).*field = value;
            objc::send<void>(self, "setNeedsDisplay:"_sel, YES);
        });
}

void registerPlayerView() {
    objc::ClassBuilder builder("AVPlayerView", "NSView");
    builder.storage(s_view)
        .method("initWithFrame:",
                [](id self, SEL, NSRect frame) {
                    objc_super super { self, objc_getClass("NSView") };
                    self = objc_msgSendSuper<id>(&super, "initWithFrame:"_sel, frame);
                    if (self)
                        s_view(self).self = self;
                    return self;
                })
        .method("isFlipped", [](id, SEL) -> BOOL { return YES; })
        .method("isOpaque", [](id, SEL) -> BOOL { return YES; })
        .method("viewWillMoveToWindow:",
                [](id self, SEL selector, id window) {
                    if (!window) {
                        s_view(self).endPictureInPicture();
                        objc::send<void>(self, "setNeedsDisplay:"_sel, YES);
                    }
                    objc_super super { self, objc_getClass("NSView") };
                    objc_msgSendSuper<void>(&super, selector, window);
                })
        .method("drawRect:", &drawPlayerView)
        .method("mouseDown:", &mouseDownInPlayerView)
        .method("player", [](id self, SEL) { return s_view(self).player.get(); })
        .method("setPlayer:", &setPlayer)
        .method("isReadyForDisplay",
                [](id self, SEL) -> BOOL { return av::isReadyForDisplay(s_view(self).player.get()); })
        .method("videoBounds",
                [](id self, SEL) {
                    const QRectF rect = videoRectOf(self);
                    return NSMakeRect(rect.x(), rect.y(), rect.width(), rect.height());
                })
        .method("controlsStyle", [](id self, SEL) { return s_view(self).controlsStyle; })
        .method("setControlsStyle:",
                [](id self, SEL, NSInteger style) {
                    s_view(self).controlsStyle = std::clamp<NSInteger>(style, None, Minimal);
                    objc::send<void>(self, "setNeedsDisplay:"_sel, YES);
                })
        .method("videoGravity", [](id self, SEL) { return fromQString(s_view(self).gravity); })
        .method("setVideoGravity:", [](id self, SEL, id gravity) {
            s_view(self).gravity = gravity ? toQString(gravity) : QString::fromLatin1(kResizeAspect);
            objc::send<void>(self, "setNeedsDisplay:"_sel, YES);
        });
    addFlag<&PlayerViewIvars::showsSharingServiceButton>(builder, "showsSharingServiceButton",
                                                         "setShowsSharingServiceButton:");
    addFlag<&PlayerViewIvars::showsFullScreenToggleButton>(builder, "showsFullScreenToggleButton",
                                                           "setShowsFullScreenToggleButton:");
    addFlag<&PlayerViewIvars::showsFrameSteppingButtons>(builder, "showsFrameSteppingButtons",
                                                         "setShowsFrameSteppingButtons:");
    addFlag<&PlayerViewIvars::allowsPictureInPicturePlayback>(builder, "allowsPictureInPicturePlayback",
                                                              "setAllowsPictureInPicturePlayback:");
    builder
        .method("updatesNowPlayingInfoCenter",
                [](id self, SEL) -> BOOL { return s_view(self).updatesNowPlayingInfoCenter; })
        .method("setUpdatesNowPlayingInfoCenter:", [](id self, SEL, BOOL updates) {
            PlayerViewIvars& data = s_view(self);
            data.updatesNowPlayingInfoCenter = updates;
            if (data.player)
                av::nowplaying::setPlayerOffered(data.player.get(), updates);
        });
    builder.registerClass();
}

objc::ClassLoader s_playerViewLoader { objc::LoadOrder::AppKitSubclasses, &registerPlayerView };

} // namespace

} // namespace cocoa::avkit
