#pragma once

// VqSidebar: the backdrop of a window's sidebar. It hosts an AppKit visual-effect view with the
// sidebar material, one point narrower than itself, or, while the user prefers the classic look
// (the user default "VqSideBar.tintSidebar", shared by every sidebar), hides it and paints a solid
// tint by appearance and window activity. A 1-point separator runs down its right edge, a press in
// the title-bar strip drags the window, and with useVibrancy (and no tint) the views of its child
// controls live inside the effect view.
//
// | useVibrancy | shouldTint | look                                                        |
// |-------------|------------|-------------------------------------------------------------|
// | on          | no         | vibrant: effect view shown, child views inside it           |
// | off         | no         | translucent: effect view shown, child views in the sidebar  |
// | either      | yes        | tinted: effect view hidden, solid fill, views in the sidebar |
//
// Changing the preference sends "VqSidebarTintValueChanged" through the application's
// notification centre; every open sidebar follows when it is delivered, after the setter has
// returned (the accessibility display-options notification is handled alike).
//
// Events: Open, Paint (after its own painting), tintChanged. The class keeps MouseDown, Close,
// Activate and Deactivate.

#include "kit/notifications/vqNotificationCenter.h"
#include "platform/rendo/ui/Canvas.h"

class VqSidebar : public rendo::Canvas, public vqNotificationListener {
public:
    rendo::Event<void(), VqSidebar> tintChanged { this, "tintChanged" };

    VqSidebar();

    // The AppKit effect view; nil until Open.
    id NSVisualEffectViewHandle() const { return m_effectView; }

    bool useVibrancy() const { return m_useVibrancy; }
    void setUseVibrancy(bool useVibrancy);
    // The canvas's Enabled; an effect view is no control and is never told.
    bool enabled() const { return Enabled(); }

    // The shared preference; setting it notifies every sidebar, changed or not.
    static bool tintSidebar();
    static void setTintSidebar(bool tint);
    // Every decision asks this, so a subclass can override the preference.
    virtual bool shouldTint() { return tintSidebar(); }

    void notificationReceived(const rendo::String& name, const rendo::Variant& value,
                              const rendo::Variant& sender) override;

protected:
    virtual void onTintChanged() { tintChanged.raise(); }
    void onOpen() override;
    void onPaint(rendo::Ref<rendo::Graphics> g, std::vector<rendo::Ref<rendo::Rect>> areas) override;
    void onActivate() override { Invalidate(true); }
    void onDeactivate() override { Invalidate(true); }
    void onClose() override;
    bool onMouseDown(int x, int y) override;

private:
    // The effect view when vibrant and untinted, else the sidebar's own view.
    id childViewsHome();
    void moveControls(id target);

    id m_effectView { nil };
    bool m_useVibrancy { false };
};
