#include "kit/windows/VqWindowSplitter.h"

#include "bridge/appkit/AppKitImages.h"
#include "bridge/appkit/AppKitViews.h"
#include "bridge/core/AppKitAccessors.h"
#include "bridge/core/AppKitShared.h"
#include "bridge/core/FoundationClasses.h"
#include "bridge/core/FoundationText.h"
#include "platform/cocoa/appkit/drawing/AppKitDrawing.h"
#include "platform/rendo/app/Application.h"
#include "platform/rendo/core/Exceptions.h"
#include "platform/rendo/graphics/Graphics.h"
#include "platform/rendo/graphics/MouseCursor.h"
#include "platform/rendo/system/System.h"
#include "platform/rendo/ui/Window.h"

#include <algorithm>

namespace {

// The dimple image, loaded at the first paint that needs it and kept for the process.
id s_dimpleImage = nil;

} // namespace

VqWindowSplitter::VqWindowSplitter() {
    for (rendo::EventBase* kept : std::initializer_list<rendo::EventBase*> {
             &Paint, &MouseDown, &MouseDrag, &MouseUp, &DoubleClick, &MouseEnter, &MouseExit })
        kept->keep();
    setDirection(directionValue::eastWest);
}

void VqWindowSplitter::setDirection(directionValue value) {
    mdirection = value;
    const auto cursor =
        value == directionValue::eastWest ? "resizeLeftRightCursor"_sel : "resizeUpDownCursor"_sel;
    myCursor = AppKit::rendoCursorFromNSCursor(objc::send<id>(AppKit::NSCursorClass(), cursor));
}

std::int64_t VqWindowSplitter::centerX() const {
    return Left() + Width() / 2;
}

std::int64_t VqWindowSplitter::centerY() const {
    return Top() + Height() / 2;
}

std::int64_t VqWindowSplitter::clamped(std::int64_t value) const {
    return std::min(std::max(value, minValue), maxValue);
}

void VqWindowSplitter::setCenterX(std::int64_t value) {
    moveTo(clamped(value) - Width() / 2, true);
}

void VqWindowSplitter::setCenterY(std::int64_t value) {
    moveTo(value - Height() / 2, false);
}

std::int64_t VqWindowSplitter::integerValueX() const {
    switch (edge) {
    case splitterEdgeValue::leading:
        return Left();
    case splitterEdgeValue::trailing:
        return Left() + Width();
    case splitterEdgeValue::center:
        break;
    }
    return Left() + Width() / 2;
}

void VqWindowSplitter::setIntegerValueX(std::int64_t value) {
    std::int64_t left = value - Width() / 2;
    if (edge == splitterEdgeValue::leading)
        left = value;
    else if (edge == splitterEdgeValue::trailing)
        left = value - Width();
    moveTo(clamped(left), true);
}

bool VqWindowSplitter::moveAndTell(std::int64_t position, bool horizontal) {
    if (position == (horizontal ? Left() : Top()))
        return false;
    if (horizontal)
        setLeft(int(position));
    else
        setTop(int(position));
    auto self = weak_from_this();
    onMoving();
    return !self.expired();
}

void VqWindowSplitter::moveTo(std::int64_t position, bool horizontal) {
    if (!moveAndTell(position, horizontal))
        return;
    auto self = weak_from_this();
    onMoveCompleted();
    if (!self.expired() && !mautoSaveName.IsEmpty())
        saveLocation();
}

rendo::String VqWindowSplitter::defaultsKey(const rendo::String& name) const {
    return "VqSplitter-" + name + (mdirection == directionValue::eastWest ? "-eastWest" : "-northSouth");
}

// Restoring saves nothing: the name the position would be saved under is not yet this splitter's.
void VqWindowSplitter::setAutoSaveName(const rendo::String& name) {
    id saved = objc::send<id>(Foundation::NSUserDefaultsStandard(), "objectForKey:"_sel,
                              Foundation::NSString(defaultsKey(name)));
    if (saved) {
        const std::int64_t position = objc::send<NSInteger>(saved, "integerValue"_sel);
        restoring = true;
        if (mdirection == directionValue::eastWest)
            setCenterX(position);
        else
            setCenterY(position);
        restoring = false;
    }
    mautoSaveName = name;
}

void VqWindowSplitter::saveLocation() {
    if (restoring)
        return;
    const std::int64_t center = mdirection == directionValue::eastWest ? centerX() : centerY();
    id number = objc::send<id>(Foundation::NSNumberClass, "numberWithInteger:"_sel, NSInteger(center));
    objc::send<void>(Foundation::NSUserDefaultsStandard(), "setObject:forKey:"_sel, number,
                     Foundation::NSString(defaultsKey(mautoSaveName)));
}

