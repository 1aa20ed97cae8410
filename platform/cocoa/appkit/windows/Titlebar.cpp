// NSTitlebarContainerView and NSTitlebarView: the window's title bar, drawn from the window's
// state. A press on it drags the window; a double click zooms it.

#include "platform/cocoa/appkit/windows/Titlebar.h"

#include "platform/cocoa/appkit/AppKitConstants.h"
#include "platform/cocoa/appkit/application/Appearance.h"
#include "platform/cocoa/appkit/detail/Registration.h"
#include "platform/cocoa/appkit/detail/ViewStorage.h"
#include "platform/cocoa/appkit/detail/WindowStorage.h"
#include "platform/cocoa/appkit/drawing/FontMatching.h"
#include "platform/cocoa/appkit/toolbar/Toolbar.h"
#include "platform/cocoa/appkit/toolbar/ToolbarStrip.h"
#include "platform/cocoa/appkit/views/DrawingContext.h"
#include "platform/cocoa/appkit/views/NativeWidgets.h"
#include "platform/cocoa/appkit/views/ViewTree.h"
#include "platform/cocoa/appkit/views/ViewWidget.h"
#include "platform/cocoa/appkit/windows/MenuBarHeight.h"
#include "platform/cocoa/appkit/windows/WindowButton.h"
#include "platform/cocoa/appkit/windows/WindowChrome.h"
#include "platform/cocoa/appkit/windows/WindowTabBar.h"
#include "platform/cocoa/appkit/windows/WindowTabs.h"
#include "platform/cocoa/foundation/NSString.h"
#include "platform/cocoa/foundation/system/Availability.h"
#include "platform/objc/ObjC.h"

#include <QFontMetricsF>
#include <QHash>
#include <QPainter>
#include <QWidget>

#include <algorithm>
#include <array>
#include <cmath>
#include <optional>
#include <utility>

