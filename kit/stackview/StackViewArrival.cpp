// VqStackView: all rows and both fillers fly into place again.
//
// Start places by kind (S the sum of the row heights, T0 the first row's laid-out top, X the rows'
// left edge, W content's width, V the view's height):
// | kind               | every row                          | pre filler (top; left) | post filler (top;
// left)    |
// |--------------------|------------------------------------|------------------------|----------------------------|
// | 0 drop down        | top −height                        | −height; X             | 0; X | | 1 throw up |
// top V − height                     | V − height; X          | V; X                       | | 2 slide from
// top   | the column above: −S + rows before | −S − height; X         | 0; X                       | | 3
// slide from left  | left −W                            | T0 − height; −W        | last row's bottom or T0;
// −W| | 4 slide from right | left W                             | T0 − height; W         | as kind 3; W |
// Rows end where they were (kinds 3 and 4: at X); the fillers end at their tops and at X.

#include "kit/animation/VqControlAnimator.h"
#include "kit/stackview/VqStackView.h"
#include "kit/util/ViewHelpers.h"

namespace {

using Kind = VqStackView::VqStackViewAnimationValue;

// Moves the control to its start, registers that frame with the animator and puts the control back.
template <class Control>
void registerFrom(VqControlAnimator& animator, const rendo::Ref<Control>& control, int startTop,
                  int startLeft, int endLeft) {
    const int top = control->Top();
    control->setTop(startTop);
    control->setLeft(startLeft);
    animator.registerView(control, 0);
    control->setTop(top);
    control->setLeft(endLeft);
}

} // namespace

void VqStackView::animateAllRowsIn(VqStackViewAnimationValue kind) {
    if (!animationWillUse())
        return;
    if (m_awaitingLayoutUpdate > 0) {
        updateLayoutInternal(false, nullptr, "VqStackView.animateAllRowsIn");
        m_awaitingLayoutUpdate = 0;
    }
    double sum = 0;
    for (std::int64_t index = 0; index < count; ++index)
        sum += item(index)->Height();
    auto animator = animationScope("VqStackView.animateAllRowsIn");
    const double firstTop = m_content->Top() - m_scrollPosition + insets.top;
    const int x = int(rowLeft());
    const int contentWidth = m_content->Width();
    double postTop = 0;
    int fillerLeft = x;
    switch (kind) {
    case Kind::dropDown:
    case Kind::throwUp: {
        const int base = kind == Kind::dropDown ? 0 : Height();
        for (const auto& row : items)
            registerFrom(*animator, rendo::Ref<rendo::ContainerControl>(row), base - row->Height(),
                         row->Left(), row->Left());
        postTop = base;
        break;
    }
    case Kind::slideFromTop: {
        double y = -sum;
        for (const auto& row : items) {
            registerFrom(*animator, rendo::Ref<rendo::ContainerControl>(row), int(y), row->Left(),
                         row->Left());
            y += row->Height();
        }
        postTop = y;
        break;
    }
    case Kind::slideFromLeft:
    case Kind::slideFromRight:
        fillerLeft = kind == Kind::slideFromLeft ? -contentWidth : contentWidth;
        for (const auto& row : items)
            registerFrom(*animator, rendo::Ref<rendo::ContainerControl>(row), row->Top(), fillerLeft, x);
        postTop = items.empty() ? firstTop : KIVO::bottom(rendo::Ref<rendo::ContainerControl>(items.back()));
        break;
    default:
        return;
    }
    const int preHeight = m_altRowFillerPre->Height();
    const double preTop = kind == Kind::dropDown       ? -preHeight
                          : kind == Kind::throwUp      ? Height() - preHeight
                          : kind == Kind::slideFromTop ? -sum - preHeight
                                                       : firstTop - preHeight;
    registerFrom(*animator, rendo::Ref<rendo::RectControl>(m_altRowFillerPre), int(preTop), fillerLeft, x);
    registerFrom(*animator, rendo::Ref<rendo::RectControl>(m_altRowFillerPost), int(postTop), fillerLeft, x);
}
