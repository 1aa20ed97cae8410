#include "demo/pages/services/cursorDemoPage.h"

#include "kit/util/ViewHelpers.h"

namespace {
// Narrow enough for the flex view of a main window at its default size, beside its scroll bar and
// inside its padding: at 600 points the item scrolled sideways there and cut its text off at the
// right. The flex view's padding stands in for most of the margins.
constexpr int kCursorDemoWidth = 520;
constexpr int kCursorDemoHeight = 300;
constexpr int kCursorDemoMargin = 10;
constexpr int kCursorDemoLabelLeft = 322;
} // namespace

cursorDemoPage::cursorDemoPage() {
    setWidth(kCursorDemoWidth);
    setHeight(kCursorDemoHeight);
    setTransparent(true);
    setAllowFocus(false);
    m_cursorDemoClass1 =
        KIVO::makeNamedChild<cursorDemoClass>("cursorDemoClass1", kCursorDemoMargin, 20, 300, 260);
    m_cursorDemoClass1->setTransparent(false);
    m_cursorDemoClass1->setAllowFocus(false);
    m_cursorDemoClass1->setAllowFocusRing(true);
    m_cursorDemoClass1->setDoubleBuffer(false);
    AddControl(m_cursorDemoClass1);
    m_Label1 = KIVO::makeNamedChild<rendo::Label>(
        "Label1", kCursorDemoLabelLeft, 20, kCursorDemoWidth - kCursorDemoLabelLeft - kCursorDemoMargin, 260);
    m_Label1->setMultiline(true);
    const rendo::String paragraphBreak = "\r\r";
    m_Label1->setText(
        "While the mouse is over the left hand View, press the control key to see the Contextual Menu "
        "icon." +
        paragraphBreak + "Drag out a rect and move the cursor over the corners to see the resize cursors." +
        paragraphBreak + "Move that rect around to feel the haptic feedback when hitting the guidelines." +
        paragraphBreak + "Drag a folder over the left hand view to see the Operation Not Allowed Cursor.");
    AddControl(m_Label1);
}
