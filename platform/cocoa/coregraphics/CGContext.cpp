// The context class and the graphics-state functions.

#include "platform/cocoa/coregraphics/CGContext.h"

#include "platform/cocoa/coregraphics/CGColorQt.h"
#include "platform/cocoa/coregraphics/detail/Blend.h"
#include "platform/cocoa/coregraphics/detail/ContextData.h"
#include "platform/cocoa/coregraphics/detail/Objects.h"
#include "platform/cocoa/coregraphics/detail/PathData.h"
#include "platform/objc/ObjC.h"

#include <algorithm>

namespace cocoa::cg {

namespace {

struct ContextStorage {
    std::unique_ptr<GraphicsContext> context;
};

objc::Ivars<ContextStorage> s_context;

Class contextClass() {
    static Class cls = requireClass("CGContext");
    return cls;
}

void registerContextClass() {
    objc::ClassBuilder("CGContext", "NSObject").storage(s_context).registerClass();
}

objc::ClassLoader s_cgContextLoader { objc::LoadOrder::CoreGraphics, &registerContextClass };

CGFloat clampedUnit(CGFloat value) {
    return std::clamp(value, CGFloat(0), CGFloat(1));
}

QColor rgb(CGFloat red, CGFloat green, CGFloat blue, CGFloat alpha) {
    return QColor::fromRgbF(clampedUnit(red), clampedUnit(green), clampedUnit(blue), clampedUnit(alpha));
}

QColor cmyk(CGFloat cyan, CGFloat magenta, CGFloat yellow, CGFloat black, CGFloat alpha) {
    return QColor::fromCmykF(clampedUnit(cyan), clampedUnit(magenta), clampedUnit(yellow), clampedUnit(black),
                             clampedUnit(alpha))
        .toRgb();
}

// Applies `change` to the CTM: the new transform acts in user space, before the current one.
void prependToCTM(CGContextRef context, const char* function, const QTransform& change) {
    withContext(context, function, [&](GraphicsContext& c) { c.state().ctm = change * c.state().ctm; });
}

} // namespace

CGContextRef newContext(std::unique_ptr<GraphicsContext> context) {
    id object = class_createInstance(contextClass(), 0);
    s_context(object).context = std::move(context);
    return reinterpret_cast<CGContextRef>(object);
}

GraphicsContext& contextOf(CGContextRef context, const char* function) {
    return *storageOf(s_context, contextClass(), asId(context), function).context;
}

} // namespace cocoa::cg

namespace cg = cocoa::cg;

CGContextRef CGContextRetain(CGContextRef context) {
    return reinterpret_cast<CGContextRef>(objc_retain(cocoa::asId(context)));
}

void CGContextRelease(CGContextRef context) {
    objc_release(cocoa::asId(context));
}

void CGContextFlush(CGContextRef context) {
    cg::withContext(context, __func__, [](cg::GraphicsContext&) {});
}

void CGContextSaveGState(CGContextRef context) {
    cg::withContext(context, __func__, [](cg::GraphicsContext& c) { c.save(); });
}

void CGContextRestoreGState(CGContextRef context) {
    cg::withContext(context, __func__, [](cg::GraphicsContext& c) { c.restore(); });
}

void CGContextTranslateCTM(CGContextRef context, CGFloat tx, CGFloat ty) {
    cg::prependToCTM(context, __func__, QTransform::fromTranslate(tx, ty));
}

void CGContextScaleCTM(CGContextRef context, CGFloat sx, CGFloat sy) {
    cg::prependToCTM(context, __func__, QTransform::fromScale(sx, sy));
}

void CGContextRotateCTM(CGContextRef context, CGFloat angle) {
    cg::prependToCTM(context, __func__, QTransform().rotateRadians(angle));
}

void CGContextConcatCTM(CGContextRef context, CGAffineTransform transform) {
    cg::prependToCTM(context, __func__, cg::toQTransform(transform));
}

CGAffineTransform CGContextGetCTM(CGContextRef context) {
    if (!context)
        return CGAffineTransformIdentity;
    return cg::fromQTransform(cg::contextOf(context, __func__).state().ctm);
}

void CGContextSetFillColorWithColor(CGContextRef context, CGColorRef color) {
    cg::withContext(context, __func__,
                    [&](cg::GraphicsContext& c) { c.state().fill = cocoa::toQColor(color); });
}

void CGContextSetStrokeColorWithColor(CGContextRef context, CGColorRef color) {
    cg::withContext(context, __func__,
                    [&](cg::GraphicsContext& c) { c.state().stroke = cocoa::toQColor(color); });
}

void CGContextSetRGBFillColor(CGContextRef context, CGFloat red, CGFloat green, CGFloat blue, CGFloat alpha) {
    cg::withContext(context, __func__,
                    [&](cg::GraphicsContext& c) { c.state().fill = cg::rgb(red, green, blue, alpha); });
}

void CGContextSetRGBStrokeColor(CGContextRef context, CGFloat red, CGFloat green, CGFloat blue,
                                CGFloat alpha) {
    cg::withContext(context, __func__,
                    [&](cg::GraphicsContext& c) { c.state().stroke = cg::rgb(red, green, blue, alpha); });
}

