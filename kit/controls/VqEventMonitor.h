#pragma once

// VqEventMonitor: one AppKit event monitor, alive exactly as long as this object. The factories
// install a local monitor (events of the application, before they are dispatched; the action answers
// the event to pass it, another event to dispatch instead, or 0 to swallow it) or a global one
// (pointer input meant for other applications; the answer is not used). Every monitor is listed in a
// shared registry by a weak reference, so releaseAll can switch them all off. A monitor's system
// monitor is removed at most once: by releaseAll or by its destructor. The destructor also drops
// the registry's entries of monitors that are gone (its own included: its weak reference no longer
// answers while it is being destroyed). Main thread only.

#include "platform/objc/Types.h"
#include "platform/rendo/core/Delegate.h"
#include "platform/rendo/core/ObjCBlock.h"
#include "platform/rendo/core/Object.h"
#include "platform/rendo/core/WeakRef.h"

#include <cstdint>
#include <string_view>
#include <vector>

class VqEventMonitor : public rendo::Object {
public:
    // The native event (an NSEvent id) in; for a local monitor the event to dispatch out.
    using VqEventMonitorAction = rendo::Delegate<std::int64_t(std::int64_t event)>;

    // Made by the factories only.
    VqEventMonitor() = default;
    ~VqEventMonitor() override;

    // AppKit's NSEventMask: bit n stands for event type n (4096: modifier-flag changes).
    static rendo::Ref<VqEventMonitor> addLocalMonitor(std::uint64_t mask, VqEventMonitorAction action);
    static rendo::Ref<VqEventMonitor> addGlobalMonitor(std::uint64_t mask, VqEventMonitorAction action);
    // Removes the system monitor of every live monitor; their objects and entries stay.
    static void releaseAll();

    // The registry's entries, in creation order (tests).
    static const std::vector<rendo::Ref<rendo::WeakRef>>& registry();
    // The token AppKit answered; 0 when none is held.
    std::int64_t nativeMonitor() const { return m_NSEventMonitorObject; }

private:
    static rendo::Ref<VqEventMonitor> install(rendo::Ref<VqEventMonitor> monitor, std::string_view factory,
                                              std::uint64_t mask, const rendo::ObjCBlock& handler);
    void release();
    void globalEvent(std::int64_t event);

    std::int64_t m_NSEventMonitorObject { 0 };
    VqEventMonitorAction m_globalAction;
};
