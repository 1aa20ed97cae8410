#include "platform/cocoa/appkit/drawing/Compositing.h"

#include "platform/objc/Exception.h"

#include <string>

namespace cocoa::drawing {

namespace {

// Indexed by operation. Highlight has been source over since AppKit stopped highlighting by it.
constexpr CGBlendMode kBlendModes[] = {
    kCGBlendModeClear,           kCGBlendModeCopy,          kCGBlendModeNormal,
    kCGBlendModeSourceIn,        kCGBlendModeSourceOut,     kCGBlendModeSourceAtop,
    kCGBlendModeDestinationOver, kCGBlendModeDestinationIn, kCGBlendModeDestinationOut,
    kCGBlendModeDestinationAtop, kCGBlendModeXOR,           kCGBlendModePlusDarker,
    kCGBlendModeNormal,          kCGBlendModePlusLighter,   kCGBlendModeMultiply,
    kCGBlendModeScreen,          kCGBlendModeOverlay,       kCGBlendModeDarken,
    kCGBlendModeLighten,         kCGBlendModeColorDodge,    kCGBlendModeColorBurn,
    kCGBlendModeSoftLight,       kCGBlendModeHardLight,     kCGBlendModeDifference,
    kCGBlendModeExclusion,       kCGBlendModeHue,           kCGBlendModeSaturation,
    kCGBlendModeColor,           kCGBlendModeLuminosity,
};

} // namespace

bool isCompositingOperation(NSUInteger operation) {
    return operation < std::size(kBlendModes);
}

void requireCompositingOperation(NSUInteger operation, const char* function) {
    if (!isCompositingOperation(operation))
        objc::raise(objc::kInvalidArgumentException, std::string(function) + ": " +
                                                         std::to_string(operation) +
                                                         " is no compositing operation");
}

CGBlendMode blendModeFor(NSCompositingOperation operation) {
    return isCompositingOperation(operation) ? kBlendModes[operation] : kCGBlendModeNormal;
}

} // namespace cocoa::drawing