namespace cocoa::appkit {

namespace {

constexpr double kTitleFontSize = 13;
constexpr double kSubtitleFontSize = 11;
constexpr double kIconGap = 4;
// From the lead of a unified toolbar's flexible space to the title.
constexpr double kTitleInset = 8;

// AppKit's title-bar material and in-window blending: the band's tint lies over what is below it.
constexpr NSInteger kTitlebarMaterial = 3;
constexpr NSInteger kBlendingWithinWindow = 1;

struct TitlebarIvars {
    // Lowest: the band's material, shown while the title bar is not transparent.
    id material { nil };
    // Above the material, so the band never tints the title; a press on it reaches the title bar.
    id titleView { nil };
    std::array<id, 3> buttons {};
    id documentIcon { nil };
    bool dragPending { false };
    // What the layout last showed of the buttons and the icon. A layout changes their hidden state
    // only when that changes, so a button that code hid stays hidden, as in AppKit.
    std::optional<bool> buttonsShown;
    std::optional<bool> iconShown;
};

// Hides or shows the views when `shown` differs from what the layout applied last.
void applyShown(std::optional<bool>& applied, bool shown, std::initializer_list<id> views) {
    if (applied == shown)
        return;
    applied = shown;
    for (id view : views)
        objc::send<void>(view, "setHidden:"_sel, BOOL(!shown));
}

objc::Ivars<TitlebarIvars> s_titlebar;

QString text(id string) {
    return QString::fromStdString(cocoa::toStdString(string));
}

QFont titleFont(double size, bool bold) {
    QFont font = drawing::systemFont(bold ? NSFontWeightSemibold : NSFontWeightRegular);
    font.setPixelSize(int(size));
    return font;
}

id newTitlebarView(const char* className, NSRect frame) {
    return objc::send<id>(objc::send<id>(reinterpret_cast<id>(objc_getClass(className)), "alloc"_sel),
                          "initWithFrame:"_sel, frame);
}

void addSubview(id superview, id view, NSUInteger mask) {
    objc::send<void>(view, "setAutoresizingMask:"_sel, mask);
    objc::send<void>(superview, "addSubview:"_sel, view);
    objc_release(view);
}

bool showsTitle(id window) {
    return windowData(window).titleVisibility == NSWindowTitleVisible;
}

// What decides the toolbar's rows; none while the window has no toolbar or hides it. The system
// reported decides the title bar's generation, unless a view in the frame view asks for the older.
std::optional<ToolbarLook> shownToolbarLook(id window) {
    const WindowIvars& data = windowData(window);
    id toolbar = data.toolbar.get();
    if (!toolbar || !objc::send<BOOL>(toolbar, "isVisible"_sel))
        return std::nullopt;
    return ToolbarLook { data.toolbarStyle,
                         objc::send<NSUInteger>(toolbar, "sizeMode"_sel),
                         objc::send<NSUInteger>(toolbar, "displayMode"_sel),
                         tallestToolbarView(toolbar),
                         data.olderTitlebar || reportedOSVersion().majorVersion < 11,
                         showsTitle(window) };
}

TitlebarLayout layoutOf(id window) {
    return titlebarLayout(windowData(window).styleMask, shownToolbarLook(window));
}

// The line along the title bar's bottom, which a shown toolbar may leave out.
bool showsSeparator(id window) {
    id toolbar = windowData(window).toolbar.get();
    return !shownToolbarLook(window) || objc::send<BOOL>(toolbar, "showsBaselineSeparator"_sel);
}

// Not the content view nor the title bar: a view the program put there.
bool holdsViewOfProgram(id window) {
    const WindowIvars& data = windowData(window);
    for (id view : eachSubview(data.frameView.get()))
        if (view != data.contentView && view != data.titlebarContainer)
            return true;
    return false;
}

// The subtitle is small text, which reads by 4.5:1 on the bar and on the toolbar beneath it, even
// where its thin glyphs fall short of their colour: at 150 of 255 the light one read 3.7:1 on
// #E9E9E9 and the dark one 4.4:1 on #323232.
constexpr int kLightSubtitleAlpha = 200;
constexpr int kDarkSubtitleAlpha = 180;

struct TitleColors {
    QColor background;
    QColor text;
    QColor secondary;
    QColor separator;
};

TitleColors titleColors(id window) {
    const bool dark = windowData(window).styleMask & NSWindowStyleMaskHUDWindow ||
                      isDarkAppearance(objc::send<id>(window, "effectiveAppearance"_sel));
    const bool key = windowData(window).key;
    const QColor base = dark ? QColor(0x36, 0x36, 0x38) : QColor(0xEC, 0xEC, 0xEC);
    QColor textColor = dark ? QColor(0xE5, 0xE5, 0xE5) : QColor(0x26, 0x26, 0x26);
    if (!key)
        textColor.setAlpha(110);
    QColor secondary = textColor;
    secondary.setAlpha(key ? (dark ? kDarkSubtitleAlpha : kLightSubtitleAlpha) : 90);
    return { key ? base : base.lighter(dark ? 90 : 102), textColor, secondary,
             dark ? QColor(0, 0, 0, 150) : QColor(0, 0, 0, 40) };
}

// Where the title and subtitle go: centred over the bar, or in a unified toolbar at the lead of its
// flexible space (past the document icon), so that items never cover them.
struct TitlePlace {
    QRectF rect;
    Qt::Alignment alignment;
};

// The toolbar's room for the title (empty while its items take all the width); none without a
// toolbar in the title bar.
std::optional<QRect> toolbarTitleRoom(id titlebar) {
    QWidget* widget = viewData(titlebar).widget;
    auto* strip = widget ? widget->findChild<ToolbarStrip*>(QString(), Qt::FindDirectChildrenOnly) : nullptr;
    if (!strip || !strip->isVisible() || !strip->sharesTitleRow())
        return std::nullopt;
    return strip->titleRoom();
}

// The title bar is laid out again at every change of the toolbar and of the window's size, and
// measuring shapes the whole text each time: widths measured once are kept, by font and text (the
// font itself, compared field by field, as building its key string cost more than the look-up).
double titleAdvance(const QFont& font, const QString& line) {
    static QHash<std::pair<QFont, QString>, double> s_measured;
    const std::pair<QFont, QString> key { font, line };
    if (const auto found = s_measured.constFind(key); found != s_measured.cend())
        return *found;
    // Titles that change all the time (a counter, a clock) must not grow it without end.
    if (s_measured.size() >= 256)
        s_measured.clear();
    return *s_measured.insert(key, QFontMetricsF(font).horizontalAdvance(line));
}

double widestTitleLine(id window) {
    const double title = titleAdvance(titleFont(kTitleFontSize, true), text(windowData(window).title.get()));
    const double subtitle =
        titleAdvance(titleFont(kSubtitleFontSize, false), text(windowData(window).subtitle.get()));
    return std::max(title, subtitle);
}

// Centred over the bar while it fits right of the window buttons; pushed right, then shortened, as
// the bar narrows. The document icon, when shown, leads the title.
TitlePlace centredTitlePlace(id window, const QRectF& bounds, bool hasIcon) {
    const double lead = hasIcon ? kDocumentIconSize + kIconGap : 0;
    const double first =
        windowData(window).styleMask & NSWindowStyleMaskTitled ? kWindowButtonsRight + kTitleInset : 0;
    const double last = std::max(first, bounds.right() - kTitleInset);
    const double width = std::min(lead + widestTitleLine(window), last - first);
    const double left = std::clamp(bounds.center().x() - width / 2, first, last - width);
    return { QRectF(left + lead, bounds.top(), std::max(0.0, width - lead), bounds.height()),
             Qt::AlignCenter };
}

// A unified toolbar leaves the title the room it needs, as long as the items leave it.
void reserveTitleRoom(id titlebar, id window) {
    const bool hasIcon = windowData(window).representedURL && showsTitle(window);
    QWidget* widget = viewData(titlebar).widget;
    auto* strip = widget ? widget->findChild<ToolbarStrip*>(QString(), Qt::FindDirectChildrenOnly) : nullptr;
    if (!strip)
        return;
    const double lead = kTitleInset + (hasIcon ? kDocumentIconSize + kIconGap : 0);
    strip->setTitleWidth(showsTitle(window) ? int(std::ceil(lead + widestTitleLine(window) + kTitleInset))
                                            : 0);
}

TitlePlace titlePlace(id titlebar, id window, const QRectF& bounds, bool hasIcon) {
    const std::optional<QRect> room = toolbarTitleRoom(titlebar);
    if (!room)
        return centredTitlePlace(window, bounds, hasIcon);
    const double left = room->left() + kTitleInset + (hasIcon ? kDocumentIconSize + kIconGap : 0);
    return { QRectF(left, bounds.top(), std::max(0.0, room->right() - left), bounds.height()),
             Qt::AlignLeft | Qt::AlignVCenter };
}

void drawTitles(id window, QPainter& painter, const TitlePlace& place, const TitleColors& colors) {
    const QString title = text(windowData(window).title.get());
    const QString subtitle = text(windowData(window).subtitle.get());
    const QFont font = titleFont(kTitleFontSize, true);
    const QFont subFont = titleFont(kSubtitleFontSize, false);
    const double titleHeight = QFontMetricsF(font).height();
    const double total = titleHeight + (subtitle.isEmpty() ? 0 : QFontMetricsF(subFont).height());
    const QRectF& bounds = place.rect;
    const double top = bounds.center().y() - total / 2;
    const auto drawLine = [&](const QFont& lineFont, const QString& line, double lineTop, double height) {
        painter.setFont(lineFont);
        // Eliding measures the line again: a line known to fit is drawn as it is.
        const QString shown = titleAdvance(lineFont, line) <= bounds.width()
                                  ? line
                                  : QFontMetricsF(lineFont).elidedText(line, Qt::ElideRight, bounds.width());
        painter.drawText(QRectF(bounds.left(), lineTop, bounds.width(), height),
                         (place.alignment & Qt::AlignHorizontal_Mask) | Qt::AlignVCenter, shown);
    };
    painter.setPen(colors.text);
    drawLine(font, title, top, titleHeight);
    if (subtitle.isEmpty())
        return;
    painter.setPen(colors.secondary);
    drawLine(subFont, subtitle, top + titleHeight, total - titleHeight);
}

// The document icon leads the title. In a unified toolbar the toolbar's own layout decides where, and
// it is known only once Qt has laid the toolbar out, so the icon follows here (placed after the paint).
void followTitleWithIcon(id titlebar, const TitlePlace& place) {
    id icon = s_titlebar(titlebar).documentIcon;
    if (viewData(icon).hidden)
        return;
    NSRect frame = viewData(icon).frame;
    frame.origin.x = place.rect.left() - kIconGap - kDocumentIconSize;
    if (!NSEqualRects(frame, viewData(icon).frame))
        objc::send<void>(icon, "setFrame:"_sel, frame);
}

// The title view covers the title bar, in the same coordinates.
void drawTitleView(id self, SEL, NSRect) {
    QPainter* painter = cocoa::currentPainter();
    id titlebar = viewData(self).superview;
    id window = viewData(self).window;
    if (!painter || !titlebar || !window || !showsTitle(window))
        return;
    const NSRect bounds = viewBounds(self);
    const TitlePlace place = titlePlace(titlebar, window, QRectF(0, 0, bounds.size.width, bounds.size.height),
                                        !viewData(s_titlebar(titlebar).documentIcon).hidden);
    drawTitles(window, *painter, place, titleColors(window));
    followTitleWithIcon(titlebar, place);
}

void drawTitlebar(id self, SEL, NSRect) {
    QPainter* painter = cocoa::currentPainter();
    id window = viewData(self).window;
    if (!painter || !window)
        return;
    const NSRect bounds = viewBounds(self);
    const QRectF band(0, 0, bounds.size.width, bounds.size.height);
    if (windowData(window).titlebarAppearsTransparent)
        return;
    if (showsSeparator(window))
        fillTitlebarBand(window, *painter, band, false);
    else
        painter->fillRect(band, titleColors(window).background);
}

// A press that moves becomes a drag of the window; a double click zooms it.
void mouseDown(id self, SEL, id event) {
    id window = viewData(self).window;
    if (objc::send<NSInteger>(event, "clickCount"_sel) == 2) {
        s_titlebar(self).dragPending = false;
        objc::send<void>(window, "performZoom:"_sel, self);
        return;
    }
    s_titlebar(self).dragPending = true;
}

void mouseDragged(id self, SEL, id event) {
    if (!s_titlebar(self).dragPending)
        return;
    s_titlebar(self).dragPending = false;
    id window = viewData(self).window;
    if (objc::send<BOOL>(window, "isMovable"_sel))
        objc::send<void>(window, "performWindowDragWithEvent:"_sel, event);
}

// The buttons, the title and the document icon keep to the title's row, at the top; the band's
// material covers the whole bar.
void layoutTitlebarView(id titlebar, id window) {
    const NSRect bounds = viewBounds(titlebar);
    const double row = std::min(bounds.size.height, layoutOf(window).titleRow);
    TitlebarIvars& parts = s_titlebar(titlebar);
    // Above the separator line, which the title bar draws on its last row.
    const double line = showsSeparator(window) ? 1 : 0;
    objc::send<void>(parts.material, "setFrame:"_sel,
                     NSMakeRect(0, 0, bounds.size.width, std::max(0.0, bounds.size.height - line)));
    objc::send<void>(parts.material, "setHidden:"_sel, BOOL(windowData(window).titlebarAppearsTransparent));
    const double buttonTop = (row - kWindowButtonSize) / 2;
    const bool titled = windowData(window).styleMask & NSWindowStyleMaskTitled;
    for (std::size_t index = 0; index < parts.buttons.size(); ++index) {
        const double left = kWindowButtonInset + double(index) * kWindowButtonSpacing;
        objc::send<void>(parts.buttons[index], "setFrame:"_sel,
                         NSMakeRect(left, buttonTop, kWindowButtonSize, kWindowButtonSize));
    }
    objc::send<void>(parts.titleView, "setFrame:"_sel, NSMakeRect(0, 0, bounds.size.width, row));
    applyShown(parts.buttonsShown, titled, { parts.buttons[0], parts.buttons[1], parts.buttons[2] });
    const bool hasIcon = windowData(window).representedURL && showsTitle(window);
    reserveTitleRoom(titlebar, window);
    // Placing the icon takes the title's measure, which a window without the icon leaves to its paint.
    if (hasIcon) {
        const TitlePlace place = titlePlace(titlebar, window, QRectF(0, 0, bounds.size.width, row), true);
        const double iconLeft = place.rect.left() - kIconGap - kDocumentIconSize;
        objc::send<void>(
            parts.documentIcon, "setFrame:"_sel,
            NSMakeRect(iconLeft, (row - kDocumentIconSize) / 2, kDocumentIconSize, kDocumentIconSize));
    }
    applyShown(parts.iconShown, hasIcon, { parts.documentIcon });
    objc::send<void>(titlebar, "setNeedsDisplay:"_sel, YES);
    objc::send<void>(parts.titleView, "setNeedsDisplay:"_sel, YES);
    for (id button : parts.buttons)
        objc::send<void>(button, "setNeedsDisplay:"_sel, YES);
}

void layoutContentView(id window, NSSize size, double covered) {
    id content = windowData(window).contentView;
    if (!content)
        return;
    objc::send<void>(content, "setFrame:"_sel,
                     NSMakeRect(0, 0, size.width, std::max(0.0, size.height - covered)));
}

// The document icon sits beside the centred title, so it moves with the width.
void setTitlebarFrameSize(id self, SEL cmd, NSSize size) {
    objc_super super { self, objc_getClass("NSView") };
    objc_msgSendSuper<void>(&super, cmd, size);
    if (id window = viewData(self).window)
        layoutTitlebarView(self, window);
}

// The tab bar lies right under the title bar, the accessory under both; neither shows without a
// title bar. Answers the height the tab bar takes.
double layoutTabBar(id window, NSSize size, double titlebar) {
    QWidget* bar = windowData(window).tabBar;
    const bool shown = titlebar > 0 && showsTabBar(window);
    if (!bar)
        return 0;
    bar->setGeometry(0, int(titlebar), int(size.width), kTabBarHeight);
    bar->setVisible(shown);
    bar->raise();
    bar->update();
    return shown ? kTabBarHeight : 0;
}

void layoutAccessory(id window, NSSize size, double top) {
    QWidget* accessory = windowData(window).accessory;
    if (!accessory)
        return;
    accessory->setGeometry(0, int(top), int(size.width), accessoryHeight(*accessory));
    accessory->setVisible(top > 0);
    accessory->raise();
}

} // namespace

void fillTitlebarBand(id window, QPainter& painter, const QRectF& band, bool separatorAtMinY) {
    const TitleColors colors = titleColors(window);
    painter.fillRect(band, colors.background);
    const double lineTop = separatorAtMinY ? band.top() : band.bottom() - 1;
    painter.fillRect(QRectF(band.left(), lineTop, band.width(), 1), colors.separator);
}

void buildTitlebar(id window) {
    WindowIvars& data = windowData(window);
    const NSSize size = viewData(data.frameView.get()).frame.size;
    const double height = layoutOf(window).height();
    const NSRect strip = NSMakeRect(0, size.height - height, size.width, height);
    id container = newTitlebarView("NSTitlebarContainerView", strip);
    id titlebar = newTitlebarView("NSTitlebarView", NSMakeRect(0, 0, strip.size.width, strip.size.height));
    TitlebarIvars& parts = s_titlebar(titlebar);
    parts.material = newTitlebarView("NSVisualEffectView", NSZeroRect);
    objc::send<void>(parts.material, "setMaterial:"_sel, kTitlebarMaterial);
    objc::send<void>(parts.material, "setBlendingMode:"_sel, kBlendingWithinWindow);
    addSubview(titlebar, parts.material, NSViewWidthSizable | NSViewHeightSizable);
    parts.titleView = newTitlebarView("KivoTitlebarTitleView", NSZeroRect);
    addSubview(titlebar, parts.titleView, NSViewWidthSizable | NSViewHeightSizable);
    for (NSInteger kind : { NSWindowCloseButton, NSWindowMiniaturizeButton, NSWindowZoomButton }) {
        parts.buttons[std::size_t(kind)] = makeWindowButton(kind, NSZeroRect);
        addSubview(titlebar, parts.buttons[std::size_t(kind)],
                   NSViewMaxXMargin | NSViewMinYMargin | NSViewMaxYMargin);
    }
    parts.documentIcon = makeWindowButton(NSWindowDocumentIconButton, NSZeroRect);
    addSubview(titlebar, parts.documentIcon, NSViewNotSizable);
    addSubview(container, titlebar, NSViewWidthSizable | NSViewHeightSizable);
    addSubview(data.frameView.get(), container, NSViewWidthSizable | NSViewMinYMargin);
    data.titlebarContainer = container;
    data.titlebarView = titlebar;
    layoutChrome(window);
}

double chromeHeight(id window) {
    const WindowIvars& data = windowData(window);
    const double titlebar = layoutOf(window).height();
    if (titlebar == 0)
        return 0;
    return titlebar + (showsTabBar(window) ? kTabBarHeight : 0) +
           (data.accessory ? accessoryHeight(*data.accessory) : 0);
}

void layoutChrome(id window) {
    WindowIvars& data = windowData(window);
    const NSSize size = viewData(data.frameView.get()).frame.size;
    const TitlebarLayout layout = layoutOf(window);
    const double height = layout.height();
    const bool fullSize = data.styleMask & NSWindowStyleMaskFullSizeContentView;
    layoutContentView(window, size, fullSize ? 0 : chromeHeight(window));
    layoutAccessory(window, size, height + layoutTabBar(window, size, height));
    redrawTabBars(window);
    if (!data.titlebarContainer)
        return;
    objc::send<void>(data.titlebarContainer, "setFrame:"_sel,
                     NSMakeRect(0, size.height - height, size.width, height));
    objc::send<void>(data.titlebarContainer, "setHidden:"_sel, BOOL(height == 0));
    layoutTitlebarView(data.titlebarView, window);
    if (height > 0 && shownToolbarLook(window)) {
        placeToolbar(data.toolbar.get(), layout.toolbar);
        reserveTitleRoom(data.titlebarView, window);
    }
}

void frameViewSubviewsChanged(id window) {
    WindowIvars& data = windowData(window);
    // Still being built: the title bar is not there yet.
    if (!data.titlebarContainer)
        return;
    const bool older = holdsViewOfProgram(window);
    if (older == data.olderTitlebar)
        return;
    data.olderTitlebar = older;
    layoutChrome(window);
}

id standardWindowButton(id window, NSInteger kind) {
    id titlebar = windowData(window).titlebarView;
    if (!titlebar)
        return nil;
    if (kind == NSWindowDocumentIconButton)
        return s_titlebar(titlebar).documentIcon;
    return kind >= 0 && kind < 3 ? s_titlebar(titlebar).buttons[std::size_t(kind)] : nil;
}

void registerTitlebarClasses() {
    registerWindowFrameViewClass();
    registerWindowButtonClass();
    objc::ClassBuilder("NSTitlebarContainerView", "NSView").registerClass();
    objc::ClassBuilder("KivoTitlebarTitleView", "NSView")
        .method("isFlipped", [](id, SEL) -> BOOL { return YES; })
        .method("drawRect:", &drawTitleView)
        .registerClass();
    objc::ClassBuilder("NSTitlebarView", "NSView")
        .storage(s_titlebar)
        .method("isFlipped", [](id, SEL) -> BOOL { return YES; })
        .method("drawRect:", &drawTitlebar)
        .method("setFrameSize:", &setTitlebarFrameSize)
        // Nothing in the bar follows its size by autoresizing: its layout places its own parts, and
        // the toolbar its items' views. Autoresized with the window, a width-sizable item view
        // (a search field) changed its frame while the window was resized hidden, and the toolbar
        // then took that frame for the item's width (a restored window cut its search field off).
        .method("resizeSubviewsWithOldSize:", [](id, SEL, NSSize) {})
        .method("mouseDown:", &mouseDown)
        .method("mouseDragged:", &mouseDragged)
        .method("mouseUp:", [](id self, SEL, id) { s_titlebar(self).dragPending = false; })
        .registerClass();
}

} // namespace cocoa::appkit

namespace cocoa {

void setWindowAccessory(id window, QWidget* accessory) {
    if (!appkit::isWindow(window))
        objc::raise(objc::kInvalidArgumentException, "setWindowAccessory: the object is not a window");
    appkit::WindowIvars& data = appkit::windowData(window);
    if (data.accessory && data.accessory != accessory)
        data.accessory->hide();
    data.accessory = accessory;
    if (accessory)
        accessory->setParent(appkit::windowWidget(window));
    appkit::layoutChrome(window);
}

} // namespace cocoa
