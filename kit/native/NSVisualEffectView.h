#pragma once

// NSVisualEffectView: a canvas with AppKit's visual-effect view behind the controls placed on it (a
// translucent material). A layout sets the material, state, blending, emphasis, border and
// vibrancy; before Open they are only stored, Open makes the effect view from them, and afterwards
// each setter acts on it at once. With useVibrancy the views of the child controls live inside the
// effect view. The numbers are AppKit's own constants; before macOS 10.14 materials that system
// lacks are shown as material 0, while `material` reads back what was set.
//
// Events: Open, after the effect view is set up (not raised when AppKit gives no effect view). The
// class paints the border itself and keeps Paint.

#include "bridge/core/Geometry.h"
#include "platform/rendo/ui/Canvas.h"

#include <cstdint>

namespace KIVO {

class NSVisualEffectView : public rendo::Canvas {
public:
    NSVisualEffectView();

    // The AppKit effect view; nil until Open.
    id NSVisualEffectViewHandle() const { return m_effectView; }

    std::int64_t material() const { return m_material; }
    void setMaterial(std::int64_t material);
    std::int64_t state() const { return m_state; }
    void setState(std::int64_t state);
    std::int64_t blending() const { return m_blending; }
    void setBlending(std::int64_t blending);
    // The effect view's own answer where it has one (macOS 10.12 on), else the value last set.
    bool emphasized() const;
    void setEmphasized(bool emphasized);
    bool useVibrancy() const { return m_useVibrancy; }
    void setUseVibrancy(bool useVibrancy);
    // A 1-point separator frame around the effect view, which is inset by that point.
    bool hasBorder() const { return m_hasBorder; }
    void setHasBorder(bool hasBorder);
    // The canvas's Enabled; an effect view is no control and is never told.
    bool enabled() const { return Enabled(); }

    // The material to show on the running system: materials older systems lack become 0.
    static std::int64_t sanitizeMaterial(std::int64_t material);

protected:
    void onOpen() override;
    void onPaint(rendo::Ref<rendo::Graphics> g, std::vector<rendo::Ref<rendo::Rect>> areas) override;

private:
    Foundation::NSRect effectFrame() const;
    void moveControls(id target);
    bool answersEmphasized() const;

    id m_effectView { nil };
    std::int64_t m_material { 0 };
    std::int64_t m_state { 0 };
    std::int64_t m_blending { 0 };
    bool m_emphasized { false };
    bool m_useVibrancy { false };
    bool m_hasBorder { false };
};

} // namespace KIVO
