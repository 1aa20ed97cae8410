#include "platform/cocoa/foundation/NSGeometry.h"

#include "platform/cocoa/foundation/FoundationSupport.h"
#include "platform/cocoa/foundation/NSString.h"

namespace cocoa {

namespace {

std::string pair(const std::string& a, const std::string& b) {
    return "{" + a + ", " + b + "}";
}

} // namespace

std::string describeRange(NSRange range) {
    return pair(std::to_string(range.location), std::to_string(range.length));
}

std::string describePoint(NSPoint point) {
    return pair(shortestText(point.x), shortestText(point.y));
}

std::string describeSize(NSSize size) {
    return pair(shortestText(size.width), shortestText(size.height));
}

std::string describeRect(NSRect rect) {
    return pair(describePoint(rect.origin), describeSize(rect.size));
}

} // namespace cocoa

id NSStringFromPoint(NSPoint point) {
    return cocoa::makeNSString(cocoa::describePoint(point));
}

id NSStringFromSize(NSSize size) {
    return cocoa::makeNSString(cocoa::describeSize(size));
}

id NSStringFromRect(NSRect rect) {
    return cocoa::makeNSString(cocoa::describeRect(rect));
}

id NSStringFromRange(NSRange range) {
    return cocoa::makeNSString(cocoa::describeRange(range));
}
