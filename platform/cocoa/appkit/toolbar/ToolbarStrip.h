#pragma once

// The Qt toolbar that shows an NSToolbar's items. In a window it sits in the unified strip of the
// title bar, right of the window buttons, and follows the strip's width.

#include <QToolBar>

namespace cocoa::appkit {

class ToolbarStrip final : public QToolBar {
public:
    ToolbarStrip();
    ~ToolbarStrip() override;

    // Shows an item's view, from `minWidth` to `maxWidth` wide (growing into the room left) and
    // `height` tall. The strip holds the widget without owning it: its view does.
    void addView(QWidget* widget, int minWidth, int maxWidth, int height);
    void addSpace(int width);
    void addFlexibleSpace();
    // Hands the widgets of item views back to their views, before the strip is cleared or goes.
    void releaseViews();

    // Moves the strip into `titlebar`, the widget of the window's title bar view; nullptr takes it out.
    void placeIn(QWidget* titlebar);
    // Where the window's title goes in the title bar: in a unified toolbar it leads the first
    // flexible space, so items never cover it. Empty without a flexible space.
    QRect titleRoom() const;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void fit();
};

} // namespace cocoa::appkit
