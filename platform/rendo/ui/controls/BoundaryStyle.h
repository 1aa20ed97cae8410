#pragma once

// A style over Qt's Fusion that keeps what a person must see of a control readable in every
// appearance: the boundaries (check box and radio frames, text field borders, button, pop-up and
// segment bezels, slider tracks) stand out from the window beneath by 3:1 or more, and a title on a
// bezel from that bezel by 4.5:1 (the WCAG measures for non-text and text contrast).
//
// Fusion derives every boundary from the window colour (a fixed step darker), which left them at
// about 1.3:1 on a dark window and 1.5:1 on a light one. This style hands Fusion, for the boundary
// parts only, the window colour from which its own step gives a boundary of that contrast, so the
// shapes stay Fusion's; a title colour too close to its bezel is moved, in its own hue, towards
// black or white until it reads.
//
// A selected segment (a checked tool button) is drawn in the other side's colours: light with a dark
// title on a dark window, dark with a light title on a light one. Fusion's pressed bezel, a shade
// darker than the others, parted from them by 1.2:1 to 1.4:1 only, and read as "nothing selected".

#include <QColor>
#include <QPalette>
#include <QProxyStyle>

namespace rendo::detail {

// The property that marks a segmented button's tool buttons: only they take a segment's selected
// look, not every checked tool button (a toolbar's selected item keeps its own).
inline constexpr char kSegmentProperty[] = "rendoSegment";

// The palette a segment is drawn with, its template images tinted in its ButtonText.
QPalette segmentPalette(QPalette palette, bool isSelected);

class BoundaryStyle : public QProxyStyle {
public:
    using QProxyStyle::QProxyStyle;

    void drawPrimitive(PrimitiveElement element, const QStyleOption* option, QPainter* painter,
                       const QWidget* widget = nullptr) const override;
    void drawControl(ControlElement element, const QStyleOption* option, QPainter* painter,
                     const QWidget* widget = nullptr) const override;
    void drawComplexControl(ComplexControl control, const QStyleOptionComplex* option, QPainter* painter,
                            const QWidget* widget = nullptr) const override;
    int styleHint(StyleHint hint, const QStyleOption* option = nullptr, const QWidget* widget = nullptr,
                  QStyleHintReturn* returnData = nullptr) const override;

private:
    bool changesFusion(const QStyleOption* option) const;
};

} // namespace rendo::detail
