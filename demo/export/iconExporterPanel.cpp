#include "demo/export/iconExporterPanel.h"

#include "bridge/core/CoreGraphics.h"
#include "bridge/support/ObjCValues.h"
#include "demo/export/NSSavePanel.h"
#include "kit/util/FileTypes.h"
#include "kit/util/PopupMenus.h"
#include "kit/util/ViewHelpers.h"
#include "platform/cocoa/CoreFoundation.h"
#include "platform/cocoa/imageio/ImageIO.h"
#include "platform/rendo/core/Exceptions.h"
#include "platform/rendo/core/NumberText.h"
#include "platform/rendo/core/TextFunctions.h"
#include "platform/rendo/system/LocalizedStrings.h"

#include <cmath>
#include <limits>

namespace {

using rendo::TextAlignments;

struct ColorSpaceRow {
    const char* caption;
    // Empty for a separator.
    const char* name;
};

const ColorSpaceRow kColorSpaceRows[] = {
    { "sRGB IEC61966-2.1", "kCGColorSpaceSRGB" },
    { "-", "" },
    { "Adobe RGB (1998)", "kCGColorSpaceAdobeRGB1998" },
    { "P3, Apple", "kCGColorSpaceDisplayP3" },
    { "P3, Digital Cinema Initiatives", "kCGColorSpaceDCIP3" },
    { "ProPhoto RGB (ROMM)", "kCGColorSpaceROMMRGB" },
    { "Rec. ITU-R BT.2020 (UHD)", "kCGColorSpaceITUR_2020" },
    { "Generic RGB", "kCGColorSpaceGenericRGB" },
    { "-", "" },
    { "Greyscale (2.2 Gamma)", "kCGColorSpaceGenericGrayGamma2_2" },
};

constexpr std::int64_t kBitDepths[] = { 8, 16, 32 };
constexpr double kDefaultQuality = 0.6;

// The text's number with its fraction dropped (locale-aware); 0 for none, the nearest Integer for a
// number beyond the Integer range.
std::int64_t exportFieldNumber(const rendo::String& text) {
    const double value = std::trunc(rendo::CDbl(text));
    if (!std::isfinite(value))
        return 0;
    constexpr double limit = double(std::numeric_limits<std::int64_t>::max());
    if (value >= limit)
        return std::numeric_limits<std::int64_t>::max();
    if (value <= -limit)
        return std::numeric_limits<std::int64_t>::min();
    return std::int64_t(value);
}

rendo::Ref<rendo::TextField> makeExportField(const char* name, const rendo::String& text, int left, int top,
                                             int width, TextAlignments alignment) {
    auto field = KIVO::makeNamedChild<rendo::TextField>(name, left, top, width, 22);
    field->setText(text);
    field->setAlignment(alignment);
    field->setHasBorder(true);
    return field;
}

} // namespace

iconExporterPanel::iconExporterPanel() {
    for (auto* event : std::initializer_list<rendo::EventBase*> { &attachedToPanel, &dataSetFromJSONItem,
                                                                  &dataGetAsJSONItem })
        event->keep();
    setWidth(430);
    setHeight(253);
    setTransparent(true);
    createControls();
}

