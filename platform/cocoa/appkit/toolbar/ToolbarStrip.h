#pragma once

// The Qt toolbar that shows an NSToolbar's items. In a window it sits in the unified strip of the
// title bar, right of the window buttons, and follows the strip's width.

#include <QToolBar>

#include <functional>

namespace cocoa::appkit {

class ToolbarStrip final : public QToolBar {
public:
    ToolbarStrip();

    // Keeps the room of an item's view, from `minWidth` to `maxWidth` wide (growing into the room
    // left) and `height` tall, centred in the row. The view itself lies in the title bar's view tree,
    // as AppKit moves an item's view into its toolbar: `follow` hears where its room is, in the
    // coordinates of the strip's parent (the title bar), whenever the room moves or changes size.
    void addRoom(std::function<void(QRect)> follow, int minWidth, int maxWidth, int height);
    void addSpace(int width);
    void addFlexibleSpace();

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
