// Saved window frames: the autosave name held by one open window at a time, the frame saved at
// each change and taken by the next window of that name, across a restart too, and damaged
// entries refused.

#include "tests/ui/AppKitTest.h"

#include "platform/cocoa/foundation/system/NSUserDefaults.h"

namespace kivo::test {

namespace {

class WindowAutosaveTest : public AppKitTest {
protected:
    ~WindowAutosaveTest() override {
        for (id window : windows) {
            objc::send<void>(window, "orderOut:"_sel, nil);
            objc_release(window);
        }
        removeFrame("Tester");
    }

    id window(NSRect content = NSMakeRect(100, 200, 400, 300), NSUInteger style = kDocumentStyle) {
        windows.push_back(makeWindow(content, style));
        return windows.back();
    }

    static id defaults() { return objc::send<id>(classNamed("NSUserDefaults"), "standardUserDefaults"_sel); }
    static std::string savedFrame(std::string_view name) {
        return text(
            objc::send<id>(defaults(), "stringForKey:"_sel, ns("NSWindow Frame " + std::string(name))));
    }
    static void saveEntry(std::string_view name, std::string_view entry) {
        objc::send<void>(defaults(), "setObject:forKey:"_sel, ns(entry),
                         ns("NSWindow Frame " + std::string(name)));
    }
    static void removeFrame(std::string_view name) {
        objc::send<void>(classNamed("NSWindow"), "removeFrameUsingName:"_sel, ns(name));
    }
    static BOOL setName(id window, std::string_view name) {
        return objc::send<BOOL>(window, "setFrameAutosaveName:"_sel, ns(name));
    }
    static NSRect frame(id window) { return objc::send<NSRect>(window, "frame"_sel); }

