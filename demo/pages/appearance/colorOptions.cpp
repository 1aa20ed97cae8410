#include "demo/pages/appearance/colorOptions.h"

#include "bridge/core/AppKitShared.h"
#include "bridge/core/CoreGraphics.h"
#include "bridge/core/FoundationClasses.h"
#include "bridge/core/OSVersionFlags.h"
#include "bridge/support/ObjCValues.h"
#include "platform/cocoa/foundation/NSString.h"
#include "platform/objc/ObjC.h"
#include "platform/rendo/core/NumberText.h"

#include <cmath>

namespace {

constexpr int kOptionsWidth = 350;
constexpr int kOptionsHeight = 248;
constexpr NSInteger kCustomBox = 4;
constexpr double kRingWidth = 3.0;
constexpr double kPlainBorderWidth = 1.0;
constexpr const char* kFormatKey = "coloroptions.format";

enum FormatRow : std::int64_t { Float = 0, Integer = 1, Hexadecimal = 2 };

// Where each swatch lies; its index is the system effect it shows.
constexpr std::array<std::pair<int, int>, 5> kSwatchPlaces {
    { { 20, 45 }, { 20, 102 }, { 20, 127 }, { 186, 102 }, { 186, 127 } }
};

struct Caption {
    std::size_t index;
    int left, top, width;
    const char* text;
    bool small;
};
constexpr Caption kCaptions[] = {
    { 0, 56, 45, 118, "Normal", false },
    { 1, 20, 77, 137, "NSColorSystemEffect", false },
    { 2, 161, 79, 129, "(10.14 or newer)", true },
    { 4, 56, 102, 118, "Pressed", false },
    { 6, 222, 102, 118, "Disabled", false },
    { 5, 56, 127, 118, "Deep Pressed", false },
    { 7, 222, 127, 118, "Rollover", false },
    { 8, 20, 159, 257, "RGB Values", false },
    { 9, 20, 217, 320, "Not all NSColorSystemEffect colors report accurate values", true },
};

id systemColor(const char* name) {
    return objc::send<id>(AppKit::NSColorClass, std::string_view(name));
}

id formatDefaults() {
    return Foundation::NSUserDefaultsStandard();
}

// The last two hexadecimal digits of the whole part.
rendo::String hexPair(double value) {
    static constexpr char kDigits[] = "0123456789ABCDEF";
    const auto whole = static_cast<unsigned>(std::clamp(std::trunc(value), 0.0, 255.0));
    return rendo::String(std::string { kDigits[whole / 16], kDigits[whole % 16] });
}

rendo::String joined(const std::array<rendo::String, 4>& parts, const char* separator) {
    rendo::String text = parts[0];
    for (std::size_t index = 1; index < parts.size(); ++index)
        text = text + separator + parts[index];
    return text;
}

// Red, green, blue, alpha in 0 to 1. "int" and "#" give the transparency as the fourth value.
rendo::String valuesText(std::int64_t format, const std::array<double, 4>& rgba) {
    const auto [red, green, blue, alpha] = rgba;
    switch (format) {
    case Float: {
        const auto f = [](double v) { return rendo::Format(v, "0.00######"); };
        return joined({ f(red), f(green), f(blue), f(alpha) }, ", ");
    }
    case Integer: {
        const auto f = [](double v) { return rendo::Format(v, "###"); };
        return joined({ f(255 * red), f(255 * green), f(255 * blue), f(255 - 255 * alpha) }, ", ");
    }
    case Hexadecimal:
        return joined(
            { hexPair(255 * red), hexPair(255 * green), hexPair(255 * blue), hexPair((1 - alpha) * 255) },
            "");
    default:
        return {};
    }
}

} // namespace

colorOptions::colorOptions() {
    setTitle("options");
    setWidth(kOptionsWidth);
    setHeight(kOptionsHeight);
    CreateControls();
}

rendo::Ref<rendo::Label> colorOptions::addLabel(const char* name, int left, int top, int width,
                                                const rendo::String& text) {
    auto label = rendo::New<rendo::Label>();
    label->setName(name);
    label->setLeft(left);
    label->setTop(top);
    label->setWidth(width);
    label->setHeight(20);
    label->setText(text);
    AddControl(label);
    return label;
}

