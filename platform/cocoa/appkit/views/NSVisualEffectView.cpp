// NSVisualEffectView: a translucent material behind other views, with a tint per material for the
// light and the dark appearance. Within the window the material blurs what the window draws beneath
// it (its superviews' own drawing and the views below it, drawn again into an image) and lies
// translucent over that, so nothing that passes beneath shows sharp through it. Linux has no
// portable way to see the desktop behind a window, so behind the window the tint lies on the
// window's background, as if the desktop behind were that colour, and is opaque. An inactive
// material (the window in the background, or the state forced inactive) shows opaque too, as
// AppKit's does. An emphasized selection material takes the selected content's background colour,
// deep enough under the selected text colour in both appearances (the brighter accent left white
// captions at 3.6:1 in the dark).

#include "platform/cocoa/appkit/application/Appearance.h"
#include "platform/cocoa/appkit/detail/ViewStorage.h"
#include "platform/cocoa/appkit/drawing/SystemColors.h"
#include "platform/cocoa/appkit/views/DrawingContext.h"
#include "platform/cocoa/appkit/views/ViewDrawing.h"
#include "platform/cocoa/appkit/views/ViewWidget.h"
#include "platform/cocoa/foundation/NSGeometryQt.h"
#include "platform/cocoa/foundation/system/Availability.h"
#include "platform/objc/Loader.h"
#include "platform/objc/ObjC.h"

#include <QCoreApplication>
#include <QEvent>
#include <QImage>
#include <QPainter>
#include <QPalette>
#include <QPointer>

#include <algorithm>
#include <array>
#include <optional>
#include <utility>
#include <vector>

