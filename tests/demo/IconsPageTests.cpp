// The icons page: its controls, the source each selector chooses, the previews under the system tint
// and the manual method (sends recorded in order), colourised canvas pixels, a name that gives no
// image, the older systems' states and the export.

#include "bridge/appkit/AppKitImages.h"
#include "bridge/core/OSVersionFlags.h"
#include "demo/export/NSSavePanel.h"
#include "demo/pages/icons/pageIcons.h"
#include "platform/cocoa/appkit/panels/PanelDriver.h"
#include "platform/cocoa/foundation/system/Availability.h"
#include "platform/rendo/core/NumberText.h"
#include "tests/demo/DemoPageTest.h"
#include "tests/demo/DemoWindowTest.h"
#include "tests/demo/ReportedSystemVersion.h"
#include "tests/support/ObjCTestHelpers.h"
#include "tests/support/RenderWindow.h"

#include <QWidget>

namespace kivo::test {
namespace {

using Sends = std::vector<std::pair<id, std::string>>;

// Records setImage: and setContentTintColor: to buttons and image views, then lets them run.
class SendRecorder {
public:
    SendRecorder() {
        for (Hook& hook : hooks())
            hook.original =
                class_replaceMethod(objc_getClass(hook.className), sel_registerName(hook.selector),
                                    reinterpret_cast<IMP>(hook.recorder), "v@:@");
        sends().clear();
    }
    ~SendRecorder() {
        for (Hook& hook : hooks())
            class_replaceMethod(objc_getClass(hook.className), sel_registerName(hook.selector), hook.original,
                                "v@:@");
    }
    static Sends& sends() {
        static Sends s_sends;
        return s_sends;
    }

private:
    using Setter = void (*)(id, SEL, id);
    struct Hook {
        const char* className;
        const char* selector;
        Setter recorder;
        IMP original;
    };
    template <std::size_t N> static void record(id self, SEL cmd, id value) {
        sends().emplace_back(self, sel_getName(cmd));
        reinterpret_cast<Setter>(hooks()[N].original)(self, cmd, value);
    }
    static std::array<Hook, 4>& hooks() {
        static std::array<Hook, 4> s_hooks { {
            { "NSButton", "setImage:", &record<0>, nullptr },
            { "NSButton", "setContentTintColor:", &record<1>, nullptr },
            { "RDOImageView", "setImage:", &record<2>, nullptr },
            { "RDOImageView", "setContentTintColor:", &record<3>, nullptr },
        } };
        return s_hooks;
    }
};

class IconsPageTest : public DemoPageTest {
protected:
    IconsPageTest() { KIVO::operatingSystemisAtLeastMojave = true; }
    ~IconsPageTest() override { KIVO::operatingSystemisAtLeastMojave = m_mojave; }

    // The page in a shown window, its Open events run, on a system of that version.
    rendo::Ref<pageIcons> shownPage(int major = 11, int minor = 7) {
        version.report(major, minor);
        KIVO::operatingSystemisAtLeastMojave = major > 10 || minor >= 14;
        auto page = rendo::New<pageIcons>();
        window->setWidth(434);
        window->setHeight(300);
        page->EmbedWithin(window, 0, 0, 434, 300);
        window->Show();
        processEvents();
        return page;
    }

    static id handle(const rendo::Ref<rendo::RectControl>& control) { return objc::toId(control->Handle()); }
    static id image(const rendo::Ref<rendo::RectControl>& control) {
        return objc::send<id>(handle(control), "image"_sel);
    }
    static id tint(const rendo::Ref<rendo::RectControl>& control) {
        return objc::send<id>(handle(control), "contentTintColor"_sel);
    }
    static id rowImage(const rendo::Ref<pageIcons>& page) {
        return objc::send<id>(objc::send<id>(handle(page->PopupMenu1()), "itemAtIndex:"_sel, NSInteger(0)),
                              "image"_sel);
    }
    static NSSize sizeOf(id image) { return objc::send<NSSize>(image, "size"_sel); }
    // The well sends its action, as a colour picked in it does.
    static void pickColour(const rendo::Ref<pageIcons>& page) {
        id well = page->NSColorWell1()->NSColorWellHandle();
        objc::send<BOOL>(well, "sendAction:to:"_sel, objc::send<SEL>(well, "action"_sel),
                         objc::send<id>(well, "target"_sel));
    }

