#pragma once

// VqPopover: a designed framework window whose content shows in an AppKit popover anchored to a
// control. The window itself never shows: its content view becomes the popover's view, so its
// controls live in the popover while they stay the window's controls.
//
// The popover's key presses and close requests reach the window as its events: keyDown (the
// window's KeyDown slot, raised for keys no control took) and cancelClose (its CancelClose slot,
// raised through onPopoverCancelClose when AppKit asks whether the popover may close and when the
// window is about to close).
//
// | stage        | what holds                                                                      |
// |--------------|---------------------------------------------------------------------------------|
// | constructed  | hidden window; native popover, view controller and delegate made                |
// | prepared     | at the first showing the content view is the controller's view (once)           |
// | shown        | autoClose, animates and keys act on the popover                                 |
// | closed       | popoverDidClose: came: handles 0, delegate released; 16 ms later Close (10.14+) |
// | window gone  | the popover and its view controller released and unregistered                   |
//
// While the popover exists the window refuses to close unless the application quits. An instance
// shows once: showing it again after the close does nothing. Main thread only.

#include "bridge/core/Geometry.h"
#include "platform/objc/ObjC.h"
#include "platform/rendo/ui/Window.h"

#include <cstdint>

namespace bridge {
class NSObjectToRendoMap;
}

namespace rendo {
class ContainerControl;
class RectControl;
} // namespace rendo

class VqPopover : public rendo::Window {
public:
    // AppKit's rectangle edges.
    enum class displaySideValue : std::int64_t { left = 0, bottom = 1, right = 2, top = 3 };
    // AppKit's popover behaviours.
    enum class autoCloseValue : std::int64_t { applicationDefined = 0, transient = 1, semitransient = 2 };

    VqPopover();
    ~VqPopover() override;

    // The native popover ("VqPopover"); 0 once it has closed.
    std::int64_t NSPopoverHandle { 0 };
    // Asks the content view to allow vibrancy; read at the first showing only.
    bool forceVibrancy { false };

    // 0 and False, and assignments ignored, while no native popover exists.
    autoCloseValue autoClose() const;
    void setAutoClose(autoCloseValue value);
    bool animates() const;
    void setAnimates(bool animates);

    // At the whole frame of the anchor's view. NilObjectException for a Nil anchor.
    virtual void showForControl(const rendo::Ref<rendo::RectControl>& anchor, displaySideValue side);
    virtual void showForControl(const rendo::Ref<rendo::ContainerControl>& anchor, displaySideValue side);
    // At (x, y, width, height) of the control, from its top left; a width or height of 0 or less
    // takes the control's whole width or height.
    virtual void showPopover(const rendo::Ref<rendo::RectControl>& anchor, displaySideValue side, double x,
                             double y, double width, double height);
    // Closes the popover without asking; nothing once it has closed.
    virtual void closePopover();

    // The registry of native popovers and delegates (shared, kept for the process).
    static bridge::NSObjectToRendoMap& forwardingMap();

protected:
    // The popover's cancelClose; True refuses. The default raises the window's CancelClose slot.
    virtual bool onPopoverCancelClose(bool appQuitting) { return Window::onCancelClose(appQuitting); }

    bool onCancelClose(bool appQuitting) final;
    void onClose() override;

    // Opens the hidden window (its controls' Open, then its own) and registers the native objects.
    void ensureOpen();
    // Shows the popover at `rect` of `view`, prepared first.
    void showAt(id view, const Foundation::NSRect& rect, displaySideValue side);
    id nativePopover() const { return objc::toId(NSPopoverHandle); }

    std::int64_t NSPopoverViewController { 0 };
    std::int64_t maWindowContentViewInstance { 0 };
    std::int64_t originalView { 0 };

private:
    friend struct VqPopoverCallbacks;

    virtual void prepareToShow();
    // True when the window's KeyDown took the key.
    bool handleKeyDown(const rendo::String& characters);
    bool handleShouldClose();
    void handleDidClose();
    void releaseDelegate();
    void releaseNativePopover();

    std::int64_t NSPopoverDelegateHandle { 0 };
    // The popover and view controller kept after the close until the window goes.
    std::int64_t m_closedPopover { 0 };
    bool m_registered { false };
};