namespace cocoa::appkit {

namespace {

// AppKit's constants.
constexpr NSInteger kSelectionMaterial = 4;
constexpr NSInteger kStateFollowsWindow = 0;
constexpr NSInteger kStateActive = 1;
constexpr NSInteger kBlendingBehindWindow = 0;
// Three box passes of this radius each way come close to a Gaussian blur. The blur runs on what lies
// beneath reduced by kBlurScale, as the platform's materials do: a blur this wide shows no detail the
// reduction loses, and a window resize, which draws the title bar's material at every step, blurs a
// sixteenth of the pixels.
constexpr int kBoxRadius = 8;
constexpr int kBoxPasses = 3;
constexpr int kBlurScale = 4;

struct EffectIvars {
    NSInteger material { 0 };
    NSInteger state { kStateFollowsWindow };
    NSInteger blending { kBlendingBehindWindow };
    bool emphasized { false };
    bool allowsVibrancy { true };
};

objc::Ivars<EffectIvars> s_effect;

struct MaterialTint {
    NSInteger material;
    QColor light;
    QColor dark;
};

QColor greyTint(int grey, double alpha) {
    return QColor::fromRgbF(grey / 255.0, grey / 255.0, grey / 255.0, alpha);
}

// Materials AppKit names (0 appearance based ... 22 under-page background); a value it does not
// know paints as the window background.
const MaterialTint kMaterialTints[] = {
    { 0, greyTint(246, 0.8), greyTint(40, 0.8) },    { 1, greyTint(246, 0.8), greyTint(246, 0.8) },
    { 2, greyTint(40, 0.8), greyTint(40, 0.8) },     { 3, greyTint(232, 0.85), greyTint(50, 0.85) },
    { 4, greyTint(220, 0.9), greyTint(70, 0.9) },    { 5, greyTint(240, 0.9), greyTint(30, 0.9) },
    { 6, greyTint(250, 0.9), greyTint(35, 0.9) },    { 7, greyTint(232, 0.75), greyTint(38, 0.75) },
    { 8, greyTint(220, 0.8), greyTint(220, 0.8) },   { 9, greyTint(20, 0.85), greyTint(20, 0.85) },
    { 10, greyTint(250, 0.85), greyTint(42, 0.85) }, { 11, greyTint(236, 0.9), greyTint(40, 0.9) },
    { 12, greyTint(236, 1), greyTint(50, 1) },       { 13, greyTint(30, 0.75), greyTint(30, 0.75) },
    { 15, greyTint(236, 0.8), greyTint(30, 0.8) },   { 17, greyTint(250, 0.95), greyTint(45, 0.95) },
    { 18, greyTint(255, 0.9), greyTint(30, 0.9) },   { 21, greyTint(200, 0.7), greyTint(25, 0.7) },
    { 22, greyTint(150, 0.85), greyTint(40, 0.85) },
};

QColor effectColorOf(const drawing::Rgba& rgba) {
    return QColor::fromRgbF(float(rgba.red), float(rgba.green), float(rgba.blue), float(rgba.alpha));
}

bool isDarkEffectView(id view) {
    return isDarkAppearance(objc::send<id>(view, "effectiveAppearance"_sel));
}

bool isEffectActive(id self) {
    const NSInteger state = s_effect(self).state;
    if (state != kStateFollowsWindow)
        return state == kStateActive;
    id window = objc::send<id>(self, "window"_sel);
    return window && objc::send<BOOL>(window, "isKeyWindow"_sel);
}

// An emphasized selection is emphasized only while active: a window in the background shows its
// selection quiet, as AppKit's do.
QColor materialTint(id self, bool dark) {
    const EffectIvars& data = s_effect(self);
    if (data.material == kSelectionMaterial && data.emphasized && isEffectActive(self))
        return effectColorOf(
            drawing::systemColorFor("selectedContentBackgroundColor", dark).value_or(drawing::Rgba {}));
    auto found = std::ranges::find(kMaterialTints, data.material, &MaterialTint::material);
    if (found == std::end(kMaterialTints))
        return effectColorOf(
            drawing::systemColorFor("windowBackgroundColor", dark).value_or(drawing::Rgba {}));
    return dark ? found->dark : found->light;
}

// Painted over the window's background instead of translucent.
QColor opaqueOnBackground(QColor color, bool dark) {
    const QColor below =
        effectColorOf(drawing::systemColorFor("windowBackgroundColor", dark).value_or(drawing::Rgba {}));
    const double alpha = color.alphaF();
    auto mix = [alpha](double over, double under) { return over * alpha + under * (1 - alpha); };
    return QColor::fromRgbF(float(mix(color.redF(), below.redF())),
                            float(mix(color.greenF(), below.greenF())),
                            float(mix(color.blueF(), below.blueF())));
}

// One box pass along each row (or each column) of a premultiplied image: every pixel becomes the mean
// of the pixels within `radius` of it, the edge pixels standing in for those past the edge.
void boxPass(QImage& image, int radius, bool columns) {
    const qsizetype stride = image.bytesPerLine() / qsizetype(sizeof(QRgb));
    const qsizetype along = columns ? stride : 1;
    const qsizetype across = columns ? 1 : stride;
    const int length = columns ? image.height() : image.width();
    const int lines = columns ? image.width() : image.height();
    const int span = 2 * radius + 1;
    auto* bits = reinterpret_cast<QRgb*>(image.bits());
    std::vector<QRgb> line(static_cast<std::size_t>(length));
    for (int index = 0; index < lines; ++index) {
        QRgb* first = bits + index * across;
        for (int i = 0; i < length; ++i)
            line[std::size_t(i)] = first[i * along];
        const auto at = [&](int i) { return line[std::size_t(std::clamp(i, 0, length - 1))]; };
        std::array<int, 4> sum {};
        const auto add = [&](QRgb pixel, int sign) {
            sum[0] += sign * qAlpha(pixel);
            sum[1] += sign * qRed(pixel);
            sum[2] += sign * qGreen(pixel);
            sum[3] += sign * qBlue(pixel);
        };
        for (int i = -radius; i <= radius; ++i)
            add(at(i), 1);
        for (int i = 0; i < length; ++i) {
            first[i * along] = qRgba(sum[1] / span, sum[2] / span, sum[3] / span, sum[0] / span);
            add(at(i + radius + 1), 1);
            add(at(i - radius), -1);
        }
    }
}

void blur(QImage& image, int radius) {
    for (int pass = 0; pass < kBoxPasses; ++pass) {
        boxPass(image, radius, false);
        boxPass(image, radius, true);
    }
}

// Qt sends a widget it renders, and every widget in it, the moves and resizes they have not heard of
// yet, and a widget that hears of a resize lays its children out: the hidden ones too, which need no
// layout until they show. While widgets render, those meant for hidden widgets wait, as Qt keeps
// them for any hidden widget, until it shows. One wait spans every render of a backdrop: each render
// walks its part's whole tree (the window's, for the window's own drawing), and a wait per render
// had Qt send the hidden pages' widgets their pending events again at each.
class HiddenGeometryDeferred final : public QObject {
public:
    HiddenGeometryDeferred() { QCoreApplication::instance()->installEventFilter(this); }
    ~HiddenGeometryDeferred() override {
        QCoreApplication::instance()->removeEventFilter(this);
        for (const auto& [widget, pending] : m_deferred)
            if (widget)
                widget->setAttribute(pending);
    }
    HiddenGeometryDeferred(const HiddenGeometryDeferred&) = delete;
    HiddenGeometryDeferred& operator=(const HiddenGeometryDeferred&) = delete;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        const bool geometry = event->type() == QEvent::Resize || event->type() == QEvent::Move;
        if (!geometry || !watched->isWidgetType())
            return false;
        auto* widget = static_cast<QWidget*>(watched);
        if (widget->isVisible() || widget->isWindow())
            return false;
        m_deferred.emplace_back(widget, event->type() == QEvent::Resize ? Qt::WA_PendingResizeEvent
                                                                        : Qt::WA_PendingMoveEvent);
        return true;
    }

private:
    std::vector<std::pair<QPointer<QWidget>, Qt::WidgetAttribute>> m_deferred;
};

// Draws `part` into `image`, which shows `area` of the window from its top left.
void renderInto(QImage& image, QWidget& part, const QRect& area, QWidget::RenderFlags flags) {
    const QPoint origin = part.isWindow() ? QPoint() : part.mapTo(part.window(), QPoint());
    const QRect source = area.translated(-origin) & part.rect();
    if (source.isEmpty())
        return;
    part.render(&image, source.topLeft() + origin - area.topLeft(), QRegion(source), flags);
}

// What the window draws beneath `widget` in `area` (window coordinates): from the window down to the
// widget's parent, each one's own drawing, then its children that lie below the way to the widget.
// Opaque, so nothing drawn under the effect view shows through where the blur reaches an edge.
QImage drawnBeneath(QWidget& widget, const QRect& area) {
    const qreal ratio = widget.devicePixelRatioF();
    QImage image(area.size() * ratio, QImage::Format_ARGB32_Premultiplied);
    image.setDevicePixelRatio(ratio);
    image.fill(widget.window()->palette().color(QPalette::Window));
    std::vector<QWidget*> way { &widget };
    while (!way.back()->isWindow() && way.back()->parentWidget())
        way.push_back(way.back()->parentWidget());
    const HiddenGeometryDeferred deferred;
    for (auto above = way.rbegin(); above + 1 != way.rend(); ++above) {
        QWidget* onTheWay = *(above + 1);
        renderInto(image, **above, area,
                   (*above)->isWindow() ? QWidget::DrawWindowBackground : QWidget::RenderFlags());
        for (QObject* child : (*above)->children()) {
            if (child == onTheWay)
                break;
            auto* below = qobject_cast<QWidget*>(child);
            if (below && !below->isWindow() && below->isVisible())
                renderInto(image, *below, area, QWidget::DrawWindowBackground | QWidget::DrawChildren);
        }
    }
    return image;
}

// The one colour of every pixel of the image, when it has one: a blur leaves such an image as it is.
std::optional<QRgb> singleColour(const QImage& image) {
    if (image.isNull())
        return std::nullopt;
    const QRgb first = reinterpret_cast<const QRgb*>(image.constScanLine(0))[0];
    for (int y = 0; y < image.height(); ++y) {
        const auto* line = reinterpret_cast<const QRgb*>(image.constScanLine(y));
        if (!std::all_of(line, line + image.width(), [first](QRgb pixel) { return pixel == first; }))
            return std::nullopt;
    }
    return first;
}

// Blurs what lies beneath the dirty part of the view and draws it there; false when the view is not
// on screen, so there is nothing beneath to show. Beneath a title bar there is mostly the window's
// plain background, whose blur is itself: a window resize, which draws the title bar at every step,
// then blurs nothing.
bool drawBlurredBeneath(id self, QPainter& painter, NSRect dirty) {
    QWidget* widget = viewData(self).widget;
    if (!widget || !widget->isVisible())
        return false;
    const int margin = kBoxRadius * kBoxPasses;
    const QTransform toWidget = boundsTransform(self);
    // Only what lies beneath the view is blurred (the blur repeats its edges), so views beside it are
    // never drawn again for it.
    const QPoint offset = widget->mapTo(widget->window(), QPoint());
    const QRect inWidget =
        toWidget.mapRect(toQRectF(dirty)).toAlignedRect().adjusted(-margin, -margin, margin, margin) &
        widget->rect() & widget->window()->rect().translated(-offset);
    if (inWidget.isEmpty())
        return false;
    const QImage beneath = drawnBeneath(*widget, inWidget.translated(offset));
    painter.save();
    painter.setTransform(toWidget.inverted(), true);
    if (const std::optional<QRgb> plain = singleColour(beneath)) {
        painter.fillRect(QRectF(inWidget), QColor::fromRgba(qUnpremultiply(*plain)));
    } else {
        QImage reduced = beneath.scaled(std::max(1, beneath.width() / kBlurScale),
                                        std::max(1, beneath.height() / kBlurScale), Qt::IgnoreAspectRatio,
                                        Qt::SmoothTransformation);
        blur(reduced, std::max(1, int(kBoxRadius * widget->devicePixelRatioF()) / kBlurScale));
        painter.setRenderHint(QPainter::SmoothPixmapTransform);
        painter.drawImage(QRectF(inWidget), reduced);
    }
    painter.restore();
    return true;
}

void drawEffect(id self, SEL, NSRect dirty) {
    QPainter* painter = currentPainter();
    if (!painter)
        return;
    const bool dark = isDarkEffectView(self);
    QColor color = materialTint(self, dark);
    const bool blends = s_effect(self).blending != kBlendingBehindWindow && isEffectActive(self);
    if (!blends || !drawBlurredBeneath(self, *painter, dirty))
        color = opaqueOnBackground(color, dark);
    const NSRect bounds = objc::send<NSRect>(self, "bounds"_sel);
    painter->fillRect(QRectF(bounds.origin.x, bounds.origin.y, bounds.size.width, bounds.size.height), color);
}

template <NSInteger EffectIvars::*field>
void addIntegerProperty(objc::ClassBuilder& builder, const char* getter, const char* setter) {
    builder.method(getter, [](id self, SEL) { return s_effect(self).*field; })
        .method(setter, [](id self, SEL, NSInteger value) {
            s_effect(self).*field = value;
            objc::send<void>(self, "setNeedsDisplay:"_sel, YES);
        });
}

void registerVisualEffectView() {
    objc::ClassBuilder builder("NSVisualEffectView", "NSView");
    builder.storage(s_effect)
        .method("drawRect:", &drawEffect)
        // Within the window it draws what lies beneath it itself.
        .method("isOpaque", [](id, SEL) -> BOOL { return YES; })
        .method("isEmphasized", [](id self, SEL) -> BOOL { return s_effect(self).emphasized; })
        .method("setEmphasized:",
                [](id self, SEL, BOOL emphasized) {
                    s_effect(self).emphasized = emphasized;
                    objc::send<void>(self, "setNeedsDisplay:"_sel, YES);
                })
        .method("allowsVibrancy", [](id self, SEL) -> BOOL { return s_effect(self).allowsVibrancy; })
        .method("setAllowsVibrancy:",
                [](id self, SEL, BOOL allows) { s_effect(self).allowsVibrancy = allows; });
    addIntegerProperty<&EffectIvars::material>(builder, "material", "setMaterial:");
    addIntegerProperty<&EffectIvars::state>(builder, "state", "setState:");
    addIntegerProperty<&EffectIvars::blending>(builder, "blendingMode", "setBlendingMode:");
    builder.registerClass();
    markAvailableFrom("NSVisualEffectView", "isEmphasized", 10, 12);
    markAvailableFrom("NSVisualEffectView", "setEmphasized:", 10, 12);
}

objc::ClassLoader s_visualEffectLoader { objc::LoadOrder::AppKitSubclasses, &registerVisualEffectView };

} // namespace

} // namespace cocoa::appkit
