// The vibrancy page: built from its design values without running a change handler, the layout of
// its wells, buttons and segments at two widths, the theme set on the effect control's view and
// announced after it, materials by the reported system, and an unknown theme reported.

#include "bridge/appkit/AppKitViews.h"
#include "demo/pages/appearance/colorOptions.h"
#include "demo/pages/appearance/pageVibrancy.h"
#include "platform/cocoa/foundation/system/Availability.h"
#include "tests/demo/DemoNotifications.h"
#include "tests/demo/DemoPageTest.h"

namespace kivo::test {

namespace {

// Counts the appearance changes an open colour popover hears.
class ToldColorOptions : public colorOptions {
public:
    int told { 0 };
    void notificationReceived(const rendo::String& name, const rendo::Variant& value,
                              const rendo::Variant& sender) override {
        ++told;
        colorOptions::notificationReceived(name, value, sender);
    }
};

class VibrancyPageTest : public DemoPageTest {
protected:
    VibrancyPageTest() {
        KIVO::operatingSystemisAtLeastMojave = true;
        window->setWidth(640);
        window->setHeight(440);
        page->EmbedWithin(window, 0, 0, 520, 400);
        window->Show();
        processEvents();
    }
    ~VibrancyPageTest() override {
        cocoa::resetReportedOSVersion();
        KIVO::operatingSystemisAtLeastMojave = m_mojave;
    }

    id host() const { return objc::toId(page->NSVisualEffectView1()->Handle()); }
    static id viewOf(const rendo::Ref<rendo::RectControl>& control) { return objc::toId(control->Handle()); }
    std::string hostAppearance() const {
        return text(objc::send<id>(objc::send<id>(host(), "appearance"_sel), "name"_sel));
    }
    void chooseTheme(const char* caption) {
        const auto& menu = page->tbThemeSelector();
        for (std::int64_t row = 0; row < menu->ListCount(); ++row)
            if (menu->List(row) == caption)
                menu->setListIndex(row);
    }

