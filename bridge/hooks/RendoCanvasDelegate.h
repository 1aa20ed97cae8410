#pragma once

// What a canvas or container control implements to answer its view's gesture, focus-ring, clipping,
// appearance and backing messages (RendoCanvasDelegates forwards them). View and event are object
// ids.

#include <cstdint>

namespace bridge {

class RendoCanvasDelegate {
public:
    virtual ~RendoCanvasDelegate() = default;
    virtual void gesture_rotate(std::int64_t view, std::int64_t event) = 0;
    virtual void gesture_magnify(std::int64_t view, std::int64_t event) = 0;
    virtual void gesture_smartMagnify(std::int64_t view, std::int64_t event) = 0;
    // Draws the view's focus-ring mask itself. AppKit does not read the answer.
    virtual bool drawFocusRingMask(std::int64_t view) = 0;
    // True lets the view's subviews draw outside its bounds.
    virtual bool disableBoundsClipping(std::int64_t view) = 0;
    virtual void viewDidChangeEffectiveAppearance(std::int64_t view) = 0;
    virtual void viewDidChangeBackingProperties(std::int64_t view) = 0;
};

} // namespace bridge
