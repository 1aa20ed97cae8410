#pragma once

// Colours between NSColor and the editor's QColor.
//
// A dynamic colour (a semantic colour such as labelColor, or one with a system effect) draws in the
// appearance of the view that shows it, as AppKit's text does: a character format keeps the colour's
// identity beside the foreground it was resolved to, and the text's marks (TextChecking.cpp) draw it
// resolved in the editor's appearance again whenever that changes. Main thread only.

#include "platform/objc/Types.h"

#include <QColor>

#include <optional>

class QTextCharFormat;
class QTextDocument;

namespace cocoa::appkit {

// NSInvalidArgumentException for an object that is no component colour.
QColor qColorOf(id color);
// A new autoreleased sRGB NSColor.
id colorOf(const QColor& color);

// Sets the format's foreground to `color` as it reads in a light or dark appearance; a dynamic
// colour's identity goes with it. NSInvalidArgumentException for an object that is no component colour.
void setForegroundColor(QTextCharFormat& format, id color, bool dark);
// The format's foreground as an NSColor: the dynamic colour it was given, else a new component colour.
id foregroundColorOf(const QTextCharFormat& format);
// The format's dynamic colour as it reads in a light or dark appearance; nullopt when it holds none.
std::optional<QColor> dynamicForeground(const QTextCharFormat& format, bool dark);
// Whether any character format of the document holds a dynamic colour.
bool holdsDynamicColors(const QTextDocument& document);

} // namespace cocoa::appkit
