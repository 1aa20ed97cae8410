#pragma once

// The tab bar of a window in a tab group, under its title bar: one tab for each window of the group,
// each with its title and, on the selected or hovered one, a close button; the new-tab button at the
// right end while the window answers newWindowForTab:. A click selects a tab, a drag along the bar
// reorders it, and one dragged away from the bar (above, below or past either end) becomes a window
// of its own where it is let go, whole on the screen, a picture of its window following the pointer
// until then. Ctrl+Tab and Ctrl+Shift+Tab select the next and the previous tab.

#include "platform/objc/Types.h"

#include <QRect>
#include <QWidget>

#include <memory>
#include <optional>

namespace cocoa::appkit {

inline constexpr int kTabBarHeight = 28;
inline constexpr int kNewTabButtonWidth = 28;

// Where tab `index` of `count` lies in a bar `width` wide, the new-tab button taking the right end
// when it shows; its close button lies at its left end.
QRect tabRect(int index, int count, int width, bool hasNewTabButton);
QRect tabCloseRect(const QRect& tab);

class WindowTabBar final : public QWidget {
public:
    WindowTabBar(id window, QWidget* parent);

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void leaveEvent(QEvent* event) override;
    void hideEvent(QHideEvent* event) override;

private:
    struct Press {
        id tab;
        QPoint at;
        bool onClose;
        bool onNewTab;
        bool dragging { false };
    };

    // The tab under the point; -1 for none.
    int tabAt(QPoint point) const;
    QRect rectOf(int index) const;
    bool hasNewTabButton() const;
    // Whether a tab dragged to the point leaves the bar.
    bool isAwayFromBar(QPoint point) const;
    // Where the window of a tab let go at the global point has its top left corner: under the
    // pointer, whole on the free area of that point's screen.
    QPoint landing(QPoint global) const;
    void dragTo(QPoint point, QPoint global);
    void showDragPicture(QPoint global);
    void release(const Press& press, QPoint point, QPoint global);

    id m_window;
    std::optional<Press> m_press;
    // While a dragged tab is away from the bar: the picture of its window, where the window would land.
    std::unique_ptr<QWidget> m_dragPicture;
    int m_hovered { -1 };
};

} // namespace cocoa::appkit
