#pragma once

// cursorDemoClass: a canvas on which the user draws a selection rectangle, then moves it and resizes
// it by its corners and edges, to show the system cursors in use. Under the pointer the cursor follows
// the part of the rectangle (resize cursors on corners and edges, the arrow inside, the crosshair
// elsewhere); Control shows the contextual-menu cursor; a dragged folder shows "not allowed" and is
// refused, a dragged file the drop ring. Marching ants run on a 100 ms timer while there is a
// selection; an established one carries eight handles. A pink guide shows while the rectangle's centre
// lies within 2 points of the canvas's centre on either axis, with one alignment haptic on entering;
// a generic haptic plays when a drag reaches the left or top limit. Sides never shrink below 50
// points when resized. The rectangle is never snapped onto a guide: `snapToGuides` is stored for the
// graphics page and not read here. Main thread only.

#include "bridge/hooks/RendoCanvasDelegate.h"
#include "kit/controls/VqEventMonitor.h"
#include "kit/util/PlaneGeometry.h"
#include "platform/rendo/system/Timer.h"
#include "platform/rendo/ui/Canvas.h"

class cursorDemoClass : public rendo::Canvas, public bridge::RendoCanvasDelegate {
public:
    cursorDemoClass();

    // The selection (origin at the top left); width 0 means none.
    Foundation::NSRect selectionRect {};
    Foundation::NSPoint selectionRectStart {};
    // The last hit test of the selection; its userValue is 1 while the selection is established.
    KIVO::VqRectHitTestResult hitTestResult {};
    // Stored for owners; the canvas never snaps.
    bool snapToGuides { false };

    bool showDropRing() const { return mshowDropRing; }
    void setShowDropRing(bool value);
    double guideLineHorizontal() const { return mguideLineHorizontal; }
    void setGuideLineHorizontal(double value);
    double guideLineVertical() const { return mguideLineVertical; }
    void setGuideLineVertical(double value);

    virtual void invalidateSelectionRect();
    // Runs the ants' timer while there is a selection, else stops it; between Open and Close.
    virtual void timerTickle();
    const rendo::Ref<rendo::Timer>& updateTimer() const { return m_updateTimer; }
    std::int64_t flagEventMonitor(std::int64_t event);
    const rendo::Ref<VqEventMonitor>& flagsMonitor() const { return mEventMonitorObject; }

    void gesture_rotate(std::int64_t, std::int64_t) override {}
    void gesture_magnify(std::int64_t, std::int64_t) override {}
    void gesture_smartMagnify(std::int64_t, std::int64_t) override {}
    bool drawFocusRingMask(std::int64_t view) override;
    bool disableBoundsClipping(std::int64_t) override { return false; }
    void viewDidChangeEffectiveAppearance(std::int64_t) override {}
    void viewDidChangeBackingProperties(std::int64_t) override {}

protected:
    void onPaint(rendo::Ref<rendo::Graphics> g, std::vector<rendo::Ref<rendo::Rect>> areas) override;
    void onOpen() override;
    bool onDragEnter(rendo::Ref<rendo::DragItem> item, int action) override;
    void onDragExit(rendo::Ref<rendo::DragItem> item, int action) override;
    bool onDragOver(rendo::Ref<rendo::DragItem> item, int x, int y, int action) override;
    void onDropObject(rendo::Ref<rendo::DragItem> item, int action) override;
    bool onKeyDown(rendo::String key) override;
    void onKeyUp(rendo::String key) override;
    bool onMouseDown(int x, int y) override;
    void onMouseDrag(int x, int y) override;
    void onMouseUp(int x, int y) override;
    void onClose() override;
    void onMouseEnter() override;
    void onMouseExit() override;
    void onMouseMove(int x, int y) override;

private:
    void dragSelection(int x, int y);
    void drawNewSelection(int x, int y);
    void updateGuides();
    void setCursorIfChanged(const rendo::Ref<rendo::MouseCursor>& cursor);
    void timerAction();

    bool mshowDropRing { false };
    rendo::Ref<VqEventMonitor> mEventMonitorObject;
    double mguideLineVertical { 0 };
    double mguideLineHorizontal { 0 };
    rendo::Ref<rendo::Timer> m_updateTimer;
};
