#pragma once

// NSScroller: the kit's scroll bar, a framework scroll bar with four styles.
//
// | style         | overlaysContent                 | track drawn                     |
// |---------------|---------------------------------|---------------------------------|
// | 0 legacy      | no                              | yes                             |
// | 1 overlay     | yes                             | no                              |
// | 2 hybrid      | no                              | no                              |
// | 3 automatic   | when the system prefers overlay | unless the system prefers overlay |
//
// Any other style value is stored and leaves both as they were. Every write of `style` raises
// styleChanged, redraws and flashes. An overlay bar shows at full opacity while used and fades 2000
// ms after its last use; a fade that falls due while a mouse button is held waits another 2000 ms.
//
// The track is decided by one patch of the framework's scroller view class (`hack`, once per run):
// every framework scroller then asks the NSScrollerDelegate registered for it in a class-wide map
// whether to draw its slot. The map and the observer of the system's preferred style are shared with
// any other object that answers for framework scrollers (a list box with overlay scroll bars): it
// calls `hack` when `hacked` is False, registers each of its scrollers with notificationMapAdd, and
// removes itself with the WeakRef form of notificationMapRemove when it closes. Delegates whose
// style is automatic get styleSet(automatic) again, once per map entry, when the system's preferred
// style changes.
//
// Close, MouseDown, MouseEnter and MouseExit are the class's own (its close still raises Close, for
// a subclass that offers it to its owner); Open reaches the owner after the class's own opening. Main
// thread only.

#include "bridge/core/AppKitTypes.h"
#include "bridge/registry/NSObjectToRendoMap.h"
#include "kit/native/FadeCountdown.h"
#include "platform/rendo/system/Timer.h"
#include "platform/rendo/ui/controls/ScrollBar.h"

#include <cstdint>
#include <optional>

namespace KIVO {

class NSScroller : public rendo::ScrollBar, public NSScrollerDelegate {
public:
    using Style = AppKit::NSScrollerStyleValue;

    rendo::Event<void(), NSScroller> styleChanged { this, "styleChanged" };

    NSScroller();
    ~NSScroller() override;

    Style style() const { return mInternalStyle; }
    void setStyle(Style style);
    bool overlaysContent() const { return moverlaysContent; }
    // Set through ScrollBar's setMaximum and setValue, which flash the bar (didSetByCode).
    std::int64_t maximum() const { return Maximum(); }
    std::int64_t value() const { return Value(); }

    // The overlay and track flags of a style, as the table above gives them; none for a value outside
    // it. Shared with the other delegates of framework scrollers.
    struct StyleFlags {
        bool overlaysContent;
        bool drawsTrack;
    };
    static std::optional<StyleFlags> flagsOfStyle(Style style);

    // Full opacity now and, for the overlay look, a fade 2000 ms later.
    virtual void flash();

    // NSScrollerDelegate
    Style styleGet() override { return style(); }
    void styleSet(Style style) override { setStyle(style); }

    static bool hacked;
    // Patches the framework scroller class, observes the system's preferred style and makes the map;
    // once per run.
    static void hack();
    // NilObjectException before hack has run.
    static void notificationMapAdd(std::int64_t handle, const rendo::Ref<rendo::Object>& delegate);
    static void notificationMapRemove(std::int64_t handle);
    static void notificationMapRemove(const rendo::Ref<rendo::WeakRef>& ref);
    static const rendo::Ref<bridge::NSObjectToRendoMap>& forwardingMapForTesting() { return forwardingMap; }
    // The pending fade; Nil when none is.
    const rendo::Ref<rendo::Timer>& fadeTimerForTesting() const { return delayedAnimator.timer(); }

protected:
    virtual void onStyleChanged() { styleChanged.raise(); }
    // A maximum or value set by code flashes the bar while there is something to scroll.
    void didSetByCode() override;

    void onOpen() override;
    void onClose() override;
    bool onMouseDown(int x, int y) override;
    void onMouseEnter() override { show(); }
    void onMouseExit() override { hide(); }

private:
    bool shouldDrawTrack() override { return drawsTrack; }

    void show();
    void hide();
    void animatorHide();

    // The new implementation of the framework scroller's drawKnobSlotInRect:highlight:.
    static void drawSlot(id self, SEL selector, NSRect slot, BOOL highlight);
    static void scrollerStyleChangedHandler(rendo::String name, id notification);
    static id NSScrollerClass();

    Style mInternalStyle { Style::Automatic };
    bool moverlaysContent { false };
    bool drawsTrack { false };
    FadeCountdown delayedAnimator;

    static rendo::Ref<bridge::NSObjectToRendoMap> forwardingMap;
};

} // namespace KIVO
