#include "platform/rendo/ui/controls/SegmentedButton.h"

#include "platform/cocoa/appkit/drawing/ImageFitting.h"
#include "platform/cocoa/foundation/NSString.h"
#include "platform/objc/ObjC.h"
#include "platform/rendo/core/Exceptions.h"
#include "platform/rendo/ui/controls/BoundaryStyle.h"
#include "platform/rendo/ui/controls/QtValues.h"
#include "platform/rendo/ui/controls/detail/HostedSignals.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QPainter>
#include <QScopedValueRollback>
#include <QToolButton>

#include <algorithm>
#include <cmath>
#include <functional>
#include <utility>

namespace rendo {

namespace {

// The menu indicator: a small downward triangle at the segment's right.
constexpr qreal kMenuMarkWidth = 7;
constexpr qreal kMenuMarkHeight = 4;
constexpr qreal kMenuMarkInset = 4;

// A segment's button; it hears when its palette changes (a light or dark switch), as template images
// take the palette's text colour, and draws the menu indicator when its segment shows one.
class SegmentToolButton final : public QToolButton {
public:
    explicit SegmentToolButton(std::function<void()> paletteChanged)
        : m_paletteChanged(std::move(paletteChanged)) {
        setProperty(detail::kSegmentProperty, true);
    }

    void setMenuMark(bool shown) {
        if (shown == m_menuMark)
            return;
        m_menuMark = shown;
        update();
    }

protected:
    void changeEvent(QEvent* event) override {
        QToolButton::changeEvent(event);
        if (event->type() == QEvent::PaletteChange)
            m_paletteChanged();
    }

    void paintEvent(QPaintEvent* event) override {
        QToolButton::paintEvent(event);
        if (m_menuMark)
            paintMenuMark();
    }

private:
    void paintMenuMark() {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        const qreal right = width() - kMenuMarkInset;
        const qreal top = (height() - kMenuMarkHeight) / 2;
        const QPointF mark[] = { { right - kMenuMarkWidth, top },
                                 { right, top },
                                 { right - kMenuMarkWidth / 2, top + kMenuMarkHeight } };
        painter.setPen(Qt::NoPen);
        // The title's colour, which a selected segment turns to the other side's.
        painter.setBrush(
            detail::segmentPalette(palette(), isChecked())
                .color(isEnabled() ? QPalette::Active : QPalette::Disabled, QPalette::ButtonText));
        painter.drawPolygon(mark, 3);
    }

