#pragma once

// VqPartialToolbar: a canvas that turns the top of a window, right of a sidebar, into a title-bar
// area of its own. configureWithToolbar makes the window's title bar transparent and unified over a
// full-size content view, gives the window's toolbar one spacer item as wide as the window's part
// left of the bar (less the window buttons' 80 points), fills the canvas with an effect view (or a
// coloured box) that leaves a one-point strip free at its bottom, and makes the canvas as high as
// the window's chrome. With `disable` it only moves the bar out of sight. The bar fades in while the
// pointer is over it and, with autoHide, out when it leaves; a press on it drags the window; its
// separator line is drawn always, never, or while the pointer is over it (or the owner shows it).
//
// Events: Open (the framework's), raised by the class's own Open before auto-hide applies. The class
// keeps Paint, MouseEnter, MouseExit and MouseDown. Main thread; a bar in no window raises
// NilObjectException from configureWithToolbar, saveOptions and a press.

#include "bridge/core/Geometry.h"
#include "platform/objc/Types.h"
#include "platform/rendo/ui/Canvas.h"
#include "platform/rendo/ui/toolbar/Toolbar.h"

#include <cstdint>

class VqPartialToolbar : public rendo::Canvas {
public:
    enum VqPartialToolbarTitlebarStyle : std::int64_t { standard = 0, solid = 1 };
    enum VqPartialToolbarSeperatorStyle : std::int64_t { always = 0, never = 1, whenShown = 2 };

    VqPartialToolbar();

    bool showSeperator() const { return m_seperator; }
    void setShowSeperator(bool show);
    bool autoHide() const { return m_autoHide; }
    // Nothing fades until the next pointer event, show or hide.
    void setAutoHide(bool autoHide) { m_autoHide = autoHide; }
    VqPartialToolbarTitlebarStyle backgroundStyle() const { return m_backgroundStyle; }
    void setBackgroundStyle(VqPartialToolbarTitlebarStyle style);
    VqPartialToolbarSeperatorStyle seperatorStyle() const { return m_seperatorStyle; }
    void setSeperatorStyle(VqPartialToolbarSeperatorStyle style);
    // The box's fill colour (an NSColor); nil before configuration. A colour shows the box instead
    // of the effect view; nil brings the effect view back.
    id toolbarBackgroundNSColor() const;
    void setToolbarBackgroundNSColor(id color);

    rendo::String identifier;
    bool ready { false };
    bool disable { false };
    int layoutInset { 0 };

    virtual void configureWithToolbar(const rendo::Ref<rendo::Toolbar>& toolbar);
    // Fades in (when not already opaque), whatever autoHide says.
    virtual void show();
    // Fades out, only with autoHide.
    virtual void hide();
    // Stores the window toolbar's display and size modes under "VqPartialToolbar-<identifier>.settings".
    virtual void saveOptions();
    virtual void restoreOptions() {}

    // The native objects made by configuration; nil before.
    id effectView() const { return m_NSVEV; }
    id backgroundBox() const { return m_toolbarBackgroundView; }
    id spacerItem() const { return m_toolbarItem; }

protected:
    void onOpen() override;
    // The spacer item follows the new Left.
    void didSetPositionByCode() override;
    void onPaint(rendo::Ref<rendo::Graphics> g, std::vector<rendo::Ref<rendo::Rect>> areas) override;
    void onMouseEnter() override;
    void onMouseExit() override;
    bool onMouseDown(int x, int y) override;

private:
    Foundation::NSSize toolItemSize() const;
    id nativeWindow() const;
    double viewAlpha() const;

    id m_NSVEV { nil };
    bool m_seperator { false };
    id m_toolbarItem { nil };
    bool m_autoHide { false };
    VqPartialToolbarTitlebarStyle m_backgroundStyle { standard };
    VqPartialToolbarSeperatorStyle m_seperatorStyle { always };
    id m_toolbarBackgroundView { nil };
};
