#include "demo/mainwindow/PageScrolling.h"

#include "demo/mainwindow/ControlPlacing.h"
#include "kit/native/VqScrollView.h"
#include "platform/rendo/ui/Canvas.h"

#include <algorithm>

namespace demo {

scrolledPanel addScrolledPanel(rendo::Window& window, rendo::PagePanel& panel, std::int64_t page,
                               const char* scrollerName, const char* documentName, std::int64_t tab) {
    using namespace lock;
    const Place whole { 222, 0, 578, 600, L | T | R | B, tab };
    scrolledPanel made { addOnPanel<VqScrollView>(panel, page, scrollerName, whole),
                         addPlaced<rendo::Canvas>(window, documentName, { 222, 0, 578, 600, L | T, 0 }) };
    made.scroller->setTransparent(true);
    made.scroller->setScrollbarStyle(AppKit::NSScrollerStyleValue::Automatic);
    made.scroller->setScrollbarVertically(false);
    made.scroller->setScrollbarHorizontally(false);
    made.document->setTransparent(true);
    made.scroller->setDocument(made.document);
    return made;
}

void fitDocument(VqScrollView& scroller, rendo::RectControl& document, int width, int height,
                 bool stretches) {
    const double areaWidth = scroller.Width() - scroller.insets.left - scroller.insets.right;
    const double areaHeight = scroller.Height() - scroller.insets.top - scroller.insets.bottom;
    bool wide = width > areaWidth;
    bool tall = height > areaHeight;
    // A bar takes room from the other side, which may then be exceeded too.
    const double barWidth = scroller.vScrollbar()->overlaysContent() ? 0 : scroller.vScrollbar()->Width();
    const double barHeight = scroller.hScrollBar()->overlaysContent() ? 0 : scroller.hScrollBar()->Height();
    wide = wide || (tall && width > areaWidth - barWidth);
    tall = tall || (wide && height > areaHeight - barHeight);
    if (scroller.scrollbarHorizontally() != wide)
        scroller.setScrollbarHorizontally(wide);
    if (scroller.scrollbarVertically() != tall)
        scroller.setScrollbarVertically(tall);
    if (stretches) {
        const NSRect visible = scroller.visibleArea();
        document.setWidth(int(std::max(double(width), visible.size.width)));
        document.setHeight(int(std::max(double(height), visible.size.height)));
    } else {
        document.setWidth(width);
        document.setHeight(height);
    }
    scroller.updateLayout();
    // The scroller re-places only a document smaller than its area (centring it): a stretched one, or
    // one as large as the area, rests where the bars put it, not where it was centred in a larger
    // window.
    const NSRect safe = scroller.safeAreaRect;
    if (stretches || document.Width() >= safe.size.width)
        document.setLeft(int(safe.origin.x) - int(scroller.hScrollBar()->value()));
    if (stretches || document.Height() >= safe.size.height)
        document.setTop(int(safe.origin.y) - int(scroller.vScrollbar()->value()));
}

void moveTopEdge(rendo::RectControl& document, std::initializer_list<rendo::Ref<rendo::RectControl>> controls,
                 int shift) {
    document.setTop(document.Top() + shift);
    document.setHeight(document.Height() - shift);
    // A control locked to the top moved with the edge; one locked to the bottom as well lost the
    // height the document lost. One locked to the bottom alone is where it was.
    for (const auto& control : controls) {
        if (!control->LockTop())
            continue;
        control->setTop(control->Top() - shift);
        if (control->LockBottom())
            control->setHeight(control->Height() + shift);
    }
}

void scrollToTopLeft(VqScrollView& scroller) {
    scroller.hScrollBar()->setValue(0);
    scroller.vScrollbar()->setValue(0);
}

} // namespace demo
