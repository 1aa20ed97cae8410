#include "demo/pages/icons/pageIcons.h"

#include "bridge/appkit/AppKitImages.h"
#include "bridge/core/AppKitShared.h"
#include "bridge/core/CoreGraphics.h"
#include "bridge/core/OSVersionFlags.h"
#include "demo/pages/demoPageHost.h"
#include "kit/util/Pictures.h"
#include "kit/util/PopupMenus.h"
#include "kit/util/ViewHelpers.h"
#include "platform/rendo/core/Exceptions.h"
#include "platform/rendo/core/NumberText.h"
#include "platform/rendo/core/TextFunctions.h"
#include "platform/rendo/ui/Window.h"

#include <cmath>

namespace {

constexpr int kIconsCardWidth = 434;
constexpr int kIconsCardHeight = 300;
constexpr int kNameBoxWidth = 194;
// NSImageScaling and NSImageFrameStyle values, NSImageLeft.
constexpr NSUInteger kScaleProportionallyDown = 0;
constexpr NSUInteger kIconsScaleProportionallyUpOrDown = 3;
constexpr NSUInteger kFrameNone = 0;
constexpr NSUInteger kImageLeft = 2;
// The pop-up row shows the image within this many points a side.
constexpr double kRowImageSide = 16;

const std::vector<rendo::String> kSymbolNames {
    "cloud.bolt.rain", "folder",
    "textformat",      "textbox",
    "switch.2",        "bell",
    "sleep",           "applescript",
    "info.circle",     "exclamationmark.triangle",
    "doc.richtext",    "pencil.tip.crop.circle",
    "macwindow",
};
const std::vector<rendo::String> kImageNames {
    "NSAppleMenuImage",
    "NSImageNameAdvanced",
    "NSImageNameApplicationIcon",
    "NSImageNameBluetoothTemplate",
    "NSImageNameCaution",
    "NSImageNameComputer",
    "NSImageNameColumnViewTemplate",
    "NSImageNameIconViewTemplate",
    "NSImageNameListViewTemplate",
    "NSImageNameStopProgressFreestandingTemplate",
};
const std::vector<rendo::String> kClassicCodes {
    "ofld", "unfs", "docu", "stop", "note", "hdsk", "flpy", "srvr", "APPL", "desk", "cddr", "rmov",
    "dbox", "ufld", "wfld", "apps", "docs", "pubf", "macs", "tLib", "tDwn", "rcnt", "gwin", "cbdg",
};

template <class C>
rendo::Ref<C> addTo(pageIcons& page, const rendo::Ref<rendo::GroupBox>& box, const char* name, int left,
                    int top, int width, int height) {
    auto control = KIVO::makeNamedChild<C>(name, left, top, width, height);
    KIVO::setLocks(*control, true, true, false, false);
    page.AddControl(control);
    control->setParent(box);
    return control;
}

rendo::Ref<rendo::ComboBox> nameBox(pageIcons& page, const rendo::Ref<rendo::GroupBox>& box, const char* name,
                                    int top, const std::vector<rendo::String>& rows) {
    auto combo = addTo<rendo::ComboBox>(page, box, name, 130, top, kNameBoxWidth, 22);
    combo->setAllowAutoComplete(false);
    combo->AddRows(rows);
    combo->setListIndex(0);
    return combo;
}

id handleOf(const rendo::Ref<rendo::RectControl>& control) {
    return objc::toId(control->Handle());
}

id symbolImage(const rendo::String& name) {
    static AppKit::SymbolImageAvailability s_symbols;
    return s_symbols.available() ? s_symbols.symbol(name, "Hello") : nil;
}

bool hasArea(id image) {
    const NSSize size = objc::send<NSSize>(image, "size"_sel);
    return size.width > 0 && size.height > 0;
}

// An uncoloured template image (a symbol) is a mask: drawn by hand, as controls draw it, in the label
// colour of the appearance it is drawn in, where its own black would vanish on a dark page. Nil for
// an image drawn as it is.
id templateColour(id image) {
    if (!objc::send<BOOL>(image, "isTemplate"_sel))
        return nil;
    return objc::send<id>(reinterpret_cast<id>(AppKit::NSColorClass), "labelColor"_sel);
}

// Whole points where a point is one pixel, so the image is not smeared over two pixel rows.
double onPixels(double coordinate, double scale) {
    return scale == 1 ? std::round(coordinate) : coordinate;
}

} // namespace

