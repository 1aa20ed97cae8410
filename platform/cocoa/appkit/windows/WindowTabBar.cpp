#include "platform/cocoa/appkit/windows/WindowTabBar.h"

#include "platform/cocoa/appkit/AppKitHooks.h"
#include "platform/cocoa/appkit/application/Appearance.h"
#include "platform/cocoa/appkit/detail/WindowStorage.h"
#include "platform/cocoa/appkit/windows/Screens.h"
#include "platform/cocoa/appkit/windows/WindowTabs.h"
#include "platform/objc/AutoreleasePool.h"
#include "platform/objc/ObjC.h"

#include <QFontMetrics>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QShortcut>

#include <algorithm>

namespace cocoa::appkit {

namespace {

constexpr int kCloseSize = 14;
constexpr int kCloseInset = 6;
// A press that moves this far is a drag.
constexpr int kDragDistance = 4;
// A tab let go this far above or below the bar, or past either of its ends, leaves it.
constexpr int kTearOffDistance = kTabBarHeight;
// The picture of a torn-off tab's window, see-through enough to show where it would land.
constexpr double kDragPictureOpacity = 0.8;

struct TabBarColors {
    QColor bar;
    QColor selected;
    QColor text;
    QColor line;
};

TabBarColors tabBarColors(id window) {
    const bool dark = isDarkAppearance(objc::send<id>(window, "effectiveAppearance"_sel));
    if (dark)
        return { QColor(0x28, 0x28, 0x2A), QColor(0x3A, 0x3A, 0x3C), QColor(0xE5, 0xE5, 0xE5),
                 QColor(0, 0, 0, 150) };
    return { QColor(0xD6, 0xD6, 0xD6), QColor(0xEC, 0xEC, 0xEC), QColor(0x26, 0x26, 0x26),
             QColor(0, 0, 0, 40) };
}

void drawClose(QPainter& painter, const QRect& rect, const QColor& color) {
    painter.setPen(QPen(color, 1.5));
    const QRect cross = rect.adjusted(4, 4, -4, -4);
    painter.drawLine(cross.topLeft(), cross.bottomRight());
    painter.drawLine(cross.topRight(), cross.bottomLeft());
}

void drawNewTabButton(QPainter& painter, const QRect& rect, const QColor& color) {
    painter.setPen(QPen(color, 1.5));
    const QPoint centre = rect.center();
    painter.drawLine(centre - QPoint(5, 0), centre + QPoint(5, 0));
    painter.drawLine(centre - QPoint(0, 5), centre + QPoint(0, 5));
}

// A still picture of the tab's window, a window of its own that takes no input and no focus: the
// pointer stays with the tab bar, which keeps receiving the drag.
std::unique_ptr<QWidget> makeDragPicture(id tab) {
    QWidget* window = windowWidget(tab);
    auto picture =
        std::make_unique<QLabel>(nullptr, Qt::ToolTip | Qt::FramelessWindowHint |
                                              Qt::WindowTransparentForInput | Qt::WindowDoesNotAcceptFocus);
    picture->setAttribute(Qt::WA_ShowWithoutActivating);
    picture->setPixmap(window->grab());
    picture->resize(window->size());
    picture->setWindowOpacity(kDragPictureOpacity);
    return picture;
}

void selectNeighbour(id window, bool forward) {
    objc::AutoreleasePool pool;
    objc::send<void>(window, forward ? "selectNextTab:"_sel : "selectPreviousTab:"_sel, window);
}

} // namespace

QRect tabRect(int index, int count, int width, bool hasNewTabButton) {
    const int room = std::max(0, width - (hasNewTabButton ? kNewTabButtonWidth : 0));
    const int left = count > 0 ? room * index / count : 0;
    const int right = count > 0 ? room * (index + 1) / count : 0;
    return QRect(left, 0, right - left, kTabBarHeight);
}

QRect tabCloseRect(const QRect& tab) {
    return QRect(tab.left() + kCloseInset, tab.top() + (tab.height() - kCloseSize) / 2, kCloseSize,
                 kCloseSize);
}

WindowTabBar::WindowTabBar(id window, QWidget* parent)
    : QWidget(parent)
    , m_window(window) {
    setMouseTracking(true);
    setFixedHeight(kTabBarHeight);
    // Active while the bar shows in the active window, as tabbed applications on Linux have them.
    for (const auto& [keys, forward] :
         { std::pair { QKeySequence(Qt::CTRL | Qt::Key_Tab), true },
           std::pair { QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Backtab), false },
           std::pair { QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Tab), false } }) {
        auto* shortcut = new QShortcut(keys, this);
        shortcut->setContext(Qt::WindowShortcut);
        connect(shortcut, &QShortcut::activated, this,
                [this, forward = forward] { runReporting([&] { selectNeighbour(m_window, forward); }); });
    }
}

bool WindowTabBar::hasNewTabButton() const {
    return opensNewTabs(m_window);
}

QRect WindowTabBar::rectOf(int index) const {
    return tabRect(index, int(tabbedWindowsOf(m_window).size()), width(), hasNewTabButton());
}

int WindowTabBar::tabAt(QPoint point) const {
    const int count = int(tabbedWindowsOf(m_window).size());
    for (int index = 0; index < count; ++index)
        if (rectOf(index).contains(point))
            return index;
    return -1;
}

