#pragma once

// The application's widget style: the style Qt would choose, with the pictures of buttons that start
// hidden (the overflow buttons of menu bars and toolbars, a text field's clear button) read only when
// one is first drawn. Qt's styles read those from PNG files as each such widget is made, and that read
// loads every image-format plug-in Qt has, with their libraries, before the first window shows. On
// Fusion, control boundaries and titles read in every appearance (ui/controls/BoundaryStyle.h).

namespace rendo {

// Sets the style on the running QApplication; call before the first widget is made.
void useApplicationStyle();

} // namespace rendo