    bool m_mojave { KIVO::operatingSystemisAtLeastMojave };
    rendo::Ref<DemoNotifications> notes = DemoNotifications::listening({ "app.appearanceChanged" });
    rendo::Ref<rendo::Window> window = makeFrameworkWindow();
    rendo::Ref<pageVibrancy> page = rendo::New<pageVibrancy>();
};

} // namespace

TEST_F(VibrancyPageTest, BuildingThePageKeepsTheDesignValuesAndAnnouncesNothing) {
    const auto& effect = page->NSVisualEffectView1();
    EXPECT_EQ(effect->material(), 4);
    EXPECT_EQ(effect->blending(), 0);
    EXPECT_TRUE(effect->hasBorder());
    EXPECT_TRUE(effect->useVibrancy());
    EXPECT_FALSE(effect->emphasized());
    EXPECT_EQ(objc::send<id>(host(), "appearance"_sel), nil);
    EXPECT_EQ(page->materrialSelector()->ListIndex(), 2);
    EXPECT_EQ(page->tbThemeSelector()->ListIndex(), 0);
    EXPECT_EQ(page->Canvas2()->opacity(), 0.0) << "the swatches wait for the slider";
    EXPECT_TRUE(AppKit::allowsVibrancy(page->Canvas2()));
    EXPECT_FALSE(AppKit::allowsVibrancy(page->Canvas3()));
    for (const auto& well : { page->ImageWell1(), page->ImageWell2() }) {
        id types = objc::send<id>(viewOf(well), "registeredDraggedTypes"_sel);
        EXPECT_EQ(types ? objc::send<NSUInteger>(types, "count"_sel) : 0u, 0u) << "no drops";
        EXPECT_NE(objc::send<id>(viewOf(well), "image"_sel), nil);
    }
    processEvents();
    EXPECT_TRUE(notes->received.empty());
}

TEST_F(VibrancyPageTest, TheMaterialMenuHasTwentyThreeRowsOfWhichTheFourHeadingsAreDisabled) {
    const auto& selector = page->materrialSelector();
    ASSERT_EQ(selector->ListCount(), 23);
    id menu = objc::send<id>(viewOf(selector), "menu"_sel);
    EXPECT_FALSE(objc::send<BOOL>(menu, "autoenablesItems"_sel));
    std::vector<std::int64_t> disabled;
    for (std::int64_t row = 0; row < 23; ++row)
        if (!objc::send<BOOL>(objc::send<id>(menu, "itemAtIndex:"_sel, NSInteger(row)), "isEnabled"_sel))
            disabled.push_back(row);
    EXPECT_EQ(disabled, (std::vector<std::int64_t> { 0, 4, 7, 17 }));
    EXPECT_EQ(selector->RowTag(8).IntegerValue(), 10);
    EXPECT_TRUE(selector->RowTag(0).IsNull());
}

TEST_F(VibrancyPageTest, TheLayoutSharesTheEffectsWidth) {
    struct Case {
        int effectWidth;
        int wellWidth;
        std::array<int, 3> buttonLefts;
        double segmentWidth;
    };
    const Case cases[] = {
        { 287, 113, { 31, 123, 215 }, 55.5 },
        { 387, 163, { 81, 173, 265 }, 80.5 },
    };
    for (const Case& c : cases) {
        page->setWidth(520 + c.effectWidth - 287);
        processEvents();
        ASSERT_EQ(page->NSVisualEffectView1()->Width(), c.effectWidth);
        page->updateLayout();
        EXPECT_EQ(page->ImageWell1()->Width(), c.wellWidth);
        EXPECT_EQ(page->ImageWell2()->Width(), c.wellWidth);
        EXPECT_EQ(page->ImageWell2()->Left(), 40 + c.wellWidth + 20);
        EXPECT_EQ((std::array { page->PushButton1()->Left(), page->PushButton2()->Left(),
                                page->PopupMenu2()->Left() }),
                  c.buttonLefts);
        for (NSInteger segment = 0; segment < 4; ++segment)
            EXPECT_EQ(objc::send<double>(viewOf(page->SegmentedButton1()), "widthForSegment:"_sel, segment),
                      c.segmentWidth);
    }
}

// The controls sit inside the effect view, inset by its border: each stays on its design place in the
// window, however the person ticks Bordered and Use Vibrancy, and the wells laid out by the page keep
// their gap from there.
TEST_F(VibrancyPageTest, TheEffectsControlsStayOnTheirDesignPlacesWhateverTheOptions) {
    page->updateLayout();
    QWidget* content = widgetOf(window->controlsView());
    const std::pair<rendo::Ref<rendo::RectControl>, QPoint> design[] = {
        { page->ImageWell1(), { 40, 289 } },    { page->ImageWell2(), { 173, 289 } },
        { page->Slider1(), { 40, 183 } },       { page->NSSearchField1(), { 40, 223 } },
        { page->labelExamples(0), { 40, 40 } }, { page->Canvas2(), { 186, 40 } },
    };
    const auto expectDesign = [&](const char* step) {
        SCOPED_TRACE(step);
        for (const auto& [control, place] : design) {
            SCOPED_TRACE(control->Name().str());
            EXPECT_EQ(widgetOf(control->nativeView())->mapTo(content, QPoint()), place) << "as drawn";
            EXPECT_EQ(QPoint(control->Left(), control->Top()), place);
        }
    };
    expectDesign("opened");
    for (const auto& [box, step] :
         { std::pair { page->CheckBox1(), "border off" }, std::pair { page->CheckBox2(), "vibrancy off" },
           std::pair { page->CheckBox1(), "border on" }, std::pair { page->CheckBox2(), "vibrancy on" } }) {
        const bool ticked = box->Value();
        clickInside(box);
        processEvents();
        ASSERT_NE(box->Value(), ticked) << step;
        expectDesign(step);
    }
}

TEST_F(VibrancyPageTest, AThemeGoesToTheEffectViewAndIsAnnouncedAfter) {
    auto popover = rendo::New<ToldColorOptions>();
    popover->setColor(nil);
    const auto buttonLightness = [&] {
        return widgetOf(viewOf(page->PushButton1()))->palette().color(QPalette::Button).lightness();
    };
    const int light = buttonLightness();
    chooseTheme("Dark Aqua");
    EXPECT_EQ(hostAppearance(), "NSAppearanceNameDarkAqua");
    EXPECT_TRUE(page->Canvas2()->themeIsDark()) << "the swatches inside follow";
    EXPECT_LT(buttonLightness(), light) << "and so do the hosted controls";
    EXPECT_EQ(popover->told, 0) << "an open popover is told after the handler";
    EXPECT_EQ(objc::send<id>(objc::toId(window->Handle()), "appearance"_sel), nil)
        << "the window keeps its own";
    EXPECT_TRUE(notes->received.empty()) << "delivered after the handler";
    ASSERT_TRUE(runUntil([&] { return notes->received.size() == 1; }));
    EXPECT_EQ(rendo::Cast<rendo::PopupMenu>(notes->received[0].sender), page->tbThemeSelector());
    EXPECT_EQ(rendo::Cast<rendo::PopupMenu>(notes->received[0].value), page->tbThemeSelector());
    EXPECT_EQ(popover->told, 1);

    chooseTheme("System");
    EXPECT_EQ(objc::send<id>(host(), "appearance"_sel), nil);
    EXPECT_FALSE(page->Canvas2()->themeIsDark());
    ASSERT_TRUE(runUntil([&] { return notes->received.size() == 2; }));
    EXPECT_EQ(buttonLightness(), light);
    popover->closePopover();
}

TEST_F(VibrancyPageTest, AnUnknownThemeIsReportedAndTheViewFollowsItsWindow) {
    chooseTheme("Aqua");
    cocoa::setReportedOSVersion(10, 13);
    KIVO::operatingSystemisAtLeastMojave = false;
    chooseTheme("Dark Aqua");
    ASSERT_EQ(dialogs.size(), 1u);
    EXPECT_EQ(dialogs[0].message, "Unable to find the appearance theme");
    EXPECT_NE(
        dialogs[0].explanation.str().find("The theme \"NSAppearanceNameDarkAqua\" didn't return a theme "
                                          "from the OS"),
        std::string::npos);
    EXPECT_EQ(objc::send<id>(host(), "appearance"_sel), nil);
    ASSERT_TRUE(runUntil([&] { return notes->received.size() == 2; }));
}

TEST_F(VibrancyPageTest, MaterialsTheSystemLacksShowAsZero) {
    const struct {
        NSInteger minor;
        NSInteger major;
        NSInteger shown;
    } cases[] = { { 13, 10, 0 }, { 0, 11, 10 } };
    for (const auto& c : cases) {
        cocoa::setReportedOSVersion(c.major, c.minor);
        KIVO::operatingSystemisAtLeastMojave = c.major > 10;
        page->materrialSelector()->setListIndex(8);
        EXPECT_EQ(page->NSVisualEffectView1()->material(), 10);
        id effect = page->NSVisualEffectView1()->NSVisualEffectViewHandle();
        EXPECT_EQ(objc::send<NSInteger>(effect, "material"_sel), c.shown) << c.major << "." << c.minor;
        page->materrialSelector()->setListIndex(2);
    }
}

TEST_F(VibrancyPageTest, TheSliderSetsBothSwatches) {
    for (const auto& [value, opacity] :
         { std::pair { 0, 0.0 }, std::pair { 50, 0.5 }, std::pair { 100, 1.0 } }) {
        page->Slider1()->setValue(value);
        EXPECT_EQ(page->Canvas2()->opacity(), opacity);
        EXPECT_EQ(page->Canvas3()->opacity(), opacity);
    }
}

} // namespace kivo::test
