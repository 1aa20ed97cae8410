#include "kit/controls/VqEventMonitor.h"

#include "bridge/core/AppKitAccessors.h"
#include "platform/objc/ObjC.h"
#include "platform/rendo/core/ObjCBlock.h"

#include <algorithm>

namespace {

std::vector<rendo::Ref<rendo::WeakRef>> s_monitorObjects;

id eventClass() {
    return reinterpret_cast<id>(AppKit::NSEventClass());
}

} // namespace

VqEventMonitor::~VqEventMonitor() {
    release();
    std::erase_if(s_monitorObjects, [](const rendo::Ref<rendo::WeakRef>& entry) { return !entry->Value(); });
}

rendo::Ref<VqEventMonitor> VqEventMonitor::install(rendo::Ref<VqEventMonitor> monitor,
                                                   std::string_view factory, std::uint64_t mask,
                                                   const rendo::ObjCBlock& handler) {
    monitor->m_NSEventMonitorObject =
        objc::toInteger(objc::send<id>(eventClass(), factory, NSUInteger(mask), handler.Handle()));
    s_monitorObjects.push_back(rendo::New<rendo::WeakRef>(monitor));
    return monitor;
}

rendo::Ref<VqEventMonitor> VqEventMonitor::addLocalMonitor(std::uint64_t mask, VqEventMonitorAction action) {
    rendo::ObjCBlock handler(std::move(action));
    return install(rendo::New<VqEventMonitor>(), "addLocalMonitorForEventsMatchingMask:handler:", mask,
                   handler);
}

rendo::Ref<VqEventMonitor> VqEventMonitor::addGlobalMonitor(std::uint64_t mask, VqEventMonitorAction action) {
    // A global handler answers nothing, so its block is one of the monitor's own that drops the
    // action's answer; it holds the monitor weakly.
    auto monitor = rendo::New<VqEventMonitor>();
    monitor->m_globalAction = std::move(action);
    rendo::ObjCBlock handler(
        rendo::Delegate<void(std::int64_t)>::WeakBind(monitor, &VqEventMonitor::globalEvent));
    return install(std::move(monitor), "addGlobalMonitorForEventsMatchingMask:handler:", mask, handler);
}

void VqEventMonitor::globalEvent(std::int64_t event) {
    m_globalAction(event);
}

void VqEventMonitor::releaseAll() {
    const auto entries = s_monitorObjects;
    for (auto entry = entries.rbegin(); entry != entries.rend(); ++entry)
        if (auto monitor = std::dynamic_pointer_cast<VqEventMonitor>((*entry)->Value()))
            monitor->release();
}

const std::vector<rendo::Ref<rendo::WeakRef>>& VqEventMonitor::registry() {
    return s_monitorObjects;
}

void VqEventMonitor::release() {
    if (!m_NSEventMonitorObject)
        return;
    objc::send<void>(eventClass(), "removeMonitor:"_sel,
                     objc::toId(std::exchange(m_NSEventMonitorObject, 0)));
}
