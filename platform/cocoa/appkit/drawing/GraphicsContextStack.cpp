// This thread's current NSGraphicsContext and the stack saveGraphicsState keeps (GraphicsState.h).
//
// While a view draws, its widget's painter is the drawing surface (DrawingContext.h); the context on
// that surface is made when first asked for and kept while the same painter, view, transform and
// device are current. A changed surface detaches the old context's CGContext at once, so a context
// someone kept from a finished drawing does nothing instead of touching a painter that has ended.
// Surfaces exist on the main thread only.

#include "platform/cocoa/CoreGraphics.h"
#include "platform/cocoa/appkit/drawing/DrawingQt.h"
#include "platform/cocoa/appkit/drawing/GraphicsState.h"
#include "platform/cocoa/appkit/views/DrawingContext.h"
#include "platform/cocoa/coregraphics/CGContextQt.h"
#include "platform/objc/ObjC.h"

#include <QCoreApplication>
#include <QPainter>
#include <QThread>

#include <optional>
#include <vector>

namespace cocoa::drawing {

namespace {

struct SurfaceContext {
    QPainter* painter = nullptr;
    id view = nil;
    QTransform transform;
    QSize deviceSize;
    Retained context;

    bool matches(QPainter* current) const {
        return context && painter == current && view == currentDrawingView() &&
               transform == currentSurfaceTransform() &&
               deviceSize == QSize(current->device()->width(), current->device()->height());
    }
};

struct Saved {
    std::optional<Retained> explicitContext;
    Retained context;
};

struct ThreadContexts {
    // Set by setCurrentContext: (nil included); unset, the drawing surface's context is current.
    std::optional<Retained> current;
    std::vector<Saved> saved;
    SurfaceContext surface;

    ~ThreadContexts() { dropSurface(); }

    void dropSurface() {
        if (surface.context)
            detachCGContext(cgContextOf(surface.context.get()));
        surface = SurfaceContext {};
    }
};

ThreadContexts& contexts() {
    thread_local ThreadContexts state;
    return state;
}

bool isMainThread() {
    return QCoreApplication::instance() && QThread::currentThread() == QCoreApplication::instance()->thread();
}

id makeSurfaceContext(QPainter* painter, const QTransform& userSpace) {
    // The context's user space is the surface's coordinate system, which the view's transform has
    // already set up; whether it is flipped follows from that transform.
    painter->save();
    painter->setWorldTransform(userSpace);
    CGContextRef cg = makeCGContextForPainter(painter, 0, true);
    painter->restore();
    if (!cg)
        return nil;
    id context = makeGraphicsContext(cg, isCurrentSurfaceFlipped());
    CGContextRelease(cg);
    markDrawingToScreen(context);
    return context;
}

id surfaceContext() {
    ThreadContexts& state = contexts();
    QPainter* painter = isMainThread() ? currentPainter() : nullptr;
    if (!painter || !painter->isActive()) {
        state.dropSurface();
        return nil;
    }
    if (state.surface.matches(painter))
        return state.surface.context.get();
    state.dropSurface();
    const QTransform userSpace = currentSurfaceTransform();
    state.surface = SurfaceContext { painter, currentDrawingView(), userSpace,
                                     QSize(painter->device()->width(), painter->device()->height()),
                                     Retained(makeSurfaceContext(painter, userSpace)) };
    return state.surface.context.get();
}

} // namespace

id currentGraphicsContext() {
    ThreadContexts& state = contexts();
    return state.current ? state.current->get() : surfaceContext();
}

void setCurrentGraphicsContext(id context) {
    contexts().current = Retained(context);
}

void saveCurrentGraphicsState() {
    id context = currentGraphicsContext();
    ThreadContexts& state = contexts();
    state.saved.push_back(Saved { state.current, Retained(context) });
    objc::send<void>(context, "saveGraphicsState"_sel);
}

void restoreCurrentGraphicsState() {
    ThreadContexts& state = contexts();
    if (state.saved.empty())
        return;
    Saved saved = std::move(state.saved.back());
    state.saved.pop_back();
    state.current = std::move(saved.explicitContext);
    objc::send<void>(saved.context.get(), "restoreGraphicsState"_sel);
}

CGContextRef currentCGContext() {
    id context = currentGraphicsContext();
    return context ? cgContextOf(context) : nullptr;
}

PaintState* currentPaintState() {
    id context = currentGraphicsContext();
    return context ? &paintStateOf(context) : nullptr;
}

} // namespace cocoa::drawing

namespace cocoa {

GraphicsContextScope::GraphicsContextScope(CGContextRef context, bool flipped) {
    objc::AutoreleasePool pool;
    drawing::saveCurrentGraphicsState();
    drawing::setCurrentGraphicsContext(drawing::makeGraphicsContext(context, flipped));
}

GraphicsContextScope::~GraphicsContextScope() {
    drawing::restoreCurrentGraphicsState();
}

} // namespace cocoa
