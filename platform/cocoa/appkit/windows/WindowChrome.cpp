#include "platform/cocoa/appkit/windows/WindowChrome.h"

#include "platform/cocoa/appkit/AppKitConstants.h"

#include <algorithm>

namespace cocoa {

namespace {

// A label under an icon takes this much of the row, a row of icons alone this much beside them.
constexpr double kLabelRoom = 28;
constexpr double kIconMargin = 12;
constexpr double kRegularLabelRow = 28;
constexpr double kSmallLabelRow = 24;

double coveredHeight(NSUInteger styleMask, double chrome) {
    return styleMask & NSWindowStyleMaskFullSizeContentView ? 0 : chrome;
}

enum class Arrangement { Unified, Compact, OwnRow, Centred };

Arrangement arrangementOf(const ToolbarLook& look) {
    if (look.olderTitlebar)
        return look.titleVisible ? Arrangement::OwnRow : Arrangement::Unified;
    switch (ToolbarStyle(look.style)) {
    case ToolbarStyle::Expanded:
        return Arrangement::OwnRow;
    case ToolbarStyle::Preference:
        return Arrangement::Centred;
    case ToolbarStyle::UnifiedCompact:
        return Arrangement::Compact;
    default:
        return Arrangement::Unified;
    }
}

bool sharesTitleRow(Arrangement arrangement) {
    return arrangement == Arrangement::Unified || arrangement == Arrangement::Compact;
}

double iconSize(const ToolbarLook& look, Arrangement arrangement) {
    switch (ToolbarSizeMode(look.sizeMode)) {
    case ToolbarSizeMode::Regular:
        return kRegularToolbarIconSize;
    case ToolbarSizeMode::Small:
        return kSmallToolbarIconSize;
    default:
        return sharesTitleRow(arrangement) ? kSmallToolbarIconSize : kRegularToolbarIconSize;
    }
}

ToolbarDisplayMode displayModeOf(const ToolbarLook& look, Arrangement arrangement) {
    const auto mode = ToolbarDisplayMode(look.displayMode);
    if (mode == ToolbarDisplayMode::IconOnly || mode == ToolbarDisplayMode::LabelOnly)
        return mode;
    // The compact row is too low for a label under an icon.
    return arrangement == Arrangement::Compact ? ToolbarDisplayMode::IconOnly
                                               : ToolbarDisplayMode::IconAndLabel;
}

double buttonsHeight(const ToolbarRow& row) {
    switch (row.displayMode) {
    case ToolbarDisplayMode::IconOnly:
        return row.iconSize + kIconMargin;
    case ToolbarDisplayMode::LabelOnly:
        return row.iconSize < kRegularToolbarIconSize ? kSmallLabelRow : kRegularLabelRow;
    default:
        return row.iconSize + kLabelRoom;
    }
}

double itemsHeight(const ToolbarRow& row, const ToolbarLook& look) {
    return std::max(buttonsHeight(row), look.viewHeight > 0 ? look.viewHeight + kIconMargin : 0);
}

double ownTitleRow(NSUInteger styleMask) {
    return styleMask & NSWindowStyleMaskUtilityWindow ? kUtilityTitlebarHeight : kTitlebarHeight;
}

// The shared row: at least the style's own height; a utility window keeps its low title bar.
double sharedRowHeight(NSUInteger styleMask, Arrangement arrangement, double items) {
    if (styleMask & NSWindowStyleMaskUtilityWindow)
        return kUtilityTitlebarHeight;
    return std::max(
        arrangement == Arrangement::Compact ? kUnifiedCompactToolbarHeight : kUnifiedToolbarHeight, items);
}

} // namespace

TitlebarLayout titlebarLayout(NSUInteger styleMask, const std::optional<ToolbarLook>& toolbar) {
    if (!(styleMask & NSWindowStyleMaskTitled) || (styleMask & NSWindowStyleMaskFullScreen))
        return TitlebarLayout {};
    if (!toolbar)
        return TitlebarLayout { ownTitleRow(styleMask), ToolbarRow { .height = 0 } };
    const Arrangement arrangement = arrangementOf(*toolbar);
    ToolbarRow row { .sharesTitleRow = sharesTitleRow(arrangement),
                     .centred = arrangement == Arrangement::Centred,
                     .iconSize = iconSize(*toolbar, arrangement),
                     .displayMode = displayModeOf(*toolbar, arrangement) };
    if (row.sharesTitleRow) {
        row.left = kWindowButtonsWidth;
        row.height = sharedRowHeight(styleMask, arrangement, itemsHeight(row, *toolbar));
        return TitlebarLayout { row.height, row };
    }
    row.top = ownTitleRow(styleMask);
    row.height = itemsHeight(row, *toolbar);
    return TitlebarLayout { row.top, row };
}

double titlebarHeight(NSUInteger styleMask, bool hasToolbar) {
    return titlebarLayout(styleMask, hasToolbar ? std::optional(ToolbarLook {}) : std::nullopt).height();
}

NSRect contentRectForFrame(NSRect frame, NSUInteger styleMask, double chrome) {
    frame.size.height = std::max(0.0, frame.size.height - coveredHeight(styleMask, chrome));
    return frame;
}

NSRect frameRectForContent(NSRect content, NSUInteger styleMask, double chrome) {
    content.size.height += coveredHeight(styleMask, chrome);
    return content;
}

NSRect contentLayoutRect(NSSize frameSize, double chrome) {
    return NSMakeRect(0, 0, frameSize.width, std::max(0.0, frameSize.height - chrome));
}

} // namespace cocoa
