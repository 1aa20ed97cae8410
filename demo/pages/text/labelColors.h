#pragma once

// AppKit's semantic text colours, a flex-view item of 300 x 358 points. Each of thirteen labels names
// its colour and is drawn in AppKit's dynamic colour object, resolved whenever it paints; the two
// colours meant for text on a selection stand on the selection's background. From Open to Close the
// item hears its view's appearance change through the canvas hooks and redraws then, so the samples
// follow a switch between light and dark. Main thread only.

#include "bridge/hooks/RendoCanvasDelegate.h"
#include "kit/flexview/VqFlexViewItem.h"
#include "platform/rendo/ui/controls/GroupBox.h"
#include "platform/rendo/ui/controls/Label.h"

#include <array>
#include <cstddef>
#include <cstdint>

class labelColors : public VqFlexViewItem, public bridge::RendoCanvasDelegate {
public:
    static constexpr std::size_t kColorCount = 13;

    labelColors();

    const rendo::Ref<rendo::GroupBox>& GroupBox1() const { return m_GroupBox1; }
    // std::out_of_range outside the set.
    const rendo::Ref<rendo::Label>& labelColorExamples(std::size_t index) const { return m_labels.at(index); }

    void gesture_rotate(std::int64_t, std::int64_t) override {}
    void gesture_magnify(std::int64_t, std::int64_t) override {}
    void gesture_smartMagnify(std::int64_t, std::int64_t) override {}
    bool drawFocusRingMask(std::int64_t) override { return false; }
    bool disableBoundsClipping(std::int64_t) override { return false; }
    // The labels resolve their colours as they paint: redrawing is all a change needs.
    void viewDidChangeEffectiveAppearance(std::int64_t) override { Invalidate(true); }
    void viewDidChangeBackingProperties(std::int64_t) override {}

protected:
    void onOpen() override;
    void onClose() override;

private:
    void CreateControls();

    rendo::Ref<rendo::GroupBox> m_GroupBox1;
    std::array<rendo::Ref<rendo::Label>, kColorCount> m_labels;
};
