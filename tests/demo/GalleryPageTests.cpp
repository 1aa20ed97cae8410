#include "tests/demo/DemoPageTest.h"

#include "demo/pages/gallery/pageCheatSheet.h"
#include "kit/controls/VqFontSelector.h"
#include "platform/rendo/ui/Canvas.h"
#include "platform/rendo/ui/controls/CheckBox.h"
#include "tests/support/RenderWindow.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>

namespace kivo::test {
namespace {

class GalleryPageTest : public DemoPageTest {
protected:
    // As the main window shows it: in a canvas of the page's size, at the page's own size.
    void showPage() {
        window->setBounds(rendo::New<rendo::Rect>(40, 40, page->Width(), page->Height()));
        document->setWidth(page->Width());
        document->setHeight(page->Height());
        window->AddControl(document);
        page->EmbedWithin(document, 0, 0, -1, -1);
        window->Show();
        processEvents();
    }

    // Whether the native control a kit canvas hosts is enabled.
    static bool hostedIsEnabled(const rendo::Ref<rendo::RectControl>& control) {
        id hosted = objc::send<id>(objc::send<id>(control->nativeView(), "subviews"_sel), "firstObject"_sel);
        return objc::send<BOOL>(hosted, "isEnabled"_sel);
    }

    rendo::Ref<rendo::Window> window = makeFrameworkWindow();
    rendo::Ref<rendo::Canvas> document = rendo::New<rendo::Canvas>();
    rendo::Ref<pageCheatSheet> page = rendo::New<pageCheatSheet>();
};

// Each kind shows twice, enabled and disabled, also in the native view a kit control hosts, and the
// page is as large as its rows. The picture is kept beside the test's files for a look.
TEST_F(GalleryPageTest, EveryControlShowsEnabledAndDisabledWithinThePage) {
    // The kit's canvases that host a native control made at Open.
    const std::set<std::string> hostingKinds { "Color Well", "Search Field", "Destructive Button", "Switch" };
    showPage();
    std::set<std::string> captions;
    for (const auto& sample : page->samples()) {
        SCOPED_TRACE(sample.caption.str());
        captions.insert(sample.caption.str());
        EXPECT_TRUE(sample.enabled->Enabled());
        EXPECT_FALSE(sample.disabled->Enabled());
        for (const auto& control : { sample.enabled, sample.disabled }) {
            EXPECT_TRUE(control->isOpen());
            EXPECT_LE(control->Left() + control->Width(), page->Width());
            EXPECT_LE(control->Top() + control->Height(), page->Height());
        }
        if (hostingKinds.count(sample.caption.str())) {
            EXPECT_TRUE(hostedIsEnabled(sample.enabled));
            EXPECT_FALSE(hostedIsEnabled(sample.disabled));
        }
    }
    for (const char* kind :
         { "Push Button", "Check Box", "Pop-up Menu", "Disclosure Triangle", "Up/Down Arrows", "Color Well",
           "Search Field", "Switch", "Level Indicator", "File Well" })
        EXPECT_TRUE(captions.count(kind)) << kind;
    renderWindow(window).save(QString::fromStdString((folder() / "controls.png").string()));
}

// A disabled control draws as disabled: the destructive button's red title and the level
// indicator's bar are fainter than in their enabled twins, and the bar reaches as far.
TEST_F(GalleryPageTest, DisabledKitControlsDrawFaded) {
    showPage();
    const QImage picture = renderWindow(window);
    struct Colour {
        int strongest = 0; // the largest spread between a pixel's channels
        int reach = -1;    // the last column with a coloured pixel, from the control's left
    };
    const auto colourOf = [&](const rendo::Ref<rendo::RectControl>& control) {
        QWidget* widget = control->nativeWidget();
        const QPoint origin = widget->mapTo(widget->window(), QPoint(0, 0));
        Colour found;
        for (int y = 0; y < widget->height(); ++y)
            for (int x = 0; x < widget->width(); ++x) {
                const QColor pixel = picture.pixelColor(origin + QPoint(x, y));
                const int spread = std::max({ pixel.red(), pixel.green(), pixel.blue() }) -
                                   std::min({ pixel.red(), pixel.green(), pixel.blue() });
                found.strongest = std::max(found.strongest, spread);
                if (spread > 20)
                    found.reach = std::max(found.reach, x);
            }
        return found;
    };
    for (const auto& sample : page->samples()) {
        if (sample.caption != "Destructive Button" && sample.caption != "Level Indicator")
            continue;
        SCOPED_TRACE(sample.caption.str());
        const Colour enabled = colourOf(sample.enabled);
        const Colour disabled = colourOf(sample.disabled);
        EXPECT_GT(enabled.strongest, 100);
        EXPECT_LT(disabled.strongest, enabled.strongest * 2 / 3);
        if (sample.caption == "Level Indicator") {
            EXPECT_NEAR(disabled.reach, enabled.reach, 3) << "filled as far";
        }
    }
}

// The font selectors show a family and a face, enabled or not (then faintly), before anyone presses
// them.
TEST_F(GalleryPageTest, TheFontSelectorsShowAFontBeforeTheyArePressed) {
    showPage();
    const QImage picture = renderWindow(window);
    // Pixels of the face's left half that stand out from its right end, where no text is.
    const auto inked = [&](const QWidget& face) {
        const int paper =
            qGray(picture.pixel(face.mapTo(face.window(), QPoint(face.width() * 3 / 4, face.height() / 2))));
        int count = 0;
        for (int y = 4; y < face.height() - 4; ++y)
            for (int x = 8; x < face.width() / 2; ++x)
                count += std::abs(qGray(picture.pixel(face.mapTo(face.window(), QPoint(x, y)))) - paper) > 30;
        return count;
    };
    for (const auto& sample : page->samples()) {
        if (sample.caption != "Font Selector")
            continue;
        for (const auto& control : { sample.enabled, sample.disabled }) {
            const auto& selector = std::dynamic_pointer_cast<VqFontSelector>(control);
            ASSERT_TRUE(selector);
            for (const auto& popup : { selector->fontFamily(), selector->fontVariation() })
                EXPECT_GT(inked(*popup->nativeWidget()), 10)
                    << popup->Name().str() << (control->Enabled() ? " enabled" : " disabled");
        }
    }
}

// A click on a disabled control does nothing; on its enabled twin it acts.
TEST_F(GalleryPageTest, OnlyTheEnabledTwinTakesAClick) {
    showPage();
    for (const auto& sample : page->samples()) {
        if (sample.caption != "Check Box")
            continue;
        auto enabled = rendo::Cast<rendo::CheckBox>(sample.enabled);
        auto disabled = rendo::Cast<rendo::CheckBox>(sample.disabled);
        clickInside(enabled);
        clickInside(disabled);
        processEvents();
        EXPECT_FALSE(enabled->Value());
        EXPECT_TRUE(disabled->Value());
    }
}

} // namespace
} // namespace kivo::test
