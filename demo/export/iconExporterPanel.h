#pragma once

// The export options of the image-export save sheet: format, colour space, bit depth, lossy quality,
// progressive JPEG, pixel size and resolution, beside a preview of the image. It is the save panel's
// accessory view (NSSavePanel_accessoryView.h) and carries its state in and out as the export
// settings record, a JSON object of nine keys:
//
// | key                | written from                          | default when missing          |
// |--------------------|---------------------------------------|-------------------------------|
// | "format"           | the selected format's type identifier | the first type ImageIO writes |
// | "lossyCompression" | the quality slider / 100.0            | 0.6                           |
// | "progressJPEG"     | the progressive check box             | false                         |
// | "width", "height"  | the pixel size fields, as typed       | "128"                         |
// | "dpiWidth", ...    | the resolution fields, as typed       | "72"                          |
// | "colorSpace"       | the selected colour space's name      | "kCGColorSpaceSRGB"           |
// | "bitDepth"         | 8, 16 or 32                           | 8 (others leave the buttons)  |
//
// A format or colour space that matches no row leaves that choice as it was. Other keys of a record
// are ignored. The format list is filled when the panel opens: the types ImageIO can write, less
// those without a description and icon and texture formats. Main thread.

#include "demo/export/NSSavePanel_accessoryView.h"
#include "platform/rendo/ui/controls/CheckBox.h"
#include "platform/rendo/ui/controls/ImageWell.h"
#include "platform/rendo/ui/controls/Label.h"
#include "platform/rendo/ui/controls/PopupMenu.h"
#include "platform/rendo/ui/controls/RadioButton.h"
#include "platform/rendo/ui/controls/Slider.h"
#include "platform/rendo/ui/controls/TextField.h"

#include <array>
#include <vector>

class iconExporterPanel : public NSSavePanel_accessoryView {
public:
    iconExporterPanel();

    // The type identifier of the selected format; "" when none is selected. Setting "" changes
    // nothing; a type with no row leaves the selection.
    rendo::String selectedFormat() const;
    void setSelectedFormat(const rendo::String& uti);
    // The Core Graphics name of the selected colour space ("kCGColorSpaceSRGB").
    rendo::String selectedColorSpaceName() const;
    // Bits per component: 8, 16 or 32.
    std::int64_t selectedBitDepth() const;
    // The fields' numbers with their fractions dropped; 0 for text that holds none.
    std::int64_t selectedWidth() const;
    std::int64_t selectedHeight() const;
    std::int64_t selectedDPIWidth() const;
    std::int64_t selectedDPIHeight() const;
    // Shows the NSImage in the preview well, which keeps it.
    void setPreview(id image);

    const rendo::Ref<rendo::PopupMenu>& formatSelector() const { return m_formatSelector; }
    const rendo::Ref<rendo::PopupMenu>& colorSpaceSelector() const { return m_colorSpaceSelector; }
    // Members 0, 1 and 2 (8, 16 and 32 bits); OutOfBoundsException for others.
    const rendo::Ref<rendo::RadioButton>& bitDepth(std::int64_t index) const;
    const rendo::Ref<rendo::CheckBox>& progressiveJPEG() const { return m_progressiveJPEG; }
    const rendo::Ref<rendo::Slider>& imageQuality() const { return m_imageQuality; }
    const rendo::Ref<rendo::TextField>& qualityValue() const { return m_qualityValue; }
    const rendo::Ref<rendo::TextField>& targetWidth() const { return m_targetWidth; }
    const rendo::Ref<rendo::TextField>& targetHeight() const { return m_targetHeight; }
    const rendo::Ref<rendo::TextField>& dpiWidth() const { return m_dpiWidth; }
    const rendo::Ref<rendo::TextField>& dpiHeight() const { return m_dpiHeight; }
    const rendo::Ref<rendo::ImageWell>& ImageWell1() const { return m_imageWell1; }

    // The type identifiers ImageIO can write, in its order.
    static std::vector<rendo::String> supportedFormats();
    static rendo::String kCaptionFormat(const rendo::String& languageCode = "");
    static rendo::String kCaptionQuality(const rendo::String& languageCode = "");

protected:
    void onOpen() override;
    // Selects the format of the panel's first allowed type.
    void onAttachedToPanel() override;
    void onDataSetFromJSONItem(rendo::Ref<rendo::JSONItem> settings) override;
    rendo::Ref<rendo::JSONItem> onDataGetAsJSONItem() override;

private:
    void createControls();
    void addLabel(std::int64_t index, const rendo::String& text, int left, int top, int width,
                  rendo::TextAlignments alignment);
    void addFieldPair(std::int64_t labelIndex, const rendo::String& caption, int top,
                      std::array<const char*, 2> names, const rendo::String& text,
                      rendo::Ref<rendo::TextField>& first, rendo::Ref<rendo::TextField>& second);
    void fillFormats();
    void formatSelector_Change();
    void imageQuality_ValueChanged();
    void qualityValue_TextChange();

    rendo::Ref<rendo::PopupMenu> m_formatSelector;
    rendo::Ref<rendo::PopupMenu> m_colorSpaceSelector;
    std::vector<rendo::Ref<rendo::Label>> m_tLabel;
    std::array<rendo::Ref<rendo::RadioButton>, 3> m_bitDepth;
    rendo::Ref<rendo::CheckBox> m_progressiveJPEG;
    rendo::Ref<rendo::Slider> m_imageQuality;
    rendo::Ref<rendo::TextField> m_qualityValue;
    rendo::Ref<rendo::TextField> m_targetWidth;
    rendo::Ref<rendo::TextField> m_targetHeight;
    rendo::Ref<rendo::TextField> m_dpiWidth;
    rendo::Ref<rendo::TextField> m_dpiHeight;
    rendo::Ref<rendo::ImageWell> m_imageWell1;
};
