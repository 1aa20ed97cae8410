#include "platform/rendo/ui/ControlParent.h"

#include "platform/cocoa/appkit/views/KeyViewOrder.h"
#include "platform/objc/ObjC.h"
#include "platform/rendo/core/Exceptions.h"
#include "platform/rendo/system/Timer.h"
#include "platform/rendo/ui/ContainerControl.h"
#include "platform/rendo/ui/RectControl.h"
#include "platform/rendo/ui/Window.h"

#include <algorithm>
#include <string>
#include <utility>

namespace rendo {

ControlParent::~ControlParent() {
    for (const auto& control : m_controls)
        control->m_parent = nullptr;
}

Ref<rendo::Control> ControlParent::Control(std::int64_t index) const {
    if (index < 0 || index >= ControlCount())
        throw OutOfBoundsException("The control index " + std::to_string(index) + " is out of bounds (" +
                                   std::to_string(ControlCount()) + " controls).");
    return m_controls[std::size_t(index)];
}

std::vector<Ref<rendo::Control>> ControlParent::controlsNamed(const String& name) const {
    std::vector<Ref<rendo::Control>> members;
    std::ranges::copy_if(m_controls, std::back_inserter(members),
                         [&](const auto& control) { return control->Name() == name; });
    std::ranges::stable_sort(members, {}, &rendo::Control::Index);
    return members;
}

ControlParent& ControlParent::loopRoot() {
    ControlParent* root = this;
    for (rendo::Control* control = asContainerControl(); control && control->m_parent;
         control = root->asContainerControl())
        root = control->m_parent;
    return *root;
}

// Whether this parent is the control or lies inside it.
bool ControlParent::holdsWithin(rendo::Control& control) {
    const RectControl* self = asContainerControl();
    const RectControl* outer = control.asRectControl();
    return self && outer && self->liesWithin(*outer);
}

void ControlParent::AddControl(const Ref<rendo::Control>& control) {
    if (!control)
        throw NilObjectException("A Nil control cannot be added.");
    if (holdsWithin(*control))
        throw InvalidArgumentException("A container cannot hold itself.");
    if (control->m_parent == this)
        return;
    Ref<rendo::Control> kept = control;
    if (control->m_parent)
        control->m_parent->RemoveControl(control);
    m_controls.push_back(control);
    control->moveToParent(this);
    // A container's own loop is now part of this one's: rebuilding it alone would be wasted.
    if (auto* inner = control->asControlParent())
        inner->m_keyViewLoopPending = false;
    updateKeyViewLoop();
    if (isParentOpen())
        control->open();
}

void ControlParent::RemoveControl(const Ref<rendo::Control>& control) {
    auto found = std::ranges::find(m_controls, control);
    if (found == m_controls.end())
        throw InvalidArgumentException("The control to remove is not held here.");
    Ref<rendo::Control> kept = control;
    m_controls.erase(found);
    control->moveToParent(nullptr);
    updateKeyViewLoop();
    // What leaves keeps no link into this parent's loop: a container closes its own loop.
    if (auto* inner = control->asControlParent())
        inner->updateKeyViewLoop();
    else if (auto* rect = control->asRectControl())
        objc::send<void>(rect->nativeView(), "setNextKeyView:"_sel, nil);
}

void ControlParent::openControls() {
    for (const auto& control : std::vector(m_controls.begin(), m_controls.end()))
        control->open();
}

void ControlParent::closeControls() {
    for (const auto& control : std::vector(m_controls.begin(), m_controls.end()))
        control->close();
}

namespace {

// The parents whose loops wait for the next turn of the event loop: one deferred call for all. Each
// is kept with the object it is a part of, which tells whether it still exists.
struct WaitingLoop {
    std::weak_ptr<Object> owner;
    ControlParent* parent;
};

std::vector<WaitingLoop>& waitingLoops() {
    static std::vector<WaitingLoop> parents;
    return parents;
}

void settleWaitingLoops() {
    for (const auto& waiting : std::exchange(waitingLoops(), {}))
        if (auto owner = waiting.owner.lock())
            waiting.parent->settleKeyViewLoop();
}

} // namespace

void ControlParent::updateKeyViewLoop() {
    ControlParent& root = loopRoot();
    if (std::exchange(root.m_keyViewLoopPending, true))
        return;
    if (waitingLoops().empty())
        Timer::CallLater(0, &settleWaitingLoops);
    waitingLoops().push_back({ root.parentObject().weak_from_this(), &root });
}

void ControlParent::settleKeyViewLoop() {
    if (std::exchange(m_keyViewLoopPending, false))
        rebuildKeyViewLoop();
}

void ControlParent::recalculateKeyViewLoop() {
    ControlParent& root = loopRoot();
    root.m_keyViewLoopPending = false;
    root.rebuildKeyViewLoop();
}

// From the outermost parent as it is now: this one may have joined a window since the change.
void ControlParent::rebuildKeyViewLoop() {
    ControlParent& root = loopRoot();
    auto* window = dynamic_cast<rendo::Window*>(&root.parentObject());
    // A window's loop goes through its toolbar's controls too, which lie in its title bar.
    const std::vector<id> views = window ? cocoa::keyViewsOfWindow(objc::toId(window->Handle()))
                                         : cocoa::keyViewsInReadingOrder(root.controlsView());
    for (std::size_t index = 0; index < views.size(); ++index)
        objc::send<void>(views[index], "setNextKeyView:"_sel, views[(index + 1) % views.size()]);
    if (window)
        objc::send<void>(objc::toId(window->Handle()), "setInitialFirstResponder:"_sel,
                         views.empty() ? nil : views.front());
}

} // namespace rendo
