#include "platform/rendo/ui/controls/SegmentedButton.h"

#include "platform/rendo/core/Exceptions.h"
#include "platform/rendo/ui/controls/QtValues.h"

#include <QHBoxLayout>
#include <QToolButton>

#include <algorithm>
#include <cmath>

namespace rendo {

SegmentedButton::SegmentedButton()
    : HostedControl(new QWidget, "RDOSegmentedControl") {
    auto* layout = new QHBoxLayout(hostedWidget());
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
}

void SegmentedButton::requireSegment(std::int64_t index) const {
    if (index < 0 || index >= SegmentCount())
        throw OutOfBoundsException("Segment " + std::to_string(index) + " is not among the button's " +
                                   std::to_string(SegmentCount()) + " segments.");
}

void SegmentedButton::setSegmentCount(std::int64_t count) {
    if (count < 0)
        throw InvalidArgumentException("A segmented button cannot have a negative number of segments.");
    while (SegmentCount() > count)
        RemoveSegmentAt(SegmentCount() - 1);
    while (SegmentCount() < count)
        AddSegment(New<Segment>());
}

Ref<Segment> SegmentedButton::SegmentAt(std::int64_t index) const {
    requireSegment(index);
    return m_segments[std::size_t(index)];
}

void SegmentedButton::AddSegment(const Ref<Segment>& segment) {
    if (!segment)
        throw NilObjectException("A Nil segment cannot be added.");
    if (auto previous = segment->m_owner.lock()) {
        const auto found = std::ranges::find(previous->m_segments, segment);
        previous->RemoveSegmentAt(found - previous->m_segments.begin());
    }
    segment->m_owner = std::static_pointer_cast<SegmentedButton>(shared_from_this());
    m_segments.push_back(segment);
    if (segment->Selected())
        segmentSelected(*segment);
    showSegments();
}

void SegmentedButton::RemoveSegmentAt(std::int64_t index) {
    requireSegment(index);
    m_segments[std::size_t(index)]->m_owner.reset();
    m_segments.erase(m_segments.begin() + index);
    showSegments();
}

void SegmentedButton::setSelectionStyle(SelectionStyles style) {
    m_style = style;
    if (style == SelectionStyles::Single && SelectedSegmentIndex() >= 0)
        segmentSelected(*m_segments[std::size_t(SelectedSegmentIndex())]);
    showSegments();
}

std::int64_t SegmentedButton::SelectedSegmentIndex() const {
    const auto found =
        std::ranges::find_if(m_segments, [](const auto& segment) { return segment->Selected(); });
    return found == m_segments.end() ? -1 : found - m_segments.begin();
}

void SegmentedButton::setSelectedSegmentIndex(std::int64_t index) {
    if (index == -1) {
        for (const auto& segment : m_segments)
            segment->m_selected = false;
        showSegments();
        return;
    }
    SegmentAt(index)->setSelected(true);
}

// In Single style the newly selected segment is the only one; the others change without telling.
void SegmentedButton::segmentSelected(const Segment& selected) {
    if (m_style != SelectionStyles::Single)
        return;
    for (const auto& segment : m_segments)
        if (segment.get() != &selected)
            segment->m_selected = false;
}

void SegmentedButton::segmentClicked(std::size_t index) {
    const Ref<Segment> segment = m_segments[index];
    if (m_style == SelectionStyles::Multiple)
        segment->setSelected(!segment->Selected());
    else
        segment->setSelected(m_style == SelectionStyles::Single);
    onPressed(std::int64_t(index));
}

void SegmentedButton::nativeViewChanged(SEL setter) {
    HostedControl::nativeViewChanged(setter);
    const bool widths = setter == "setWidth:forSegment:"_sel;
    if (!widths && setter != "setImage:forSegment:"_sel)
        return;
    id view = nativeView();
    for (std::size_t i = 0; i < m_segments.size(); ++i) {
        Segment& segment = *m_segments[i];
        if (widths) {
            const int width =
                int(std::lround(objc::send<double>(view, "widthForSegment:"_sel, NSInteger(i))));
            if (width != segment.Width())
                segment.setWidth(width);
        } else if (id image = objc::send<id>(view, "imageForSegment:"_sel, NSInteger(i))) {
            segment.setIcon(detail::pictureFromNSImage(image));
        }
    }
}

// The view's NSSegmentedControl state follows: its count and each segment's width. Setting a width
// the segment has already changes nothing there, so this does not come back.
void SegmentedButton::showViewSegments() {
    id view = nativeView();
    objc::send<void>(view, "setSegmentCount:"_sel, NSInteger(m_segments.size()));
    for (std::size_t i = 0; i < m_segments.size(); ++i)
        objc::send<void>(view, "setWidth:forSegment:"_sel, double(m_segments[i]->Width()), NSInteger(i));
}

void SegmentedButton::showSegments() {
    showViewSegments();
    auto* layout = static_cast<QHBoxLayout*>(hostedWidget()->layout());
    // Later, as the owner may remove segments while a button's click is being delivered.
    while (m_buttons.size() > m_segments.size()) {
        m_buttons.back()->hide();
        m_buttons.back()->deleteLater();
        m_buttons.pop_back();
    }
    while (m_buttons.size() < m_segments.size()) {
        m_buttons.push_back(makeButton(m_buttons.size()));
        layout->addWidget(m_buttons.back());
    }
    for (std::size_t i = 0; i < m_segments.size(); ++i) {
        const Segment& segment = *m_segments[i];
        QToolButton* button = m_buttons[i];
        button->setText(detail::toQString(segment.Caption()));
        button->setIcon(detail::toQIcon(segment.Icon()));
        button->setCheckable(m_style != SelectionStyles::None);
        button->setChecked(segment.Selected() && m_style != SelectionStyles::None);
        button->setEnabled(segment.Enabled());
        button->setMinimumWidth(segment.Width());
        button->setMaximumWidth(segment.Width() > 0 ? segment.Width() : QWIDGETSIZE_MAX);
    }
}

// The segment, not Qt, decides the checked state: the click is only reported.
QToolButton* SegmentedButton::makeButton(std::size_t index) {
    auto* button = new QToolButton;
    button->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    button->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    button->setStyle(hostedWidget()->style());
    whenSignalled(button, &QToolButton::clicked, [this, index](bool) {
        if (index < m_segments.size())
            segmentClicked(index);
    });
    return button;
}

} // namespace rendo