void CGContextSetGrayFillColor(CGContextRef context, CGFloat gray, CGFloat alpha) {
    cg::withContext(context, __func__,
                    [&](cg::GraphicsContext& c) { c.state().fill = cg::rgb(gray, gray, gray, alpha); });
}

void CGContextSetGrayStrokeColor(CGContextRef context, CGFloat gray, CGFloat alpha) {
    cg::withContext(context, __func__,
                    [&](cg::GraphicsContext& c) { c.state().stroke = cg::rgb(gray, gray, gray, alpha); });
}

void CGContextSetCMYKFillColor(CGContextRef context, CGFloat cyan, CGFloat magenta, CGFloat yellow,
                               CGFloat black, CGFloat alpha) {
    cg::withContext(context, __func__, [&](cg::GraphicsContext& c) {
        c.state().fill = cg::cmyk(cyan, magenta, yellow, black, alpha);
    });
}

void CGContextSetCMYKStrokeColor(CGContextRef context, CGFloat cyan, CGFloat magenta, CGFloat yellow,
                                 CGFloat black, CGFloat alpha) {
    cg::withContext(context, __func__, [&](cg::GraphicsContext& c) {
        c.state().stroke = cg::cmyk(cyan, magenta, yellow, black, alpha);
    });
}

void CGContextSetLineWidth(CGContextRef context, CGFloat width) {
    cg::withContext(context, __func__, [&](cg::GraphicsContext& c) {
        if (width >= 0)
            c.state().lineWidth = width;
    });
}

void CGContextSetLineCap(CGContextRef context, CGLineCap cap) {
    cg::withContext(context, __func__, [&](cg::GraphicsContext& c) { c.state().lineCap = cap; });
}

void CGContextSetLineJoin(CGContextRef context, CGLineJoin join) {
    cg::withContext(context, __func__, [&](cg::GraphicsContext& c) { c.state().lineJoin = join; });
}

void CGContextSetMiterLimit(CGContextRef context, CGFloat limit) {
    cg::withContext(context, __func__, [&](cg::GraphicsContext& c) { c.state().miterLimit = limit; });
}

void CGContextSetLineDash(CGContextRef context, CGFloat phase, const CGFloat* lengths, std::size_t count) {
    cg::withContext(context, __func__, [&](cg::GraphicsContext& c) {
        std::vector<qreal> dashes =
            lengths ? std::vector<qreal>(lengths, lengths + count) : std::vector<qreal>();
        bool negative = std::any_of(dashes.begin(), dashes.end(), [](qreal l) { return l < 0; });
        bool allZero =
            !dashes.empty() && std::all_of(dashes.begin(), dashes.end(), [](qreal l) { return l == 0; });
        if (negative || allZero) {
            qWarning("CGContextSetLineDash: invalid dash array: negative lengths or all lengths 0.");
            return;
        }
        c.state().dashes = std::move(dashes);
        c.state().dashPhase = phase;
    });
}

void CGContextSetAlpha(CGContextRef context, CGFloat alpha) {
    cg::withContext(context, __func__,
                    [&](cg::GraphicsContext& c) { c.state().alpha = cg::clampedUnit(alpha); });
}

void CGContextSetBlendMode(CGContextRef context, CGBlendMode mode) {
    cg::withContext(context, __func__, [&](cg::GraphicsContext& c) {
        if (!cg::isBlendMode(mode)) {
            qWarning("CGContextSetBlendMode: invalid blend mode %d.", static_cast<int>(mode));
            return;
        }
        c.state().blendMode = mode;
    });
}

void CGContextSetShadow(CGContextRef context, CGSize offset, CGFloat blur) {
    cg::withContext(context, __func__, [&](cg::GraphicsContext& c) {
        c.state().shadow = cg::Shadow { QPointF(offset.width, offset.height), std::max(blur, CGFloat(0)),
                                        QColor::fromRgbF(0, 0, 0, 1.0f / 3) };
    });
}

void CGContextSetShadowWithColor(CGContextRef context, CGSize offset, CGFloat blur, CGColorRef color) {
    cg::withContext(context, __func__, [&](cg::GraphicsContext& c) {
        if (!color) {
            c.state().shadow.reset();
            return;
        }
        c.state().shadow = cg::Shadow { QPointF(offset.width, offset.height), std::max(blur, CGFloat(0)),
                                        cocoa::toQColor(color) };
    });
}

void CGContextSetShouldAntialias(CGContextRef context, bool shouldAntialias) {
    cg::withContext(context, __func__,
                    [&](cg::GraphicsContext& c) { c.state().antialias = shouldAntialias; });
}

void CGContextSetShouldSmoothFonts(CGContextRef context, bool shouldSmoothFonts) {
    cg::withContext(context, __func__,
                    [&](cg::GraphicsContext& c) { c.state().smoothFonts = shouldSmoothFonts; });
}

void CGContextSetInterpolationQuality(CGContextRef context, CGInterpolationQuality quality) {
    cg::withContext(context, __func__, [&](cg::GraphicsContext& c) { c.state().interpolation = quality; });
}

CGInterpolationQuality CGContextGetInterpolationQuality(CGContextRef context) {
    return cg::withContext(context, __func__, [](cg::GraphicsContext& c) { return c.state().interpolation; });
}