    std::function<void()> m_paletteChanged;
    bool m_menuMark { false };
};

// A template image is a mask: drawn in the button's text colour, as AppKit draws it in a control.
// The enabled colour always: the icon dims itself while its button is disabled, and a segment
// tinted while disabled would stay dim once enabled.
QIcon tintedIcon(const QIcon& icon, const QToolButton& button, bool isSelected) {
    return cocoa::appkit::tintedIcon(
        icon, button.iconSize(), button.devicePixelRatioF(),
        detail::segmentPalette(button.palette(), isSelected).color(QPalette::Active, QPalette::ButtonText));
}

} // namespace

SegmentedButton::SegmentedButton()
    : HostedControl(new QWidget, "RDOSegmentedControl") {
    auto* layout = new QHBoxLayout(hostedWidget());
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    // Takes the room that segments of fixed widths leave, after them.
    layout->addStretch();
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

void SegmentedButton::nativeSegmentChanged(SEL setter, NSInteger segment) {
    HostedControl::nativeSegmentChanged(setter, segment);
    if (m_showingView || segment < 0 || std::size_t(segment) >= m_segments.size())
        return;
    if (setter == "setShowsMenuIndicator:forSegment:"_sel)
        showSegment(*m_segments[std::size_t(segment)]);
    else if (setter == "setWidth:forSegment:"_sel || setter == "setImage:forSegment:"_sel ||
             setter == "setLabel:forSegment:"_sel || setter == "setToolTip:forSegment:"_sel)
        takeViewSegment(setter, std::size_t(segment));
}

// Only what differs is taken.
void SegmentedButton::takeViewSegment(SEL setter, std::size_t index) {
    id view = nativeView();
    Segment& segment = *m_segments[index];
    const auto at = NSInteger(index);
    if (setter == "setWidth:forSegment:"_sel) {
        const int width = int(std::lround(objc::send<double>(view, "widthForSegment:"_sel, at)));
        if (width != segment.Width())
            segment.setWidth(width);
    } else if (setter == "setLabel:forSegment:"_sel) {
        const String label(cocoa::toStdString(objc::send<id>(view, "labelForSegment:"_sel, at)));
        if (label.bytes() != segment.Caption().bytes())
            segment.setCaption(label);
    } else if (setter == "setToolTip:forSegment:"_sel) {
        const String tip(cocoa::toStdString(objc::send<id>(view, "toolTipForSegment:"_sel, at)));
        if (tip.bytes() != segment.Tooltip().bytes())
            segment.setTooltip(tip);
    } else if (id image = objc::send<id>(view, "imageForSegment:"_sel, at)) {
        segment.setIcon(detail::pictureFromNSImage(image));
    }
}

// The view's NSSegmentedControl holds what the segments show: their count, labels, tooltips,
// widths and the selection. Its setters tell the button, which must not take the segments back from
// a view that is half written.
void SegmentedButton::showViewSegments() {
    id view = nativeView();
    const QScopedValueRollback showing(m_showingView, true);
    objc::send<void>(view, "setSegmentCount:"_sel, NSInteger(m_segments.size()));
    for (std::size_t i = 0; i < m_segments.size(); ++i)
        writeViewSegment(i);
    objc::send<void>(view, "setSelectedSegment:"_sel, NSInteger(SelectedSegmentIndex()));
}

// Called while m_showingView is set.
void SegmentedButton::writeViewSegment(std::size_t index) {
    id view = nativeView();
    const Segment& segment = *m_segments[index];
    const auto at = NSInteger(index);
    objc::send<void>(view, "setLabel:forSegment:"_sel, cocoa::makeNSString(segment.Caption().str()), at);
    objc::send<void>(view, "setToolTip:forSegment:"_sel,
                     segment.Tooltip().IsEmpty() ? nil : cocoa::makeNSString(segment.Tooltip().str()), at);
    // A fractional width AppKit code gave the view stays while the whole points agree.
    const double shown = objc::send<double>(view, "widthForSegment:"_sel, at);
    if (std::lround(shown) != segment.Width())
        objc::send<void>(view, "setWidth:forSegment:"_sel, double(segment.Width()), at);
}

void SegmentedButton::SizeToFit() {
    showSegments();
    int total = 0;
    for (std::size_t i = 0; i < m_segments.size(); ++i) {
        const int fitted = m_buttons[i]->sizeHint().width();
        m_segments[i]->m_width = fitted;
        total += fitted;
    }
    showSegments();
    setWidth(total);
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
        layout->insertWidget(int(m_buttons.size()) - 1, m_buttons.back());
    }
    for (std::size_t i = 0; i < m_segments.size(); ++i)
        showButton(i);
}

void SegmentedButton::showSegment(const Segment& segment) {
    const auto found =
        std::ranges::find_if(m_segments, [&](const auto& each) { return each.get() == &segment; });
    if (found == m_segments.end() || m_buttons.size() != m_segments.size()) {
        showSegments();
        return;
    }
    const auto index = std::size_t(found - m_segments.begin());
    {
        const QScopedValueRollback showing(m_showingView, true);
        writeViewSegment(index);
    }
    showButton(index);
}

void SegmentedButton::showButton(std::size_t index) {
    const Segment& segment = *m_segments[index];
    QToolButton* button = m_buttons[index];
    button->setText(detail::toQString(segment.Caption()));
    button->setToolTip(detail::toQString(segment.Tooltip()));
    showIcon(*button, index);
    button->setCheckable(m_style != SelectionStyles::None);
    button->setChecked(segment.Selected() && m_style != SelectionStyles::None);
    button->setEnabled(segment.Enabled());
    button->setMinimumWidth(segment.Width());
    button->setMaximumWidth(segment.Width() > 0 ? segment.Width() : QWIDGETSIZE_MAX);
    // A fixed width takes none of the room left, which lies after the segments.
    button->setSizePolicy(segment.Width() > 0 ? QSizePolicy::Fixed : QSizePolicy::Expanding,
                          QSizePolicy::Expanding);
    static_cast<SegmentToolButton*>(button)->setMenuMark(
        objc::send<BOOL>(nativeView(), "showsMenuIndicatorForSegment:"_sel, NSInteger(index)));
}

void SegmentedButton::showIcon(QToolButton& button, std::size_t index) {
    const QIcon icon = detail::toQIcon(m_segments[index]->Icon());
    id image = objc::send<id>(nativeView(), "imageForSegment:"_sel, NSInteger(index));
    const bool isTemplate = !icon.isNull() && image && objc::send<BOOL>(image, "isTemplate"_sel);
    const bool isSelected = m_segments[index]->Selected() && m_style != SelectionStyles::None;
    button.setIcon(isTemplate ? tintedIcon(icon, button, isSelected) : icon);
}

// The segment, not Qt, decides the checked state: the click is only reported.
QToolButton* SegmentedButton::makeButton(std::size_t index) {
    // The hosted widgets can outlive the button: their view may wait for its window to go.
    auto* button = new SegmentToolButton([self = weak_from_this(), this, index] {
        if (!self.expired() && index < m_buttons.size() && index < m_segments.size())
            showIcon(*m_buttons[index], index);
    });
    button->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    button->setStyle(hostedWidget()->style());
    whenSignalled(button, &QToolButton::clicked, [this, index](bool) {
        if (index < m_segments.size())
            segmentClicked(index);
    });
    return button;
}

} // namespace rendo
