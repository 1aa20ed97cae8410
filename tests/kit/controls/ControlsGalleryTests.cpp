// One window of the custom controls (switches, level indicators, a font selector, file wells), laid out as
// the controls gallery places them, rendered to a picture for a person to look at: KIVO_CONTROLS_GALLERY
// names the file to write, else it goes to "controls-gallery.png" in the test's folder.

#include "bridge/core/FoundationClasses.h"
#include "kit/controls/NSLevelIndicator.h"
#include "kit/controls/VqFileWell.h"
#include "kit/controls/VqFontSelector.h"
#include "kit/controls/VqSwitch.h"
#include "tests/kit/controls/ControlsTest.h"

#include <cstdlib>
#include <fstream>

namespace kivo::test {

namespace {

class ControlsGalleryTest : public ControlsTest {
protected:
    ControlsGalleryTest() {
        reportVersion(11, 0);
        KIVO::operatingSystemisAtLeastBigSur = true;
        // The picture shows where layouts end, not a frame of their animation.
        objc::send<void>(Foundation::NSUserDefaultsStandard(), "setBool:forKey:"_sel, YES,
                         Foundation::NSString("animationDisabledForThisApplication"));
    }
    ~ControlsGalleryTest() override {
        KIVO::operatingSystemisAtLeastBigSur = m_bigSur;
        objc::send<void>(Foundation::NSUserDefaultsStandard(), "removeObjectForKey:"_sel,
                         Foundation::NSString("animationDisabledForThisApplication"));
    }

private:
    bool m_bigSur = KIVO::operatingSystemisAtLeastBigSur;
};

} // namespace

TEST_F(ControlsGalleryTest, SwitchesIndicatorsAndAFontSelectorRender) {
    window->setBounds(rendo::New<rendo::Rect>(100, 100, 520, 400));
    auto on = add<VqSwitch>(20, 20, 50, 25);
    on->setValue(true);
    add<VqSwitch>(90, 20, 50, 25)->setEnabled(false);
    for (int style = 0; style < 4; ++style) {
        auto indicator = add<KIVO::NSLevelIndicator>(20, 60 + 32 * style, 190, 24);
        const bool percent = style < 2;
        indicator->setMaxValue(percent ? 100 : 10);
        indicator->setWarningValue(percent ? 75 : 7.5);
        indicator->setCriticalValue(percent ? 90 : 9);
        indicator->setValue(percent ? 50 : 5);
        indicator->setEditable(true);
        indicator->setLevelIndicatorStyle(KIVO::NSLevelIndicator::NSLevelIndicatorStyleValue(style));
    }
    auto selector = add<VqFontSelector>(230, 20, 280, 52);
    const auto sample = folder() / "Quarterly Report.txt";
    std::ofstream(sample) << "figures";
    std::vector<rendo::Ref<VqFileWell>> wells;
    for (const auto& [top, height] : { std::pair(230, 48), std::pair(290, 24) }) {
        auto well = add<VqFileWell>(20, top, 192, height);
        well->setHasActionButton(true);
        wells.push_back(well);
    }
    auto empty = add<VqFileWell>(230, 230, 192, 140);
    empty->setVerticalOrientation(true);
    empty->setHint("Drag and Drop a file here");
    show();
    for (const auto& well : wells)
        well->setFolderitemValue(rendo::New<rendo::FolderItem>(rendo::String(sample.string())));
    ASSERT_TRUE(runUntil([&] { return !wells.front()->layoutPending() && !wells.back()->layoutPending(); }));
    id systemFont =
        objc::send<id>(reinterpret_cast<id>(NSClassFromString("NSFont")), "systemFontOfSize:"_sel, 13.0);
    selector->setFontName(Foundation::textOf(objc::send<id>(systemFont, "fontName"_sel)));
    activate(window);
    processEvents();
    const QImage image = renderWindow(window);
    const char* named = std::getenv("KIVO_CONTROLS_GALLERY");
    const std::string file = named ? named : (folder() / "controls-gallery.png").string();
    ASSERT_TRUE(image.save(QString::fromStdString(file)));
    EXPECT_NE(pixel(image, 20 + 14, 20 + 12), pixel(image, 90 + 14, 20 + 12)) << "on and disabled differ";
    EXPECT_FALSE(selector->fontName().IsEmpty());
}

} // namespace kivo::test
