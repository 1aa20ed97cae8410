#pragma once

// The height of a window's accessory, the widget under its title bar. The chrome asks for it at each
// of its layouts, dozens of times before a window first shows. A Qt menu bar's size hint lays out
// every title to find the tallest each time it is asked; a title in one line of its font's own
// characters is exactly as tall as the font's line, so a bar of such titles is measured from its
// style's metrics and its font alone, to the same height, and kept until the bar's titles, font or
// style change.

class QMenuBar;
class QWidget;

namespace cocoa::appkit {

// What the bar's size hint gives as its height; only a bar with other titles (another script, a
// character another font supplies, more than one line, an icon, none) or a style sheet lays out its
// titles for it.
int menuBarHeight(const QMenuBar& bar);
// A menu bar's height as above; any other widget's from its size hint.
int accessoryHeight(const QWidget& accessory);

} // namespace cocoa::appkit
