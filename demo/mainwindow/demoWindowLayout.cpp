// The start page's layout. Positions are whole points in window coordinates (the page panel is the
// window's, so its Left and Top count); a fraction is dropped where a Double becomes a position.

#include "demo/mainwindow/demoWindow.h"
#include "kit/util/TextHelpers.h"
#include "kit/util/ViewHelpers.h"

#include <algorithm>

namespace {

// The left edge that centres `width` in the panel.
int centredLeft(const rendo::PagePanel& panel, int width) {
    return int(panel.Left() + (panel.Width() - width) / 2.0);
}

} // namespace

// The icon-to-caption gap is measured afresh each time, so the designed distance stays; the
// caption and the report are 6 points apart. Only the caption's and the report's heights change.
// The window's sizing while it is laid out comes before its controls exist: nothing to place yet.
void demoWindow::updateLayout() {
    if (!m_splashInfo || m_splashInfo->Handle() == 0 || m_PagePanel1->Value() != 0)
        return;
    const rendo::PagePanel& panel = *m_PagePanel1;
    const int gap = int(m_splashLabel->Top() - KIVO::bottom(m_splashIcon));
    m_splashIcon->setLeft(centredLeft(panel, m_splashIcon->Width()));
    m_splashLabel->setHeight(int(KIVO::contentHeight(m_splashLabel)));
    m_splashInfo->setHeight(int(KIVO::contentSize(m_splashInfo).height));

    const int column = m_splashIcon->Height() + gap + m_splashLabel->Height() + 6 + m_splashInfo->Height();
    const double topOffset = std::max((panel.Height() - column) / 3.0, 20.0);
    m_splashIcon->setTop(int(panel.Top() + topOffset));
    m_splashLabel->setTop(int(KIVO::bottom(m_splashIcon) + gap));
    m_splashLabel->setLeft(centredLeft(panel, m_splashLabel->Width()));
    m_splashInfo->setTop(int(KIVO::bottom(m_splashLabel) + 6.0));
    m_splashInfo->setLeft(centredLeft(panel, m_splashInfo->Width()));
}
