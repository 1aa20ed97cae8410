#pragma once

// How the page area scrolls a page larger than itself: the page's controls lie in a document of a
// scroll view over its panel. The document keeps at least the page's least size; a page that
// stretches fills what is larger, so its locked controls follow the page area as they did on the
// panel; a bar shows only along a side the document exceeds.

#include "platform/rendo/core/Object.h"

#include <cstdint>
#include <initializer_list>

namespace rendo {
class Canvas;
class PagePanel;
class RectControl;
class Window;
} // namespace rendo
class VqScrollView;

namespace demo {

// A fixed panel's scroll view, over the whole page panel, and the document it scrolls, framed as the
// page panel is designed; both are the window's. Its bars show only once fitDocument asks for them.
struct scrolledPanel {
    rendo::Ref<VqScrollView> scroller;
    rendo::Ref<rendo::Canvas> document;
};
scrolledPanel addScrolledPanel(rendo::Window& window, rendo::PagePanel& panel, std::int64_t page,
                               const char* scrollerName, const char* documentName, std::int64_t tab);

// Fits `document`, at least `width` x `height`, to the scroller's area at its present size.
void fitDocument(VqScrollView& scroller, rendo::RectControl& document, int width, int height, bool stretches);

// Moves the document's top edge down by `shift`, its controls staying where they are in the window
// (by their locks): a page designed on the whole panel, its top under the chrome, gets a document
// that starts below the chrome, where the page area and the bars start.
void moveTopEdge(rendo::RectControl& document, std::initializer_list<rendo::Ref<rendo::RectControl>> controls,
                 int shift);

// Back to the top left, as a page starts.
void scrollToTopLeft(VqScrollView& scroller);

} // namespace demo