pageIcons::pageIcons() {
    setWidth(kIconsCardWidth);
    setHeight(kIconsCardHeight);
    setTransparent(true);
    CreateControls();
}

void pageIcons::CreateControls() {
    m_GroupBox1 = KIVO::makeNamedChild<rendo::GroupBox>("GroupBox1", 0, 0, kIconsCardWidth, kIconsCardHeight);
    m_GroupBox1->setCaption("System Icons");
    KIVO::setLocks(*m_GroupBox1, true, true, true, true);
    AddControl(m_GroupBox1);
    createSources();
    createColouring();
    createPreviews();
    connectHandlers();
}

void pageIcons::createSources() {
    const char* captions[] = { "SF Symbol", "NSImage", "Classic" };
    for (std::size_t index = 0; index < m_typeSelector.size(); ++index) {
        m_typeSelector[index] =
            addTo<rendo::RadioButton>(*this, m_GroupBox1, "typeSelector", 20, 30 + int(index) * 28, 104, 20);
        m_typeSelector[index]->setCaption(captions[index]);
    }
    m_typeSelector[0]->setValue(true);
    m_symbolName = nameBox(*this, m_GroupBox1, "symbolName", 29, kSymbolNames);
    m_Label2 = addTo<rendo::Label>(*this, m_GroupBox1, "Label2", 330, 30, 94, 20);
    m_Label2->setText("macOS 11.0 +");
    m_NSImageName = nameBox(*this, m_GroupBox1, "NSImageName", 57, kImageNames);
    m_classicIconName = nameBox(*this, m_GroupBox1, "classicIconName", 85, kClassicCodes);
}

void pageIcons::createColouring() {
    m_colorizeSymbol = addTo<rendo::CheckBox>(*this, m_GroupBox1, "colorizeSymbol", 20, 120, 80, 20);
    m_colorizeSymbol->setCaption("Colorize");
    m_NSColorWell1 = addTo<KIVO::NSColorWell>(*this, m_GroupBox1, "NSColorWell1", 104, 118, 50, 23);
    m_colorizeManually = addTo<rendo::CheckBox>(*this, m_GroupBox1, "colorizeManually", 164, 120, 100, 20);
    m_colorizeManually->setCaption("Manually");
    m_colorizeManually->setTooltip(
        "When unabled on macOS 10.14 or newer, uses the OS provided API to colorize images in controls.\n\n"
        "Otherwise resorts to a manual method I know.");
}

void pageIcons::createPreviews() {
    m_PushButton2 = addTo<rendo::PushButton>(*this, m_GroupBox1, "PushButton2", 20, 156, 80, 20);
    m_PushButton2->setCaption("Button");
    m_PushButton1 = addTo<rendo::PushButton>(*this, m_GroupBox1, "PushButton1", 108, 156, 30, 20);
    m_PopupMenu1 = addTo<rendo::PopupMenu>(*this, m_GroupBox1, "PopupMenu1", 20, 184, 122, 20);
    m_PopupMenu1->AddRow("PopupMenu");
    m_PopupMenu1->setListIndex(0);
    m_ImageWell1 = addTo<rendo::ImageWell>(*this, m_GroupBox1, "ImageWell1", 20, 212, 53, 53);
    m_ImageWell2 = addTo<rendo::ImageWell>(*this, m_GroupBox1, "ImageWell2", 89, 212, 53, 53);

    m_SegmentedButton1 =
        addTo<rendo::SegmentedButton>(*this, m_GroupBox1, "SegmentedButton1", 170, 156, 122, 24);
    for (const char* caption : { "One", "Two" }) {
        auto segment = rendo::New<rendo::Segment>(caption);
        segment->setWidth(61);
        m_SegmentedButton1->AddSegment(segment);
    }
    m_SegmentedButton1->setSelectedSegmentIndex(0);
    m_SegmentedButton1->SizeToFit();
    m_Canvas1 = addTo<rendo::Canvas>(*this, m_GroupBox1, "Canvas1", 170, 182, 122, 54);
    m_Canvas1->setTransparent(true);
    m_imageSizeLabel = addTo<rendo::Label>(*this, m_GroupBox1, "imageSizeLabel", 170, 240, 122, 16);
    m_imageSizeLabel->setText("Untitled");
    m_imageSizeLabel->setFontName("SmallSystem");
    m_imageSizeLabel->setTextAlignment(rendo::TextAlignments::Center);
    m_exportButton = addTo<rendo::PushButton>(*this, m_GroupBox1, "exportButton", 334, 266, 80, 20);
    m_exportButton->setCaption("Export...");
}

