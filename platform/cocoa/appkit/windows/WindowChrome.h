#pragma once

// The window's own title bar: its height for a style, and the rectangles that follow from it. The
// title bar is drawn by the window itself, in the macOS arrangement, since windows have no frame
// of the window manager's.
//
// A toolbar either shares the title's row (Unified, and Automatic, which is drawn as Unified;
// Unified Compact is a lower row) or has a row of its own under it (Expanded, Preference, and any
// style while the window shows the older title bar with its title). Its icons are 32 points in the regular
// size and 24 in the small one; the default size is the small one in the title's row and the regular one in
// a row of its own. The row is as tall as its items need, its views with a margin as icons have, and a
// shared row no lower than the style's own height.
//
// | style              | title row          | toolbar row | items                             |
// |--------------------|--------------------|-------------|-----------------------------------|
// | Automatic, Unified | max(52, items)     | none        | right of the window buttons       |
// | Unified Compact    | max(38, items)     | none        | same, labels never under icons    |
// | Expanded           | 28                 | items       | from the left edge                |
// | Preference         | 28                 | items       | centred, flexible spaces as spaces|

#include "platform/cocoa/foundation/NSGeometry.h"

#include <optional>

namespace cocoa {

inline constexpr double kTitlebarHeight = 28;
inline constexpr double kUtilityTitlebarHeight = 22;
// A toolbar shares the title bar's strip, as a unified toolbar does.
inline constexpr double kUnifiedToolbarHeight = 52;
inline constexpr double kUnifiedCompactToolbarHeight = 38;
inline constexpr double kRegularToolbarIconSize = 32;
inline constexpr double kSmallToolbarIconSize = 24;
// Room for the close, minimise and zoom buttons at the left of the title's row.
inline constexpr double kWindowButtonsWidth = 78;

// NSWindowToolbarStyle, NSToolbarSizeMode and NSToolbarDisplayMode.
enum class ToolbarStyle : NSInteger { Automatic, Expanded, Preference, Unified, UnifiedCompact };
enum class ToolbarSizeMode : NSUInteger { Default, Regular, Small };
enum class ToolbarDisplayMode : NSUInteger { Default, IconAndLabel, IconOnly, LabelOnly };

// What of a shown toolbar decides the title bar's rows.
struct ToolbarLook {
    NSInteger style { 0 };
    NSUInteger sizeMode { 0 };
    NSUInteger displayMode { 0 };
    // The tallest of the items' views (a search field, a segmented control): the row leaves room
    // for it whatever the size and display modes.
    double viewHeight { 0 };
    // The title bar of systems before 11, which a view of the program's in the window's frame view
    // also asks for: the title has a row of its own above the toolbar, whatever the style, while it
    // shows; a hidden title lets the toolbar up into its row, as those systems did.
    bool olderTitlebar { false };
    bool titleVisible { true };
};

// Where the toolbar's items go in the title bar (points from its top left) and how they show.
struct ToolbarRow {
    double left { 0 };
    double top { 0 };
    double height { 0 };
    // In the title's row, right of the window buttons, where the title leads its first flexible space.
    bool sharesTitleRow { true };
    // The items grouped in the middle of the row.
    bool centred { false };
    double iconSize { kSmallToolbarIconSize };
    ToolbarDisplayMode displayMode { ToolbarDisplayMode::IconAndLabel };
};

struct TitlebarLayout {
    // The row of the window buttons and the title, at the top.
    double titleRow { 0 };
    // Empty (height 0) without a shown toolbar.
    ToolbarRow toolbar;

    double height() const { return toolbar.sharesTitleRow ? titleRow : titleRow + toolbar.height; }
};

// 0 high for a window without a title bar and in full screen. A utility window's shared row keeps
// its 22 points, whatever the items need.
TitlebarLayout titlebarLayout(NSUInteger styleMask, const std::optional<ToolbarLook>& toolbar);
// With a toolbar in its default look.
double titlebarHeight(NSUInteger styleMask, bool hasToolbar);

// `chrome` is the height of the title bar and what lies under it (toolbar, menu bar).

// The content rectangle of a frame and the reverse; a full-size content view takes the whole frame.
NSRect contentRectForFrame(NSRect frame, NSUInteger styleMask, double chrome);
NSRect frameRectForContent(NSRect content, NSUInteger styleMask, double chrome);

// The part of a frame of that size that the chrome leaves free, in window coordinates, whether or
// not the content view reaches under it.
NSRect contentLayoutRect(NSSize frameSize, double chrome);

} // namespace cocoa
