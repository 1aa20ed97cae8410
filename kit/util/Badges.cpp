#include "kit/util/Badges.h"

#include "bridge/core/CoreGraphics.h"
#include "platform/cocoa/CoreGraphics.h"
#include "platform/rendo/core/TextFunctions.h"
#include "platform/rendo/graphics/Graphics.h"

#include <cmath>

namespace KIVO {

namespace {

struct BadgeFont {
    rendo::String name;
    double size;
    bool bold;

    void applyTo(rendo::Graphics& g) const {
        g.setFontName(name);
        g.setFontSize(size);
        g.setBold(bold);
    }
};

struct BadgeLayout {
    VqBadgeStyle style;
    double textWidth;
    double textHeight;
    double pillWidth;
    double pillHeight;
    int margin;

    bool hasPill() const { return style != VqBadgeStyle::noBackground; }
    bool hasEffect() const { return style == VqBadgeStyle::dropShadow || style == VqBadgeStyle::glow; }
};

BadgeLayout measureBadge(const rendo::String& label, const BadgeFont& font, VqBadgeStyle style,
                         double padVertical, double padHorizontal) {
    const auto scratch = rendo::New<rendo::Picture>(10, 10);
    const rendo::Ref<rendo::Graphics> g = scratch->Graphics();
    font.applyTo(*g);
    BadgeLayout layout { style, g->StringWidth(label), g->TextHeight(), 0, 0, 0 };
    layout.margin = layout.hasEffect() ? 4 : 0;
    layout.pillHeight = layout.textHeight + (layout.hasPill() ? padVertical : 0);
    // Never narrower than tall, so a short label makes a circle.
    layout.pillWidth = std::max(layout.textWidth + padHorizontal, layout.pillHeight);
    return layout;
}

void drawPill(rendo::Graphics& g, CGContextRef cg, const BadgeLayout& layout, rendo::Color backColor,
              double pillX, double pillY) {
    if (layout.hasEffect())
        CoreGraphics::CGContextSaveGState(cg);
    if (layout.style == VqBadgeStyle::dropShadow)
        CGContextSetShadow(cg, CGSize { 0, -1 }, 3 * g.ScaleX());
    if (layout.style == VqBadgeStyle::glow) {
        CGColorRef glow = CoreGraphics::CGColorCreate(backColor);
        CGContextSetShadowWithColor(cg, CGSize { 0, 0 }, 3 * g.ScaleX(), glow);
        CGColorRelease(glow);
    }
    g.setForeColor(backColor);
    g.FillRoundRectangle(pillX, pillY, layout.pillWidth, layout.pillHeight, layout.pillHeight,
                         layout.pillHeight);
    // The shadow or glow falls on the pill only, never on the label.
    if (layout.hasEffect())
        CoreGraphics::CGContextRestoreGState(cg);
}

void renderBadge(const rendo::Ref<rendo::Picture>& picture, bool singleResolution, const rendo::String& label,
                 const BadgeFont& font, const BadgeLayout& layout, rendo::Color backColor,
                 rendo::Color foreColor) {
    const rendo::Ref<rendo::Graphics> g = picture->Graphics();
    CGContextRef cg = CoreGraphics::CGContextInstance(g);
    font.applyTo(*g);
    const double pillX = (g->Width() - layout.pillWidth) / 2;
    const double pillY = layout.margin / 2;
    if (layout.hasPill())
        drawPill(*g, cg, layout, backColor, pillX, pillY);
    g->setForeColor(foreColor);
    if (layout.style == VqBadgeStyle::bordered)
        g->DrawRoundRectangle(pillX, pillY, layout.pillWidth, layout.pillHeight, layout.pillHeight,
                              layout.pillHeight);
    if (layout.style == VqBadgeStyle::cutout)
        CGContextSetBlendMode(cg, kCGBlendModeClear);
    if (singleResolution)
        CGContextSetShouldSmoothFonts(cg, false);
    const double textX = (g->Width() - layout.textWidth) / 2;
    const double textY = g->TextAscent() + (layout.pillHeight - layout.textHeight) / 2 + layout.margin / 2;
    g->DrawString(label, textX, textY, 0, false);
}

} // namespace

VqBadgeSize VqMeasureBadge(const rendo::String& label, const rendo::String& fontName, double fontSize,
                           bool bold, VqBadgeStyle style, double padVertical, double padHorizontal) {
    const BadgeLayout layout =
        measureBadge(label, { fontName, fontSize, bold }, style, padVertical, padHorizontal);
    return { std::ceil(layout.pillWidth) + layout.margin, std::ceil(layout.pillHeight) + layout.margin };
}

rendo::Ref<rendo::Picture> VqMakeBadge(const rendo::String& label, const rendo::String& fontName,
                                       double fontSize, rendo::Color backColor, rendo::Color foreColor,
                                       bool bold, VqBadgeStyle style, double padVertical,
                                       double padHorizontal) {
    if (rendo::Trim(label).IsEmpty())
        return nullptr;
    const BadgeFont font { fontName, fontSize, bold };
    const BadgeLayout layout = measureBadge(label, font, style, padVertical, padHorizontal);
    const int width = int(std::ceil(layout.pillWidth) + layout.margin);
    const int height = int(std::ceil(layout.pillHeight) + layout.margin);
    const auto single = rendo::New<rendo::Picture>(width, height);
    renderBadge(single, true, label, font, layout, backColor, foreColor);
    // The 2x bitmap is drawn only once a HiDPI surface (or a caller) asks for it.
    auto makeDoubled = [=] {
        const auto doubled = rendo::New<rendo::Picture>(width * 2, height * 2);
        doubled->Graphics()->setScaleX(2);
        doubled->Graphics()->setScaleY(2);
        renderBadge(doubled, false, label, font, layout, backColor, foreColor);
        return doubled;
    };
    return rendo::New<rendo::Picture>(
        width, height, std::vector { single },
        std::vector<rendo::Picture::DeferredBitmap> { { width * 2, height * 2, makeDoubled } });
}

} // namespace KIVO
