// A window's or a view's appearance (setAppearance:) reaches the Qt widgets of the controls and text
// views inside it, not only AppKit's colours: windows rendered whole, checked at chosen pixels.

#include "tests/ui/controls/ControlsTest.h"

#include "platform/cocoa/appkit/AppKitConstants.h"
#include "platform/cocoa/appkit/drawing/ColorValue.h"
#include "platform/cocoa/foundation/NSString.h"
#include "platform/cocoa/foundation/system/Availability.h"
#include "platform/rendo/ui/controls/GroupBox.h"
#include "platform/rendo/ui/controls/Label.h"
#include "platform/rendo/ui/controls/ProgressBar.h"
#include "platform/rendo/ui/controls/PushButton.h"
#include "platform/rendo/ui/controls/SegmentedButton.h"
#include "platform/rendo/ui/controls/Slider.h"
#include "platform/rendo/ui/controls/TextField.h"
#include "platform/rendo/ui/textarea/TextArea.h"
#include "tests/support/RenderWindow.h"

#include <QApplication>
#include <QToolButton>

#include <algorithm>
#include <map>
#include <utility>

namespace kivo::test {

namespace {

constexpr int kTitleBarHeight = 28;

id appearanceNamed(const char* name) {
    return objc::send<id>(reinterpret_cast<id>(objc_getClass("NSAppearance")), "appearanceNamed:"_sel,
                          cocoa::makeNSString(name));
}

// The lightness (0 to 255) of a point of the window's content.
int lightnessAt(const QImage& image, int x, int y) {
    return image.pixelColor(x, kTitleBarHeight + y).lightness();
}

// The darkest and the lightest point along a row of the window's content.
std::pair<int, int> lightnessRange(const QImage& image, int left, int right, int y) {
    std::pair<int, int> range { 255, 0 };
    for (int x = left; x <= right; ++x) {
        const int lightness = lightnessAt(image, x, y);
        range = { std::min(range.first, lightness), std::max(range.second, lightness) };
    }
    return range;
}

// The palette of a desktop that prefers dark.
QPalette darkDesktopPalette() {
    QPalette palette(QColor(60, 60, 60), QColor(40, 40, 40));
    palette.setColor(QPalette::WindowText, Qt::white);
    palette.setColor(QPalette::Base, QColor(20, 20, 20));
    palette.setColor(QPalette::Text, Qt::white);
    return palette;
}

class AppearanceTest : public ControlsTest {
protected:
    // A button, a text field, a text area and a label, in `target` (the window, else a view given).
    struct Sample {
        rendo::Ref<rendo::Window> window;
        rendo::Ref<rendo::PushButton> button;
        rendo::Ref<rendo::TextField> field;
        rendo::Ref<rendo::TextArea> area;
        rendo::Ref<rendo::Label> label;
    };

    Sample sample(const rendo::Ref<rendo::Window>& target) {
        Sample made { target, rendo::New<rendo::PushButton>(), rendo::New<rendo::TextField>(),
                      rendo::New<rendo::TextArea>(), rendo::New<rendo::Label>() };
        place(made.button, 20, 20, 120, 28);
        made.button->setCaption("OK");
        place(made.field, 20, 60, 200, 24);
        place(made.area, 20, 100, 200, 80);
        place(made.label, 20, 200, 200, 24);
        made.label->setText("XXXXXXXX");
        for (const rendo::Ref<rendo::RectControl>& control :
             std::initializer_list<rendo::Ref<rendo::RectControl>> { made.button, made.field, made.area,
                                                                     made.label })
            target->AddControl(control);
        return made;
    }

    static void place(const rendo::Ref<rendo::RectControl>& control, int left, int top, int width,
                      int height) {
        control->setLeft(left);
        control->setTop(top);
        control->setWidth(width);
        control->setHeight(height);
    }

    static void setAppearance(std::int64_t handle, const char* name) {
        objc::send<void>(objc::toId(handle), "setAppearance:"_sel, name ? appearanceNamed(name) : nil);
    }

    // Inside the button away from its caption, the field's and the area's backgrounds, and the
    // darkest and lightest points across the label's text.
    struct Shades {
        int button;
        int field;
        int area;
        std::pair<int, int> label;
    };

