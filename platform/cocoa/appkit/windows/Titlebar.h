#pragma once

// The title bar's views in a window's frame view: NSTitlebarContainerView holding NSTitlebarView,
// above the content view, and in it the close, minimise and zoom buttons on the left, the centred
// title and subtitle, and the document's proxy icon. The close button carries the edited mark.
// Lowest in NSTitlebarView lies an NSVisualEffectView of the title-bar material, which tints the
// band while the title bar is not transparent (code that wants something behind the tint puts it
// behind that view).

#include "platform/objc/Types.h"

class QPainter;
class QRectF;

namespace cocoa::appkit {

// Adds the title bar's views to a new window.
void buildTitlebar(id window);
// Places the content view and the title bar after a change of size, style, title or toolbar, and
// redraws the title bar.
void layoutChrome(id window);
// The view of a standard window button (close 0, minimise 1, zoom 2, document icon 4); nil for
// buttons windows here do not have.
id standardWindowButton(id window, NSInteger kind);
// Fills `band` in the title bar's colours for the window's appearance and key state, with the
// separator line along its smallest y (in the painter's coordinates) or its largest.
void fillTitlebarBand(id window, QPainter& painter, const QRectF& band, bool separatorAtMinY);

} // namespace cocoa::appkit