void colorOptions::CreateControls() {
    m_colorName = addLabel("colorName", 20, 13, 310, "Untitled");
    m_colorName->setSelectable(true);
    m_OSVersion = addLabel("OSVersion", 186, 45, 144, "Available in macOS 10.14");
    m_OSVersion->setFontName("SmallSystem");
    m_OSVersion->setTextAlignment(rendo::TextAlignments::Right);
    createSwatches();
    createCaptions();
    createValueControls();
}

void colorOptions::createSwatches() {
    for (std::size_t index = 0; index < m_gBox.size(); ++index) {
        auto box = rendo::New<rendo::GroupBox>();
        box->setName("gBox");
        box->setLeft(kSwatchPlaces[index].first);
        box->setTop(kSwatchPlaces[index].second);
        box->setWidth(24);
        box->setHeight(20);
        box->Open = [this, index] { gBox_Open(index); };
        box->MouseDown = [this, index](int, int) { return gBox_MouseDown(index); };
        AddControl(box);
        m_gBox[index] = box;
    }
}

void colorOptions::createCaptions() {
    for (const Caption& caption : kCaptions) {
        auto label = addLabel("tLabel", caption.left, caption.top, caption.width, caption.text);
        if (caption.small)
            label->setFontName("SmallSystem");
        if (caption.index == 9)
            label->setTextAlignment(rendo::TextAlignments::Center);
        m_tLabel[caption.index] = label;
    }
}

void colorOptions::createValueControls() {
    m_hasAlpha = addLabel("hasAlpha", 289, 159, 41, "Alpha");
    m_hasAlpha->setFontName("SmallSystem");
    m_hasAlpha->setTextAlignment(rendo::TextAlignments::Center);
    m_hasAlpha->setVisible(false);
    m_hasAlpha->Open = [this] { hasAlpha_Open(); };

    m_Canvas1 = rendo::New<rendo::Canvas>();
    m_Canvas1->setName("Canvas1");
    m_Canvas1->setLeft(125);
    m_Canvas1->setTop(159);
    m_Canvas1->setWidth(100);
    m_Canvas1->setHeight(24);
    m_Canvas1->setTransparent(true);
    m_Canvas1->Paint = [this](rendo::Ref<rendo::Graphics>, std::vector<rendo::Ref<rendo::Rect>>) {
        updateLabelColors();
    };
    AddControl(m_Canvas1);

    m_TextField1 = rendo::New<rendo::TextField>();
    m_TextField1->setName("TextField1");
    m_TextField1->setLeft(20);
    m_TextField1->setTop(184);
    m_TextField1->setWidth(242);
    m_TextField1->setHeight(22);
    m_TextField1->setReadOnly(true);
    AddControl(m_TextField1);

    m_format = rendo::New<rendo::PopupMenu>();
    m_format->setName("format");
    m_format->setLeft(274);
    m_format->setTop(185);
    m_format->setWidth(66);
    m_format->setHeight(20);
    m_format->AddRows({ "float", "int", "#" });
    m_format->setListIndex(Float);
    m_format->setVisible(false);
    m_format->Open = [this] { format_Open(); };
    m_format->Change = [this] { format_Change(); };
    AddControl(m_format);
}

// Swatch 0 starts with the selection ring, on every system.
void colorOptions::gBox_Open(std::size_t index) {
    id box = objc::toId(m_gBox[index]->Handle());
    objc::send<void>(box, "setWantsLayer:"_sel, YES);
    objc::send<void>(box, "setBoxType:"_sel, kCustomBox);
    objc::send<void>(box, "setBorderWidth:"_sel, index == 0 ? kRingWidth : kPlainBorderWidth);
    objc::send<void>(box, "setBorderColor:"_sel,
                     systemColor(index == 0 ? "keyboardFocusIndicatorColor" : "gridColor"));
    objc::send<void>(box, "setCornerRadius:"_sel, 4.0);
}

void colorOptions::ringSwatch(std::size_t index, double width, id color) {
    id box = objc::toId(m_gBox[index]->Handle());
    objc::send<void>(box, "setBorderWidth:"_sel, width);
    objc::send<void>(box, "setBorderColor:"_sel, color);
}

