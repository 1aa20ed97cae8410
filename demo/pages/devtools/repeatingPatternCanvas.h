#pragma once

// repeatingPatternCanvas: fills its whole bounds with an AppKit pattern colour and writes a caption
// over it. The pattern is a 16 x 16 checkerboard of the system's two alternating content background
// colours, built at the first paint in the canvas's appearance and rebuilt after each appearance
// change (grid state), or a colour or image the owner supplies, which then stays. It answers the
// canvas hooks (RendoCanvasDelegates) from Open to Close: an empty focus-ring mask, so it never shows
// a focus ring. Main thread only.

#include "bridge/hooks/RendoCanvasDelegate.h"
#include "bridge/wrappers/OSObject.h"
#include "platform/rendo/ui/Canvas.h"

class repeatingPatternCanvas : public rendo::Canvas, public bridge::RendoCanvasDelegate {
public:
    static constexpr const char* kCaption = "Repeating pattern, custom focus ring & updates on theme change";

    // The native handle of the pattern colour in use; 0 for none.
    std::int64_t backgroundNSColor() const;
    // 0 changes nothing; any other colour is kept (one retain) and leaves the grid state.
    void setBackgroundNSColor(std::int64_t color);
    // The image, at its own size, becomes the pattern tile; a nil image changes nothing.
    virtual void backgroundNSImage(id image);
    virtual void createGridPattern();
    bool usingGridPattern() const { return mUsingGridPattern; }

    void gesture_rotate(std::int64_t, std::int64_t) override {}
    void gesture_magnify(std::int64_t, std::int64_t) override {}
    void gesture_smartMagnify(std::int64_t, std::int64_t) override {}
    // An empty mask: no focus ring.
    bool drawFocusRingMask(std::int64_t) override { return false; }
    bool disableBoundsClipping(std::int64_t) override { return false; }
    void viewDidChangeEffectiveAppearance(std::int64_t view) override;
    void viewDidChangeBackingProperties(std::int64_t) override {}

protected:
    void onOpen() override;
    void onPaint(rendo::Ref<rendo::Graphics> g, std::vector<rendo::Ref<rendo::Rect>> areas) override;
    void onClose() override;

private:
    void fillWithPattern(double height);

    rendo::Ref<bridge::OSObject> mbackgroundNSColor;
    bool mUsingGridPattern { true };
};