    rendo::Ref<rendo::Window> window = makeFrameworkWindow();
    ReportedSystemVersion version;

private:
    bool m_mojave = KIVO::operatingSystemisAtLeastMojave;
};

} // namespace

TEST_F(IconsPageTest, TheCardHoldsItsControlsWithTheFirstNamesChosen) {
    auto page = shownPage();
    EXPECT_EQ(page->Width(), 434);
    EXPECT_EQ(page->Height(), 300);
    EXPECT_EQ(page->GroupBox1()->Caption(), "System Icons");
    EXPECT_TRUE(page->typeSelector(0)->Value());
    EXPECT_EQ(page->typeSelector(2)->Caption(), "Classic");
    EXPECT_EQ(page->symbolName()->Text(), "cloud.bolt.rain");
    EXPECT_EQ(page->NSImageName()->ListCount(), 10);
    EXPECT_EQ(page->classicIconName()->ListCount(), 24);
    EXPECT_EQ(page->classicIconName()->List(23), "cbdg");
    EXPECT_FALSE(page->symbolName()->AllowAutoComplete());
    EXPECT_EQ(page->Label2()->Text(), "macOS 11.0 +");
    EXPECT_FALSE(page->colorizeSymbol()->Value());
    EXPECT_FALSE(page->colorizeManually()->Value());
    EXPECT_TRUE(page->colorizeManually()->Enabled());
    EXPECT_EQ(page->SegmentedButton1()->SegmentCount(), 2);
    EXPECT_EQ(page->PopupMenu1()->Text(), "PopupMenu");
    id red = objc::send<id>(classNamed("NSColor"), "systemRedColor"_sel);
    EXPECT_TRUE(objc::send<BOOL>(page->NSColorWell1()->NSColorValue(), "isEqual:"_sel, red));
    EXPECT_EQ(objc::send<NSUInteger>(handle(page->ImageWell2()), "imageFrameStyle"_sel), 0u);
    EXPECT_EQ(objc::send<NSUInteger>(handle(page->ImageWell1()), "imageScaling"_sel), 3u);
    EXPECT_EQ(objc::send<NSUInteger>(handle(page->PushButton2()), "imagePosition"_sel), 2u);
    EXPECT_TRUE(objc::send<BOOL>(handle(page->PushButton2()), "imageHugsTitle"_sel));
    EXPECT_TRUE(objc::send<BOOL>(handle(page->PushButton1()), "showsBorderOnlyWhileMouseInside"_sel));
    ASSERT_TRUE(page->cachedSymbol());
    EXPECT_EQ(image(page->ImageWell1()), page->cachedSymbol()->ptrValue()) << "the first symbol, uncoloured";
}

// Each source gives its image and the size label its size; a name that gives none empties every
// preview, without an exception.
TEST_F(IconsPageTest, EachSourceGivesItsImageAndANameWithoutOneEmptiesThePreviews) {
    auto page = shownPage();
    struct Case {
        const char* name;
        std::size_t selector;
        rendo::Ref<rendo::ComboBox> box;
        rendo::String text;
        bool hasImage;
    };
    const Case cases[] = {
        { "a symbol", 0, page->symbolName(), "bell", true },
        { "a partly typed symbol", 0, page->symbolName(), "bel", false },
        { "an image name", 1, page->NSImageName(), "NSImageNameComputer", true },
        { "an unknown image name", 1, page->NSImageName(), "NSImageNameNoSuch", false },
        { "a classic code", 2, page->classicIconName(), "hdsk", true },
        { "an empty name", 1, page->NSImageName(), "", false },
    };
    for (bool colorize : { false, true }) {
        page->colorizeSymbol()->setValue(colorize);
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(c.name) + (colorize ? ", coloured" : ""));
            page->typeSelector(c.selector)->setValue(true);
            c.box->setText(c.text);
            EXPECT_EQ(bool(page->cachedSymbol()), c.hasImage);
            EXPECT_EQ(bool(image(page->PushButton1())), c.hasImage);
            EXPECT_EQ(bool(image(page->ImageWell2())), c.hasImage);
            EXPECT_EQ(bool(rowImage(page)), c.hasImage);
            if (!c.hasImage) {
                EXPECT_EQ(page->imageSizeLabel()->Text(), "");
                continue;
            }
            const NSSize size = sizeOf(page->cachedSymbol()->ptrValue());
            EXPECT_EQ(page->imageSizeLabel()->Text(),
                      rendo::Str(size.width) + " x " + rendo::Str(size.height));
            const NSSize row = sizeOf(rowImage(page));
            EXPECT_LE(std::max(row.width, row.height), 16.0);
            EXPECT_EQ(size, sizeOf(page->cachedSymbol()->ptrValue())) << "the row has a copy of its own";
        }
    }
}

