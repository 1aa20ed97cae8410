#pragma once

// VqWallpaperConcealer: hides the desktop-picture tint of a window's toolbar and background while
// the window is the main window, on systems from 11 on. It puts an opaque grey box behind the
// visual-effect view that paints the title bar and gives the window a grey background, light or
// dark after its appearance.
//
// Concealment is in force on a window when it is forced there (forceForThisWindow), or when the
// shared setting is on (concealmentActive, the user default
// "KIVO.gui.disableWallPaperTintingForActiveWindow"), the system does not reduce desktop tinting
// ("AppleReduceDesktopTinting") and the window is main. `update` applies it and raises `updated`;
// it runs when any window becomes or stops being main or key, on "app.appearanceChanged", when the
// shared setting changes and when the owner asks.
//
// The class-wide set-up (the four greys, the observer of the window notifications, the registry of
// windows) runs at the first construction and lives for the process. A concealer registers its
// window and listens for appearance changes from Open until Close. Main thread only.

#include "kit/notifications/vqNotificationCenter.h"
#include "platform/objc/ObjC.h"
#include "platform/rendo/ui/Control.h"

#include <cstdint>

namespace bridge {
class NSObjectToRendoMap;
}

class VqWallpaperConcealer : public rendo::Control, public vqNotificationListener {
public:
    rendo::Event<void(), VqWallpaperConcealer> updated { this, "updated" };

    VqWallpaperConcealer();
    ~VqWallpaperConcealer() override;

    // When True, update does nothing at all.
    bool disable { false };
    // Set by every update: whether concealment is in force now, and the toolbar grey it uses then
    // (0 otherwise).
    bool blockWallpaperTinting { false };
    std::int64_t preferredToolbarNSColor { 0 };

    bool forceForThisWindow() const { return mForceWallpaperConcealment; }
    // Takes effect at the next update.
    void setForceForThisWindow(bool force);
    // The box's fill colour; 0 while there is no box.
    std::int64_t toolbarBackgroundNSColor() const;
    // The owner's own toolbar colour; 0 gives the box back to concealment.
    void setToolbarBackgroundNSColor(std::int64_t color);

    static bool concealmentActive();
    // Stored and written to the user defaults; every live concealer updates.
    static void setConcealmentActive(bool active);

    virtual void update();
    // One update 1 ms from now (systems from 11 on).
    virtual void updateInABit();
    void notificationReceived(const rendo::String& name, const rendo::Variant& value,
                              const rendo::Variant& sender) override;

protected:
    virtual void onUpdated() { updated.raise(); }
    void onOpen() override;
    void onClose() override;

private:
    static void configureClass();
    static void NSNotificationObserverReceivedMessage(id observer, SEL selector, id notification);
    // The box behind the title bar's effect view, made on first need when `create`; 0 when none.
    std::int64_t toolbarBackground(bool create);
    id nativeWindow() const;

    std::int64_t mToolbarBackgroundView { 0 };
    bool mOverrideColor { false };
    bool mForceWallpaperConcealment { false };
    // The window registered at Open, unregistered at Close.
    std::int64_t m_registeredWindow { 0 };
};
