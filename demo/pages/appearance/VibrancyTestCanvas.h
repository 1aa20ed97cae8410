#pragma once

// VibrancyTestCanvas: a swatch that shows the appearance it is drawn in. A grey disc whose level
// follows `opacity` (inverted when dark) inside a light ring, with the level as "###%" and the marks
// "D" (dark) and "V" (vibrant) cut out of it in the clear blend mode, so what lies behind the canvas
// shows through them. Every write of opacity and every appearance change repaints it.

#include "demo/pages/appearance/VqCanvasThemeAware.h"

class VibrancyTestCanvas : public VqCanvasThemeAware {
public:
    VibrancyTestCanvas();

    // Not clamped: the page writes values from 0 to 1.
    double opacity() const { return mopacity; }
    void setOpacity(double value);

    // The disc's grey level: trunc(255 x opacity), 255 minus that when dark.
    static int greyLevel(double opacity, bool dark);

protected:
    void onPaint(rendo::Ref<rendo::Graphics> g, std::vector<rendo::Ref<rendo::Rect>> areas) override;

private:
    double mopacity { 0.8 };
};
