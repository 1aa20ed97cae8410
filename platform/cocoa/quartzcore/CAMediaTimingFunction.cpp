#include "platform/cocoa/quartzcore/CAMediaTimingFunction.h"

#include "platform/cocoa/coregraphics/detail/Objects.h"
#include "platform/cocoa/foundation/NSStringQt.h"
#include "platform/cocoa/quartzcore/TimingCurve.h"
#include "platform/objc/ObjC.h"

#include <QString>
#include <QtDebug>

#include <algorithm>
#include <string>

namespace cocoa::quartzcore {

namespace {

objc::Ivars<TimingCurve> s_curve;

struct NamedCurve {
    const char* name;
    TimingCurve curve;
};

const NamedCurve kNamedCurves[] = {
    { kCAMediaTimingFunctionLinear, { 0, 0, 1, 1 } },
    { kCAMediaTimingFunctionEaseIn, { 0.42, 0, 1, 1 } },
    { kCAMediaTimingFunctionEaseOut, { 0, 0, 0.58, 1 } },
    { kCAMediaTimingFunctionEaseInEaseOut, { 0.42, 0, 0.58, 1 } },
    { kCAMediaTimingFunctionDefault, { 0.25, 0.1, 0.25, 1 } },
};

id newFunction(id cls, TimingCurve curve) {
    id function = objc::send<id>(objc::send<id>(cls, "alloc"_sel), "init"_sel);
    s_curve(function) = curve;
    return objc_autorelease(function);
}

id functionWithName(id cls, SEL, id name) {
    QString text = name ? toQString(name) : QString();
    for (const NamedCurve& named : kNamedCurves) {
        if (text == QLatin1String(named.name))
            return newFunction(cls, named.curve);
    }
    qWarning("+[CAMediaTimingFunction functionWithName:]: unknown timing function name \"%s\".",
             qPrintable(text));
    return nil;
}

id functionWithControlPoints(id cls, SEL, float x1, float y1, float x2, float y2) {
    return newFunction(cls, { x1, y1, x2, y2 });
}

id initWithControlPoints(id self, SEL, float x1, float y1, float x2, float y2) {
    s_curve(self) = { x1, y1, x2, y2 };
    return self;
}

void getControlPoint(id self, SEL, std::size_t index, float* values) {
    const TimingCurve& c = s_curve(self);
    const double points[4][2] = { { 0, 0 }, { c.x1, c.y1 }, { c.x2, c.y2 }, { 1, 1 } };
    if (index > 3)
        objc::raise(objc::kRangeException, "-[CAMediaTimingFunction getControlPointAtIndex:values:]: index " +
                                               std::to_string(index) + " beyond bounds [0 .. 3]");
    if (!values)
        objc::raise(objc::kInvalidArgumentException,
                    "-[CAMediaTimingFunction getControlPointAtIndex:values:]: NULL values");
    values[0] = static_cast<float>(points[index][0]);
    values[1] = static_cast<float>(points[index][1]);
}

id describe(id self, SEL) {
    const TimingCurve& c = s_curve(self);
    return fromQString(QString("<CAMediaTimingFunction: %1> (%2 %3 %4 %5)")
                           .arg(QString::asprintf("%p", static_cast<void*>(self)))
                           .arg(c.x1)
                           .arg(c.y1)
                           .arg(c.x2)
                           .arg(c.y2));
}

void registerTimingFunctionClass() {
    objc::ClassBuilder("CAMediaTimingFunction", "NSObject")
        .storage(s_curve)
        .classMethod("functionWithName:", &functionWithName)
        .classMethod("functionWithControlPoints::::", &functionWithControlPoints)
        .method("initWithControlPoints::::", &initWithControlPoints)
        .method("getControlPointAtIndex:values:", &getControlPoint)
        .method("description", &describe)
        .registerClass();
}

objc::ClassLoader s_caMediaTimingFunctionLoader { objc::LoadOrder::CoreGraphics,
                                                  &registerTimingFunctionClass };

} // namespace

} // namespace cocoa::quartzcore

namespace cocoa {

double evaluateTimingFunction(id function, double t) {
    if (!function)
        return std::clamp(t, 0.0, 1.0);
    static Class cls = cg::requireClass("CAMediaTimingFunction");
    return cg::storageOf(quartzcore::s_curve, cls, function, __func__).valueAt(t);
}

} // namespace cocoa
