#include "platform/rendo/ui/ControlParent.h"

#include "platform/objc/ObjC.h"
#include "platform/rendo/core/Exceptions.h"
#include "platform/rendo/ui/RectControl.h"

#include <algorithm>
#include <string>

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

// Whether this parent is the control or lies inside it.
bool ControlParent::holdsWithin(const rendo::Control& control) {
    for (ControlParent* parent = this; parent;) {
        auto* asControl = dynamic_cast<const rendo::Control*>(&parent->parentObject());
        if (asControl == &control)
            return true;
        parent = asControl ? asControl->m_parent : nullptr;
    }
    return false;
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
}

void ControlParent::openControls() {
    for (const auto& control : std::vector(m_controls))
        control->open();
}

void ControlParent::closeControls() {
    for (const auto& control : std::vector(m_controls))
        control->close();
}

void ControlParent::updateKeyViewLoop() {
    std::vector<RectControl*> stops;
    for (const auto& control : m_controls)
        if (auto* rect = dynamic_cast<RectControl*>(control.get()); rect && rect->TabStop())
            stops.push_back(rect);
    std::ranges::stable_sort(stops, {}, &RectControl::TabIndex);
    for (std::size_t index = 0; index < stops.size(); ++index)
        objc::send<void>(stops[index]->nativeView(), "setNextKeyView:"_sel,
                         stops[(index + 1) % stops.size()]->nativeView());
}

} // namespace rendo
