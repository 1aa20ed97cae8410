// The export options panel: its format list, the settings record in and out, the controls that
// follow the format, the quality slider and field in step, and the numbers of the size fields.

#include "demo/export/NSSavePanel.h"
#include "demo/export/iconExporterPanel.h"
#include "tests/kit/KitTest.h"
#include "tests/ui/WindowInput.h"

#include "platform/rendo/core/TextFunctions.h"

#include <cmath>
#include <limits>

namespace kivo::test {

namespace {

using rendo::New;
using rendo::Ref;

class ExportOptionsTest : public KitTest {
protected:
    ExportOptionsTest() {
        window->setWidth(450);
        window->setHeight(280);
        options->EmbedWithin(window, 0, 0);
        window->Show();
        processEvents();
    }

    // Loads a record given as JSON text.
    void load(const char* json) { options->setJSONItemValue(New<rendo::JSONItem>(rendo::String(json))); }
    Ref<rendo::JSONItem> written() { return options->JSONItemValue(); }
    bool hasFormat(const char* uti) const {
        for (std::int64_t row = 0; row < options->formatSelector()->ListCount(); ++row)
            if (options->formatSelector()->RowTag(row) == rendo::Variant(rendo::String(uti)))
                return true;
        return false;
    }

    // The types as given to the panel, not as the content types the wrapper reads.
    static std::vector<rendo::String> setAllowedTypes(const Ref<NSSavePanel>& savePanel) {
        id types = objc::send<id>(savePanel->Handle(), "allowedFileTypes"_sel);
        std::vector<rendo::String> texts;
        for (NSUInteger index = 0; index < objc::send<NSUInteger>(types, "count"_sel); ++index)
            texts.push_back(Foundation::textOf(objc::send<id>(types, "objectAtIndex:"_sel, index)));
        return texts;
    }

