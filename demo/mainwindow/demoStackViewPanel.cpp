// The stack-view demo panel: its controls, their handlers and their part of the restoration record.
// Each handler reads its control and sets the demo stack view; restoring the window sets the controls
// and so runs them.

#include "demo/mainwindow/demoStackViewPanel.h"

#include "demo/mainwindow/ControlPlacing.h"
#include "demo/mainwindow/StackPanel.h"
#include "kit/native/VqScrollView.h"
#include "kit/stackview/VqStackView.h"
#include "platform/objc/ObjC.h"
#include "platform/rendo/core/JSONItem.h"
#include "platform/rendo/ui/controls/CheckBox.h"
#include "platform/rendo/ui/controls/Label.h"
#include "platform/rendo/ui/controls/PopupMenu.h"
#include "platform/rendo/ui/controls/PushButton.h"

namespace {

using Style = VqStackView::VqStackViewStyleValue;
using Kind = VqStackView::VqStackViewAnimationValue;

constexpr std::int64_t kPanel = 3;
// The page panel's designed size.
constexpr int kDesignWidth = 578;
constexpr int kDesignHeight = 600;

// What the record leaves out: the designed choices.
constexpr std::int64_t kBackgroundAlternatingRows = 1;
constexpr std::int64_t kTimingDefault = 0;

rendo::Variant tagOfChosenRow(const rendo::PopupMenu& popup) {
    return popup.RowTag(popup.ListIndex());
}

} // namespace

demoStackViewPanel::demoStackViewPanel(rendo::Window& window, rendo::PagePanel& panel)
    : m_pagePanel(panel)
    , m_scrolled(demo::addScrolledPanel(window, panel, kPanel, "svScroller", "svDocument", 10)) {
    using namespace demo::lock;
    using demo::addInside;
    const rendo::Ref<rendo::RectControl> document = m_scrolled.document;
    m_SVBorder = addInside<rendo::CheckBox>(document, "SVBorder", { 572, 76, 208, 20, T | R, 0 });
    demo::setCheckBox(*m_SVBorder, "Draws Border", true);

    m_VqStackView2 =
        addInside<VqStackView>(document, "VqStackView2", { 251, 76, 300, 504, L | T | R | B, 1 });
    demo::setStackView(*m_VqStackView2, 24, 24, true);

    m_SVBackground = addInside<rendo::PopupMenu>(document, "SVBackground", { 572, 108, 208, 20, T | R, 2 });
    demo::fillPopup(*m_SVBackground, { "Normal", "Alternating Rows", "Transparent" }, 1);

    m_SVAnimation = addInside<rendo::PopupMenu>(document, "SVAnimation", { 572, 204, 208, 20, T | R, 3 });
    demo::fillPopup(*m_SVAnimation,
                    { "Animate contents", "-", "Throw items down", "Throw items up", "Slide from Top",
                      "Slide From Left", "Slide From Right" },
                    0);

    m_svInsertRow = addInside<rendo::PushButton>(document, "svInsertRow", { 572, 260, 90, 20, T | R, 4 });
    demo::setPushButton(*m_svInsertRow, "Insert Row");

    m_SVAnimates = addInside<rendo::CheckBox>(document, "SVAnimates", { 572, 140, 208, 20, T | R, 5 });
    demo::setCheckBox(*m_SVAnimates, "Use Animation", true);

    m_svAppendRow = addInside<rendo::PushButton>(document, "svAppendRow", { 674, 260, 90, 20, T | R, 6 });
    demo::setPushButton(*m_svAppendRow, "Append Row");

    m_SVAnimationTiming =
        addInside<rendo::PopupMenu>(document, "SVAnimationTiming", { 572, 172, 208, 20, T | R, 7 });
    demo::fillPopup(
        *m_SVAnimationTiming,
        { "Default Timing", "Linear Timing", "Ease Out", "Ease In", "Ease In and Out", "Ease Out && Bounce" },
        0);

    m_SVInsertAnimation =
        addInside<rendo::PopupMenu>(document, "SVInsertAnimation", { 674, 292, 106, 20, T | R, 8 });
    demo::fillPopup(*m_SVInsertAnimation,
                    { "Drop down", "Throw up", "Slide Top", "Slide Left", "Slide Right", "None" }, 0);

    m_Label1 = addInside<rendo::Label>(document, "Label1", { 587, 293, 60, 20, T | R, 9 });
    m_Label1->setText("Animate");
    m_Label1->setMultiline(false);
}

