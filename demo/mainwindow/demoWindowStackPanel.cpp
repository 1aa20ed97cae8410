// The handlers of the stack-view demo panel and of the information rows' scrolling. Each reads its
// control and sets the demo stack view; restoring the window sets the controls and so runs them.

#include "demo/mainwindow/demoWindow.h"

#include "bridge/core/OSVersionFlags.h"
#include "demo/mainwindow/StackPanel.h"
#include "platform/objc/ObjC.h"

namespace {

using Style = VqStackView::VqStackViewStyleValue;
using Kind = VqStackView::VqStackViewAnimationValue;

rendo::Variant tagOfChosenRow(const rendo::PopupMenu& popup) {
    return popup.RowTag(popup.ListIndex());
}

} // namespace

void demoWindow::VqStackView2_Open() {
    stackpanel::appendCertificateRows(*m_VqStackView2);
}

void demoWindow::SVBorder_Action() {
    m_VqStackView2->setDrawsBorder(m_SVBorder->Value());
}

void demoWindow::SVBackground_Open() {
    stackpanel::setRowTags(*m_SVBackground,
                           { std::int64_t(Style::normal), std::int64_t(Style::alternatingRows),
                             std::int64_t(Style::transparent) });
}

void demoWindow::SVBackground_Change() {
    m_VqStackView2->setBackgroundStyle(Style(tagOfChosenRow(*m_SVBackground).IntegerValue()));
}

// The replay menu only makes sense while the stack view animates.
void demoWindow::SVAnimates_Action() {
    m_VqStackView2->animationShouldUse = m_SVAnimates->Value();
    m_SVAnimation->setEnabled(m_SVAnimates->Value());
}

void demoWindow::SVAnimationTiming_Open() {
    stackpanel::setRowTags(*m_SVAnimationTiming,
                           { rendo::String("default"), rendo::String("linear"), rendo::String("easeOut"),
                             rendo::String("easeIn"), rendo::String("easeInEaseOut"),
                             rendo::String("VqAnimationTimingEaseOutBack") });
}

void demoWindow::SVAnimationTiming_Change() {
    m_VqStackView2->animationTimingFunction = tagOfChosenRow(*m_SVAnimationTiming).StringValue();
}

// A pull-down: row 0 is its title, the separator row 1 has no tag.
void demoWindow::SVAnimation_Open() {
    stackpanel::setRowTags(*m_SVAnimation,
                           { std::int64_t(Kind::dropDown), std::int64_t(Kind::throwUp),
                             std::int64_t(Kind::slideFromTop), std::int64_t(Kind::slideFromLeft),
                             std::int64_t(Kind::slideFromRight) },
                           2);
    objc::send<void>(objc::toId(m_SVAnimation->Handle()), "setPullsDown:"_sel, BOOL(YES));
}

void demoWindow::SVAnimation_Change() {
    if (m_SVAnimation->ListIndex() > 0)
        m_VqStackView2->animateAllRowsIn(Kind(tagOfChosenRow(*m_SVAnimation).IntegerValue()));
}

// The tags equal the row indexes, from "Drop down" to "None".
void demoWindow::SVInsertAnimation_Open() {
    for (std::int64_t row = 0; row <= std::int64_t(Kind::none); ++row)
        m_SVInsertAnimation->setRowTag(row, row);
}

void demoWindow::SVInsertAnimation_Change() {
    m_VqStackView2->animationInsert = Kind(tagOfChosenRow(*m_SVInsertAnimation).IntegerValue());
}

void demoWindow::svInsertRow_Action() {
    stackpanel::addEditableRow(*m_VqStackView2, stackpanel::RowPlace::top);
}

void demoWindow::svAppendRow_Action() {
    stackpanel::addEditableRow(*m_VqStackView2, stackpanel::RowPlace::end);
}

// The solid title bar exists only before macOS 11.
void demoWindow::VqStackView1_scrollChanged() {
    const bool solid = !KIVO::operatingSystemisAtLeastBigSur && m_solidWindow->value();
    stackpanel::followScroll(*m_partialToolie, m_VqStackView1->scrollPosition(), solid);
}
