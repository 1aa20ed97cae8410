#pragma once

// The Qt toolbar that shows an NSToolbar's items. In a window it sits in the title bar, in the row
// the window's toolbar style gives it (right of the window buttons in the title's row, or a row of
// its own under the title), and follows the title bar's width.
//
// Its items are laid in by a build its toolbar gives it. While the strip lies in a window that has
// not shown, a change only marks the items stale: a window setting its toolbar up before it shows
// makes many changes, and the items are laid in once, when the strip shows or somebody asks for
// them (ensureBuilt).
//
// What does not fit goes behind the overflow chevron at the strip's end, whose menu lists the items
// left out: Qt's own entries for buttons, and the entry each room of a view gives (a view has no
// entry of Qt's, and a chevron with only views behind it was disabled, its items out of reach).

#include <QAction>
#include <QIcon>
#include <QPointer>
#include <QToolBar>

#include <functional>

class QMenu;
class QToolButton;

namespace cocoa::appkit {

class ToolbarStrip final : public QToolBar {
public:
    // Where the strip lies in the title bar's widget: from `left` to the right edge, `height` tall.
    struct Row {
        int left { 0 };
        int top { 0 };
        int height { 0 };
        bool sharesTitleRow { true };
    };

    // Empty until `build` first lays the items in.
    explicit ToolbarStrip(std::function<void()> build);

    // Lays the items in now, unless the strip lies in a window that is not shown: then when it shows
    // or ensureBuilt is called.
    void invalidate();
    // Lays the items in if a change has not been laid in yet.
    void ensureBuilt();

    // Takes every item out and lets go of what the strip made for them (buttons, rooms, spaces), which
    // QToolBar::clear alone keeps until the strip goes.
    void clearItems();
    // Shows a left-out room's view in the chevron's place, over the items beside it, where a person
    // can use it; it stays there until putBackViews or the strip's next layout.
    using ShowInPlace = std::function<void()>;
    // Adds a left-out item's entry to the overflow menu, or nothing when the item has none to show.
    using OverflowEntry = std::function<void(QMenu&, const ShowInPlace&)>;

    // Keeps the room of an item's view, from `minWidth` to `maxWidth` wide (growing into the room
    // left) and `height` tall, centred in the row. The view itself lies in the title bar's view tree,
    // as AppKit moves an item's view into its toolbar: `follow` hears where its room is, in the
    // coordinates of the strip's parent (the title bar), whenever the room moves or changes size.
    // While the room is left out, `entry` stands for the item in the overflow menu.
    void addRoom(std::function<void(QRect)> follow, int minWidth, int maxWidth, int height,
                 OverflowEntry entry = {});
    // Puts every view shown in the chevron's place back where its room is (behind the chevron).
    void putBackViews();
    void addSpace(int width);
    void addFlexibleSpace();
    // Takes what room the items leave, on either side of them, so that they stay in the middle. The
    // title never goes there.
    void addCentringSpace();

    // Shows `shape`, an item's template image, on its action in the strip's text colour, and again
    // whenever the palette changes: its own black would vanish on a dark bar.
    void setTemplateIcon(QAction& action, const QIcon& shape);

    // Moves the strip into `titlebar`, the widget of the window's title bar view; nullptr takes it out.
    void placeIn(QWidget* titlebar);
    void setRow(Row row);
    // Where the window's title goes in the title bar: in a unified toolbar it leads the first
    // flexible space, so items never cover it. Empty without a flexible space.
    QRect titleRoom() const;
    // The room the title needs there (its insets included); the first flexible space asks for it.
    void setTitleWidth(int width);
    // Whether the strip lies in the title's row (so the title must keep to titleRoom()).
    bool sharesTitleRow() const { return m_row.sharesTitleRow; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    bool event(QEvent* event) override;

private:
    void fit();
    // After each layout: the left-out rooms' entries join the overflow menu, which is enabled when it
    // lists something, and the chevron is drawn in the strip's text colour.
    void fillOverflow();
    void addRoomEntries(QMenu& menu);
    // Where a left-out room's view shows when chosen, in the title bar's coordinates: its least
    // width, right-aligned with the chevron, centred in the row.
    QRect chevronsPlace(const QWidget& room) const;
    void overflowShows();
    void tintChevron(QToolButton& chevron);
    QToolButton* overflowButton() const;

    Row m_row;
    std::function<void()> m_build;
    // The first flexible space, where the title goes, and the width the title asks of it.
    QPointer<QWidget> m_titleSpace;
    int m_titleWidth { 0 };
    // Nothing is laid in until the strip shows or is asked for.
    bool m_stale { true };
};

} // namespace cocoa::appkit