bool colorOptions::gBox_MouseDown(std::size_t index) {
    if (!m_gBox[index]->Enabled())
        return false;
    ringSwatch(std::size_t(selectedColorIndex), kPlainBorderWidth, systemColor("gridColor"));
    selectedColorIndex = std::int64_t(index);
    ringSwatch(index, kRingWidth,
               systemColor(KIVO::operatingSystemisAtLeastMojave ? "controlAccentColor"
                                                                : "keyboardFocusIndicatorColor"));
    showRGB();
    return false;
}

void colorOptions::hasAlpha_Open() {
    id view = objc::toId(m_hasAlpha->Handle());
    objc::send<void>(view, "setWantsLayer:"_sel, YES);
    id layer = objc::send<id>(view, "layer"_sel);
    objc::send<void>(layer, "setCornerRadius:"_sel, 6.0);
    objc::send<void>(layer, "setBackgroundColor:"_sel,
                     objc::send<CGColorRef>(systemColor("findHighlightColor"), "CGColor"_sel));
    m_hasAlpha->setTextColor(rendo::RGB(1, 1, 1));
}

// Hidden while its row is chosen, so the choice neither stores nor refreshes.
void colorOptions::format_Open() {
    m_format->setListIndex(
        objc::send<NSInteger>(formatDefaults(), "integerForKey:"_sel, cocoa::makeNSString(kFormatKey)));
    m_format->setVisible(true);
}

void colorOptions::format_Change() {
    if (!m_format->Visible())
        return;
    objc::send<void>(formatDefaults(), "setInteger:forKey:"_sel, NSInteger(m_format->ListIndex()),
                     cocoa::makeNSString(kFormatKey));
    showRGB();
}

// The controls open first (the window needs its reference to open), so the format is restored.
void colorOptions::setColor(id color) {
    ensureOpen();
    if (color)
        objc::send<void>(objc::toId(m_gBox[0]->Handle()), "setFillColor:"_sel, color);
    for (std::size_t effect = 1; effect < m_gBox.size(); ++effect) {
        if (!KIVO::operatingSystemisAtLeastMojave)
            m_gBox[effect]->setEnabled(false);
        else if (color)
            objc::send<void>(objc::toId(m_gBox[effect]->Handle()), "setFillColor:"_sel,
                             objc::send<id>(color, "colorWithSystemEffect:"_sel, NSInteger(effect)));
    }
    vqNotificationCenter::listen(std::static_pointer_cast<colorOptions>(shared_from_this()),
                                 { "app.appearanceChanged" });
    showRGB();
}

void colorOptions::showRGB() {
    id fill = objc::send<id>(objc::toId(m_gBox[std::size_t(selectedColorIndex)]->Handle()), "fillColor"_sel);
    id space = objc::send<id>(AppKit::NSColorSpaceClass, "deviceRGBColorSpace"_sel);
    id rgb = fill ? objc::send<id>(fill, "colorUsingColorSpace:"_sel, space) : nil;
    if (!rgb) {
        m_hasAlpha->setVisible(false);
        m_TextField1->setText("Couldn't get values");
        return;
    }
    const std::array<double, 4> rgba { objc::send<double>(rgb, "redComponent"_sel),
                                       objc::send<double>(rgb, "greenComponent"_sel),
                                       objc::send<double>(rgb, "blueComponent"_sel),
                                       objc::send<double>(rgb, "alphaComponent"_sel) };
    m_hasAlpha->setVisible(rgba[3] != 1.0);
    m_TextField1->setText(valuesText(m_format->ListIndex(), rgba));
}

// The footnote takes the version note's colour, whichever that ends with.
void colorOptions::updateLabelColors() {
    if (!KIVO::operatingSystemisAtLeastMojave) {
        for (std::size_t index = 4; index <= 7; ++index)
            m_tLabel[index]->setTextColor(rendo::Color::DisabledTextColor());
    } else {
        m_tLabel[2]->setTextColor(KIVO::rendoColorFromNSColor(systemColor("secondaryLabelColor")));
    }
    m_tLabel[9]->setTextColor(m_tLabel[2]->TextColor());
}

void colorOptions::notificationReceived(const rendo::String& name, const rendo::Variant&,
                                        const rendo::Variant&) {
    if (name == "app.appearanceChanged")
        m_Canvas1->Invalidate(true);
}

bool colorOptions::onPopoverCancelClose(bool) {
    vqNotificationCenter::stopListening(std::static_pointer_cast<colorOptions>(shared_from_this()));
    return false;
}