void demoStackViewPanel::attachHandlers() {
    using demo::handle;
    handle(m_SVBorder->Action, this, &demoStackViewPanel::SVBorder_Action);
    handle(m_VqStackView2->Open, this, &demoStackViewPanel::VqStackView2_Open);
    handle(m_SVBackground->Open, this, &demoStackViewPanel::SVBackground_Open);
    handle(m_SVBackground->Change, this, &demoStackViewPanel::SVBackground_Change);
    handle(m_SVAnimation->Open, this, &demoStackViewPanel::SVAnimation_Open);
    handle(m_SVAnimation->Change, this, &demoStackViewPanel::SVAnimation_Change);
    handle(m_svInsertRow->Action, this, &demoStackViewPanel::svInsertRow_Action);
    handle(m_SVAnimates->Action, this, &demoStackViewPanel::SVAnimates_Action);
    handle(m_svAppendRow->Action, this, &demoStackViewPanel::svAppendRow_Action);
    handle(m_SVAnimationTiming->Open, this, &demoStackViewPanel::SVAnimationTiming_Open);
    handle(m_SVAnimationTiming->Change, this, &demoStackViewPanel::SVAnimationTiming_Change);
    handle(m_SVInsertAnimation->Open, this, &demoStackViewPanel::SVInsertAnimation_Open);
    handle(m_SVInsertAnimation->Change, this, &demoStackViewPanel::SVInsertAnimation_Change);
}

// The demo keeps the size it was designed at: squeezed, its option column would be pushed over the
// stack view and past the page's left edge. It is designed on the whole panel, so its document
// starts below the chrome with the controls where they were designed.
void demoStackViewPanel::fitPageArea(int topInset) {
    if (m_pagePanel.Value() != kPanel)
        return;
    VqScrollView& scroller = *m_scrolled.scroller;
    scroller.insets.top = topInset;
    if (topInset != m_documentInset) {
        demo::moveTopEdge(*m_scrolled.document,
                          { m_SVBorder, m_VqStackView2, m_SVBackground, m_SVAnimation, m_svInsertRow,
                            m_SVAnimates, m_svAppendRow, m_SVAnimationTiming, m_SVInsertAnimation, m_Label1 },
                          topInset - m_documentInset);
        m_documentInset = topInset;
    }
    demo::fitDocument(scroller, *m_scrolled.document, kDesignWidth, kDesignHeight - topInset, true);
}

void demoStackViewPanel::scrollToTopLeft() {
    demo::scrollToTopLeft(*m_scrolled.scroller);
}

void demoStackViewPanel::storeSettings(rendo::JSONItem& record) const {
    if (!m_SVBorder->Value())
        record.setValue("svBorder", false);
    if (!m_SVAnimates->Value())
        record.setValue("svAnimates", false);
    if (m_SVBackground->ListIndex() != kBackgroundAlternatingRows)
        record.setValue("svBackground", m_SVBackground->ListIndex());
    if (m_SVAnimationTiming->ListIndex() != kTimingDefault)
        record.setValue("svAnimationTiming", m_SVAnimationTiming->ListIndex());
    record.setValue("svInsertAnimation", m_SVInsertAnimation->ListIndex());
}