// System tint: the buttons and wells get the source image and the well's colour as their tint, in
// that order; the segment and the row get the coloured copy. Manual: the coloured copy, tint kept.
TEST_F(IconsPageTest, SystemTintAndManualColouringSendInTheirOrder) {
    auto page = shownPage();
    id red = page->NSColorWell1()->NSColorValue();
    const id pb1 = handle(page->PushButton1()), pb2 = handle(page->PushButton2());
    const id iw1 = handle(page->ImageWell1()), iw2 = handle(page->ImageWell2());
    {
        SendRecorder recorder;
        page->colorizeSymbol()->setValue(true);
        const Sends expected { { pb1, "setContentTintColor:" },
                               { pb2, "setContentTintColor:" },
                               { pb1, "setImage:" },
                               { pb2, "setImage:" },
                               { iw1, "setContentTintColor:" },
                               { iw2, "setContentTintColor:" },
                               { iw1, "setImage:" },
                               { iw2, "setImage:" } };
        EXPECT_EQ(SendRecorder::sends(), expected);
    }
    id source = page->cachedSymbol()->ptrValue();
    EXPECT_EQ(image(page->ImageWell1()), source);
    EXPECT_EQ(tint(page->PushButton2()), red);
    id segment = objc::send<id>(handle(page->SegmentedButton1()), "imageForSegment:"_sel, NSInteger(0));
    EXPECT_NE(segment, nil);
    EXPECT_NE(segment, source) << "the segment shows the coloured copy";

    {
        SendRecorder recorder;
        page->colorizeManually()->setValue(true);
        const Sends expected {
            { pb1, "setImage:" }, { pb2, "setImage:" }, { iw1, "setImage:" }, { iw2, "setImage:" }
        };
        EXPECT_EQ(SendRecorder::sends(), expected);
    }
    EXPECT_NE(image(page->ImageWell1()), page->cachedSymbol()->ptrValue());
    EXPECT_EQ(tint(page->ImageWell1()), red) << "the manual method leaves the last tint";
    page->colorizeSymbol()->setValue(false);
    EXPECT_EQ(tint(page->ImageWell1()), red);
    EXPECT_EQ(image(page->ImageWell1()), page->cachedSymbol()->ptrValue());
}

// A colour picked while "Colorize" is off changes nothing; with it on, every preview follows.
TEST_F(IconsPageTest, ANewColourRefreshesOnlyWhileColouring) {
    auto page = shownPage();
    id blue = objc::send<id>(classNamed("NSColor"), "systemBlueColor"_sel);
    SendRecorder recorder;
    page->NSColorWell1()->setNSColorValue(blue);
    pickColour(page);
    EXPECT_TRUE(SendRecorder::sends().empty());
    page->colorizeSymbol()->setValue(true);
    pickColour(page);
    EXPECT_EQ(tint(page->ImageWell1()), blue);
}

