#pragma once

// A row of segments. How a click changes the selection depends on SelectionStyle:
//
// | style    | click on a segment                        |
// |----------|-------------------------------------------|
// | Single   | selects it and clears the others          |
// | Multiple | flips its Selected                        |
// | None     | selects nothing (a momentary push)        |
//
// Pressed(segmentIndex) follows each click, after the selection changed. Segments count from 0; an
// index outside them raises OutOfBoundsException. The segments lie side by side from x = 0, each as
// wide as its Width (a Width of 0 shares the room left). A segment whose NSSegmentedControl shows a
// menu indicator (setShowsMenuIndicator:forSegment:) draws a small downward mark at its right.

#include "platform/rendo/ui/controls/HostedControl.h"
#include "platform/rendo/ui/controls/Segment.h"

#include <vector>

class QToolButton;

namespace rendo {

class SegmentedButton : public HostedControl {
public:
    enum class SelectionStyles { Single, Multiple, None };

    Event<void(std::int64_t segmentIndex), SegmentedButton> Pressed { this, "Pressed" };

    SegmentedButton();

    std::int64_t SegmentCount() const { return std::int64_t(m_segments.size()); }
    // More segments are added empty; fewer remove those at the end.
    void setSegmentCount(std::int64_t count);
    const std::vector<Ref<Segment>>& Segments() const { return m_segments; }
    Ref<Segment> SegmentAt(std::int64_t index) const;
    // NilObjectException for Nil; a segment held by another button moves here.
    void AddSegment(const Ref<Segment>& segment);
    void RemoveSegmentAt(std::int64_t index);

    SelectionStyles SelectionStyle() const { return m_style; }
    void setSelectionStyle(SelectionStyles style);
    // The first selected segment; -1 when none is. Setting -1 clears the selection.
    std::int64_t SelectedSegmentIndex() const;
    void setSelectedSegmentIndex(std::int64_t index);
    // Gives every segment the width its caption and icon need, and the button their sum.
    void SizeToFit();
    void ResizeSegmentsToFit() { SizeToFit(); }

protected:
    virtual void onPressed(std::int64_t segmentIndex) { Pressed.raise(segmentIndex); }
    // Widths, labels, tooltips and images set on the NSSegmentedControl go to the segment.
    void nativeSegmentChanged(SEL setter, NSInteger segment) override;

private:
    friend class Segment;

    void requireSegment(std::int64_t index) const;
    void segmentSelected(const Segment& selected);
    void segmentClicked(std::size_t index);
    // Makes the row of buttons match the segments.
    void showSegments();
    // Shows a change of one segment alone, as long as the row has a button for each.
    void showSegment(const Segment& segment);
    void showViewSegments();
    void writeViewSegment(std::size_t index);
    void showButton(std::size_t index);
    void takeViewSegment(SEL setter, std::size_t index);
    QToolButton* makeButton(std::size_t index);
    void showIcon(QToolButton& button, std::size_t index);

    std::vector<Ref<Segment>> m_segments;
    std::vector<QToolButton*> m_buttons;
    SelectionStyles m_style { SelectionStyles::Single };
    bool m_showingView { false };
};

} // namespace rendo
