#pragma once

// An icon of one pixmap that keeps what it scales or dims for a control with itself, so that it goes
// with the icon. Qt's own icon of a pixmap puts each size and mode it is drawn at into the
// application's pixmap cache under a key of that pixmap's: a control made anew shows a new icon (a
// page's segments and buttons on every visit), and each one left its pixmaps there until the cache's
// 10 MB were full.

#include <QIcon>
#include <QPixmap>

namespace cocoa::drawing {

QIcon pixmapIcon(const QPixmap& pixmap);

} // namespace cocoa::drawing
