#pragma once

// Fonts between AppKit's terms and Qt's font database: names, weights, traits and the system's
// fonts and text styles.
//
// A font is named like a PostScript name: the family without blanks, then "-" and the style without
// blanks ("DejaVuSans-Bold"); the regular style has no suffix ("DejaVuSans"). A family name as such
// ("DejaVu Sans") names the family's regular style too. The system font is Inter where it is installed,
// whatever the desktop's general font: the design's frames were made for a system font as narrow as
// Inter, and Inter has a face for each of the nine weights. Without Inter it is the desktop's general
// font. The monospaced system font is the desktop's fixed font. Sizes are macOS's (13 points, small 11,
// label 10).
// Sizes are points; a point is a unit of drawing, whatever the device's resolution.

#include "platform/cocoa/appkit/drawing/AppKitDrawing.h"

#include <QFont>
#include <QFontMetricsF>

#include <optional>
#include <span>
#include <string_view>

namespace cocoa::drawing {

inline constexpr CGFloat kSystemFontSize = 13;
inline constexpr CGFloat kSmallSystemFontSize = 11;
inline constexpr CGFloat kLabelFontSize = 10;
inline constexpr CGFloat kUserFontSize = 12;
inline constexpr CGFloat kSystemDisplaySize = 20;

inline constexpr const char* kSystemFamily = "Inter";

// `preferred` when the font database has that family, else the desktop's general font's family.
QString installedFamilyOr(const QString& preferred);
// The family of the system fonts: installedFamilyOr(kSystemFamily), looked up once.
QString systemFamily();
QFont systemFont(CGFloat weight);
QFont monospacedSystemFont(CGFloat weight);
// The weight the system font draws `weight` in at `points`. Below the display sizes it is no lighter
// than NSFontWeightThin: the hairline face's strokes are thinner than a pixel there, never reach their
// colour and leave black text a grey of 3.9:1; it keeps its face from kSystemDisplaySize up.
CGFloat systemWeightAt(CGFloat weight, CGFloat points);
// Makes the system family Qt's application font, at the desktop's size, so widgets that draw with
// the application font (menus, tool tips, hosted widgets without a font of their own) match.
void useSystemFamilyForApplication();
// Narrows that to the one installed, reading the font database: for the first window, which draws
// text in it.
void settleSystemFamilyForApplication();

// AppKit's weights (NSFontWeightUltraLight -0.8 ... NSFontWeightBlack 0.62) and Qt's (100 ... 900).
int qtWeightFor(CGFloat weight);
CGFloat appKitWeightFor(int qtWeight);
// NSFontManager's weight scale: 5 regular, 9 bold, 0 ... 15.
int managerWeightFor(int qtWeight);
int qtWeightForManagerWeight(NSInteger weight);

// The installed family and style a font draws in. Read from the font database where it tells them
// plainly (an installed family and the one style with the font's style name, or with its weight and
// slant); otherwise Qt matches the font, which opens its face at the font's size.
struct FontFace {
    QString family;
    QString style;
};
FontFace faceOf(const QFont& font);
// The families whose styles faceOf keeps, read from the database: at most 64.
std::size_t keptFamilyStylesCount();
QString familyOf(const QFont& font);
QString styleOf(const QFont& font);
QString fontNameOf(const QFont& font);
// The name fontNameOf gives the font QFontDatabase::font(family, style, ...) makes, read from the
// database's names alone: no face is opened, where fontNameOf loads the font to ask it.
QString memberFontName(const QString& family, const QString& style);
QString displayNameOf(const QFont& font);
std::optional<QFont> fontNamed(const QString& name);

// The font at `points`, sized for drawing on `device` (nullptr: a device of 72 dots per inch).
QFont fontForDevice(const QFont& font, CGFloat points, const class QPaintDevice* device);
QFontMetricsF metricsOf(const QFont& font, CGFloat points);

// A text document sizes its fonts in Qt's points, which Qt turns into pixels at the screen's
// resolution (4/3 of a pixel each at 96 dots per inch), while the rest of the drawing takes a point
// of text as a pixel. These convert between the two, so text of a size is as tall in a text view as
// on a label and measures as its frame was designed for.
qreal documentPointSize(CGFloat points);
CGFloat pointsOfDocumentSize(qreal pointSize);

struct TextStyle {
    const char* name; // the NSFontTextStyle constant and its value
    CGFloat size;
    CGFloat weight;
};
std::span<const TextStyle> textStyles();
const TextStyle* findTextStyle(std::string_view name);

} // namespace cocoa::drawing