void pageIcons::connectHandlers() {
    for (const auto& box : { m_symbolName, m_NSImageName, m_classicIconName })
        box->TextChanged = [this] { updateSymbol(); };
    m_classicIconName->Change = [this] { updateSymbol(); };
    for (const auto& selector : m_typeSelector)
        selector->Action = [this] { updateSymbol(); };
    m_colorizeSymbol->Action = [this] { updateSymbol(); };
    m_colorizeManually->Action = [this] {
        if (m_colorizeManually->Enabled())
            updateSymbol();
    };
    m_NSColorWell1->colorChanged = [this] {
        if (m_colorizeSymbol->Value())
            updateSymbol();
    };
    m_Canvas1->Paint = [this](rendo::Ref<rendo::Graphics> g, std::vector<rendo::Ref<rendo::Rect>>) {
        Canvas1_Paint(g);
    };
    m_exportButton->Action = [this] { exportButton_Action(); };
    openNativeViews();
}

// The controls' Open handlers: each sets up its native view.
void pageIcons::openNativeViews() {
    m_ImageWell1->Open = [this] {
        objc::send<void>(handleOf(m_ImageWell1), "setImageScaling:"_sel, kIconsScaleProportionallyUpOrDown);
    };
    m_ImageWell2->Open = [this] {
        objc::send<void>(handleOf(m_ImageWell2), "setImageFrameStyle:"_sel, kFrameNone);
        objc::send<void>(handleOf(m_ImageWell2), "setImageScaling:"_sel, kIconsScaleProportionallyUpOrDown);
    };
    m_NSColorWell1->Open = [this] {
        m_NSColorWell1->setNSColorValue(
            objc::send<id>(reinterpret_cast<id>(AppKit::NSColorClass), "systemRedColor"_sel));
    };
    m_SegmentedButton1->Open = [this] {
        objc::send<void>(handleOf(m_SegmentedButton1), "setImageScaling:forSegment:"_sel,
                         kScaleProportionallyDown, NSInteger(0));
    };
    m_PushButton2->Open = [this] {
        id button = handleOf(m_PushButton2);
        objc::send<void>(button, "setImageScaling:"_sel, kScaleProportionallyDown);
        objc::send<void>(button, "setImagePosition:"_sel, kImageLeft);
        if (objc::send<BOOL>(button, "respondsToSelector:"_sel, "setImageHugsTitle:"_sel))
            objc::send<void>(button, "setImageHugsTitle:"_sel, BOOL(YES));
    };
    m_PushButton1->Open = [this] {
        id button = handleOf(m_PushButton1);
        objc::send<void>(button, "setShowsBorderOnlyWhileMouseInside:"_sel, BOOL(YES));
        objc::send<void>(button, "setImageScaling:"_sel, kScaleProportionallyDown);
    };
    m_colorizeManually->Open = [this] {
        if (KIVO::operatingSystemisAtLeastMojave)
            return;
        m_colorizeManually->setEnabled(false);
        m_colorizeManually->setValue(true);
    };
}

// The controls have opened first, so the well holds its colour and "Manually" its state.
void pageIcons::onOpen() {
    if (!KIVO::operatingSystemisAtLeastBigSur) {
        m_typeSelector[1]->setValue(true);
        m_typeSelector[0]->setEnabled(false);
        m_symbolName->setEnabled(false);
    }
    updateSymbol();
    VqFlexViewItem::onOpen();
}

id pageIcons::sourceImage() const {
    if (KIVO::operatingSystemisAtLeastBigSur && m_typeSelector[0]->Value())
        return symbolImage(m_symbolName->Text());
    if (m_typeSelector[1]->Value())
        return AppKit::NSImageFromName(m_NSImageName->Text());
    if (m_typeSelector[2]->Value())
        return AppKit::NSImageForClassicIcon(m_classicIconName->Text());
    return nil;
}

bool pageIcons::usesSystemTint() const {
    return KIVO::operatingSystemisAtLeastMojave && !m_colorizeManually->Value();
}

