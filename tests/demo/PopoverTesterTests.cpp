// The colour popover and its tester: the number format restored without writing it, the values of
// opaque red and of half-transparent colours in the three formats, the effect swatches by system,
// a press selecting a swatch, listening from setColor until the close, and "Show" opening a new
// popover with the options read from the row tags.

#include "bridge/core/AppKitShared.h"
#include "bridge/core/OSVersionFlags.h"
#include "demo/pages/appearance/colorOptions.h"
#include "demo/pages/appearance/pagePopovertester.h"
#include "tests/demo/DemoNotifications.h"
#include "tests/demo/DemoPageTest.h"

namespace kivo::test {

namespace {

class ColorOptionsTest : public DemoPageTest {
protected:
    ~ColorOptionsTest() override {
        KIVO::operatingSystemisAtLeastMojave = m_mojave;
        setStoredFormat(std::nullopt);
    }

    static id defaults() { return objc::send<id>(classNamed("NSUserDefaults"), "standardUserDefaults"_sel); }
    static void setStoredFormat(std::optional<NSInteger> format) {
        if (format)
            objc::send<void>(defaults(), "setInteger:forKey:"_sel, *format, ns("coloroptions.format"));
        else
            objc::send<void>(defaults(), "removeObjectForKey:"_sel, ns("coloroptions.format"));
    }
    static id storedFormat() {
        return objc::send<id>(defaults(), "objectForKey:"_sel, ns("coloroptions.format"));
    }
    static id rgb(double red, double green, double blue, double alpha) {
        return objc::send<id>(classNamed("NSColor"), "colorWithSRGBRed:green:blue:alpha:"_sel, red, green,
                              blue, alpha);
    }

    rendo::Ref<colorOptions> popover(id color) {
        auto made = rendo::New<colorOptions>();
        made->setColor(color);
        return made;
    }

    bool m_mojave { KIVO::operatingSystemisAtLeastMojave };
};

} // namespace

TEST_F(ColorOptionsTest, TheStoredFormatIsRestoredWithoutWritingIt) {
    auto first = popover(rgb(1, 0, 0, 1));
    EXPECT_EQ(first->format()->ListIndex(), 0);
    EXPECT_TRUE(first->format()->Visible());
    EXPECT_EQ(storedFormat(), nil) << "opening writes nothing";
    setStoredFormat(2);
    auto second = popover(rgb(1, 0, 0, 1));
    EXPECT_EQ(second->format()->ListIndex(), 2);
    EXPECT_EQ(second->TextField1()->Text(), "FF000000");
    second->format()->setListIndex(1);
    EXPECT_EQ(objc::send<NSInteger>(defaults(), "integerForKey:"_sel, ns("coloroptions.format")), 1);
}

TEST_F(ColorOptionsTest, TheValuesShowInTheChosenFormat) {
    struct Case {
        double alpha;
        std::int64_t format;
        const char* text;
        bool alphaShown;
    };
    const Case cases[] = {
        { 1.0, 0, "1.00, 0.00, 0.00, 1.00", false },
        { 1.0, 2, "FF000000", false },
        { 0.5, 0, "1.00, 0.00, 0.00, 0.50", true },
        { 0.5, 2, "FF00007F", true },
    };
    for (const Case& c : cases) {
        auto shown = popover(rgb(1, 0, 0, c.alpha));
        shown->format()->setListIndex(c.format);
        EXPECT_EQ(shown->TextField1()->Text(), c.text) << c.alpha << " " << c.format;
        EXPECT_EQ(shown->hasAlpha()->Visible(), c.alphaShown) << c.alpha;
    }
    // "###" prints a zero as nothing, as the framework's Format does.
    auto opaque = popover(rgb(1, 0, 0, 1));
    opaque->format()->setListIndex(1);
    EXPECT_EQ(opaque->TextField1()->Text(), "255, , , ");
}

TEST_F(ColorOptionsTest, WithoutAColourThereAreNoValues) {
    auto empty = popover(nil);
    EXPECT_EQ(empty->TextField1()->Text(), "Couldn't get values");
    EXPECT_FALSE(empty->hasAlpha()->Visible());
}

TEST_F(ColorOptionsTest, EffectSwatchesComeWithMojave) {
    for (const bool mojave : { false, true }) {
        KIVO::operatingSystemisAtLeastMojave = mojave;
        auto shown = popover(rgb(0, 0, 1, 1));
        for (std::size_t effect = 1; effect < 5; ++effect) {
            EXPECT_EQ(shown->gBox(effect)->Enabled(), mojave);
            EXPECT_EQ(objc::send<id>(objc::toId(shown->gBox(effect)->Handle()), "fillColor"_sel) != nil,
                      mojave);
        }
        shown->updateLabelColors();
        EXPECT_EQ(shown->tLabel(4)->TextColor() == rendo::Color::DisabledTextColor(), !mojave);
        EXPECT_EQ(shown->tLabel(9)->TextColor(), shown->tLabel(2)->TextColor());
        shown->gBox_MouseDown(3);
        EXPECT_EQ(shown->selectedColorIndex, mojave ? 3 : 0) << "a disabled swatch takes no press";
    }
}

TEST_F(ColorOptionsTest, APressMovesTheRing) {
    KIVO::operatingSystemisAtLeastMojave = true;
    auto shown = popover(rgb(0, 0, 1, 1));
    id first = objc::toId(shown->gBox(0)->Handle());
    id second = objc::toId(shown->gBox(2)->Handle());
    EXPECT_EQ(objc::send<double>(first, "borderWidth"_sel), 3.0);
    EXPECT_FALSE(shown->gBox_MouseDown(2));
    EXPECT_EQ(objc::send<double>(first, "borderWidth"_sel), 1.0);
    EXPECT_EQ(objc::send<double>(second, "borderWidth"_sel), 3.0);
    EXPECT_EQ(shown->selectedColorIndex, 2);
}

namespace {

class PopoverTesterTest : public DemoPageTest {
protected:
    PopoverTesterTest() {
        window->setWidth(320);
        window->setHeight(240);
        page->EmbedWithin(window, 0, 0, 300, 224);
        window->Show();
        processEvents();
    }
    ~PopoverTesterTest() override {
        for (const auto& popover : popovers())
            popover->closePopover();
        processEvents();
        KIVO::operatingSystemisAtLeastMojave = m_mojave;
    }

