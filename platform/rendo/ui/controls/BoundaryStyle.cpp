#include "platform/rendo/ui/controls/BoundaryStyle.h"

#include "platform/cocoa/appkit/drawing/ColorValue.h"

#include <QPainter>
#include <QStyleOption>
#include <QWidget>

#include <algorithm>
#include <functional>
#include <unordered_map>

namespace rendo::detail {

namespace {

using cocoa::drawing::contrastRatio;
using cocoa::drawing::isDarkGround;
using cocoa::drawing::readableOn;

// A boundary stands out by a little more than 3:1 from a ground some steps nearer to it than the
// window: a control often stands on a box or a material a shade off the window. A radio button's ring
// asks for more, as its antialiased pixels fall short of its colour.
constexpr double kBoundaryContrast = 3.1;
constexpr double kRingContrast = 3.6;
constexpr int kGroundShade = 0x14;
// A little above 4.5:1, for the antialiased glyphs.
constexpr double kTitleContrast = 4.6;
// A selected segment is drawn in the colours of the other side of its window: light with a dark
// title on a dark window, dark with a light title on a light one. Its fill parts from an unselected
// one's by more than 3:1, and its title reads on it by far more than 4.5:1, even where Fusion's
// gradient is lightest.
struct SegmentColours {
    QRgb fill;
    QRgb title;
};
constexpr SegmentColours kSelectedOnDark { 0xFFC8C8C8, 0xFF1C1C1C };
constexpr SegmentColours kSelectedOnLight { 0xFF4A4A4A, 0xFFFFFFFF };
// A disabled title may be faint, as WCAG allows, yet still part from its bezel by 1.5:1.
constexpr double kFaintTitleContrast = 1.6;
// Fusion draws a tool button's arrow in the window text at 160/255, and a disabled bezel's outline
// 15 % lighter than an enabled one's: fainter on a light window, brighter on a dark one.
constexpr double kArrowAlpha = 160.0 / 255;
constexpr int kDisabledOutlineLift = 115;
// Fusion fills a menu's panel with the base colour made this much lighter, and edges it in the window
// colour made this much darker.
constexpr int kFusionMenuLighter = 108;
constexpr int kFusionMenuEdgeDarker = 160;

// The ground a boundary must stand out from: the window moved towards the boundary's side.
QColor nearerGround(const QColor& window) {
    const int level = qGray(window.rgb()) + (isDarkGround(window) ? kGroundShade : -kGroundShade);
    return QColor(std::clamp(level, 0, 255), std::clamp(level, 0, 255), std::clamp(level, 0, 255));
}

// How Fusion derives a part's boundary from the window colour.
QColor fusionBoundary(const QColor& window, QStyle::PrimitiveElement part) {
    switch (part) {
    case QStyle::PE_IndicatorCheckBox:
        return window.darker(140).lighter(110);
    case QStyle::PE_IndicatorRadioButton:
        return window.darker(150);
    default:
        return window.darker(140);
    }
}

// The grounds and parts whose window colour is remembered: a window's few grounds and parts many
// times over. Grounds beyond them (a colour animated through every shade, a picker's every pick)
// start the memory afresh rather than grow it for good.
constexpr std::size_t kRememberedBoundaries = 256;

// The window colour from which Fusion derives a boundary for `part` that stands out from `ground`:
// the ground itself when Fusion's own step is enough, else the nearest grey that gives one.
QColor windowForBoundary(const QColor& ground, QStyle::PrimitiveElement part) {
    static std::unordered_map<quint64, QRgb> found;
    const quint64 key = (quint64(ground.rgb()) << 8) | quint64(part & 0xFF);
    if (auto known = found.find(key); known != found.end())
        return QColor(known->second);
    if (found.size() >= kRememberedBoundaries)
        found.clear();
    const double wanted = part == QStyle::PE_IndicatorRadioButton ? kRingContrast : kBoundaryContrast;
    const QColor near = nearerGround(ground);
    QColor chosen = ground;
    if (contrastRatio(fusionBoundary(ground, part), near) < wanted) {
        const int step = isDarkGround(ground) ? 1 : -1;
        for (int level = qGray(ground.rgb()); level >= 0 && level <= 255; level += step) {
            chosen = QColor(level, level, level);
            if (contrastRatio(fusionBoundary(chosen, part), near) >= wanted)
                break;
        }
    }
    found.emplace(key, chosen.rgb());
    return chosen;
}

// The body colour Fusion paints a bezel in, from the palette's button colour.
QColor fusionBezel(const QPalette& palette) {
    QColor bezel = palette.button().color();
    bezel = bezel.lighter(100 + qMax(1, (180 - qGray(bezel.rgb())) / 6));
    bezel.setHsv(bezel.hue(), int(bezel.saturation() * 0.75), bezel.value());
    return bezel;
}

// The palette with the window colour that gives `part` a boundary standing out from the window. A
// disabled bezel on a dark window takes a darker one, so that Fusion's lighter disabled outline comes
// out no brighter than the enabled one: brighter, it looked the more enabled of the two.
QPalette withBoundaryFor(QPalette palette, QStyle::PrimitiveElement part, bool isEnabled = true) {
    const QColor ground = palette.color(QPalette::Active, QPalette::Window);
    const QColor window = windowForBoundary(ground, part);
    const bool dimmed = !isEnabled && part == QStyle::PE_PanelButtonCommand && isDarkGround(ground);
    palette.setColor(QPalette::Window, dimmed ? window.darker(kDisabledOutlineLift) : window);
    return palette;
}

// As withBoundaryFor, and a highlight (the slider's filled track) that stands out too.
QPalette withTrackBoundary(QPalette palette) {
    const QColor near = nearerGround(palette.color(QPalette::Active, QPalette::Window));
    for (QPalette::ColorGroup group : { QPalette::Active, QPalette::Inactive })
        palette.setColor(group, QPalette::Highlight,
                         readableOn(palette.color(group, QPalette::Highlight), near, kBoundaryContrast));
    return withBoundaryFor(palette, QStyle::PE_FrameLineEdit);
}

// Fusion draws a slider's tick marks in its highlight made this much darker: the dark blue read 2.4:1 on
// a dark window. Where that does not stand out from the window, the marks take the track's boundary
// colour, which does.
constexpr int kFusionTickDarker = 140;

// `palette` is the track's (withTrackBoundary), `ground` the window's colour beneath.
QPalette withReadableTicks(QPalette palette, const QColor& ground) {
    const QColor near = nearerGround(ground);
    const QColor boundary =
        fusionBoundary(palette.color(QPalette::Active, QPalette::Window), QStyle::PE_FrameLineEdit);
    for (QPalette::ColorGroup group : { QPalette::Active, QPalette::Inactive })
        if (contrastRatio(palette.color(group, QPalette::Highlight).darker(kFusionTickDarker), near) <
            kBoundaryContrast)
            palette.setColor(group, QPalette::Highlight, boundary.lighter(kFusionTickDarker));
    return palette;
}

// `ink`, maybe translucent, as it shows over the opaque `ground`.
QColor over(const QColor& ink, const QColor& ground) {
    const double alpha = ink.alphaF();
    const auto mix = [alpha](double top, double under) { return top * alpha + under * (1 - alpha); };
    return QColor::fromRgbF(float(mix(ink.redF(), ground.redF())), float(mix(ink.greenF(), ground.greenF())),
                            float(mix(ink.blueF(), ground.blueF())));
}

// `shown`, as it shows at `alpha` over `ground`, back to the colour that is drawn.
QColor underAlpha(const QColor& shown, const QColor& ground, double alpha) {
    const auto unmix = [alpha](double seen, double under) {
        return float(std::clamp((seen - under * (1 - alpha)) / alpha, 0.0, 1.0));
    };
    return QColor::fromRgbF(unmix(shown.redF(), ground.redF()), unmix(shown.greenF(), ground.greenF()),
                            unmix(shown.blueF(), ground.blueF()));
}

// The window text of a disabled tool button, its arrow's colour, moved until the arrow, drawn
// translucent, stands from the bezel as far as the disabled title does: at the palette's disabled
// text it read 1.3:1 in the dark where every disabled title reads about 2.2:1.
QColor faintArrow(const QPalette& palette, const QColor& bezel, const QColor& title) {
    QColor arrow = palette.color(QPalette::Disabled, QPalette::WindowText);
    arrow.setAlphaF(float(kArrowAlpha));
    return underAlpha(readableOn(over(arrow, bezel), bezel, contrastRatio(title, bezel)), bezel, kArrowAlpha);
}

// The palette with the title colours moved until they read on the part of the bezel's gradient
// nearest to them (its lighter top under a light title on a dark bezel, its darker bottom under a dark
// title on a light one) and on the window, which a title may reach past a small bezel; a disabled
// title only as far as faint text must. Rated on the far ends, the destructive red read 3.7:1 where
// the dark bezel is lightest, and dimmed for a disabled button 1.3:1.
QPalette withReadableTitle(QPalette palette) {
    const QColor bezel = fusionBezel(palette);
    const QColor nearest = isDarkGround(bezel) ? bezel.lighter(124) : bezel.darker(104);
    const QColor window = palette.color(QPalette::Active, QPalette::Window);
    for (QPalette::ColorGroup group : { QPalette::Active, QPalette::Inactive }) {
        QColor title = readableOn(palette.color(group, QPalette::ButtonText), nearest, kTitleContrast);
        if (isDarkGround(window) == isDarkGround(bezel))
            title = readableOn(title, window, kTitleContrast);
        palette.setColor(group, QPalette::ButtonText, title);
    }
    const QColor disabled = readableOn(over(palette.color(QPalette::Disabled, QPalette::ButtonText), nearest),
                                       nearest, kFaintTitleContrast);
    palette.setColor(QPalette::Disabled, QPalette::ButtonText, disabled);
    palette.setColor(QPalette::Disabled, QPalette::WindowText, faintArrow(palette, nearest, disabled));
    return palette;
}

// While a part draws with a changed palette, the parts Fusion draws inside it keep that palette.
bool s_drawingChanged = false;

class DrawingChanged {
public:
    DrawingChanged()
        : m_saved(s_drawingChanged) {
        s_drawingChanged = true;
    }
    ~DrawingChanged() { s_drawingChanged = m_saved; }
    DrawingChanged(const DrawingChanged&) = delete;
    DrawingChanged& operator=(const DrawingChanged&) = delete;

private:
    bool m_saved;
};

// Fusion files the pictures it caches (bezels, frames, check boxes) under the palette's cache key,
// and every palette changed here is a new one: each drawing went into Qt's pixmap cache under a name
// never asked for again, and filled it. The same colours hand Fusion the same palette, so a control
// drawn again, on a page's next visit too, finds its pictures. A change seldom meets a new set of
// colours (one per appearance, part and state); past kMostPalettes the set starts again. Palettes
// that differ only in their current group are apart: a disabled control draws from its own.
constexpr std::size_t kMostPalettes = 256;

std::size_t hashOf(const QPalette& palette) {
    std::size_t hash = std::size_t(palette.currentColorGroup());
    for (int group = 0; group < QPalette::NColorGroups; ++group)
        for (int role = 0; role < QPalette::NColorRoles; ++role) {
            const QBrush& brush = palette.brush(QPalette::ColorGroup(group), QPalette::ColorRole(role));
            hash = hash * 31 + (std::size_t(brush.color().rgba()) ^ std::size_t(brush.style()) << 32);
        }
    return hash;
}

const QPalette& kept(const QPalette& palette) {
    static std::unordered_multimap<std::size_t, QPalette> s_palettes;
    const std::size_t hash = hashOf(palette);
    const auto [first, last] = s_palettes.equal_range(hash);
    for (auto known = first; known != last; ++known)
        if (known->second == palette && known->second.currentColorGroup() == palette.currentColorGroup())
            return known->second;
    if (s_palettes.size() >= kMostPalettes)
        s_palettes.clear();
    return s_palettes.emplace(hash, palette)->second;
}

// Draws with a copy of the option, of its most derived type among `Options` or a plain QStyleOption
// (the segments' and tool buttons' panels), that has `palette`. An option of any other type draws as
// it came: a copy of its base would lose what its own type adds, and Fusion reads those members
// through the pointer it is given.
template <class... Options>
void drawChanged(const QStyleOption* option, const QPalette& palette,
                 const std::function<void(const QStyleOption*)>& draw) {
    auto tryDraw = [&]<class Option>(Option*) {
        const auto* typed = qstyleoption_cast<const Option*>(option);
        if (!typed)
            return false;
        Option copy(*typed);
        copy.palette = kept(palette);
        const DrawingChanged changed;
        draw(&copy);
        return true;
    };
    const bool isPlain = option->type == QStyleOption::SO_Default;
    if (!(tryDraw(static_cast<Options*>(nullptr)) || ... ||
          (isPlain && tryDraw(static_cast<QStyleOption*>(nullptr)))))
        draw(option);
}

// A checked tool button: a selected segment. Its panel comes as a plain option, so the widget tells.
bool isSelectedSegment(const QStyleOption* option, const QWidget* widget) {
    return widget && widget->property(kSegmentProperty).toBool() && (option->state & QStyle::State_On);
}

// The groove, the tick marks and the knob in Fusion's order, the marks with a palette of their own.
void drawSliderParts(const QStyleOptionSlider& slider, const QPalette& palette,
                     const std::function<void(const QStyleOption*)>& draw) {
    const QColor ground = slider.palette.color(QPalette::Active, QPalette::Window);
    const QStyle::SubControls all = slider.subControls;
    for (const QStyle::SubControls only :
         { all & ~(QStyle::SC_SliderTickmarks | QStyle::SC_SliderHandle),
           QStyle::SubControls(QStyle::SC_SliderTickmarks), all & QStyle::SC_SliderHandle }) {
        if (!only)
            continue;
        QStyleOptionSlider part(slider);
        part.subControls = only;
        drawChanged<QStyleOptionSlider>(
            &part, only == QStyle::SC_SliderTickmarks ? withReadableTicks(palette, ground) : palette, draw);
    }
}

// Fusion edges a menu's panel a step darker than the window, on a ground of the base a step lighter:
// a dark menu's edge read 1.0:1 on its ground, and a menu over a text of its own colour (a text view's
// edit menu) showed no edge, the text behind seeming to run into it. The edge is drawn again in
// Fusion's colour moved until it stands out from the ground as a boundary must.
void drawMenuEdge(const QStyleOption& option, QPainter& painter) {
    const QColor ground = option.palette.color(QPalette::Base).lighter(kFusionMenuLighter);
    const QColor edge = option.palette.color(QPalette::Window).darker(kFusionMenuEdgeDarker);
    painter.save();
    painter.setPen(readableOn(edge, nearerGround(ground), kBoundaryContrast));
    painter.setBrush(Qt::NoBrush);
    painter.drawRect(option.rect.adjusted(0, 0, -1, -1));
    painter.restore();
}

} // namespace

QPalette segmentPalette(QPalette palette, bool isSelected) {
    if (!isSelected)
        return palette;
    const SegmentColours colours =
        isDarkGround(palette.color(QPalette::Active, QPalette::Window)) ? kSelectedOnDark : kSelectedOnLight;
    for (QPalette::ColorGroup group : { QPalette::Active, QPalette::Inactive }) {
        palette.setColor(group, QPalette::Button, QColor(colours.fill));
        palette.setColor(group, QPalette::ButtonText, QColor(colours.title));
    }
    palette.setColor(QPalette::Disabled, QPalette::Button, QColor(colours.fill));
    return palette;
}

// Only Fusion derives its boundaries as this style expects; a part inside a changed one keeps the change.
bool BoundaryStyle::changesFusion(const QStyleOption* option) const {
    return option && !s_drawingChanged && baseStyle()->name().compare(u"fusion", Qt::CaseInsensitive) == 0;
}

void BoundaryStyle::drawPrimitive(PrimitiveElement element, const QStyleOption* option, QPainter* painter,
                                  const QWidget* widget) const {
    if (element == PE_PanelMenu && changesFusion(option)) {
        QProxyStyle::drawPrimitive(element, option, painter, widget);
        drawMenuEdge(*option, *painter);
        return;
    }
    const bool boundary = element == PE_IndicatorCheckBox || element == PE_IndicatorRadioButton ||
                          element == PE_FrameLineEdit || element == PE_PanelButtonCommand;
    if (!boundary || !changesFusion(option)) {
        QProxyStyle::drawPrimitive(element, option, painter, widget);
        return;
    }
    // Fusion draws these parts for push and tool buttons, fields, item views' check boxes and the
    // frames of combo and spin boxes, each with its own option type.
    drawChanged<QStyleOptionButton, QStyleOptionToolButton, QStyleOptionFrame, QStyleOptionViewItem,
                QStyleOptionComboBox, QStyleOptionSpinBox>(
        option,
        withBoundaryFor(segmentPalette(option->palette, isSelectedSegment(option, widget)), element,
                        option->state & State_Enabled),
        [&](const QStyleOption* changed) { QProxyStyle::drawPrimitive(element, changed, painter, widget); });
}

void BoundaryStyle::drawControl(ControlElement element, const QStyleOption* option, QPainter* painter,
                                const QWidget* widget) const {
    const bool title =
        element == CE_PushButtonLabel || element == CE_ToolButtonLabel || element == CE_ComboBoxLabel;
    if (!title || !changesFusion(option)) {
        QProxyStyle::drawControl(element, option, painter, widget);
        return;
    }
    drawChanged<QStyleOptionButton, QStyleOptionToolButton, QStyleOptionComboBox>(
        option, withReadableTitle(segmentPalette(option->palette, isSelectedSegment(option, widget))),
        [&](const QStyleOption* changed) { QProxyStyle::drawControl(element, changed, painter, widget); });
}

void BoundaryStyle::drawComplexControl(ComplexControl control, const QStyleOptionComplex* option,
                                       QPainter* painter, const QWidget* widget) const {
    if ((control != CC_ComboBox && control != CC_Slider) || !changesFusion(option)) {
        QProxyStyle::drawComplexControl(control, option, painter, widget);
        return;
    }
    const QPalette changedPalette = control == CC_Slider ? withTrackBoundary(option->palette)
                                                         : withBoundaryFor(option->palette, PE_FrameLineEdit);
    // `changed` is the option itself or a copy of one of the complex types listed.
    const auto draw = [&](const QStyleOption* changed) {
        QProxyStyle::drawComplexControl(control, static_cast<const QStyleOptionComplex*>(changed), painter,
                                        widget);
    };
    const auto* slider =
        control == CC_Slider ? qstyleoption_cast<const QStyleOptionSlider*>(option) : nullptr;
    if (slider && (slider->subControls & SC_SliderTickmarks)) {
        drawSliderParts(*slider, changedPalette, draw);
        return;
    }
    drawChanged<QStyleOptionComboBox, QStyleOptionSlider>(option, changedPalette, draw);
}

// Fusion etches a disabled menu row's text: drawn again a pixel off in the palette's light colour,
// which a dark menu showed as a second stroke beside the first. A disabled text is drawn once.
int BoundaryStyle::styleHint(StyleHint hint, const QStyleOption* option, const QWidget* widget,
                             QStyleHintReturn* returnData) const {
    if (hint == SH_EtchDisabledText)
        return 0;
    return QProxyStyle::styleHint(hint, option, widget, returnData);
}

} // namespace rendo::detail
