#pragma once

// VqDestructiveButton: a canvas hosting a native rounded push button whose caption is drawn in the
// system red, for actions that destroy data. The button is 6 points wider on each side and 5 taller
// at top and bottom than the canvas, where AppKit leaves the margins of its bezel, and draws
// outside the canvas unclipped; the visible bezel covers the canvas. The caption follows the light
// or dark appearance (rebuilt on "app.appearanceChanged" and when the view's appearance changes);
// while pressed the button shows its alternate title in the alternate selected text colour.
//
// Events: Open (after the button is made), Action (once per click). The class keeps Paint and Close;
// its close still raises Close, for a subclass that offers it to its owner.
// The button is its own target; actions reach the kit control through the class's map, so a click
// after the control has gone does nothing.

#include "bridge/hooks/RendoCanvasDelegate.h"
#include "bridge/registry/NSObjectToRendoMap.h"
#include "kit/notifications/vqNotificationCenter.h"
#include "platform/rendo/ui/Canvas.h"

class VqDestructiveButton : public rendo::Canvas,
                            public vqNotificationListener,
                            public bridge::RendoCanvasDelegate {
public:
    rendo::Event<void(), VqDestructiveButton> Action { this, "Action" };

    VqDestructiveButton();

    // The hosted button; nil until Open.
    id NSButtonHandle() const { return m_button; }

    const rendo::String& caption() const { return m_caption; }
    // Rebuilds the titles at once when the button exists.
    void setCaption(const rendo::String& caption);
    bool enabled() const { return Enabled(); }

    // The button's title and alternate title from the caption and the current appearance; nothing
    // before Open.
    void updateCaption();

    void notificationReceived(const rendo::String& name, const rendo::Variant& value,
                              const rendo::Variant& sender) override;

    // The canvas's view hooks: gestures are ignored, no focus ring of its own, no clipping (the
    // button lies partly outside), an appearance change rebuilds the caption.
    void gesture_rotate(std::int64_t, std::int64_t) override {}
    void gesture_magnify(std::int64_t, std::int64_t) override {}
    void gesture_smartMagnify(std::int64_t, std::int64_t) override {}
    bool drawFocusRingMask(std::int64_t) override { return false; }
    bool disableBoundsClipping(std::int64_t) override { return true; }
    void viewDidChangeEffectiveAppearance(std::int64_t) override { updateCaption(); }
    void viewDidChangeBackingProperties(std::int64_t) override {}
    virtual void NSResponder_flagsChanged(std::int64_t, std::int64_t) {}

    // The class's map from button to kit control; Nil until the first Open.
    static const rendo::Ref<bridge::NSObjectToRendoMap>& forwardingMap();

protected:
    virtual void onAction() { Action.raise(); }
    void onOpen() override;
    // The hosted control follows the canvas, once it exists.
    void enabledChanged(bool enabled) override;
    void onPaint(rendo::Ref<rendo::Graphics>, std::vector<rendo::Ref<rendo::Rect>>) override {}
    void onClose() override;

private:
    static void handleAction(id receiver, SEL, id sender);
    static BOOL handle_wantsDefaultClipping(id receiver, SEL);
    static void makeRuntimeClass();

    id m_button { nil };
    rendo::String m_caption;
};
