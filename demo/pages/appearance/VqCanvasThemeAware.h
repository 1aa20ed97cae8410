#pragma once

// VqCanvasThemeAware: a canvas that knows whether the appearance it is drawn in is dark and whether
// it is vibrant (the appearance allows vibrancy and so does the canvas's own view). It learns of
// changes through the canvas hooks (RendoCanvasDelegates), re-evaluates, raises appearanceChanged
// and redraws without erasing. It draws nothing itself: subclasses paint and read the two facts.
//
// Open: register with the hooks, raise Open to the owner (who may change the view's vibrancy),
// evaluate once, so the first paint sees the facts. Close: unregister, then raise Close.
// Main thread only.

#include "bridge/hooks/RendoCanvasDelegate.h"
#include "platform/rendo/ui/Canvas.h"

class VqCanvasThemeAware : public rendo::Canvas, public bridge::RendoCanvasDelegate {
public:
    // Raised after every evaluation, whether or not a fact changed.
    rendo::Event<void(), VqCanvasThemeAware> appearanceChanged { this, "appearanceChanged" };

    bool themeIsDark() const { return mThemeIsDark; }
    bool themeIsVibrant() const { return mThemeIsVibrant; }

    void gesture_rotate(std::int64_t, std::int64_t) override {}
    void gesture_magnify(std::int64_t, std::int64_t) override {}
    void gesture_smartMagnify(std::int64_t, std::int64_t) override {}
    // No mask: the canvas shows no focus ring.
    bool drawFocusRingMask(std::int64_t) override { return false; }
    bool disableBoundsClipping(std::int64_t) override { return false; }
    // Evaluates the appearance of the canvas's own view; `view` is not read.
    void viewDidChangeEffectiveAppearance(std::int64_t view) final;
    void viewDidChangeBackingProperties(std::int64_t) override {}

protected:
    void onOpen() override;
    void onClose() override;
    virtual void onAppearanceChanged() { appearanceChanged.raise(); }

private:
    bool mThemeIsDark { false };
    bool mThemeIsVibrant { false };
};