void pageIcons::updateSymbol() {
    id source = sourceImage();
    m_cachedSymbol = source ? rendo::New<bridge::NSImage>(source, true) : nullptr;
    id tint = nil;
    id display = source;
    if (m_colorizeSymbol->Value()) {
        tint = m_NSColorWell1->NSColorValue();
        // A source without pixels has nothing to colour.
        if (source && hasArea(source))
            display = AppKit::NSImageColorize(source, tint);
    }
    showOnButtonsAndWells(source, display, tint);
    objc::send<void>(handleOf(m_SegmentedButton1), "setImage:forSegment:"_sel, display, NSInteger(0));
    showInPopupRow(display);
    if (source) {
        const NSSize size = objc::send<NSSize>(source, "size"_sel);
        m_imageSizeLabel->setText(rendo::Str(size.width) + " x " + rendo::Str(size.height));
    } else {
        m_imageSizeLabel->setText("");
    }
    m_Canvas1->Invalidate(true);
}

void pageIcons::showOnButtonsAndWells(id source, id display, id tint) {
    const std::array<id, 2> buttons { handleOf(m_PushButton1), handleOf(m_PushButton2) };
    const std::array<id, 2> wells { handleOf(m_ImageWell1), handleOf(m_ImageWell2) };
    if (!usesSystemTint()) {
        for (const auto& views : { buttons, wells })
            for (id view : views)
                objc::send<void>(view, "setImage:"_sel, display);
        return;
    }
    for (const auto& views : { buttons, wells }) {
        for (id view : views)
            objc::send<void>(view, "setContentTintColor:"_sel, tint);
        for (id view : views)
            objc::send<void>(view, "setImage:"_sel, source);
    }
}

// A copy, so fitting it leaves the previews' image at its size; an image without pixels has no
// fitting size and leaves the row without an image.
void pageIcons::showInPopupRow(id display) {
    id copy = display && hasArea(display) ? AppKit::NSImageClone(display) : nil;
    if (copy)
        AppKit::NSImageScaleToSize(copy, kRowImageSide, kRowImageSide);
    KIVO::setRowNSImage(m_PopupMenu1, 0, copy);
}

void pageIcons::Canvas1_Paint(const rendo::Ref<rendo::Graphics>& g) {
    if (!m_cachedSymbol)
        return;
    id image = m_cachedSymbol->ptrValue();
    const NSSize size = objc::send<NSSize>(image, "size"_sel);
    const double x = onPixels((g->Width() / 2.0 - size.width) / 2, g->ScaleX());
    const double y = onPixels((g->Height() - size.height) / 2, g->ScaleY());
    const auto draw = [&] {
        KIVO::drawNSImage(g, image, x, y, size.width, size.height, 1.0,
                          AppKit::NSCompositingOperation::sourceOver);
    };
    id colour = m_colorizeSymbol->Value() ? m_NSColorWell1->NSColorValue() : templateColour(image);
    if (!colour) {
        draw();
        return;
    }
    // Source-atop inside a layer holding only the image colours its visible pixels, keeping their alpha.
    CGContextRef context = CoreGraphics::CGContextInstance(g);
    const CGRect destination = CGRectMake(x, y, size.width, size.height);
    CGColorRef fill = objc::send<CGColorRef>(colour, "CGColor"_sel);
    CGContextBeginTransparencyLayerWithRect(context, destination, nil);
    draw();
    CGContextSetBlendMode(context, kCGBlendModeSourceAtop);
    CGContextSetFillColorWithColor(context, fill);
    CGContextFillRect(context, destination);
    CGContextSetBlendMode(context, kCGBlendModeNormal);
    CGContextEndTransparencyLayer(context);
}

rendo::String pageIcons::exportName() const {
    if (m_typeSelector[0]->Value())
        return rendo::ReplaceAll(m_symbolName->Text(), ".", "_");
    if (m_typeSelector[1]->Value())
        return m_NSImageName->Text();
    return m_classicIconName->Text();
}

void pageIcons::exportButton_Action() {
    id image = objc::send<id>(handleOf(m_ImageWell1), "image"_sel);
    auto window = std::dynamic_pointer_cast<demoPageHost>(m_exportButton->TrueWindow());
    if (!window)
        throw rendo::IllegalCastException("The icons page lies in no main window.");
    window->exportIconAsImage(image, exportName());
}
