#include "platform/cocoa/appkit/views/ViewLayer.h"

#include "platform/cocoa/appkit/AppKitHooks.h"
#include "platform/cocoa/appkit/animation/ViewAnimations.h"
#include "platform/cocoa/appkit/detail/ViewStorage.h"
#include "platform/cocoa/appkit/views/ViewDrawing.h"
#include "platform/cocoa/coregraphics/CGColorQt.h"
#include "platform/cocoa/foundation/NSGeometry.h"
#include "platform/cocoa/foundation/Retained.h"
#include "platform/objc/Loader.h"
#include "platform/objc/ObjC.h"

#include <QApplication>
#include <QEasingCurve>
#include <QPainter>
#include <QPainterPath>
#include <QVariantAnimation>

#include <algorithm>
#include <optional>
#include <vector>

namespace cocoa::appkit {

namespace {

// What an implicit animation moves.
struct LayerShape {
    NSPoint position {};
    CGAffineTransform transform = CGAffineTransformIdentity;
};

struct LayerIvars {
    // Not retained: the view owns its layer and clears this when it goes.
    id view { nil };
    // Not retained: the superlayer holds this layer.
    id superlayer { nil };
    std::vector<Retained> sublayers;
    LayerShape model;
    NSRect bounds {};
    Retained backgroundColor;
    Retained borderColor;
    double borderWidth { 0 };
    double cornerRadius { 0 };
    bool opaque { false };
    // Drawn at least once: only a layer that has been shown animates a change.
    bool shown { false };
    // Where an implicit animation starts; none while the model is shown.
    std::optional<LayerShape> animatedFrom;
    // Waits for the commit at the end of the turn.
    bool pending { false };
    double progress { 1 };
    // Made for the layer's first animation, reused for the next ones.
    QVariantAnimation* clock { nullptr };
};

objc::Ivars<LayerIvars> s_layer;

// Layers with changes of this turn to animate; a layer leaves the list when it goes.
std::vector<id>& pendingLayers() {
    static auto* layers = new std::vector<id>;
    return *layers;
}
bool s_commitPosted = false;

Class layerClass() {
    static Class cls = objc_getClass("CALayer");
    return cls;
}

id rootView(id layer) {
    while (id above = s_layer(layer).superlayer)
        layer = above;
    return s_layer(layer).view;
}

void redisplay(id layer) {
    if (id view = rootView(layer))
        invalidate(view);
}

double mix(double from, double to, double t) {
    return from + (to - from) * t;
}

LayerShape shownShape(const LayerIvars& layer) {
    if (!layer.animatedFrom)
        return layer.model;
    const double t = QEasingCurve(QEasingCurve::InOutQuad).valueForProgress(layer.progress);
    const LayerShape& from = *layer.animatedFrom;
    const LayerShape& to = layer.model;
    return { { mix(from.position.x, to.position.x, t), mix(from.position.y, to.position.y, t) },
             { mix(from.transform.a, to.transform.a, t), mix(from.transform.b, to.transform.b, t),
               mix(from.transform.c, to.transform.c, t), mix(from.transform.d, to.transform.d, t),
               mix(from.transform.tx, to.transform.tx, t), mix(from.transform.ty, to.transform.ty, t) } };
}

void forgetPending(id self) {
    std::erase(pendingLayers(), self);
    s_layer(self).pending = false;
}

void startAnimation(id self) {
    LayerIvars& layer = s_layer(self);
    if (!layer.clock) {
        layer.clock = new QVariantAnimation();
        layer.clock->setStartValue(0.0);
        layer.clock->setEndValue(1.0);
        layer.clock->setDuration(kImplicitAnimationMilliseconds);
        QObject::connect(layer.clock, &QVariantAnimation::valueChanged, [self](const QVariant& time) {
            s_layer(self).progress = time.toDouble();
            redisplay(self);
        });
        QObject::connect(layer.clock, &QAbstractAnimation::finished, [self] {
            s_layer(self).animatedFrom.reset();
            redisplay(self);
        });
    }
    layer.clock->stop();
    layer.clock->start();
}

// The changes of a turn begin to animate together once the turn is over.
void commitLayerChanges() {
    s_commitPosted = false;
    for (id layer : std::exchange(pendingLayers(), {})) {
        s_layer(layer).pending = false;
        startAnimation(layer);
    }
}

// The model changes from `before`; a shown sublayer animates from where it is shown.
void changeShape(id self, const LayerShape& after) {
    LayerIvars& layer = s_layer(self);
    const bool animates = layer.shown && layer.superlayer && !layer.view;
    const LayerShape before = shownShape(layer);
    layer.model = after;
    if (animates) {
        if (layer.clock)
            layer.clock->stop();
        layer.animatedFrom = before;
        layer.progress = 0;
        if (!layer.pending) {
            layer.pending = true;
            pendingLayers().push_back(self);
        }
        if (!std::exchange(s_commitPosted, true))
            QMetaObject::invokeMethod(
                qApp, [] { runReporting(&commitLayerChanges); }, Qt::QueuedConnection);
    }
    redisplay(self);
}

void removeAllAnimations(id self, SEL) {
    LayerIvars& layer = s_layer(self);
    if (layer.view)
        finishAnimations(layer.view);
    if (!layer.animatedFrom)
        return;
    forgetPending(self);
    if (layer.clock)
        layer.clock->stop();
    layer.animatedFrom.reset();
    redisplay(self);
}

void removeFromSuperlayer(id self, SEL) {
    id above = std::exchange(s_layer(self).superlayer, nil);
    if (!above)
        return;
    redisplay(above);
    // The superlayer's reference may be the last one.
    std::erase_if(s_layer(above).sublayers, [self](const Retained& each) { return each.get() == self; });
}

void addSublayer(id self, SEL, id sublayer) {
    if (!sublayer || sublayer == self)
        return;
    Retained kept(sublayer);
    removeFromSuperlayer(sublayer, nullptr);
    s_layer(sublayer).superlayer = self;
    s_layer(self).sublayers.push_back(std::move(kept));
    redisplay(self);
}

NSRect frameOf(const LayerIvars& layer) {
    const CGAffineTransform& t = layer.model.transform;
    const double w = layer.bounds.size.width;
    const double h = layer.bounds.size.height;
    // The bounds' corners around the centre, transformed, then placed at the position.
    double minX = 0, minY = 0, maxX = 0, maxY = 0;
    bool first = true;
    for (const auto& [x, y] : { std::pair(-w / 2, -h / 2), std::pair(w / 2, -h / 2), std::pair(-w / 2, h / 2),
                               std::pair(w / 2, h / 2) }) {
        const double px = t.a * x + t.c * y + t.tx;
        const double py = t.b * x + t.d * y + t.ty;
        minX = first ? px : std::min(minX, px);
        maxX = first ? px : std::max(maxX, px);
        minY = first ? py : std::min(minY, py);
        maxY = first ? py : std::max(maxY, py);
        first = false;
    }
    return NSMakeRect(layer.model.position.x + minX, layer.model.position.y + minY, maxX - minX, maxY - minY);
}

void setFrame(id self, SEL, NSRect frame) {
    LayerIvars& layer = s_layer(self);
    layer.bounds.size = frame.size;
    LayerShape after = layer.model;
    after.position = NSMakePoint(NSMidX(frame), NSMidY(frame));
    changeShape(self, after);
}

void setPosition(id self, SEL, NSPoint position) {
    LayerShape after = s_layer(self).model;
    after.position = position;
    if (!(after.position == s_layer(self).model.position))
        changeShape(self, after);
}

void setAffineTransform(id self, SEL, CGAffineTransform transform) {
    LayerShape after = s_layer(self).model;
    after.transform = transform;
    if (!(after.transform == s_layer(self).model.transform))
        changeShape(self, after);
}

// A colour property keeps its own reference to the CGColor.
template <Retained LayerIvars::*Field> void setColor(id self, SEL, CGColorRef color) {
    s_layer(self).*Field = Retained(reinterpret_cast<id>(color));
    redisplay(self);
}

template <Retained LayerIvars::*Field> CGColorRef color(id self, SEL) {
    return reinterpret_cast<CGColorRef>((s_layer(self).*Field).get());
}

template <double LayerIvars::*Field> void setNumber(id self, SEL, double value) {
    s_layer(self).*Field = value;
    redisplay(self);
}

// A copy of the layer's geometry as shown now, without sublayers.
id presentationLayer(id self, SEL) {
    id copy = objc::send<id>(objc::send<id>(layerClass(), "alloc"_sel), "init"_sel);
    const LayerIvars& layer = s_layer(self);
    s_layer(copy).model = shownShape(layer);
    s_layer(copy).bounds = layer.bounds;
    return objc_autorelease(copy);
}

id sublayers(id self, SEL) {
    std::vector<id> layers;
    for (const Retained& each : s_layer(self).sublayers)
        layers.push_back(each.get());
    return objc::send<id>(objc_getClass("NSArray"), "arrayWithObjects:count:"_sel, layers.data(),
                          NSUInteger(layers.size()));
}

void deallocLayer(id self, SEL) {
    LayerIvars& layer = s_layer(self);
    forgetPending(self);
    if (layer.clock) {
        layer.clock->stop();
        layer.clock->deleteLater();
    }
    for (const Retained& each : layer.sublayers)
        s_layer(each.get()).superlayer = nil;
    objc_super super { self, objc_getClass("NSObject") };
    objc_msgSendSuper<void>(&super, "dealloc"_sel);
}

void registerLayerClass() {
    objc::ClassBuilder("CALayer", "NSObject")
        .storage(s_layer)
        .classMethod("layer",
                     [](Class cls, SEL) {
                         return objc_autorelease(
                             objc::send<id>(objc::send<id>(cls, "alloc"_sel), "init"_sel));
                     })
        .method("dealloc", &deallocLayer)
        .method("delegate", [](id self, SEL) { return s_layer(self).view; })
        .method("superlayer", [](id self, SEL) { return s_layer(self).superlayer; })
        .method("sublayers", &sublayers)
        .method("addSublayer:", &addSublayer)
        .method("removeFromSuperlayer", &removeFromSuperlayer)
        .method("position", [](id self, SEL) { return s_layer(self).model.position; })
        .method("setPosition:", &setPosition)
        .method("bounds", [](id self, SEL) { return s_layer(self).bounds; })
        .method("setBounds:",
                [](id self, SEL, NSRect bounds) {
                    s_layer(self).bounds = bounds;
                    redisplay(self);
                })
        .method("frame", [](id self, SEL) { return frameOf(s_layer(self)); })
        .method("setFrame:", &setFrame)
        .method("affineTransform", [](id self, SEL) { return s_layer(self).model.transform; })
        .method("setAffineTransform:", &setAffineTransform)
        .method("backgroundColor", &color<&LayerIvars::backgroundColor>)
        .method("setBackgroundColor:", &setColor<&LayerIvars::backgroundColor>)
        .method("borderColor", &color<&LayerIvars::borderColor>)
        .method("setBorderColor:", &setColor<&LayerIvars::borderColor>)
        .method("borderWidth", [](id self, SEL) { return s_layer(self).borderWidth; })
        .method("setBorderWidth:", &setNumber<&LayerIvars::borderWidth>)
        .method("cornerRadius", [](id self, SEL) { return s_layer(self).cornerRadius; })
        .method("setCornerRadius:", &setNumber<&LayerIvars::cornerRadius>)
        .method("isOpaque", [](id self, SEL) -> BOOL { return s_layer(self).opaque; })
        .method("setOpaque:", [](id self, SEL, BOOL opaque) { s_layer(self).opaque = opaque; })
        .method("presentationLayer", &presentationLayer)
        .method("removeAllAnimations", &removeAllAnimations)
        .registerClass();
}

objc::ClassLoader s_viewLayerLoader { objc::LoadOrder::AppKit, &registerLayerClass };

id drawnLayerOf(id view) {
    return viewData(view).wantsLayer ? viewExtras(view).layer.get() : nil;
}

QPainterPath roundedRect(const QRectF& rect, double radius) {
    QPainterPath path;
    const double r = std::clamp(radius, 0.0, std::min(rect.width(), rect.height()) / 2);
    path.addRoundedRect(rect, r, r);
    return path;
}

void paintBackground(const LayerIvars& layer, QPainter& painter, const QRectF& rect) {
    if (id background = layer.backgroundColor.get())
        painter.fillPath(roundedRect(rect, layer.cornerRadius),
                         toQColor(reinterpret_cast<CGColorRef>(background)));
}

// The border lies inside the bounds, as Core Animation draws it.
void paintBorder(const LayerIvars& layer, QPainter& painter, const QRectF& rect) {
    id border = layer.borderColor.get();
    if (!border || layer.borderWidth <= 0)
        return;
    const double inset = layer.borderWidth / 2;
    painter.setPen(QPen(toQColor(reinterpret_cast<CGColorRef>(border)), layer.borderWidth));
    painter.setBrush(Qt::NoBrush);
    painter.drawPath(roundedRect(rect.adjusted(inset, inset, -inset, -inset), layer.cornerRadius - inset));
}

void drawSublayers(const LayerIvars& layer, QPainter& painter);

void drawSublayer(id sublayer, QPainter& painter) {
    LayerIvars& layer = s_layer(sublayer);
    layer.shown = true;
    const LayerShape shape = shownShape(layer);
    const CGAffineTransform& t = shape.transform;
    painter.save();
    painter.translate(shape.position.x, shape.position.y);
    painter.setTransform(QTransform(t.a, t.b, t.c, t.d, t.tx, t.ty), true);
    painter.translate(-NSMidX(layer.bounds), -NSMidY(layer.bounds));
    const QRectF rect(layer.bounds.origin.x, layer.bounds.origin.y, layer.bounds.size.width,
                      layer.bounds.size.height);
    paintBackground(layer, painter, rect);
    drawSublayers(layer, painter);
    paintBorder(layer, painter, rect);
    painter.restore();
}

void drawSublayers(const LayerIvars& layer, QPainter& painter) {
    for (const Retained& each : layer.sublayers)
        drawSublayer(each.get(), painter);
}

QRectF boundsRect(id view) {
    const NSRect bounds = objc::send<NSRect>(view, "bounds"_sel);
    return QRectF(bounds.origin.x, bounds.origin.y, bounds.size.width, bounds.size.height);
}

} // namespace

id viewLayer(id view, SEL) {
    if (!viewData(view).wantsLayer)
        return nil;
    ViewExtras& extras = ensureViewExtras(view);
    if (!extras.layer) {
        extras.layer =
            cocoa::Retained::adopt(objc::send<id>(objc::send<id>(layerClass(), "alloc"_sel), "init"_sel));
        s_layer(extras.layer.get()).view = view;
    }
    return extras.layer.get();
}

void viewLayerGone(id view) {
    if (id layer = viewExtras(view).layer.get())
        s_layer(layer).view = nil;
}

bool hasDrawnLayer(id view) {
    return drawnLayerOf(view) != nil;
}

double viewCornerRadius(id view) {
    id layer = viewExtras(view).layer.get();
    return layer ? s_layer(layer).cornerRadius : 0;
}

void drawLayerUnderContent(id view, QPainter& painter) {
    if (id layer = drawnLayerOf(view)) {
        painter.save();
        painter.setRenderHint(QPainter::Antialiasing);
        paintBackground(s_layer(layer), painter, boundsRect(view));
        painter.restore();
    }
}

void drawLayerOverContent(id view, QPainter& painter) {
    if (id layer = drawnLayerOf(view)) {
        painter.save();
        painter.setRenderHint(QPainter::Antialiasing);
        drawSublayers(s_layer(layer), painter);
        paintBorder(s_layer(layer), painter, boundsRect(view));
        painter.restore();
    }
}

} // namespace cocoa::appkit