void WindowTabBar::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    const TabBarColors colors = tabBarColors(m_window);
    painter.fillRect(rect(), colors.bar);
    const std::vector<id> tabs = tabbedWindowsOf(m_window);
    const id selected = selectedTabOf(m_window);
    painter.setFont(font());
    for (int index = 0; index < int(tabs.size()); ++index) {
        const QRect tab = rectOf(index);
        const bool isSelected = tabs[std::size_t(index)] == selected;
        if (isSelected)
            painter.fillRect(tab, colors.selected);
        painter.fillRect(QRect(tab.right(), tab.top(), 1, tab.height()), colors.line);
        if (isSelected || index == m_hovered)
            drawClose(painter, tabCloseRect(tab), colors.text);
        const QRect text = tab.adjusted(kCloseInset * 2 + kCloseSize, 0, -(kCloseInset * 2 + kCloseSize), 0);
        painter.setPen(colors.text);
        painter.drawText(text, Qt::AlignCenter,
                         QFontMetrics(font()).elidedText(tabTitle(tabs[std::size_t(index)]), Qt::ElideRight,
                                                         text.width()));
    }
    if (hasNewTabButton())
        drawNewTabButton(painter, QRect(width() - kNewTabButtonWidth, 0, kNewTabButtonWidth, height()),
                         colors.text);
    painter.fillRect(QRect(0, height() - 1, width(), 1), colors.line);
}

void WindowTabBar::mousePressEvent(QMouseEvent* event) {
    if (event->button() != Qt::LeftButton)
        return;
    const QPoint point = event->position().toPoint();
    const int index = tabAt(point);
    const bool onNewTab = hasNewTabButton() && point.x() >= width() - kNewTabButtonWidth;
    if (index < 0 && !onNewTab)
        return;
    const id tab = index < 0 ? nil : tabbedWindowsOf(m_window)[std::size_t(index)];
    m_press = Press { tab, point, index >= 0 && tabCloseRect(rectOf(index)).contains(point), onNewTab };
}

void WindowTabBar::mouseMoveEvent(QMouseEvent* event) {
    const QPoint point = event->position().toPoint();
    if (const int hovered = tabAt(point); hovered != m_hovered) {
        m_hovered = hovered;
        update();
    }
    if (!m_press || !m_press->tab || m_press->onClose || !(event->buttons() & Qt::LeftButton))
        return;
    if (!m_press->dragging && (point - m_press->at).manhattanLength() < kDragDistance)
        return;
    m_press->dragging = true;
    runReporting([&] { dragTo(point, event->globalPosition().toPoint()); });
}

bool WindowTabBar::isAwayFromBar(QPoint point) const {
    return point.y() < -kTearOffDistance || point.y() > height() + kTearOffDistance ||
           point.x() < -kTearOffDistance || point.x() > width() + kTearOffDistance;
}

// The pointer holds the new window by its title bar, a quarter of the way along, as near as the free
// area of the screen under the pointer allows: held there alone, a tab let go near an edge opened a
// window mostly off the screen. One larger than that area keeps its top left in it.
QPoint WindowTabBar::landing(QPoint global) const {
    const QPoint held = global - QPoint(width() / 4, height() / 2);
    const QSize size = fromScreenRect(objc::send<NSRect>(m_window, "frame"_sel)).size().toSize();
    const QRect area = screens()[screenIndexFor(QRect(global, QSize(1, 1)))].available;
    return QPoint(
        std::clamp(held.x(), area.left(), std::max(area.left(), area.x() + area.width() - size.width())),
        std::clamp(held.y(), area.top(), std::max(area.top(), area.y() + area.height() - size.height())));
}

// Along the bar the tab takes the place under the pointer; away from it the picture of its window
// follows the pointer.
void WindowTabBar::dragTo(QPoint point, QPoint global) {
    if (isAwayFromBar(point)) {
        showDragPicture(global);
        return;
    }
    m_dragPicture.reset();
    const int count = int(tabbedWindowsOf(m_window).size());
    const QRect last = rectOf(count - 1);
    const int index = tabAt(QPoint(std::clamp(point.x(), 0, last.right()), height() / 2));
    if (index >= 0)
        moveTab(m_press->tab, std::size_t(index));
    update();
}

// A group of one has no tab to tear off.
void WindowTabBar::showDragPicture(QPoint global) {
    if (tabbedWindowsOf(m_window).size() < 2)
        return;
    if (!m_dragPicture)
        m_dragPicture = makeDragPicture(m_press->tab);
    m_dragPicture->move(landing(global));
    m_dragPicture->show();
}

void WindowTabBar::mouseReleaseEvent(QMouseEvent* event) {
    if (event->button() != Qt::LeftButton || !m_press)
        return;
    const Press press = *m_press;
    m_press.reset();
    m_dragPicture.reset();
    runReporting([&] { release(press, event->position().toPoint(), event->globalPosition().toPoint()); });
}

// Acting may hide this bar's window (another tab shows) or close it.
void WindowTabBar::release(const Press& press, QPoint point, QPoint global) {
    objc::AutoreleasePool pool;
    if (press.onNewTab) {
        if (point.x() >= width() - kNewTabButtonWidth && rect().contains(point))
            openNewTab(m_window);
        return;
    }
    if (press.onClose) {
        const int index = tabAt(point);
        if (index >= 0 && tabbedWindowsOf(m_window)[std::size_t(index)] == press.tab)
            objc::send<void>(press.tab, "performClose:"_sel, press.tab);
        return;
    }
    if (press.dragging) {
        if (isAwayFromBar(point))
            moveTabOut(press.tab, landing(global));
        return;
    }
    selectTab(press.tab);
}

void WindowTabBar::leaveEvent(QEvent*) {
    m_hovered = -1;
    update();
}

// A bar that hides loses the pointer: no release ends the drag.
void WindowTabBar::hideEvent(QHideEvent*) {
    m_press.reset();
    m_dragPicture.reset();
}

} // namespace cocoa::appkit
