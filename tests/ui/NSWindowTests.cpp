// NSWindow: its frame and content, the title bar in the view tree, showing and activation, sheets
// and the delegate messages it sends. Its tabs: WindowTabsTests.cpp.

#include "tests/ui/AppKitTest.h"
#include "tests/ui/FirstPaint.h"

#include "platform/cocoa/appkit/windows/WindowChrome.h"
#include "platform/cocoa/foundation/system/Availability.h"

#include <QApplication>
#include <QScreen>
#include <QWindow>

#include <optional>
#include <tuple>

namespace kivo::test {

namespace {

class NSWindowTest : public AppKitTest {
protected:
    ~NSWindowTest() override {
        for (id window : windows) {
            objc::send<void>(window, "orderOut:"_sel, nil);
            objc_release(window);
        }
    }

    id window(NSRect content = NSMakeRect(100, 200, 400, 300), NSUInteger style = kDocumentStyle) {
        windows.push_back(makeWindow(content, style));
        return windows.back();
    }

    std::vector<id> windows;
};

TEST_F(NSWindowTest, TheContentViewSitsInAnUnflippedFrameViewUnderTheTitlebar) {
    id w = window();
    EXPECT_EQ(objc::send<NSRect>(w, "frame"_sel), NSMakeRect(100, 200, 400, 328));
    id content = objc::send<id>(w, "contentView"_sel);
    id frameView = objc::send<id>(content, "superview"_sel);
    EXPECT_FALSE(objc::send<BOOL>(frameView, "isFlipped"_sel));
    EXPECT_EQ(objc::send<NSRect>(frameView, "frame"_sel), NSMakeRect(0, 0, 400, 328));
    EXPECT_EQ(objc::send<NSRect>(content, "frame"_sel), NSMakeRect(0, 0, 400, 300));
    id subviews = objc::send<id>(frameView, "subviews"_sel);
    id container = objc::send<id>(subviews, "lastObject"_sel);
    EXPECT_EQ(text(objc::send<id>(container, "className"_sel)), "NSTitlebarContainerView");
    EXPECT_EQ(objc::send<id>(subviews, "objectAtIndex:"_sel, NSUInteger(0)), content);
    id titlebar = objc::send<id>(objc::send<id>(container, "subviews"_sel), "firstObject"_sel);
    EXPECT_EQ(text(objc::send<id>(titlebar, "className"_sel)), "NSTitlebarView");
    EXPECT_EQ(objc::send<NSRect>(container, "frame"_sel), NSMakeRect(0, 300, 400, 28));
    // Qt places the window from the main screen's top: 900 - (200 + 328).
    EXPECT_EQ(widgetOf(content)->window()->geometry(), QRect(100, 372, 400, 328));
}

TEST_F(NSWindowTest, FullSizeContentReachesUnderTheTitlebar) {
    id w = window();
    id content = objc::send<id>(w, "contentView"_sel);
    objc::send<void>(w, "setStyleMask:"_sel, kDocumentStyle | NSWindowStyleMaskFullSizeContentView);
    EXPECT_EQ(objc::send<NSRect>(content, "frame"_sel), NSMakeRect(0, 0, 400, 328));
    EXPECT_EQ(objc::send<NSRect>(w, "contentLayoutRect"_sel), NSMakeRect(0, 0, 400, 300));
    EXPECT_EQ(objc::send<NSRect>(w, "contentRectForFrameRect:"_sel, NSMakeRect(0, 0, 400, 328)),
              NSMakeRect(0, 0, 400, 328));
}

TEST_F(NSWindowTest, ResizingTheFrameResizesTheContentAndKeepsTheTitlebarOnTop) {
    id w = window();
    id content = objc::send<id>(w, "contentView"_sel);
    id child = makeView(NSMakeRect(10, 250, 50, 20));
    objc::send<void>(child, "setAutoresizingMask:"_sel, NSViewMinYMargin);
    objc::send<void>(content, "addSubview:"_sel, child);
    objc_release(child);
    objc::send<void>(w, "setFrame:display:"_sel, NSMakeRect(100, 100, 500, 428), YES);
    EXPECT_EQ(objc::send<NSRect>(content, "frame"_sel), NSMakeRect(0, 0, 500, 400));
    EXPECT_EQ(objc::send<NSRect>(child, "frame"_sel), NSMakeRect(10, 350, 50, 20));
    EXPECT_EQ(widgetOf(child)->mapTo(widgetOf(child)->window(), QPoint()), QPoint(10, 28 + 30));
}

TEST_F(NSWindowTest, ScreenAndCentering) {
    id w = window();
    id screen = objc::send<id>(w, "screen"_sel);
    EXPECT_EQ(objc::send<NSRect>(screen, "frame"_sel), NSMakeRect(0, 0, 1440, 900));
    EXPECT_EQ(objc::send<NSRect>(screen, "visibleFrame"_sel), NSMakeRect(0, 40, 1440, 860));
    id number = objc::send<id>(objc::send<id>(screen, "deviceDescription"_sel), "objectForKey:"_sel,
                               ns("NSScreenNumber"));
    EXPECT_EQ(objc::send<NSInteger>(number, "integerValue"_sel), 7);
    objc::send<void>(w, "center"_sel);
    const NSRect frame = objc::send<NSRect>(w, "frame"_sel);
    EXPECT_EQ(frame.origin.x, 520);
    EXPECT_EQ(cocoa::fromScreenRect(frame).y(), 177);
}

TEST_F(NSWindowTest, AnimatedFrameChangesMoveOverTimeAndEndOnTheFrame) {
    id w = window();
    const NSRect target = NSMakeRect(150, 180, 520, 360);
    EXPECT_GT(objc::send<double>(w, "animationResizeTime:"_sel, target), 0);
    objc::send<void>(w, "setFrame:display:animate:"_sel, target, NO, YES);
    EXPECT_NE(objc::send<NSRect>(w, "frame"_sel), target) << "not at once";
    std::vector<NSRect> seen;
    ASSERT_TRUE(runUntil([&] {
        seen.push_back(objc::send<NSRect>(w, "frame"_sel));
        return seen.back() == target;
    }));
    EXPECT_GT(std::ranges::count_if(seen, [&](NSRect frame) { return frame != target; }), 0);
    objc::send<void>(w, "setFrame:display:animate:"_sel, NSMakeRect(100, 100, 300, 200), NO, YES);
    objc::send<void>(w, "setFrame:display:"_sel, NSMakeRect(90, 90, 310, 210), NO);
    processEvents();
    EXPECT_EQ(objc::send<NSRect>(w, "frame"_sel), NSMakeRect(90, 90, 310, 210)) << "a later change wins";
}

TEST_F(NSWindowTest, DocumentsKeepTheirControllersAndControllersNeitherKeeps) {
    id w = window();
    id controller = objc::send<id>(objc::send<id>(classNamed("NSWindowController"), "alloc"_sel),
                                   "initWithWindow:"_sel, w);
    EXPECT_EQ(objc::send<id>(w, "windowController"_sel), controller);
    EXPECT_EQ(objc::send<id>(w, "delegate"_sel), nil) << "a controller never becomes the delegate";
    id document = objc::send<id>(objc::send<id>(classNamed("NSDocument"), "alloc"_sel), "init"_sel);
    objc::send<void>(document, "addWindowController:"_sel, controller);
    objc::send<void>(document, "addWindowController:"_sel, controller);
    objc_release(controller);
    EXPECT_EQ(objc::send<NSUInteger>(objc::send<id>(document, "windowControllers"_sel), "count"_sel), 1u);
    EXPECT_EQ(objc::send<id>(controller, "document"_sel), document);
    objc::send<void>(w, "setRestorable:"_sel, YES);
    objc::send<void>(w, "setIdentifier:"_sel, ns("window-1"));
    EXPECT_TRUE(objc::send<BOOL>(w, "isRestorable"_sel));
    EXPECT_EQ(text(objc::send<id>(w, "identifier"_sel)), "window-1");
    objc_retain(controller);
    objc_release(document);
    EXPECT_EQ(objc::send<id>(controller, "document"_sel), nil)
        << "a document that goes leaves its controllers";
    objc_release(controller);
}

TEST_F(NSWindowTest, AWindowGivenADocumentRepresentsItsFile) {
    id w = window();
    id controller = objc::send<id>(objc::send<id>(classNamed("NSWindowController"), "alloc"_sel),
                                   "initWithWindow:"_sel, w);
    objc::send<void>(w, "setTitle:"_sel, ns("Own title"));
    id document = objc::send<id>(objc::send<id>(classNamed("NSDocument"), "alloc"_sel), "init"_sel);
    id url = objc::send<id>(classNamed("NSURL"), "fileURLWithPath:"_sel, ns("/tmp/notes.txt"));
    objc::send<void>(document, "setFileURL:"_sel, url);
    objc::send<void>(document, "addWindowController:"_sel, controller);
    EXPECT_EQ(text(objc::send<id>(objc::send<id>(w, "representedURL"_sel), "path"_sel)), "/tmp/notes.txt");
    EXPECT_EQ(text(objc::send<id>(w, "title"_sel)), "Own title");
    objc_release(document);
    objc_release(controller);
}

// The document icon of a window representing a file leads its centred title, wherever the title's
// length puts it, and goes with the file or the title.
TEST_F(NSWindowTest, TheDocumentIconLeadsTheTitle) {
    id w = window(NSMakeRect(100, 200, 600, 300));
    id icon = objc::send<id>(w, "standardWindowButton:"_sel, NSInteger(4));
    const auto iconFrame = [&] { return objc::send<NSRect>(icon, "frame"_sel); };
    objc::send<void>(w, "setTitle:"_sel, ns("Notes"));
    EXPECT_TRUE(objc::send<BOOL>(icon, "isHidden"_sel)) << "no file, no icon";
    objc::send<void>(w, "setRepresentedURL:"_sel,
                     objc::send<id>(classNamed("NSURL"), "fileURLWithPath:"_sel, ns("/tmp/notes.txt")));
    ASSERT_FALSE(objc::send<BOOL>(icon, "isHidden"_sel));
    const NSRect shortTitle = iconFrame();
    EXPECT_GT(shortTitle.origin.x, 200) << "beside the centred title";
    EXPECT_LT(NSMaxX(shortTitle), 300);
    objc::send<void>(w, "setTitle:"_sel, ns("Notes on a title long enough to move the icon"));
    EXPECT_LT(iconFrame().origin.x, shortTitle.origin.x - 50);
    objc::send<void>(w, "setTitleVisibility:"_sel, NSInteger(1));
    EXPECT_TRUE(objc::send<BOOL>(icon, "isHidden"_sel)) << "no title, no icon";
    objc::send<void>(w, "setTitleVisibility:"_sel, NSInteger(0));
    objc::send<void>(w, "setRepresentedURL:"_sel, nil);
    EXPECT_TRUE(objc::send<BOOL>(icon, "isHidden"_sel));
}

// A window shown to become key is key before it first paints, whenever the display's activation
// comes: its close button's first paint is in the key look (red, not an inactive window's grey).
TEST_F(NSWindowTest, AWindowShownKeyPaintsItsFirstFrameInTheKeyLook) {
    id w = window();
    QWidget* close = widgetOf(objc::send<id>(w, "standardWindowButton:"_sel, NSWindowCloseButton));
    std::optional<bool> keyAtFirstPaint;
    FirstPaint first(close, [&] { keyAtFirstPaint = objc::send<BOOL>(w, "isKeyWindow"_sel); });
    objc::send<void>(w, "makeKeyAndOrderFront:"_sel, nil);
    EXPECT_TRUE(objc::send<BOOL>(w, "isKeyWindow"_sel)) << "key before the display has activated it";
    ASSERT_TRUE(runUntil([&] { return first.hasPainted(); }));
    EXPECT_EQ(keyAtFirstPaint, true);
    QWidget* top = close->window();
    const QImage frame = top->screen()->grabWindow(top->winId()).toImage();
    EXPECT_GT(frame.pixelColor(close->mapTo(top, close->rect().center())).saturation(), 100);
}

// One window is key: a window shown key takes the key and the main state from the one the display
// still holds active, and gives them back when it hides before the display has activated it. A
// hidden window is never key, even when the display activates it afterwards.
TEST_F(NSWindowTest, TheKeyMovesAtOnceAndComesBackWhenTheNewWindowHidesFirst) {
    const auto keyAndMain = [](id w) {
        return objc::send<BOOL>(w, "isKeyWindow"_sel) && objc::send<BOOL>(w, "isMainWindow"_sel);
    };
    id first = window();
    objc::send<void>(first, "makeKeyAndOrderFront:"_sel, nil);
    ASSERT_TRUE(runUntil([&] { return isKeyAndActive(first); }));
    id second = window();
    objc::send<void>(second, "makeKeyAndOrderFront:"_sel, nil);
    EXPECT_TRUE(keyAndMain(second));
    EXPECT_FALSE(objc::send<BOOL>(first, "isKeyWindow"_sel) || objc::send<BOOL>(first, "isMainWindow"_sel));
    objc::send<void>(second, "orderOut:"_sel, nil);
    EXPECT_TRUE(keyAndMain(first));
    processEvents();
    EXPECT_FALSE(objc::send<BOOL>(second, "isKeyWindow"_sel)) << "activated by the display once hidden";
}

// However narrow the window, its title stays right of the close, minimise and zoom buttons: the
// buttons' corner shows the same with a long title as with none.
TEST_F(NSWindowTest, TheTitleNeverCoversTheWindowButtons) {
    id w = window(NSMakeRect(100, 200, 400, 300));
    objc::send<void>(w, "makeKeyAndOrderFront:"_sel, nil);
    QWidget* top = widgetOf(objc::send<id>(w, "contentView"_sel))->window();
    const QRect buttons(0, 0, 64, 28);
    for (const double width : { 400.0, 180.0, 90.0 }) {
        objc::send<void>(w, "setContentSize:"_sel, NSMakeSize(width, 300));
        objc::send<void>(w, "setTitle:"_sel, ns(""));
        processEvents();
        const QImage untitled = top->grab().toImage().copy(buttons);
        objc::send<void>(w, "setTitle:"_sel,
                         ns("A title long enough to reach the buttons of a narrow window"));
        processEvents();
        const QImage titled = top->grab().toImage();
        EXPECT_EQ(titled.copy(buttons), untitled) << width;
    }
}

// The band lies along the content's bottom in the title bar's colours, with the separator on top.
TEST_F(NSWindowTest, AContentBorderDrawsABandAlongTheBottomInTheTitlebarsColours) {
    id w = window(NSMakeRect(100, 200, 400, 300));
    objc::send<void>(w, "makeKeyAndOrderFront:"_sel, nil);
    EXPECT_TRUE(objc::send<BOOL>(w, "autorecalculatesContentBorderThicknessForEdge:"_sel, NSInteger(1)));
    objc::send<void>(w, "setAutorecalculatesContentBorderThickness:forEdge:"_sel, NO, NSInteger(1));
    objc::send<void>(w, "setContentBorderThickness:forEdge:"_sel, 40.0, NSInteger(1));
    EXPECT_FALSE(objc::send<BOOL>(w, "autorecalculatesContentBorderThicknessForEdge:"_sel, NSInteger(1)));
    EXPECT_EQ(objc::send<double>(w, "contentBorderThicknessForEdge:"_sel, NSInteger(1)), 40.0);
    EXPECT_EQ(objc::send<double>(w, "contentBorderThicknessForEdge:"_sel, NSInteger(3)), 0.0);
    processEvents();
    const QImage image = widgetOf(objc::send<id>(w, "contentView"_sel))->window()->grab().toImage();
    const QRgb band = image.pixel(200, 320);
    EXPECT_NE(band, image.pixel(200, 280));
    EXPECT_NE(image.pixel(200, 288), band) << "the separator";
    EXPECT_EQ(image.pixel(200, 289), band);
    objc::send<void>(w, "setContentBorderThickness:forEdge:"_sel, 0.0, NSInteger(1));
    processEvents();
    EXPECT_EQ(widgetOf(objc::send<id>(w, "contentView"_sel))->window()->grab().toImage().pixel(200, 320),
              image.pixel(200, 280));
    for (NSInteger edge : { 0, 2 })
        EXPECT_THROW(objc::send<void>(w, "setContentBorderThickness:forEdge:"_sel, 10.0, edge),
                     objc::Exception);
    EXPECT_THROW(objc::send<void>(w, "setContentBorderThickness:forEdge:"_sel, -1.0, NSInteger(1)),
                 objc::Exception);
}

// An opaque background fills the whole frame view, so Qt draws nothing beneath it; a translucent one
// lets what lies beneath show, as a HUD's does.
TEST_F(NSWindowTest, TheFrameViewIsOpaqueWhileTheWindowsBackgroundIs) {
    id w = window();
    objc::send<void>(w, "makeKeyAndOrderFront:"_sel, nil);
    id frameView = objc::send<id>(objc::send<id>(w, "contentView"_sel), "superview"_sel);
    const auto opaque = [&] {
        processEvents();
        const bool answer = objc::send<BOOL>(frameView, "isOpaque"_sel);
        EXPECT_EQ(widgetOf(frameView)->testAttribute(Qt::WA_OpaquePaintEvent), answer) << "Qt follows";
        return answer;
    };
    EXPECT_TRUE(opaque());
    const auto colour = [](double alpha) {
        return objc::send<id>(objc_getClass("NSColor"), "colorWithSRGBRed:green:blue:alpha:"_sel, 0.2, 0.4,
                              0.6, alpha);
    };
    objc::send<void>(w, "setBackgroundColor:"_sel, colour(0.5));
    EXPECT_FALSE(opaque());
    objc::send<void>(w, "setBackgroundColor:"_sel, colour(1.0));
    EXPECT_TRUE(opaque());
    EXPECT_EQ(widgetOf(frameView)->window()->grab().toImage().pixelColor(200, 150), QColor(51, 102, 153));
    id hud = window(NSMakeRect(100, 200, 200, 100), NSWindowStyleMaskTitled | NSWindowStyleMaskHUDWindow);
    EXPECT_FALSE(objc::send<BOOL>(objc::send<id>(objc::send<id>(hud, "contentView"_sel), "superview"_sel),
                                  "isOpaque"_sel));
}

TEST_F(NSWindowTest, SubtitlesAndToolbarStylesAreAnsweredFromMacOS11On) {
    id w = window();
    for (const auto& [major, minor, answers] : { std::tuple { 11, 0, true }, std::tuple { 10, 15, false } }) {
        cocoa::setReportedOSVersion(major, minor);
        for (const char* name : { "subtitle", "setSubtitle:", "toolbarStyle", "setToolbarStyle:" })
            EXPECT_EQ(bool(objc::send<BOOL>(w, "respondsToSelector:"_sel, sel_registerName(name))), answers)
                << name << " at " << major << "." << minor;
    }
    cocoa::resetReportedOSVersion();
}

} // namespace

} // namespace kivo::test
