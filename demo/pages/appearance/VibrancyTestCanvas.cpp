#include "demo/pages/appearance/VibrancyTestCanvas.h"

#include "bridge/core/CoreGraphics.h"
#include "platform/rendo/core/NumberText.h"
#include "platform/rendo/graphics/Graphics.h"

namespace {

constexpr int kRingGrey = 204;
constexpr double kMarkSize = 10;

// Draws the text centred across the canvas and centred on the line `fraction` of the way down.
void drawCentredText(rendo::Graphics& g, const rendo::String& text, double fraction) {
    const double x = (g.Width() - g.TextWidth(text)) / 2;
    g.DrawText(text, x, g.Height() * fraction - g.TextHeight() * 0.5 + g.TextAscent());
}

} // namespace

VibrancyTestCanvas::VibrancyTestCanvas() {
    setTransparent(true);
    Paint.keep();
}

void VibrancyTestCanvas::setOpacity(double value) {
    mopacity = value;
    Invalidate(false);
}

int VibrancyTestCanvas::greyLevel(double opacity, bool dark) {
    const int grey = int(255 * opacity);
    return dark ? 255 - grey : grey;
}

void VibrancyTestCanvas::onPaint(rendo::Ref<rendo::Graphics> graphics, std::vector<rendo::Ref<rendo::Rect>>) {
    rendo::Graphics& g = *graphics;
    g.setBold(true);
    const int grey = greyLevel(mopacity, themeIsDark());
    g.setDrawingColor(rendo::RGB(grey, grey, grey));
    g.FillOval(0, 0, g.Width(), g.Height());
    g.setDrawingColor(rendo::RGB(kRingGrey, kRingGrey, kRingGrey));
    g.setPenSize(2);
    g.DrawOval(0, 0, g.Width(), g.Height());

    CGContextRef cg = CoreGraphics::CGContextInstance(graphics);
    CGContextSetBlendMode(cg, kCGBlendModeClear);
    drawCentredText(g, rendo::Format(grey / 255.0, "###%"), 0.5);
    g.setFontSize(kMarkSize);
    if (themeIsDark())
        drawCentredText(g, "D", 0.25);
    if (themeIsVibrant())
        drawCentredText(g, "V", 0.75);
    CGContextSetBlendMode(cg, kCGBlendModeNormal);
}