void demoStackViewPanel::restoreSettings(const rendo::JSONItem& data) {
    if (data.HasName("svAnimates"))
        m_SVAnimates->setValue(data.Value("svAnimates").BooleanValue());
    if (data.HasName("svBorder"))
        m_SVBorder->setValue(data.Value("svBorder").BooleanValue());
    if (data.HasName("svBackground"))
        m_SVBackground->setListIndex(data.Value("svBackground").IntegerValue());
    if (data.HasName("svAnimationTiming"))
        m_SVAnimationTiming->setListIndex(data.Value("svAnimationTiming").IntegerValue());
    if (data.HasName("svInsertAnimation"))
        m_SVInsertAnimation->setListIndex(data.Value("svInsertAnimation").IntegerValue());
}

void demoStackViewPanel::VqStackView2_Open() {
    appendRowsOnceShown();
}

void demoStackViewPanel::pagePanelChanged() {
    appendRowsOnceShown();
}

void demoStackViewPanel::appendRowsOnceShown() {
    if (m_rowsAppended || m_pagePanel.Value() != kPanel || !m_VqStackView2->isOpen())
        return;
    m_rowsAppended = true;
    stackpanel::appendCertificateRows(*m_VqStackView2);
}

void demoStackViewPanel::SVBorder_Action() {
    m_VqStackView2->setDrawsBorder(m_SVBorder->Value());
}

void demoStackViewPanel::SVBackground_Open() {
    stackpanel::setRowTags(*m_SVBackground,
                           { std::int64_t(Style::normal), std::int64_t(Style::alternatingRows),
                             std::int64_t(Style::transparent) });
}

void demoStackViewPanel::SVBackground_Change() {
    m_VqStackView2->setBackgroundStyle(Style(tagOfChosenRow(*m_SVBackground).IntegerValue()));
}

// The replay menu only makes sense while the stack view animates.
void demoStackViewPanel::SVAnimates_Action() {
    m_VqStackView2->animationShouldUse = m_SVAnimates->Value();
    m_SVAnimation->setEnabled(m_SVAnimates->Value());
}

void demoStackViewPanel::SVAnimationTiming_Open() {
    stackpanel::setRowTags(*m_SVAnimationTiming,
                           { rendo::String("default"), rendo::String("linear"), rendo::String("easeOut"),
                             rendo::String("easeIn"), rendo::String("easeInEaseOut"),
                             rendo::String("VqAnimationTimingEaseOutBack") });
}

void demoStackViewPanel::SVAnimationTiming_Change() {
    m_VqStackView2->animationTimingFunction = tagOfChosenRow(*m_SVAnimationTiming).StringValue();
}

// A pull-down: row 0 is its title, the separator row 1 has no tag.
void demoStackViewPanel::SVAnimation_Open() {
    stackpanel::setRowTags(*m_SVAnimation,
                           { std::int64_t(Kind::dropDown), std::int64_t(Kind::throwUp),
                             std::int64_t(Kind::slideFromTop), std::int64_t(Kind::slideFromLeft),
                             std::int64_t(Kind::slideFromRight) },
                           2);
    objc::send<void>(objc::toId(m_SVAnimation->Handle()), "setPullsDown:"_sel, BOOL(YES));
}

void demoStackViewPanel::SVAnimation_Change() {
    if (m_SVAnimation->ListIndex() > 0)
        m_VqStackView2->animateAllRowsIn(Kind(tagOfChosenRow(*m_SVAnimation).IntegerValue()));
}

// The tags equal the row indexes, from "Drop down" to "None".
void demoStackViewPanel::SVInsertAnimation_Open() {
    for (std::int64_t row = 0; row <= std::int64_t(Kind::none); ++row)
        m_SVInsertAnimation->setRowTag(row, row);
}

void demoStackViewPanel::SVInsertAnimation_Change() {
    m_VqStackView2->animationInsert = Kind(tagOfChosenRow(*m_SVInsertAnimation).IntegerValue());
}

void demoStackViewPanel::svInsertRow_Action() {
    stackpanel::addEditableRow(*m_VqStackView2, stackpanel::RowPlace::top);
}

void demoStackViewPanel::svAppendRow_Action() {
    stackpanel::addEditableRow(*m_VqStackView2, stackpanel::RowPlace::end);
}
