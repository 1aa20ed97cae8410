// NSSegmentedControl: a row of segments with labels and one selection. It keeps the segments for
// code that builds or inspects them and tells segmented controls apart from other views; it draws
// nothing of its own yet (the framework's SegmentedButton draws its segments in Qt).

#include "platform/cocoa/foundation/FoundationSupport.h"
#include "platform/cocoa/foundation/NSString.h"
#include "platform/cocoa/foundation/Retained.h"
#include "platform/objc/ObjC.h"

#include <algorithm>
#include <vector>

namespace cocoa::appkit {

namespace {

struct SegmentedIvars {
    std::vector<Retained> labels;
    NSInteger selected { -1 };
};

objc::Ivars<SegmentedIvars> s_segmented;

void requireSegment(id self, SEL cmd, NSInteger segment) {
    if (segment < 0 || segment >= NSInteger(s_segmented(self).labels.size()))
        cocoa::raiseInMethod(objc::kRangeException, self, cmd, "segment index out of range");
}

void setSegmentCount(id self, SEL, NSInteger count) {
    SegmentedIvars& data = s_segmented(self);
    data.labels.resize(std::size_t(std::max<NSInteger>(count, 0)));
    if (data.selected >= count)
        data.selected = -1;
}

void setLabel(id self, SEL cmd, id label, NSInteger segment) {
    requireSegment(self, cmd, segment);
    s_segmented(self).labels[std::size_t(segment)] = Retained::adopt(objc::send<id>(label, "copy"_sel));
}

id labelForSegment(id self, SEL cmd, NSInteger segment) {
    requireSegment(self, cmd, segment);
    return s_segmented(self).labels[std::size_t(segment)].get();
}

void setSelectedSegment(id self, SEL cmd, NSInteger segment) {
    if (segment != -1)
        requireSegment(self, cmd, segment);
    s_segmented(self).selected = segment;
}

void registerSegmentedControl() {
    objc::ClassBuilder("NSSegmentedControl", "NSView")
        .storage(s_segmented)
        .method("segmentCount", [](id self, SEL) { return NSInteger(s_segmented(self).labels.size()); })
        .method("setSegmentCount:", &setSegmentCount)
        .method("labelForSegment:", &labelForSegment)
        .method("setLabel:forSegment:", &setLabel)
        .method("selectedSegment", [](id self, SEL) { return s_segmented(self).selected; })
        .method("setSelectedSegment:", &setSelectedSegment)
        .registerClass();
}

objc::ClassLoader s_loader { objc::LoadOrder::Late, &registerSegmentedControl };

} // namespace

} // namespace cocoa::appkit