void iconExporterPanel::createControls() {
    m_formatSelector = KIVO::makeNamedChild<rendo::PopupMenu>("formatSelector", 215, 21, 195, 20);
    AddControl(m_formatSelector);
    addLabel(0, kCaptionFormat(), 103, 20, 100, TextAlignments::Right);
    addLabel(5, "Color Space", 103, 52, 100, TextAlignments::Right);

    m_colorSpaceSelector = KIVO::makeNamedChild<rendo::PopupMenu>("colorSpaceSelector", 215, 53, 195, 20);
    for (const ColorSpaceRow& row : kColorSpaceRows) {
        if (*row.name) {
            m_colorSpaceSelector->AddRow(row.caption);
            m_colorSpaceSelector->setRowTag(m_colorSpaceSelector->ListCount() - 1, rendo::String(row.name));
        } else {
            m_colorSpaceSelector->AddSeparator();
        }
    }
    m_colorSpaceSelector->setListIndex(0);
    AddControl(m_colorSpaceSelector);

    addLabel(2, "Bit depth", 103, 84, 100, TextAlignments::Right);
    const int bitDepthLefts[] = { 215, 256, 308 };
    for (std::size_t index = 0; index < m_bitDepth.size(); ++index) {
        m_bitDepth[index] =
            KIVO::makeNamedChild<rendo::RadioButton>("bitDepth", bitDepthLefts[index], 84, 40, 20);
        m_bitDepth[index]->setIndex(std::int64_t(index));
        m_bitDepth[index]->setCaption(rendo::Str(kBitDepths[index]));
        AddControl(m_bitDepth[index]);
    }
    m_bitDepth[0]->setValue(true);
    addLabel(6, "BPC", 360, 84, 43, TextAlignments::Default);

    m_progressiveJPEG = KIVO::makeNamedChild<rendo::CheckBox>("progressiveJPEG", 215, 148, 168, 20);
    m_progressiveJPEG->setCaption("Progressive JPEG");
    m_progressiveJPEG->setTooltip("Stores multiple versions of the image at differing qualities, useful for "
                                  "displaying images on standard and high resolution displays.");
    AddControl(m_progressiveJPEG);

    addLabel(1, kCaptionQuality(), 103, 116, 100, TextAlignments::Right);
    m_imageQuality = KIVO::makeNamedChild<rendo::Slider>("imageQuality", 215, 116, 143, 28);
    m_imageQuality->setMinimum(0);
    m_imageQuality->setMaximum(100);
    m_imageQuality->setValue(80);
    m_imageQuality->setLineStep(1);
    m_imageQuality->setPageStep(20);
    m_imageQuality->setLiveScroll(true);
    m_imageQuality->setTickMarkStyle(rendo::Slider::TickMarkStyles::TopLeft);
    AddControl(m_imageQuality);
    m_qualityValue = makeExportField("qualityValue", "80", 370, 114, 40, TextAlignments::Right);
    m_qualityValue->setMask("###");
    AddControl(m_qualityValue);

    addFieldPair(7, "Pixel Size", 178, { "targetWidth", "targetHeight" }, "256", m_targetWidth,
                 m_targetHeight);
    addFieldPair(9, "DPI", 210, { "dpiWidth", "dpiHeight" }, "144", m_dpiWidth, m_dpiHeight);

    m_imageWell1 = KIVO::makeNamedChild<rendo::ImageWell>("ImageWell1", 13, 21, 96, 96);
    AddControl(m_imageWell1);
    // AppKit's proportional scaling up or down.
    objc::send<void>(m_imageWell1->nativeView(), "setImageScaling:"_sel, NSInteger(3));

    // The panel owns its controls and they hold it only through these handlers.
    m_formatSelector->Change = [this] { formatSelector_Change(); };
    m_imageQuality->ValueChanged = [this] { imageQuality_ValueChanged(); };
    m_qualityValue->TextChange = [this] { qualityValue_TextChange(); };
}

void iconExporterPanel::addLabel(std::int64_t index, const rendo::String& text, int left, int top, int width,
                                 TextAlignments alignment) {
    auto label = KIVO::makeNamedChild<rendo::Label>("tLabel", left, top, width, 20);
    label->setIndex(index);
    label->setText(text);
    label->setTextAlignment(alignment);
    m_tLabel.push_back(label);
    AddControl(label);
}

// The caption (label `labelIndex`), two centred fields and the "x" (the next label) between them.
void iconExporterPanel::addFieldPair(std::int64_t labelIndex, const rendo::String& caption, int top,
                                     std::array<const char*, 2> names, const rendo::String& text,
                                     rendo::Ref<rendo::TextField>& first,
                                     rendo::Ref<rendo::TextField>& second) {
    addLabel(labelIndex, caption, 103, top + 2, 100, TextAlignments::Right);
    first = makeExportField(names[0], text, 215, top, 80, TextAlignments::Center);
    AddControl(first);
    addLabel(labelIndex + 1, "x", 308, top + 2, 10, TextAlignments::Center);
    second = makeExportField(names[1], text, 330, top, 80, TextAlignments::Center);
    AddControl(second);
}

const rendo::Ref<rendo::RadioButton>& iconExporterPanel::bitDepth(std::int64_t index) const {
    if (index < 0 || index >= std::int64_t(m_bitDepth.size()))
        throw rendo::OutOfBoundsException("iconExporterPanel has no bitDepth " + rendo::Str(index).str() +
                                          ".");
    return m_bitDepth[std::size_t(index)];
}

rendo::String iconExporterPanel::kCaptionFormat(const rendo::String& languageCode) {
    return rendo::System::GetLocalizedString("iconExporterPanel.kCaptionFormat", "Format", languageCode);
}

rendo::String iconExporterPanel::kCaptionQuality(const rendo::String& languageCode) {
    return rendo::System::GetLocalizedString("iconExporterPanel.kCaptionQuality", "Quality", languageCode);
}

std::vector<rendo::String> iconExporterPanel::supportedFormats() {
    id types = CGImageDestinationCopyTypeIdentifiers();
    std::vector<rendo::String> formats;
    const auto count = objc::send<NSUInteger>(types, "count"_sel);
    for (NSUInteger index = 0; index < count; ++index)
        formats.push_back(KIVO::RendoValue(objc::send<id>(types, "objectAtIndex:"_sel, index)).StringValue());
    CFRelease(types);
    return formats;
}

void iconExporterPanel::onOpen() {
    fillFormats();
    NSSavePanel_accessoryView::onOpen();
}

// Icon and texture containers are not pictures one exports a single image to.
void iconExporterPanel::fillFormats() {
    for (const rendo::String& uti : supportedFormats()) {
        const rendo::String description = KIVO::UTTypeDescription(uti);
        if (rendo::Trim(description).IsEmpty() || rendo::InStr(description, "textures") > 0 ||
            rendo::InStr(description, "icon") > 0)
            continue;
        m_formatSelector->AddRow(description);
        m_formatSelector->setRowTag(m_formatSelector->ListCount() - 1, uti);
    }
    if (m_formatSelector->ListCount() > 0)
        m_formatSelector->setListIndex(0);
}