void VqWindowSplitter::onOpen() {
    setTransparent(true);
    Canvas::onOpen();
}

void VqWindowSplitter::onClose() {
    if (m_holdsWindow)
        releaseWindow();
    Canvas::onClose();
}

id VqWindowSplitter::nativeWindow() const {
    rendo::Ref<rendo::Window> window = TrueWindow();
    if (!window)
        throw rendo::NilObjectException("VqWindowSplitter: the splitter is in no window.");
    return objc::toId(window->Handle());
}

void VqWindowSplitter::releaseWindow() {
    rendo::App()->setMouseCursor(nullptr);
    objc::send<void>(nativeWindow(), "setMovable:"_sel, BOOL(windowWasDraggable));
    m_holdsWindow = false;
}

rendo::Point VqWindowSplitter::pointerOffset() const {
    return { double(rendo::System::MouseX() - Left()), double(rendo::System::MouseY() - Top()) };
}

bool VqWindowSplitter::onMouseDown(int, int) {
    if (!Enabled() || !Active())
        return false;
    dragOffset = pointerOffset();
    return true;
}

void VqWindowSplitter::onMouseDrag(int, int) {
    if (disable || !dragOffset)
        return;
    const bool horizontal = mdirection == directionValue::eastWest;
    const double pointer =
        horizontal ? rendo::System::MouseX() - dragOffset->X : rendo::System::MouseY() - dragOffset->Y;
    auto self = weak_from_this();
    moveAndTell(clamped(std::int64_t(pointer)), horizontal);
    if (!self.expired())
        rendo::App()->setMouseCursor(myCursor);
}

void VqWindowSplitter::onMouseUp(int x, int y) {
    if (x < 0 || x > Width() || y < 0 || y > Height())
        releaseWindow();
    auto self = weak_from_this();
    onMoveCompleted();
    if (self.expired())
        return;
    if (!mautoSaveName.IsEmpty())
        saveLocation();
    disable = false;
    dragOffset.reset();
}

void VqWindowSplitter::onDoubleClick(int, int) {
    dragOffset = pointerOffset();
    disable = true;
    auto self = weak_from_this();
    onReset();
    if (!self.expired())
        dragOffset.reset();
}

void VqWindowSplitter::onMouseEnter() {
    if (dragOffset)
        return;
    id window = nativeWindow();
    windowWasDraggable = objc::send<BOOL>(window, "isMovable"_sel);
    objc::send<void>(window, "setMovable:"_sel, NO);
    m_holdsWindow = true;
    rendo::App()->setMouseCursor(myCursor);
}

void VqWindowSplitter::onMouseExit() {
    if (!dragOffset)
        releaseWindow();
}

// AppKit draws in the view's own coordinates, which count upward from the bottom edge.
void VqWindowSplitter::onPaint(rendo::Ref<rendo::Graphics> g, std::vector<rendo::Ref<rendo::Rect>>) {
    const double width = g->Width();
    const double height = g->Height();
    if (style == splitterStyle::line) {
        const bool eastWest = mdirection == directionValue::eastWest;
        dRect = Foundation::NSMakeRect(0, 0, eastWest ? 1.0 : width, eastWest ? height : 1.0);
        if (edge == splitterEdgeValue::center) {
            if (eastWest)
                dRect.origin.x = Width() / 2.0;
            else
                dRect.origin.y = Height() / 2.0;
        } else if (edge == splitterEdgeValue::trailing) {
            if (eastWest)
                dRect.origin.x = Width() - 1;
            else
                dRect.origin.y = Height() - 1;
        }
        objc::send<void>(AppKit::NSColor_seperatorColorToUse, "set"_sel);
        NSRectFill(Foundation::NSMakeRect(dRect.origin.x, height - dRect.origin.y - dRect.size.height,
                                          dRect.size.width, dRect.size.height));
    } else if (style == splitterStyle::dimple) {
        if (!s_dimpleImage)
            s_dimpleImage =
                objc::send<id>(AppKit::NSImageFromName("NSColorSwatchResizeDimple"), "retain"_sel);
        const Foundation::NSSize size = objc::send<Foundation::NSSize>(s_dimpleImage, "size"_sel);
        objc::send<void>(s_dimpleImage, "drawInRect:fromRect:operation:fraction:"_sel,
                         Foundation::NSMakeRect((width - size.width) / 2, (height - size.height) / 2,
                                                size.width, size.height),
                         Foundation::NSMakeRect(0, 0, size.width, size.height), NSCompositingOperationCopy,
                         1.0);
    }
}