    static Shades shadesOf(const QImage& image) {
        return { lightnessAt(image, 30, 34), lightnessAt(image, 200, 72), lightnessAt(image, 180, 160),
                 lightnessRange(image, 20, 120, 212) };
    }
};

TEST_F(AppearanceTest, ADarkWindowBesideALightOnePaintsItsControlsDark) {
    const Sample light = sample(window);
    const Sample dark = sample(makeFrameworkWindow());
    dark.window->setBounds(rendo::New<rendo::Rect>(520, 100, 400, 328));
    setAppearance(light.window->Handle(), NSAppearanceNameAqua);
    setAppearance(dark.window->Handle(), NSAppearanceNameDarkAqua);
    light.window->Show();
    dark.window->Show();

    const Shades lit = shadesOf(renderWindow(light.window));
    const Shades dim = shadesOf(renderWindow(dark.window));
    EXPECT_GT(lit.button, 180);
    EXPECT_GT(lit.field, 200);
    EXPECT_GT(lit.area, 200);
    EXPECT_LT(lit.label.first, 100) << "the label's text is dark on the light window";
    EXPECT_LT(dim.button, 128);
    EXPECT_LT(dim.field, 80);
    EXPECT_LT(dim.area, 80);
    EXPECT_GT(dim.label.second, 150) << "the label's text is light on the dark window";
    // The window's own background follows too.
    EXPECT_LT(lightnessAt(renderWindow(dark.window), 300, 250), 80);
}

// A group box's panel and caption are drawn in the palette of its window's appearance.
TEST_F(AppearanceTest, AGroupBoxFollowsItsWindowsAppearance) {
    auto box = rendo::New<rendo::GroupBox>();
    place(box, 20, 20, 200, 120);
    box->setCaption("XXXXXXXX");
    window->AddControl(box);
    window->Show();
    const auto panelAndCaption = [&] {
        const QImage image = renderWindow(window);
        return std::pair { lightnessAt(image, 120, 100), lightnessRange(image, 20, 100, 28) };
    };
    setAppearance(window->Handle(), NSAppearanceNameAqua);
    const auto [lightPanel, lightCaption] = panelAndCaption();
    EXPECT_GT(lightPanel, 180);
    EXPECT_LT(lightCaption.first, 100) << "a dark caption";
    setAppearance(window->Handle(), NSAppearanceNameDarkAqua);
    const auto [darkPanel, darkCaption] = panelAndCaption();
    EXPECT_LT(darkPanel, 90);
    EXPECT_GT(darkCaption.second, 150) << "a light caption";
}

TEST_F(AppearanceTest, ClearingTheWindowsAppearanceFollowsTheDesktopAgain) {
    const Sample made = sample(window);
    setAppearance(window->Handle(), NSAppearanceNameDarkAqua);
    window->Show();
    ASSERT_LT(shadesOf(renderWindow(window)).field, 80);
    setAppearance(window->Handle(), nullptr);
    const Shades shades = shadesOf(renderWindow(window));
    EXPECT_GT(shades.field, 200);
    EXPECT_GT(shades.button, 180);
}

// As a page sets an appearance on the view that hosts some controls: those follow it, the rest of
// the window keeps the window's.
TEST_F(AppearanceTest, AViewsAppearanceReachesOnlyTheControlsInIt) {
    const Sample made = sample(window);
    setAppearance(made.field->Handle(), NSAppearanceNameDarkAqua);
    window->Show();
    Shades shades = shadesOf(renderWindow(window));
    EXPECT_LT(shades.field, 80);
    EXPECT_GT(shades.button, 180);
    EXPECT_GT(shades.area, 200);

    // The window turning dark leaves the field dark and darkens the rest.
    setAppearance(window->Handle(), NSAppearanceNameDarkAqua);
    shades = shadesOf(renderWindow(window));
    EXPECT_LT(shades.field, 80);
    EXPECT_LT(shades.button, 128);
    // A light view in the dark window is light, although the desktop's palette is the light one.
    setAppearance(made.field->Handle(), NSAppearanceNameAqua);
    EXPECT_GT(shadesOf(renderWindow(window)).field, 200);
}

// The application's appearance reaches the windows that have none of their own; a light window on a
// dark desktop gets a light palette of its own.
TEST_F(AppearanceTest, TheApplicationsAppearanceAndADarkDesktop) {
    const Sample made = sample(window);
    window->Show();
    id application =
        objc::send<id>(reinterpret_cast<id>(objc_getClass("NSApplication")), "sharedApplication"_sel);
    objc::send<void>(application, "setAppearance:"_sel, appearanceNamed(NSAppearanceNameDarkAqua));
    EXPECT_LT(shadesOf(renderWindow(window)).field, 80);
    objc::send<void>(application, "setAppearance:"_sel, nil);
    EXPECT_GT(shadesOf(renderWindow(window)).field, 200);

    const QPalette desktop = QApplication::palette();
    QApplication::setPalette(darkDesktopPalette());
    processEvents();
    EXPECT_LT(shadesOf(renderWindow(window)).field, 80);
    setAppearance(window->Handle(), NSAppearanceNameAqua);
    EXPECT_GT(shadesOf(renderWindow(window)).field, 200);
    QApplication::setPalette(desktop);
    processEvents();
}

// A disabled progress bar or slider fills grey in every appearance, as on the light desktop, while
// its enabled twin fills with the accent. Each fill is read by its own pixels: those that change
// between the control full and empty.
TEST_F(AppearanceTest, ADisabledFillIsGreyInEveryAppearance) {
    const auto bar = [this](int top, bool enabled) {
        auto made = add<rendo::ProgressBar>(20, top, 200, 20);
        made->setEnabled(enabled);
        return made;
    };
    const auto slider = [this](int top, bool enabled) {
        auto made = add<rendo::Slider>(20, top, 200, 24);
        made->setMaximum(100);
        made->setEnabled(enabled);
        return made;
    };
    const struct Twins {
        const char* kind;
        rendo::Ref<rendo::RectControl> enabled, disabled;
    } twins[] = { { "progress bar", bar(20, true), bar(60, false) },
                  { "slider", slider(100, true), slider(140, false) } };
    const auto fillAll = [&](std::int64_t value) {
        for (const auto& control : { twins[0].enabled, twins[0].disabled })
            rendo::Cast<rendo::ProgressBar>(control)->setValue(value);
        for (const auto& control : { twins[1].enabled, twins[1].disabled })
            rendo::Cast<rendo::Slider>(control)->setValue(value);
    };
    struct Fill {
        int changed = 0;  // pixels that differ between full and empty
        int coloured = 0; // of those, the ones whose channels part as no grey's do
    };
    const auto fillOf = [](const rendo::Ref<rendo::RectControl>& control, const QImage& full,
                           const QImage& empty) {
        QWidget* widget = control->nativeWidget();
        const QRect area(widget->mapTo(widget->window(), QPoint(0, 0)), widget->size());
        Fill fill;
        for (int y = area.top(); y <= area.bottom(); ++y)
            for (int x = area.left(); x <= area.right(); ++x) {
                const QColor pixel = full.pixelColor(x, y);
                if (pixel == empty.pixelColor(x, y))
                    continue;
                ++fill.changed;
                fill.coloured += std::max({ pixel.red(), pixel.green(), pixel.blue() }) -
                                     std::min({ pixel.red(), pixel.green(), pixel.blue() }) >
                                 40;
            }
        return fill;
    };
    const struct {
        const char* appearance;
        bool darkDesktop; // so that the light palette is made, not the desktop's taken
    } looks[] = { { NSAppearanceNameAqua, false },
                  { NSAppearanceNameDarkAqua, false },
                  { NSAppearanceNameVibrantLight, false },
                  { NSAppearanceNameVibrantDark, false },
                  { NSAppearanceNameAqua, true } };
    window->Show();
    const QPalette desktop = QApplication::palette();
    for (const auto& look : looks) {
        SCOPED_TRACE(std::string(look.appearance) + (look.darkDesktop ? " on a dark desktop" : ""));
        QApplication::setPalette(look.darkDesktop ? darkDesktopPalette() : desktop);
        processEvents();
        setAppearance(window->Handle(), look.appearance);
        fillAll(100);
        const QImage full = renderWindow(window);
        fillAll(0);
        const QImage empty = renderWindow(window);
        for (const auto& twin : twins) {
            SCOPED_TRACE(twin.kind);
            const Fill enabled = fillOf(twin.enabled, full, empty);
            const Fill disabled = fillOf(twin.disabled, full, empty);
            EXPECT_GT(enabled.coloured, enabled.changed / 2) << "the enabled fill is the accent";
            EXPECT_GT(disabled.changed, enabled.changed / 2) << "the disabled fill shows as far";
            EXPECT_LT(disabled.coloured, disabled.changed / 20) << "the disabled fill is grey";
        }
    }
    QApplication::setPalette(desktop);
    processEvents();
}

// The selected segment once showed only a shade darker than the others (#414141 against #4D4D4D in
// the dark, a flat #DBDBDB beside a #FDFDFD to #F0F0F0 gradient in the light, 1.2:1 to 1.4:1), so a
// person read "nothing selected". In every appearance its fill parts from an unselected one's by
// 3:1, and both titles read on their fills. A fill is the most common colour across the middle of
// the segment, its title emptied.
TEST_F(AppearanceTest, TheSelectedSegmentStandsOutInEveryAppearance) {
    auto segmented = add<rendo::SegmentedButton>(20, 20, 240, 24);
    segmented->setSegmentCount(3);
    for (std::int64_t i = 0; i < 3; ++i)
        segmented->SegmentAt(i)->setWidth(80);
    segmented->setSelectedSegmentIndex(1);
    const auto buttons = segmented->nativeWidget()->findChildren<QToolButton*>();
    const auto areaOf = [&](int index) {
        const QToolButton* button = buttons.at(index);
        return QRect(button->mapTo(button->window(), QPoint(0, 0)), button->size());
    };
    const auto fillOf = [&](const QImage& picture, int index) {
        const QRect area = areaOf(index).adjusted(4, 0, -4, 0);
        std::map<QRgb, int> counts;
        for (int x = area.left(); x <= area.right(); ++x)
            ++counts[picture.pixel(x, area.center().y())];
        return QColor(std::ranges::max_element(counts, {}, &std::pair<const QRgb, int>::second)->first);
    };
    const auto captionAll = [&](const char* caption) {
        for (std::int64_t i = 0; i < 3; ++i)
            segmented->SegmentAt(i)->setCaption(caption);
    };
    const struct {
        const char* appearance;
        bool darkDesktop;
    } looks[] = { { NSAppearanceNameAqua, false },
                  { NSAppearanceNameDarkAqua, false },
                  { NSAppearanceNameVibrantLight, false },
                  { NSAppearanceNameVibrantDark, false },
                  { nullptr, false },
                  { nullptr, true } };
    window->Show();
    const QPalette desktop = QApplication::palette();
    for (const auto& look : looks) {
        SCOPED_TRACE(look.appearance    ? look.appearance
                     : look.darkDesktop ? "System on a dark desktop"
                                        : "System on a light desktop");
        QApplication::setPalette(look.darkDesktop ? darkDesktopPalette() : desktop);
        processEvents();
        setAppearance(window->Handle(), look.appearance);
        captionAll("");
        const QImage bare = renderWindow(window);
        const QColor selected = fillOf(bare, 1);
        const QColor unselected = fillOf(bare, 0);
        EXPECT_GE(cocoa::drawing::contrastRatio(selected, unselected), 3.0)
            << qPrintable(selected.name()) << " against " << qPrintable(unselected.name());
        captionAll("XXXX");
        const QImage titled = renderWindow(window);
        for (int index : { 0, 1 })
            EXPECT_GE(measureInk(titled, bare, areaOf(index)).ratio, 4.5) << "the title of segment " << index;
    }
    QApplication::setPalette(desktop);
    processEvents();
}

// Dark Aqua came with 10.14: an older system names no such appearance; the others it knows.
TEST_F(AppearanceTest, DarkAquaIsUnknownBeforeMojave) {
    const struct {
        NSInteger minor;
        const char* name;
        bool known;
    } cases[] = { { 13, NSAppearanceNameDarkAqua, false },
                  { 13, NSAppearanceNameAqua, true },
                  { 13, NSAppearanceNameVibrantDark, true },
                  { 14, NSAppearanceNameDarkAqua, true } };
    for (const auto& c : cases) {
        cocoa::setReportedOSVersion(10, c.minor);
        EXPECT_EQ(appearanceNamed(c.name) != nil, c.known) << c.name << " on 10." << c.minor;
    }
    cocoa::resetReportedOSVersion();
    EXPECT_NE(appearanceNamed(NSAppearanceNameDarkAqua), nil);
}

// A popover shows a window's content view with vibrancy forced on, as a canvas chooses its own.
TEST_F(AppearanceTest, AWindowsContentViewChoosesItsVibrancy) {
    id content = objc::send<id>(objc::toId(window->Handle()), "contentView"_sel);
    EXPECT_FALSE(objc::send<BOOL>(content, "allowsVibrancy"_sel));
    objc::send<void>(content, "setAllowsVibrancy:"_sel, YES);
    EXPECT_TRUE(objc::send<BOOL>(content, "allowsVibrancy"_sel));
}

} // namespace

} // namespace kivo::test
