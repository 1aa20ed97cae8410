// NSLevelIndicator: a level drawn in one of AppKit's four styles (0 relevancy: thin bars up to the
// level; 1 continuous capacity: a bar filled to the level; 2 discrete capacity: one segment per unit;
// 3 rating: one star per unit), with tick marks below the level. A value is kept as it was set, even
// outside the range or before the range is set, and drawn within the range. A capacity level at or
// beyond the warning level shows the warning colour and at or beyond the critical level the critical
// colour; when the critical level lies below the warning level, low values are the bad ones. An
// editable indicator sets its level from where it is pressed or dragged and sends its action; a
// disabled one draws faded.

#include "platform/cocoa/appkit/application/Appearance.h"
#include "platform/cocoa/appkit/drawing/SystemColors.h"
#include "platform/cocoa/appkit/views/ControlClasses.h"
#include "platform/cocoa/appkit/views/DrawingContext.h"
#include "platform/objc/ObjC.h"

#include <QPainter>
#include <QPainterPath>

#include <algorithm>
#include <cmath>
#include <numbers>

namespace cocoa::appkit {

namespace {

enum Style : NSInteger { Relevancy = 0, ContinuousCapacity = 1, DiscreteCapacity = 2, Rating = 3 };

constexpr double kTickHeight = 4;
constexpr double kDisabledOpacity = 0.4;

struct LevelIvars {
    double value { 0 };
    double minValue { 0 };
    double maxValue { 2 };
    double warningValue { 0 };
    double criticalValue { 0 };
    NSInteger style { Relevancy };
    bool editable { false };
    NSInteger tickMarks { 0 };
};

objc::Ivars<LevelIvars> s_level;

// The level's share of the range, 0 to 1.
double fillFraction(const LevelIvars& data) {
    const double span = data.maxValue - data.minValue;
    if (span <= 0)
        return 0;
    return std::clamp((data.value - data.minValue) / span, 0.0, 1.0);
}

QColor levelColorOf(std::string_view name, bool dark) {
    const drawing::Rgba rgba = drawing::systemColorFor(name, dark).value_or(drawing::Rgba {});
    return QColor::fromRgbF(float(rgba.red), float(rgba.green), float(rgba.blue), float(rgba.alpha));
}

const char* capacityColorName(const LevelIvars& data) {
    const bool lowIsBad = data.criticalValue < data.warningValue;
    auto reached = [&](double level) {
        return level != 0 && (lowIsBad ? data.value <= level : data.value >= level);
    };
    if (reached(data.criticalValue))
        return "systemRedColor";
    if (reached(data.warningValue))
        return "systemYellowColor";
    return "systemGreenColor";
}

// The number of units of a discrete or rating indicator.
int unitCount(const LevelIvars& data) {
    return std::max(0, int(std::ceil(data.maxValue - data.minValue)));
}

QPainterPath starPath(const QRectF& box) {
    QPainterPath path;
    const QPointF centre = box.center();
    const double outer = std::min(box.width(), box.height()) / 2;
    for (int i = 0; i < 10; ++i) {
        const double radius = i % 2 ? outer * 0.45 : outer;
        const double angle = -std::numbers::pi / 2 + i * std::numbers::pi / 5;
        const QPointF point = centre + QPointF(radius * std::cos(angle), radius * std::sin(angle));
        i ? path.lineTo(point) : path.moveTo(point);
    }
    path.closeSubpath();
    return path;
}

void drawSegments(QPainter& painter, const QRectF& bar, const LevelIvars& data, const QColor& fill,
                  const QColor& empty) {
    const int units = unitCount(data);
    if (!units)
        return;
    const double width = bar.width() / units;
    const double level = data.value - data.minValue;
    for (int i = 0; i < units; ++i) {
        const QRectF cell(bar.left() + i * width, bar.top(), width, bar.height());
        const bool filled = level >= i + 1 || (data.style == Rating && level > i);
        if (data.style == Rating) {
            const double side = std::min(cell.width(), cell.height()) - 2;
            const QRectF box(cell.center().x() - side / 2, cell.center().y() - side / 2, side, side);
            painter.fillPath(starPath(box), filled ? fill : empty);
        } else {
            // Segments keep a gap between them while they are wide enough for one.
            const double gap = width >= 4 ? 1 : 0;
            painter.fillRect(cell.adjusted(gap, 0, -gap, 0), filled ? fill : empty);
        }
    }
}

// The track's edge, drawn over the fill and the empty part alike, shows how far the level could go:
// the empty part's own grey (quaternaryLabelColor) stood out 1.6:1 from a light window and 1.9:1 from
// a dark one.
void outlineTrack(QPainter& painter, const QRectF& bar, bool dark) {
    constexpr double kTrackContrast = 3.1;
    const drawing::Rgba empty = drawing::systemColorFor("quaternaryLabelColor", dark).value();
    painter.setPen(QPen(drawing::standingOutFromWindow(empty, dark, kTrackContrast), 1));
    painter.setBrush(Qt::NoBrush);
    painter.drawRect(bar.adjusted(0.5, 0.5, -0.5, -0.5));
}

void drawRelevancy(QPainter& painter, const QRectF& bar, double fraction, const QColor& color) {
    for (double x = bar.left(); x < bar.left() + bar.width() * fraction; x += 2)
        painter.fillRect(QRectF(x, bar.top(), 1, bar.height()), color);
}

void drawTicks(QPainter& painter, const QRectF& area, NSInteger count, const QColor& color) {
    if (count <= 0)
        return;
    for (NSInteger i = 0; i < count; ++i) {
        const double x = count == 1 ? area.center().x() : area.left() + area.width() * i / double(count - 1);
        painter.fillRect(QRectF(std::min(x, area.right() - 1), area.bottom() - kTickHeight, 1, kTickHeight),
                         color);
    }
}

void drawLevel(id self, SEL, NSRect) {
    QPainter* painter = currentPainter();
    if (!painter)
        return;
    const LevelIvars& data = s_level(self);
    const bool dark = isDarkAppearance(objc::send<id>(self, "effectiveAppearance"_sel));
    const NSRect bounds = objc::send<NSRect>(self, "bounds"_sel);
    painter->save();
    // Drawn from the top left, whichever way the view counts.
    if (!isCurrentSurfaceFlipped()) {
        painter->translate(0, bounds.origin.y * 2 + bounds.size.height);
        painter->scale(1, -1);
    }
    painter->setRenderHint(QPainter::Antialiasing);
    // A disabled indicator shows its level faded, as AppKit's controls dim.
    if (!objc::send<BOOL>(self, "isEnabled"_sel))
        painter->setOpacity(kDisabledOpacity);
    const QRectF area(bounds.origin.x, bounds.origin.y, bounds.size.width, bounds.size.height);
    const QRectF bar = data.tickMarks > 0 ? area.adjusted(0, 0, 0, -(kTickHeight + 1)) : area;
    const QColor empty = levelColorOf("quaternaryLabelColor", dark);
    switch (data.style) {
    case Relevancy:
        drawRelevancy(*painter, bar, fillFraction(data), levelColorOf("secondaryLabelColor", dark));
        break;
    case ContinuousCapacity:
        painter->fillRect(bar, empty);
        painter->fillRect(QRectF(bar.left(), bar.top(), bar.width() * fillFraction(data), bar.height()),
                          levelColorOf(capacityColorName(data), dark));
        outlineTrack(*painter, bar, dark);
        break;
    case Rating:
        drawSegments(*painter, bar, data, levelColorOf("secondaryLabelColor", dark), empty);
        break;
    default:
        drawSegments(*painter, bar, data, levelColorOf(capacityColorName(data), dark), empty);
        break;
    }
    drawTicks(*painter, area, data.tickMarks, levelColorOf("tertiaryLabelColor", dark));
    painter->restore();
}

// The level at a point of the view, rounded up to whole units for the discrete styles.
double levelAt(id self, id event) {
    const LevelIvars& data = s_level(self);
    const NSPoint point = objc::send<NSPoint>(self, "convertPoint:fromView:"_sel,
                                              objc::send<NSPoint>(event, "locationInWindow"_sel), nil);
    const NSRect bounds = objc::send<NSRect>(self, "bounds"_sel);
    const double fraction =
        bounds.size.width > 0 ? std::clamp((point.x - bounds.origin.x) / bounds.size.width, 0.0, 1.0) : 0;
    double level = fraction * (data.maxValue - data.minValue);
    if (data.style == DiscreteCapacity || data.style == Rating)
        level = std::ceil(level);
    return data.minValue + level;
}

void editLevel(id self, SEL, id event) {
    if (!s_level(self).editable || !objc::send<BOOL>(self, "isEnabled"_sel))
        return;
    const double level = levelAt(self, event);
    if (level == s_level(self).value)
        return;
    s_level(self).value = level;
    objc::send<void>(self, "setNeedsDisplay:"_sel, YES);
    objc::send<BOOL>(self, "sendAction:to:"_sel, objc::send<SEL>(self, "action"_sel),
                     objc::send<id>(self, "target"_sel));
}

template <class T, T LevelIvars::*field>
void addLevelProperty(objc::ClassBuilder& builder, const char* getter, const char* setter) {
    builder.method(getter, [](id self, SEL) { return s_level(self).*field; })
        .method(setter, [](id self, SEL, T value) {
            s_level(self).*field = value;
            objc::send<void>(self, "setNeedsDisplay:"_sel, YES);
        });
}

} // namespace

void registerLevelIndicatorClass() {
    objc::ClassBuilder builder("NSLevelIndicator", "NSControl");
    builder.storage(s_level)
        .method("drawRect:", &drawLevel)
        .method("mouseDown:", &editLevel)
        .method("mouseDragged:", &editLevel)
        .method("isEditable", [](id self, SEL) -> BOOL { return s_level(self).editable; })
        .method("setEditable:", [](id self, SEL, BOOL editable) { s_level(self).editable = editable; });
    addLevelProperty<double, &LevelIvars::value>(builder, "doubleValue", "setDoubleValue:");
    addLevelProperty<double, &LevelIvars::minValue>(builder, "minValue", "setMinValue:");
    addLevelProperty<double, &LevelIvars::maxValue>(builder, "maxValue", "setMaxValue:");
    addLevelProperty<double, &LevelIvars::warningValue>(builder, "warningValue", "setWarningValue:");
    addLevelProperty<double, &LevelIvars::criticalValue>(builder, "criticalValue", "setCriticalValue:");
    addLevelProperty<NSInteger, &LevelIvars::style>(builder, "levelIndicatorStyle",
                                                    "setLevelIndicatorStyle:");
    addLevelProperty<NSInteger, &LevelIvars::tickMarks>(builder, "numberOfTickMarks",
                                                        "setNumberOfTickMarks:");
    builder.registerClass();
}

} // namespace cocoa::appkit
