// RectControl's input: what its view receives, raised as the control's events through their hooks.

#include "platform/rendo/ui/RectControl.h"

#include "platform/cocoa/appkit/views/NativeWidgets.h"
#include "platform/rendo/graphics/DragItem.h"
#include "platform/rendo/menus/MenuItem.h"

#include <QAction>
#include <QCursor>

namespace rendo {

namespace {

// The item of `menu`'s tree whose action Qt reports chosen.
Ref<MenuItem> itemOf(const Ref<MenuItem>& menu, const QAction* action) {
    for (std::int64_t index = 0; index < menu->Count(); ++index) {
        Ref<MenuItem> item = menu->Item(index);
        if (item->qaction() == action)
            return item;
        if (Ref<MenuItem> inner = itemOf(item, action))
            return inner;
    }
    return nullptr;
}

} // namespace

// Disabled here or by a container: the control takes no input.
bool RectControl::takesInput() const {
    return cocoa::drawingWidgetOfView(nativeView())->isEnabled();
}

bool RectControl::sinkMouseDown(const native::MouseInput& input) {
    if (!takesInput())
        return false;
    auto self = weak_from_this();
    const bool taken = onMouseDown(input.x, input.y);
    if (self.expired())
        return taken;
    if (!taken && input.contextual)
        showContextualMenu(input.x, input.y);
    else if (!input.contextual)
        pressCounted(input.x, input.y, input.clickCount);
    return taken;
}

bool RectControl::sinkMouseWheel(const native::MouseInput& input, int deltaX, int deltaY) {
    return takesInput() && onMouseWheel(input.x, input.y, deltaX, deltaY);
}

bool RectControl::sinkKeyDown(const String& key) {
    return takesInput() && onKeyDown(key);
}

bool RectControl::sinkAcceptsFocus() const {
    return acceptsFocus() && takesInput();
}

void RectControl::sinkFocusChanged(bool focused) {
    if (focused)
        onGotFocus();
    else
        onLostFocus();
}

void RectControl::showContextualMenu(int x, int y) {
    auto base = New<MenuItem>();
    auto self = weak_from_this();
    if (!onConstructContextualMenu(base, x, y) || base->Count() == 0 || self.expired())
        return;
    const QAction* chosen = base->popUpContextual(QCursor::pos(), nativeView());
    Ref<MenuItem> hit = chosen ? itemOf(base, chosen) : nullptr;
    if (hit && !self.expired() && !onContextualMenuAction(hit))
        hit->raiseAction();
}

void RectControl::AcceptFileDrop(const String& fileType) {
    m_extras.edit().dropTypes.addFileType(fileType);
    m_extras->dropTypes.registerWith(nativeView());
}

void RectControl::AcceptTextDrop() {
    m_extras.edit().dropTypes.addText();
    m_extras->dropTypes.registerWith(nativeView());
}

void RectControl::AcceptRawDataDrop(const String& type) {
    m_extras.edit().dropTypes.addRawType(type);
    m_extras->dropTypes.registerWith(nativeView());
}

bool RectControl::sinkAcceptsDrag(const DragItem& item) const {
    return m_extras->dropTypes.accepts(item);
}

} // namespace rendo