    Ref<rendo::Window> window = makeFrameworkWindow();
    Ref<iconExporterPanel> options = New<iconExporterPanel>();
};

TEST_F(ExportOptionsTest, TheFormatListLeavesOutIconsTexturesAndTypesWithoutADescription) {
    const auto& formats = options->formatSelector();
    ASSERT_GT(formats->ListCount(), 0);
    for (std::int64_t row = 0; row < formats->ListCount(); ++row) {
        const rendo::String caption = formats->List(row);
        EXPECT_FALSE(rendo::Trim(caption).IsEmpty()) << row;
        EXPECT_EQ(rendo::InStr(caption, "icon"), 0) << caption.str();
        EXPECT_EQ(rendo::InStr(caption, "textures"), 0) << caption.str();
    }
    for (const char* uti : { "public.png", "public.jpeg", "public.tiff", "com.ilm.openexr-image" })
        EXPECT_TRUE(hasFormat(uti)) << uti;
    EXPECT_FALSE(hasFormat("com.microsoft.ico"));
    EXPECT_FALSE(hasFormat("com.apple.icns"));
    EXPECT_EQ(formats->ListIndex(), 0);
}

TEST_F(ExportOptionsTest, AnEmptyRecordSetsTheDefaults) {
    options->bitDepth(2)->setValue(true);
    options->targetWidth()->setText("999");
    load("{}");
    const auto supported = iconExporterPanel::supportedFormats();
    ASSERT_FALSE(supported.empty());
    if (hasFormat(supported.front().str().c_str())) {
        EXPECT_EQ(options->selectedFormat(), supported.front());
    }
    EXPECT_EQ(options->imageQuality()->Value(), 60);
    EXPECT_EQ(options->qualityValue()->Text(), "60");
    EXPECT_FALSE(options->progressiveJPEG()->Value());
    EXPECT_EQ(options->colorSpaceSelector()->Text(), "sRGB IEC61966-2.1");
    EXPECT_EQ(options->targetWidth()->Text(), "128");
    EXPECT_EQ(options->targetHeight()->Text(), "128");
    EXPECT_EQ(options->dpiWidth()->Text(), "72");
    EXPECT_EQ(options->dpiHeight()->Text(), "72");
    EXPECT_EQ(options->selectedBitDepth(), 8);

    const auto record = written();
    EXPECT_EQ(record->Names(),
              (std::vector<rendo::String> { "format", "lossyCompression", "progressJPEG", "width", "height",
                                            "dpiWidth", "dpiHeight", "colorSpace", "bitDepth" }));
    EXPECT_DOUBLE_EQ(record->Value("lossyCompression").DoubleValue(), 0.6);
    EXPECT_EQ(record->Value("bitDepth").IntegerValue(), 8);
    EXPECT_EQ(record->Value("width").StringValue(), "128");
}

TEST_F(ExportOptionsTest, EveryQualityTravelsThroughTheRecord) {
    load(R"({"lossyCompression": 0.57})");
    EXPECT_EQ(options->imageQuality()->Value(), 57);
    EXPECT_EQ(options->qualityValue()->Text(), "57");
    for (std::int64_t quality = 0; quality <= 100; ++quality) {
        options->imageQuality()->setValue(quality);
        const double fraction = written()->Value("lossyCompression").DoubleValue();
        options->imageQuality()->setValue(quality == 50 ? 51 : 50);
        auto record = New<rendo::JSONItem>();
        record->setValue("lossyCompression", fraction);
        options->setJSONItemValue(record);
        EXPECT_EQ(options->imageQuality()->Value(), quality);
    }
    load(R"({"lossyCompression": "0.25"})");
    EXPECT_EQ(options->imageQuality()->Value(), 25) << "a number stored as text";
}

TEST_F(ExportOptionsTest, BitDepthAndColourSpaceFollowTheRecordOnlyForKnownValues) {
    options->bitDepth(1)->setValue(true);
    load(R"({"bitDepth": 8})");
    EXPECT_TRUE(options->bitDepth(0)->Value());
    EXPECT_FALSE(options->bitDepth(1)->Value());
    load(R"({"bitDepth": 32})");
    EXPECT_EQ(options->selectedBitDepth(), 32);
    load(R"({"bitDepth": 24})");
    EXPECT_EQ(options->selectedBitDepth(), 32) << "24 leaves the buttons";

    load(R"({"colorSpace": "kCGColorSpaceDCIP3"})");
    EXPECT_EQ(options->colorSpaceSelector()->Text(), "P3, Digital Cinema Initiatives");
    EXPECT_EQ(written()->Value("colorSpace").StringValue(), "kCGColorSpaceDCIP3");
    load(R"({"colorSpace": "kCGColorSpaceNoSuchThing", "format": "public.nothing"})");
    EXPECT_EQ(options->selectedColorSpaceName(), "kCGColorSpaceDCIP3");
    EXPECT_THROW(options->bitDepth(3), rendo::OutOfBoundsException);
}

TEST_F(ExportOptionsTest, EachFormatEnablesItsControlsAndSetsTheOneAllowedExtension) {
    struct Case {
        const char* format;
        bool quality;
        bool progressive;
        const char* extension;
    };
    const Case cases[] = {
        { "public.png", false, false, "png" },
        { "public.jpeg", true, true, "jpg" },
        { "public.tiff", false, false, "tif" },
        { "public.heic", true, false, "heic" },
        { "com.ilm.openexr-image", false, false, "exr" },
    };
    auto savePanel = New<NSSavePanel>();
    savePanel->setAccessoryView(options);
    options->setSelectedFormat("public.jpeg");
    for (const Case& c : cases) {
        if (!hasFormat(c.format))
            continue;
        options->setSelectedFormat(c.format);
        EXPECT_EQ(options->selectedFormat(), c.format);
        EXPECT_EQ(options->imageQuality()->Enabled(), c.quality) << c.format;
        EXPECT_EQ(options->qualityValue()->Enabled(), c.quality) << c.format;
        EXPECT_EQ(options->progressiveJPEG()->Enabled(), c.progressive) << c.format;
        EXPECT_EQ(setAllowedTypes(savePanel), std::vector<rendo::String> { c.extension }) << c.format;
        EXPECT_EQ(savePanel->allowedFileTypes(), std::vector<rendo::String> { c.format })
            << "as content types";
    }
    savePanel->removeAccessoryView();
}

TEST_F(ExportOptionsTest, AttachingSelectsThePanelsFirstAllowedType) {
    options->setSelectedFormat("public.tiff");
    auto empty = New<NSSavePanel>();
    empty->setAccessoryView(options);
    EXPECT_EQ(options->selectedFormat(), "public.tiff") << "no allowed types leave the selection";
    empty->removeAccessoryView();

    auto savePanel = New<NSSavePanel>();
    savePanel->setAllowedFileTypes({ "public.png", "public.jpeg" });
    savePanel->setAccessoryView(options);
    EXPECT_EQ(options->selectedFormat(), "public.png");
    EXPECT_EQ(setAllowedTypes(savePanel), std::vector<rendo::String> { "png" });
    savePanel->removeAccessoryView();
}

TEST_F(ExportOptionsTest, TheQualityFieldAndSliderFollowEachOther) {
    options->setSelectedFormat("public.jpeg");
    clickOn(options->qualityValue());
    press(window, Qt::Key_A, Qt::ControlModifier);
    press(window, Qt::Key_Backspace);
    EXPECT_EQ(options->qualityValue()->Text(), "0") << "a cleared field shows the slider's 0";
    EXPECT_EQ(options->imageQuality()->Value(), 0);
    press(window, Qt::Key_A, Qt::ControlModifier);
    type(window, "45");
    EXPECT_EQ(options->imageQuality()->Value(), 45);
    EXPECT_EQ(options->qualityValue()->Text(), "45");
    options->imageQuality()->setValue(70);
    EXPECT_EQ(options->qualityValue()->Text(), "70");
}

TEST_F(ExportOptionsTest, SizeFieldsGiveWholeNumbers) {
    struct Case {
        const char* text;
        std::int64_t number;
    };
    const Case cases[] = {
        { "12.9", 12 },
        { "letters", 0 },
        { "", 0 },
        { "-5", -5 },
        { "1e30", std::numeric_limits<std::int64_t>::max() },
    };
    for (const Case& c : cases) {
        options->targetWidth()->setText(c.text);
        options->dpiHeight()->setText(c.text);
        EXPECT_EQ(options->selectedWidth(), c.number) << c.text;
        EXPECT_EQ(options->selectedDPIHeight(), c.number) << c.text;
    }
}

} // namespace

} // namespace kivo::test
