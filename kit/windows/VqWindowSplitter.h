#pragma once

// VqWindowSplitter: a thin canvas the user drags to divide a window or page in two, left and right
// (eastWest: it moves along x) or top and bottom (northSouth: along y). It moves only itself: the
// owner lays out both sides from `moving` and puts it back from `reset` (a double click). With an
// autoSaveName its centre is kept in the user defaults under "VqSplitter-<name>-eastWest" or
// "-northSouth" and restored when the name is assigned.
//
// | state    | event            | what happens                                                       |
// |----------|------------------|--------------------------------------------------------------------|
// | idle     | MouseEnter       | window made immovable (its movability kept), the resize cursor     |
// | idle     | MouseExit        | cursor cleared, window movability given back                       |
// | idle     | MouseDown        | enabled in a window in front: drag starts from the pointer offset  |
// | dragging | MouseDrag        | Left/Top = pointer − offset within [minValue, maxValue]; `moving`  |
// | dragging | MouseUp          | outside: as MouseExit; then `moveCompleted`, save, drag ends       |
// | any      | DoubleClick      | `reset`; drags ignored until the release                           |
// | any      | Close            | a window still held immovable is given back, cursor cleared        |
//
// A drag bounds Left or Top; the centerX setter bounds the centre; the centerY setter bounds nothing.
// Positions are Integers in the owner's coordinates, fractions dropped. Main thread only.

#include "bridge/core/Geometry.h"
#include "platform/rendo/graphics/Point.h"
#include "platform/rendo/ui/Canvas.h"

#include <optional>

namespace rendo {
class MouseCursor;
}

class VqWindowSplitter : public rendo::Canvas {
public:
    enum class directionValue : std::int64_t { eastWest = 0, northSouth = 1 };
    enum class splitterStyle : std::int64_t { line = 0, none = 1, dimple = 2 };
    enum class splitterEdgeValue : std::int64_t { center = 0, leading = 1, trailing = 2 };

    rendo::Event<void(), VqWindowSplitter> moving { this, "moving" };
    rendo::Event<void(), VqWindowSplitter> reset { this, "reset" };
    rendo::Event<void(), VqWindowSplitter> moveCompleted { this, "moveCompleted" };

    VqWindowSplitter();

    directionValue direction() const { return mdirection; }
    void setDirection(directionValue value);
    const rendo::String& autoSaveName() const { return mautoSaveName; }
    void setAutoSaveName(const rendo::String& name);

    virtual std::int64_t centerX() const;
    virtual void setCenterX(std::int64_t value);
    virtual std::int64_t centerY() const;
    virtual void setCenterY(std::int64_t value);
    virtual std::int64_t integerValueX() const;
    virtual void setIntegerValueX(std::int64_t value);

    std::int64_t minValue { 0 };
    std::int64_t maxValue { 32000 };
    splitterStyle style { splitterStyle::line };
    splitterEdgeValue edge { splitterEdgeValue::center };

    // The divider line's rectangle at the last paint, from the control's top left.
    const Foundation::NSRect& lineRect() const { return dRect; }

protected:
    virtual void onMoving() { moving.raise(); }
    virtual void onReset() { reset.raise(); }
    virtual void onMoveCompleted() { moveCompleted.raise(); }

    void onOpen() override;
    void onClose() override;
    void onPaint(rendo::Ref<rendo::Graphics> g, std::vector<rendo::Ref<rendo::Rect>> areas) override;
    bool onMouseDown(int x, int y) override;
    void onMouseDrag(int x, int y) override;
    void onMouseUp(int x, int y) override;
    void onDoubleClick(int x, int y) override;
    void onMouseEnter() override;
    void onMouseExit() override;

private:
    std::int64_t clamped(std::int64_t value) const;
    // Sets Left (or Top) and raises moving; False when unchanged or the splitter went meanwhile.
    bool moveAndTell(std::int64_t position, bool horizontal);
    // As moveAndTell, then raises moveCompleted and saves.
    void moveTo(std::int64_t position, bool horizontal);
    void saveLocation();
    rendo::String defaultsKey(const rendo::String& name) const;
    rendo::Point pointerOffset() const;
    id nativeWindow() const;
    // Hands the window its movability back and clears the application's cursor.
    void releaseWindow();

    directionValue mdirection { directionValue::eastWest };
    std::optional<rendo::Point> dragOffset;
    bool disable { false };
    Foundation::NSRect dRect {};
    rendo::String mautoSaveName;
    bool windowWasDraggable { false };
    // Whether MouseEnter made the window immovable and nothing has given it back yet.
    bool m_holdsWindow { false };
    // While a saved position is restored, which must not be written anywhere.
    bool restoring { false };
    rendo::Ref<rendo::MouseCursor> myCursor;
};
