#include "platform/cocoa/appkit/views/DrawingContext.h"

#include <QPainter>

#include <vector>

namespace cocoa {

namespace {

struct Surface {
    QPainter* painter;
    id view;
    bool flipped;
    std::optional<QTransform> userSpace;
};

std::vector<Surface>& surfaces() {
    static std::vector<Surface> stack;
    return stack;
}

std::uint64_t s_generation = 0;

Surface* top() {
    return surfaces().empty() ? nullptr : &surfaces().back();
}

} // namespace

QPainter* currentPainter() {
    return top() ? top()->painter : nullptr;
}

id currentDrawingView() {
    return top() ? top()->view : nil;
}

bool isCurrentSurfaceFlipped() {
    return top() && top()->flipped;
}

QTransform currentSurfaceTransform() {
    if (!top())
        return {};
    return top()->userSpace ? *top()->userSpace : top()->painter->worldTransform();
}

std::uint64_t drawingSurfaceGeneration() {
    return s_generation;
}

DrawingScope::DrawingScope(QPainter& painter, id view, bool flipped, std::optional<QTransform> userSpace) {
    surfaces().push_back(Surface { &painter, view, flipped, std::move(userSpace) });
    ++s_generation;
}

DrawingScope::~DrawingScope() {
    surfaces().pop_back();
    ++s_generation;
}

} // namespace cocoa
