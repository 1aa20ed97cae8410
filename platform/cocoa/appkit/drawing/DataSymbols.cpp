// AppKit's exported data constants by symbol name (appKitDataSymbol in AppKitDrawing.h). String
// constants are made when first asked for and live for the rest of the process, so the address
// handed out stays valid.

#include "platform/cocoa/appkit/drawing/AppKitDrawing.h"
#include "platform/cocoa/appkit/drawing/FontMatching.h"
#include "platform/cocoa/appkit/drawing/NamedImages.h"
#include "platform/cocoa/foundation/NSString.h"
#include "platform/objc/ObjC.h"

#include <map>
#include <mutex>
#include <string>

namespace {

struct WeightSymbol {
    const char* name;
    const CGFloat* value;
};

const WeightSymbol kWeights[] = {
    { "NSFontWeightUltraLight", &NSFontWeightUltraLight },
    { "NSFontWeightThin", &NSFontWeightThin },
    { "NSFontWeightLight", &NSFontWeightLight },
    { "NSFontWeightRegular", &NSFontWeightRegular },
    { "NSFontWeightMedium", &NSFontWeightMedium },
    { "NSFontWeightSemibold", &NSFontWeightSemibold },
    { "NSFontWeightBold", &NSFontWeightBold },
    { "NSFontWeightHeavy", &NSFontWeightHeavy },
    { "NSFontWeightBlack", &NSFontWeightBlack },
};

// String constants whose value is not their own name.
const std::pair<const char*, const char*> kStrings[] = {
    { "NSFontAttributeName", "NSFont" },
    { "NSForegroundColorAttributeName", "NSColor" },
    { "NSBackgroundColorAttributeName", "NSBackgroundColor" },
    { "NSParagraphStyleAttributeName", "NSParagraphStyle" },
    { "NSUnderlineStyleAttributeName", "NSUnderline" },
    { "NSUnderlineColorAttributeName", "NSUnderlineColor" },
    { "NSStrikethroughStyleAttributeName", "NSStrikethrough" },
    { "NSKernAttributeName", "NSKern" },
    { "NSLinkAttributeName", "NSLink" },
    { "NSToolTipAttributeName", "NSToolTip" },
    { "NSBaselineOffsetAttributeName", "NSBaselineOffset" },
    { "NSShadowAttributeName", "NSShadow" },
    { "NSStrokeColorAttributeName", "NSStrokeColor" },
    { "NSStrokeWidthAttributeName", "NSStrokeWidth" },
    { "NSObliquenessAttributeName", "NSObliqueness" },
    { "NSFontFamilyAttribute", "NSFontFamilyAttribute" },
    { "NSFontNameAttribute", "NSFontNameAttribute" },
    { "NSFontFaceAttribute", "NSFontFaceAttribute" },
    { "NSFontSizeAttribute", "NSFontSizeAttribute" },
    { "NSImageCompressionFactor", "NSImageCompressionFactor" },
    { "NSImageInterlaced", "NSImageInterlaced" },
    { "NSImageProgressive", "NSImageProgressive" },
    { "NSCalibratedRGBColorSpace", "NSCalibratedRGBColorSpace" },
    { "NSDeviceRGBColorSpace", "NSDeviceRGBColorSpace" },
    { "NSCalibratedWhiteColorSpace", "NSCalibratedWhiteColorSpace" },
    { "NSDeviceWhiteColorSpace", "NSDeviceWhiteColorSpace" },
};

constexpr std::string_view kImageNamePrefix = "NSImageName";

// The value of a string constant of that name; empty for none.
std::string stringValueOf(std::string_view name) {
    for (const auto& [symbol, value] : kStrings)
        if (name == symbol)
            return value;
    if (cocoa::drawing::findTextStyle(name))
        return std::string(name);
    if (name.starts_with(kImageNamePrefix)) {
        const std::string value = "NS" + std::string(name.substr(kImageNamePrefix.size()));
        if (value == "NSApplicationIcon" || cocoa::drawing::isAppKitImageName(value))
            return value;
    }
    return {};
}

// The strings handed out, released when the process ends.
struct StringTable {
    std::mutex lock;
    std::map<std::string, id, std::less<>> strings;

    ~StringTable() {
        for (const auto& [name, string] : strings)
            objc_release(string);
    }
};

const id* stringSymbol(std::string_view name) {
    const std::string value = stringValueOf(name);
    if (value.empty())
        return nullptr;
    static StringTable table;
    std::lock_guard guard(table.lock);
    auto found = table.strings.find(name);
    if (found == table.strings.end())
        found = table.strings.emplace(std::string(name), objc_retain(cocoa::makeNSString(value))).first;
    return &found->second;
}

} // namespace

const void* appKitDataSymbol(std::string_view name) {
    for (const WeightSymbol& weight : kWeights)
        if (name == weight.name)
            return weight.value;
    return stringSymbol(name);
}