// The canvas draws the image at its own size in the middle of its left half, in the well's colour
// while colouring, each pixel keeping its alpha.
TEST_F(IconsPageTest, TheCanvasColoursTheImagesPixelsKeepingTheirAlpha) {
    auto page = shownPage();
    page->typeSelector(1)->setValue(true);
    page->NSImageName()->setText("NSImageNameStopProgressFreestandingTemplate");
    page->colorizeSymbol()->setValue(true);
    processEvents();
    QWidget* widget = widgetOf(page->Canvas1()->nativeView());
    ASSERT_NE(widget, nullptr);
    const QImage pixels = widget->grab().toImage().convertToFormat(QImage::Format_ARGB32);
    const NSSize size = sizeOf(page->cachedSymbol()->ptrValue());
    const QRect drawn(int(std::round((61 - size.width) / 2)), int(std::round((54 - size.height) / 2)),
                      int(size.width), int(size.height));
    int coloured = 0;
    for (int y = 0; y < pixels.height(); ++y)
        for (int x = 0; x < pixels.width(); ++x) {
            const QColor pixel = pixels.pixelColor(x, y);
            if (pixel.red() > 200 && pixel.green() < 90 && pixel.blue() < 90) {
                ++coloured;
                EXPECT_TRUE(drawn.contains(x, y)) << x << "," << y;
            }
        }
    EXPECT_GT(coloured, 10);
    EXPECT_TRUE(renderWindow(window).save(QString::fromStdString((folder() / "icons-page.png").string())));
}

TEST_F(IconsPageTest, BelowBigSurTheImageNamesAreChosen) {
    auto page = shownPage(10, 15);
    EXPECT_TRUE(page->typeSelector(1)->Value());
    EXPECT_FALSE(page->typeSelector(0)->Enabled());
    EXPECT_FALSE(page->symbolName()->Enabled());
    EXPECT_TRUE(page->colorizeManually()->Enabled());
    ASSERT_TRUE(page->cachedSymbol());
    EXPECT_EQ(page->cachedSymbol()->ptrValue(), AppKit::NSImageFromName("NSAppleMenuImage"));
}

TEST_F(IconsPageTest, BelowMojaveOnlyTheManualMethodColours) {
    auto page = shownPage(10, 13);
    EXPECT_TRUE(page->colorizeManually()->Value());
    EXPECT_FALSE(page->colorizeManually()->Enabled());
    page->colorizeSymbol()->setValue(true);
    EXPECT_EQ(tint(page->ImageWell1()), nil);
    EXPECT_NE(image(page->ImageWell1()), page->cachedSymbol()->ptrValue()) << "the coloured copy";
    SendRecorder recorder;
    page->colorizeManually()->setValue(false);
    EXPECT_TRUE(SendRecorder::sends().empty()) << "a disabled box refreshes nothing";
}

class IconsPageExportTest : public DemoWindowTest {
protected:
    ~IconsPageExportTest() override {
        cocoa::setPanelDriverForTesting({});
        KIVO::operatingSystemisAtLeastBigSur = m_bigSur;
    }

private:
    bool m_bigSur = KIVO::operatingSystemisAtLeastBigSur;
};

// The export offers the symbol's name with underscores and the other names as typed.
TEST_F(IconsPageExportTest, TheExportOffersTheNameOfTheSource) {
    std::vector<cocoa::PanelRequest> requests;
    cocoa::setPanelDriverForTesting([&](const cocoa::PanelRequest& request) {
        requests.push_back(request);
        return cocoa::PanelAnswer { .response = 0 };
    });
    KIVO::operatingSystemisAtLeastBigSur = true;
    auto main = openWindow(true);
    main->displayPage(demoPageID::icons);
    const auto& items = demoWindowTesting::VqFlexView1(*main)->items;
    const auto found =
        std::ranges::find_if(items, [](const auto& item) { return rendo::IsA<pageIcons>(item); });
    ASSERT_NE(found, items.end());
    const auto page = std::static_pointer_cast<pageIcons>(*found);
    struct Case {
        std::size_t selector;
        const char* suggested;
    };
    for (const Case& c :
         { Case { 0, "cloud_bolt_rain" }, Case { 1, "NSAppleMenuImage" }, Case { 2, "ofld" } }) {
        SCOPED_TRACE(c.suggested);
        page->typeSelector(c.selector)->setValue(true);
        EXPECT_EQ(page->exportName(), c.suggested);
        const std::size_t before = requests.size();
        page->exportButton_Action();
        ASSERT_TRUE(runUntil([&] { return requests.size() > before && NSSavePanel::waitingArea().empty(); }));
        EXPECT_TRUE(requests.back().nameField.starts_with(c.suggested)) << requests.back().nameField;
    }
}

} // namespace kivo::test