    std::vector<id> windows;
};

// The fake screen's visible frame is 0 40 1440 860 in AppKit's coordinates.
TEST_F(WindowAutosaveTest, TheFrameIsSavedAtEachMoveAndResizeInAppKitsForm) {
    id w = window();
    EXPECT_TRUE(setName(w, "Tester"));
    EXPECT_EQ(text(objc::send<id>(w, "frameAutosaveName"_sel)), "Tester");
    EXPECT_EQ(savedFrame("Tester"), "100 200 400 328 0 40 1440 860 ");
    objc::send<void>(w, "setFrameOrigin:"_sel, NSMakePoint(150, 250));
    EXPECT_EQ(savedFrame("Tester"), "150 250 400 328 0 40 1440 860 ");
    objc::send<void>(w, "setFrame:display:"_sel, NSMakeRect(150, 250, 500.4, 420), YES);
    EXPECT_EQ(savedFrame("Tester"), "150 250 500 420 0 40 1440 860 ");
}

TEST_F(WindowAutosaveTest, OneOpenWindowHoldsTheNameAndTheNextTakesItsFrame) {
    id first = window();
    ASSERT_TRUE(setName(first, "Tester"));
    objc::send<void>(first, "setFrame:display:"_sel, NSMakeRect(300, 120, 520, 400), YES);
    id second = window(NSMakeRect(0, 100, 200, 100));
    EXPECT_FALSE(setName(second, "Tester"));
    EXPECT_EQ(text(objc::send<id>(second, "frameAutosaveName"_sel)), "");
    EXPECT_EQ(frame(second), NSMakeRect(0, 100, 200, 128)) << "a refused name moves nothing";

    objc::send<void>(first, "close"_sel);
    EXPECT_TRUE(setName(second, "Tester"));
    EXPECT_EQ(frame(second), NSMakeRect(300, 120, 520, 400));
}

TEST_F(WindowAutosaveTest, AWindowAfterARestartTakesTheSavedFrame) {
    id before = window();
    ASSERT_TRUE(setName(before, "Tester"));
    objc::send<void>(before, "setFrame:display:"_sel, NSMakeRect(60, 70, 610, 480), YES);
    objc::send<void>(before, "close"_sel);
    cocoa::restartUserDefaultsForTesting();

    id after = window();
    EXPECT_TRUE(setName(after, "Tester"));
    EXPECT_EQ(frame(after), NSMakeRect(60, 70, 610, 480));
}

TEST_F(WindowAutosaveTest, NamedFramesAreSavedSetAndRemovedOnRequest) {
    id w = window();
    objc::send<void>(w, "saveFrameUsingName:"_sel, ns("Tester"));
    EXPECT_EQ(savedFrame("Tester"), "100 200 400 328 0 40 1440 860 ");
    objc::send<void>(w, "setFrame:display:"_sel, NSMakeRect(0, 0, 300, 300), YES);
    EXPECT_EQ(savedFrame("Tester"), "100 200 400 328 0 40 1440 860 ") << "no autosave name, no saving";
    EXPECT_TRUE(objc::send<BOOL>(w, "setFrameUsingName:force:"_sel, ns("Tester"), NO));
    EXPECT_EQ(frame(w), NSMakeRect(100, 200, 400, 328));

    removeFrame("Tester");
    EXPECT_EQ(savedFrame("Tester"), "");
    EXPECT_FALSE(objc::send<BOOL>(w, "setFrameUsingName:"_sel, ns("Tester")));
}

// Without force, a window a person cannot resize takes only the saved origin.
TEST_F(WindowAutosaveTest, AFixedSizeWindowTakesTheSizeOnlyWhenForced) {
    id w = window(NSMakeRect(100, 200, 400, 300), NSWindowStyleMaskTitled);
    saveEntry("Tester", "10 20 600 500 0 40 1440 860 ");
    EXPECT_TRUE(objc::send<BOOL>(w, "setFrameUsingName:force:"_sel, ns("Tester"), NO));
    EXPECT_EQ(frame(w), NSMakeRect(10, 20, 400, 328));
    EXPECT_TRUE(objc::send<BOOL>(w, "setFrameUsingName:force:"_sel, ns("Tester"), YES));
    EXPECT_EQ(frame(w), NSMakeRect(10, 20, 600, 500));
}

TEST_F(WindowAutosaveTest, ADamagedEntryIsRefusedAndMovesNothing) {
    const char* entries[] = { "",           "10 20 30",    "ten 20 30 40",  "nan 20 30 40",
                              "10 20 0 40", "10 20 30 -4", "1e999 20 30 40" };
    for (const char* entry : entries) {
        id w = window();
        saveEntry("Tester", entry);
        EXPECT_FALSE(objc::send<BOOL>(w, "setFrameUsingName:"_sel, ns("Tester"))) << entry;
        EXPECT_TRUE(setName(w, "Tester")) << entry;
        EXPECT_EQ(frame(w), NSMakeRect(100, 200, 400, 328)) << entry;
        EXPECT_EQ(savedFrame("Tester"), "100 200 400 328 0 40 1440 860 ") << "replaced: " << entry;
        objc::send<void>(w, "close"_sel);
    }
}

// Entries the HUD tester and the toolbar playground reopened at every launch: numbers too large for
// an integer converted out of range, four times 2147483647 gave a window of 1 x 16,777,216 and 0.4
// one of 0 x 0. Each is read as a restoration record's frame is: held within bounds, at least the
// window's minimum size, fitted to the screen with its title bar in reach.
TEST_F(WindowAutosaveTest, AbsurdEntriesComeBackFittedToTheScreen) {
    const struct {
        const char* entry;
        NSRect frame;
    } cases[] = {
        { "0 0 1e300 1e300", NSMakeRect(0, 40, 1440, 860) },
        { "0 0 3e9 3e9", NSMakeRect(0, 40, 1440, 860) },
        { "1e308 1e308 1e308 1e308", NSMakeRect(1390, 40, 1440, 860) },
        { "2147483647 2147483647 2147483647 2147483647", NSMakeRect(1390, 40, 1440, 860) },
        { "-1e308 -1e308 400 300", NSMakeRect(0, -210, 400, 300) },
        { "0 0 0.4 0.4", NSMakeRect(0, -110, 300, 200) },
        { "-3e9 850 3e9 20 garbage", NSMakeRect(0, 670, 1440, 200) },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.entry);
        id w = window();
        objc::send<void>(w, "setMinSize:"_sel, NSMakeSize(300, 200));
        saveEntry("Tester", c.entry);
        EXPECT_TRUE(setName(w, "Tester"));
        EXPECT_EQ(frame(w), c.frame);
        objc::send<void>(w, "close"_sel);
    }
}

} // namespace

} // namespace kivo::test
