// NSSegmentedControl: a row of segments with labels, images, tooltips, widths, image scalings, menu
// indicators and one selection. It keeps the segments for code that builds or inspects them; the
// framework's SegmentedButton, a subclass, shows them. A width of 0 sizes the segment to its content.

#include "platform/cocoa/appkit/views/ControlClasses.h"

#include "platform/cocoa/foundation/FoundationSupport.h"
#include "platform/cocoa/foundation/NSString.h"
#include "platform/cocoa/foundation/Retained.h"
#include "platform/objc/ObjC.h"

#include <algorithm>
#include <vector>

namespace cocoa::appkit {

namespace {

struct SegmentIvars {
    Retained label;
    Retained image;
    Retained toolTip;
    double width { 0 };
    // NSImageScaleProportionallyDown, AppKit's default for a segment.
    NSInteger imageScaling { 0 };
    BOOL showsMenuIndicator { NO };
};

struct SegmentedIvars {
    std::vector<SegmentIvars> segments;
    NSInteger selected { -1 };
};

objc::Ivars<SegmentedIvars> s_segmented;

void requireSegment(id self, SEL cmd, NSInteger segment) {
    if (segment < 0 || segment >= NSInteger(s_segmented(self).segments.size()))
        cocoa::raiseInMethod(objc::kRangeException, self, cmd, "segment index out of range");
}

void setSegmentCount(id self, SEL, NSInteger count) {
    SegmentedIvars& data = s_segmented(self);
    data.segments.resize(std::size_t(std::max<NSInteger>(count, 0)));
    if (data.selected >= count)
        data.selected = -1;
}

SegmentIvars& segmentAt(id self, SEL cmd, NSInteger segment) {
    requireSegment(self, cmd, segment);
    return s_segmented(self).segments[std::size_t(segment)];
}

void changedSegments(id self) {
    objc::send<void>(self, "setNeedsDisplay:"_sel, YES);
}

void setLabel(id self, SEL cmd, id label, NSInteger segment) {
    segmentAt(self, cmd, segment).label = Retained::copyOf(label);
    changedSegments(self);
}

void setSegmentImage(id self, SEL cmd, id image, NSInteger segment) {
    segmentAt(self, cmd, segment).image = Retained(image);
    changedSegments(self);
}

void setSegmentToolTip(id self, SEL cmd, id toolTip, NSInteger segment) {
    segmentAt(self, cmd, segment).toolTip = Retained::copyOf(toolTip);
}

void setSegmentWidth(id self, SEL cmd, double width, NSInteger segment) {
    segmentAt(self, cmd, segment).width = std::max(width, 0.0);
    changedSegments(self);
}

void setSegmentImageScaling(id self, SEL cmd, NSInteger scaling, NSInteger segment) {
    segmentAt(self, cmd, segment).imageScaling = scaling;
    changedSegments(self);
}

void setSegmentShowsMenuIndicator(id self, SEL cmd, BOOL shows, NSInteger segment) {
    segmentAt(self, cmd, segment).showsMenuIndicator = shows;
    changedSegments(self);
}

void setSelectedSegment(id self, SEL cmd, NSInteger segment) {
    if (segment != -1)
        requireSegment(self, cmd, segment);
    s_segmented(self).selected = segment;
}

} // namespace

void registerSegmentedControlClass() {
    objc::ClassBuilder("NSSegmentedControl", "NSControl")
        .storage(s_segmented)
        .method("segmentCount", [](id self, SEL) { return NSInteger(s_segmented(self).segments.size()); })
        .method("setSegmentCount:", &setSegmentCount)
        .method("labelForSegment:",
                [](id self, SEL cmd, NSInteger segment) { return segmentAt(self, cmd, segment).label.get(); })
        .method("setLabel:forSegment:", &setLabel)
        .method("imageForSegment:",
                [](id self, SEL cmd, NSInteger segment) { return segmentAt(self, cmd, segment).image.get(); })
        .method("setImage:forSegment:", &setSegmentImage)
        .method(
            "toolTipForSegment:",
            [](id self, SEL cmd, NSInteger segment) { return segmentAt(self, cmd, segment).toolTip.get(); })
        .method("setToolTip:forSegment:", &setSegmentToolTip)
        .method("widthForSegment:",
                [](id self, SEL cmd, NSInteger segment) { return segmentAt(self, cmd, segment).width; })
        .method("setWidth:forSegment:", &setSegmentWidth)
        .method(
            "imageScalingForSegment:",
            [](id self, SEL cmd, NSInteger segment) { return segmentAt(self, cmd, segment).imageScaling; })
        .method("setImageScaling:forSegment:", &setSegmentImageScaling)
        .method("showsMenuIndicatorForSegment:",
                [](id self, SEL cmd, NSInteger segment) {
                    return segmentAt(self, cmd, segment).showsMenuIndicator;
                })
        .method("setShowsMenuIndicator:forSegment:", &setSegmentShowsMenuIndicator)
        .method("selectedSegment", [](id self, SEL) { return s_segmented(self).selected; })
        .method("setSelectedSegment:", &setSelectedSegment)
        .registerClass();
}

} // namespace cocoa::appkit