    std::vector<rendo::Ref<colorOptions>> popovers() const {
        std::vector<rendo::Ref<colorOptions>> found;
        for (std::int64_t index = 0; index < app->WindowCount(); ++index)
            if (auto popover = std::dynamic_pointer_cast<colorOptions>(app->Window(index)))
                found.push_back(popover);
        return found;
    }

    // The popup that shows the popover's content.
    static QWidget* popupOf(const rendo::Ref<colorOptions>& popover) {
        return widgetOf(objc::send<id>(objc::toId(popover->Handle()), "contentView"_sel))->window();
    }

    bool m_mojave { KIVO::operatingSystemisAtLeastMojave };
    rendo::Ref<rendo::Window> window = makeFrameworkWindow();
    rendo::Ref<pagePopovertester> page = rendo::New<pagePopovertester>();
};

} // namespace

TEST_F(PopoverTesterTest, ShowOpensANewPopoverWithTheOptionsOfTheRowTags) {
    page->autoClosePopover()->setListIndex(2);
    page->edgeForPopover()->setListIndex(3);
    page->animatePopover()->setValue(false);
    page->PushButton1_Action();
    ASSERT_EQ(popovers().size(), 1u);
    auto shown = popovers().front();
    EXPECT_EQ(shown->autoClose(), VqPopover::autoCloseValue::applicationDefined);
    EXPECT_FALSE(shown->animates());
    EXPECT_EQ(shown->colorName()->Text(), "controlAccentColor");
    EXPECT_NE(objc::send<id>(objc::toId(shown->gBox(0)->Handle()), "fillColor"_sel), nil);
    EXPECT_TRUE(objc::send<BOOL>(objc::toId(shown->NSPopoverHandle), "isShown"_sel));
    page->PushButton1_Action();
    EXPECT_EQ(popovers().size(), 2u) << "each press makes a new popover";
}

// Escape closes a popover that closes by itself, as a press outside it does.
TEST_F(PopoverTesterTest, EscapeClosesATransientPopover) {
    KIVO::operatingSystemisAtLeastMojave = true;
    page->animatePopover()->setValue(false);
    page->autoClosePopover()->setListIndex(1);
    clickInside(page->PushButton1());
    processEvents();
    ASSERT_EQ(popovers().size(), 1u);
    QWidget* popup = popupOf(popovers().front());
    QTest::keyClick(popup->windowHandle(), Qt::Key_Escape);
    EXPECT_TRUE(runUntil([&] { return popovers().empty(); }));
}

// Once closed, the popover hears no more appearance changes: a listener registered after it hears
// the change first, so the popover would have heard it too.
TEST_F(PopoverTesterTest, AClosedPopoverStopsListening) {
    struct Told : colorOptions {
        int told { 0 };
        void notificationReceived(const rendo::String& name, const rendo::Variant& value,
                                  const rendo::Variant& sender) override {
            ++told;
            colorOptions::notificationReceived(name, value, sender);
        }
    };
    // From 10.14 the popover's window closes after the popover.
    KIVO::operatingSystemisAtLeastMojave = true;
    auto shown = rendo::New<Told>();
    shown->setColor(nil);
    shown->showForControl(std::static_pointer_cast<rendo::RectControl>(page->PushButton1()),
                          VqPopover::displaySideValue::top);
    vqNotificationCenter::send("app.appearanceChanged", nullptr, nullptr);
    ASSERT_TRUE(runUntil([&] { return shown->told == 1; })) << "open, it listens";
    shown->closePopover();
    ASSERT_TRUE(runUntil([&] { return shown->isClosed(); }));
    auto later = DemoNotifications::listening({ "app.appearanceChanged" });
    vqNotificationCenter::send("app.appearanceChanged", nullptr, nullptr);
    ASSERT_TRUE(runUntil([&] { return later->received.size() == 1; }));
    EXPECT_EQ(shown->told, 1);
}

// The popover shows the appearance of the window it points into, as the theme selector sets it, and
// follows that window when it changes while the popover is open: its background and the colour
// name's text, each way round.
TEST_F(PopoverTesterTest, ThePopoverTakesTheAppearanceOfItsWindow) {
    struct Shades {
        int background;
        int darkestText;
        int lightestText;
    };
    const auto shadesOf = [](const rendo::Ref<colorOptions>& popover) {
        processEvents();
        QWidget* content = widgetOf(objc::send<id>(objc::toId(popover->Handle()), "contentView"_sel));
        QWidget* popup = content->window();
        const QImage picture = popup->grab().toImage();
        const auto at = [&](int x, int y) {
            return picture.pixelColor(content->mapTo(popup, QPoint(x, y))).lightness();
        };
        // Clear of every control, right of the captions of the effects' heading.
        Shades shades { at(340, 95), 255, 0 };
        const auto& name = popover->colorName();
        for (int x = name->Left(); x < name->Left() + 120; ++x) {
            const int lightness = at(x, name->Top() + name->Height() / 2);
            shades.darkestText = std::min(shades.darkestText, lightness);
            shades.lightestText = std::max(shades.lightestText, lightness);
        }
        return shades;
    };
    const auto expectShows = [&](const rendo::Ref<colorOptions>& popover, bool dark) {
        const Shades shades = shadesOf(popover);
        if (dark) {
            EXPECT_LT(shades.background, 90);
            EXPECT_GT(shades.lightestText, 150) << "light text";
        } else {
            EXPECT_GT(shades.background, 180);
            EXPECT_LT(shades.darkestText, 100) << "dark text";
        }
    };
    const auto setWindowDark = [&](bool dark) {
        objc::send<void>(objc::toId(window->Handle()), "setAppearance:"_sel,
                         objc::send<id>(classNamed("NSAppearance"), "appearanceNamed:"_sel,
                                        ns(dark ? "NSAppearanceNameDarkAqua" : "NSAppearanceNameAqua")));
    };
    KIVO::operatingSystemisAtLeastMojave = true;
    page->animatePopover()->setValue(false);
    page->autoClosePopover()->setListIndex(2);
    for (const bool dark : { true, false }) {
        SCOPED_TRACE(dark ? "opened in Dark Aqua" : "opened in Aqua");
        setWindowDark(dark);
        clickInside(page->PushButton1());
        ASSERT_TRUE(runUntil([&] { return popovers().size() == 1; }));
        const auto shown = popovers().front();
        expectShows(shown, dark);
        setWindowDark(!dark);
        expectShows(shown, !dark);
        shown->closePopover();
        ASSERT_TRUE(runUntil([&] { return popovers().empty(); }));
    }
}

} // namespace kivo::test