rendo::String iconExporterPanel::selectedFormat() const {
    const std::int64_t row = m_formatSelector->ListIndex();
    return row < 0 ? rendo::String() : m_formatSelector->RowTag(row).StringValue();
}

void iconExporterPanel::setSelectedFormat(const rendo::String& uti) {
    if (!uti.IsEmpty())
        KIVO::selectViaTag(m_formatSelector, uti);
}

rendo::String iconExporterPanel::selectedColorSpaceName() const {
    const std::int64_t row = m_colorSpaceSelector->ListIndex();
    return row < 0 ? rendo::String() : m_colorSpaceSelector->RowTag(row).StringValue();
}

std::int64_t iconExporterPanel::selectedBitDepth() const {
    if (m_bitDepth[1]->Value())
        return 16;
    return m_bitDepth[2]->Value() ? 32 : 8;
}

std::int64_t iconExporterPanel::selectedWidth() const {
    return exportFieldNumber(m_targetWidth->Text());
}

std::int64_t iconExporterPanel::selectedHeight() const {
    return exportFieldNumber(m_targetHeight->Text());
}

std::int64_t iconExporterPanel::selectedDPIWidth() const {
    return exportFieldNumber(m_dpiWidth->Text());
}

std::int64_t iconExporterPanel::selectedDPIHeight() const {
    return exportFieldNumber(m_dpiHeight->Text());
}

void iconExporterPanel::setPreview(id image) {
    objc::send<void>(m_imageWell1->nativeView(), "setImage:"_sel, image);
}

void iconExporterPanel::onAttachedToPanel() {
    const auto savePanel = panel();
    if (!savePanel)
        return;
    const auto types = savePanel->allowedFileTypes();
    if (!types.empty())
        KIVO::selectViaTag(m_formatSelector, types.front());
}

void iconExporterPanel::formatSelector_Change() {
    const rendo::String format = selectedFormat();
    if (const auto savePanel = panel())
        savePanel->setAllowedFileTypes({ KIVO::UTIPreferredExtension(format, true) });
    m_progressiveJPEG->setEnabled(format == "public.jpeg");
    m_imageQuality->setEnabled(CoreGraphics::UTTypeIsLossyFormat(format));
    m_qualityValue->setEnabled(m_imageQuality->Enabled());
}

void iconExporterPanel::imageQuality_ValueChanged() {
    const rendo::String text = rendo::Format(double(m_imageQuality->Value()), "0");
    if (m_qualityValue->Text() != text)
        m_qualityValue->setText(text);
}

void iconExporterPanel::qualityValue_TextChange() {
    const std::int64_t quality = exportFieldNumber(m_qualityValue->Text());
    if (quality != m_imageQuality->Value())
        m_imageQuality->setValue(quality);
}

void iconExporterPanel::onDataSetFromJSONItem(rendo::Ref<rendo::JSONItem> settings) {
    const auto formats = supportedFormats();
    if (!settings)
        return;
    KIVO::selectViaTag(m_formatSelector, settings->Lookup("format", formats.empty() ? "" : formats.front()));
    m_imageQuality->setValue(
        std::int64_t(std::lround(settings->Lookup("lossyCompression", kDefaultQuality).DoubleValue() * 100)));
    m_progressiveJPEG->setValue(settings->Lookup("progressJPEG", false).BooleanValue());
    KIVO::selectViaTag(m_colorSpaceSelector, settings->Lookup("colorSpace", "kCGColorSpaceSRGB"));
    m_targetWidth->setText(settings->Lookup("width", "128").StringValue());
    m_targetHeight->setText(settings->Lookup("height", "128").StringValue());
    m_dpiWidth->setText(settings->Lookup("dpiWidth", "72").StringValue());
    m_dpiHeight->setText(settings->Lookup("dpiHeight", "72").StringValue());
    const std::int64_t depth = settings->Lookup("bitDepth", std::int64_t(8)).IntegerValue();
    for (std::size_t index = 0; index < m_bitDepth.size(); ++index)
        if (depth == kBitDepths[index])
            m_bitDepth[index]->setValue(true);
}

rendo::Ref<rendo::JSONItem> iconExporterPanel::onDataGetAsJSONItem() {
    auto settings = rendo::New<rendo::JSONItem>();
    settings->setValue("format", selectedFormat());
    settings->setValue("lossyCompression", double(m_imageQuality->Value()) / 100.0);
    settings->setValue("progressJPEG", m_progressiveJPEG->Value());
    settings->setValue("width", m_targetWidth->Text());
    settings->setValue("height", m_targetHeight->Text());
    settings->setValue("dpiWidth", m_dpiWidth->Text());
    settings->setValue("dpiHeight", m_dpiHeight->Text());
    settings->setValue("colorSpace", selectedColorSpaceName());
    settings->setValue("bitDepth", selectedBitDepth());
    return settings;
}
