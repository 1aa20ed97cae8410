#include "platform/rendo/ui/Control.h"

#include "platform/rendo/ui/ControlParent.h"
#include "platform/rendo/ui/Window.h"

namespace rendo {

Control::~Control() = default;

Ref<ControlParent> Control::Window() const {
    if (!m_parent)
        return nullptr;
    // The parent is a part of its object: sharing the object's ownership needs no cast.
    Ref<Object> owner = m_parent->parentObject().weak_from_this().lock();
    return owner ? Ref<ControlParent>(owner, m_parent) : nullptr;
}

Ref<rendo::Window> Control::TrueWindow() const {
    return m_parent ? m_parent->TrueWindow() : nullptr;
}

QWidget* Control::nativeWidget() const {
    Ref<rendo::Window> window = TrueWindow();
    return window ? window->nativeWidget() : nullptr;
}

void Control::moveToParent(ControlParent* parent) {
    parentWillChange();
    m_parent = parent;
    parentChanged(parent);
}

void Control::open() {
    if (m_opened)
        return;
    m_opened = true;
    onOpen();
}

void Control::close() {
    if (!m_opened || m_closed)
        return;
    m_closed = true;
    onClose();
}

} // namespace rendo
