#pragma once

// VqFakeWindowTitle: a window's title, " - " and its subtitle, and the represented file's proxy icon
// in the title-bar font, centred, for a custom toolbar that covers the window's title. As a
// document window's title does: Command-click anywhere opens a menu of the represented file and
// each enclosing folder (the choice is revealed in the file manager), the icon can be dragged out
// as the file, and the window cannot be moved while the pointer rests on the icon. From 11 on the
// control hides unless showOnBigSur, and the subtitle goes to the window's own subtitle.
//
// Mouse handling reads dRect and iconWidth as the last paint left them. A window without a
// represented file starts no drag. Main thread only.

#include "bridge/core/Geometry.h"
#include "platform/rendo/ui/Canvas.h"

namespace rendo {
class MenuItem;
}

class VqFakeWindowTitle : public rendo::Canvas {
public:
    VqFakeWindowTitle();

    const rendo::String& Subtitle() const { return mSubtitle; }
    void setSubtitle(const rendo::String& subtitle);
    // Sets the window's title.
    virtual void title(const rendo::String& value);

    // The icon's rectangle from the control's top left; 16 × 16 from Open on, placed by each paint.
    Foundation::NSRect dRect {};
    // Room left of the text for the icon; 20 from the first paint that finds a represented file.
    std::int64_t iconWidth { 0 };
    bool showOnBigSur { false };

    // The Command-click menu: the represented file, then each enclosing folder outward, each tagged
    // with its path; Nil without a represented file.
    rendo::Ref<rendo::MenuItem> pathMenu() const;

protected:
    void onOpen() override;
    void onPaint(rendo::Ref<rendo::Graphics> g, std::vector<rendo::Ref<rendo::Rect>> areas) override;
    bool onMouseDown(int x, int y) override;
    void onMouseMove(int x, int y) override;

private:
    bool inIcon(double x, double y) const;
    id nativeWindow() const;
    // The icon of the window's represented file; nil without one.
    id representedIcon() const;
    void showPathMenu();
    void dragIcon();

    rendo::String mSubtitle;
};
