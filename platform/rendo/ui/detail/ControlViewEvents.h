#pragma once

// What a control's view receives (ViewSink.h), raised as the control's events through their hooks.
// The sink is the control's private adapter: RectControl.h names neither it nor Qt.

#include "platform/rendo/ui/RectControl.h"
#include "platform/rendo/ui/native/ViewSink.h"

namespace rendo {

class RectControl::ViewEvents final : public native::ViewSink {
public:
    explicit ViewEvents(RectControl& control)
        : m_control(control) {}

    void sinkDraw(QPainter& painter, const QRectF& area) override { m_control.drawControl(painter, area); }
    bool sinkMouseDown(const native::MouseInput& input) override;
    void sinkMouseDrag(const native::MouseInput& input) override { m_control.onMouseDrag(input.x, input.y); }
    void sinkMouseUp(const native::MouseInput& input) override { m_control.onMouseUp(input.x, input.y); }
    void sinkMouseMove(const native::MouseInput& input) override { m_control.onMouseMove(input.x, input.y); }
    void sinkMouseEnter() override { m_control.onMouseEnter(); }
    void sinkMouseExit() override { m_control.onMouseExit(); }
    bool sinkMouseWheel(const native::MouseInput& input, int deltaX, int deltaY) override;
    bool sinkKeyDown(const String& key) override;
    void sinkKeyUp(const String& key) override { m_control.onKeyUp(key); }
    bool sinkAcceptsFocus() const override;
    bool sinkIsTabStop() const override { return m_control.m_tabStop; }
    void sinkFocusChanged(bool focused) override;
    bool sinkAllowsFocusRing() const override { return m_control.m_allowFocusRing; }
    bool sinkIsOpaque() const override { return m_control.isOpaque(); }
    void sinkResized() override { m_control.resized(); }
    void sinkLiveResizeEnded() override { m_control.liveResizeEnded(); }
    void sinkViewChanged(SEL setter) override { m_control.nativeViewChanged(setter); }
    bool sinkAcceptsDrag(const DragItem& item) const override;
    bool sinkDragEnter(const Ref<DragItem>& item, int action) override {
        return m_control.onDragEnter(item, action);
    }
    bool sinkDragOver(const Ref<DragItem>& item, int x, int y, int action) override {
        return m_control.onDragOver(item, x, y, action);
    }
    void sinkDragExit(const Ref<DragItem>& item, int action) override { m_control.onDragExit(item, action); }
    void sinkDrop(const Ref<DragItem>& item, int action) override { m_control.onDropObject(item, action); }

private:
    RectControl& m_control;
};

} // namespace rendo
