#pragma once

// A text or symbol measured by its own ink: the window is pictured with it and without it (its text
// or image taken away), the pixels that change are its ink and what the second picture shows there is
// the ground right beneath them. Neither a control's border, a neighbour nor a bezel edge can pass
// for the ink, and a text on a gradient meets the part of the gradient under it.

#include "platform/objc/Types.h"
#include "tests/support/RenderWindow.h"

#include <QImage>
#include <QRect>

#include <functional>
#include <vector>

class QWidget;

namespace kivo::test {

// Gives taken-away text or images back.
using giveBack = std::function<void()>;

// Takes away the text (the icon when `symbol`) of a label, field (an empty one's placeholder), button
// or pop-up widget; nothing, and an empty result, for a widget of another kind. Its owner hears of no
// change.
giveBack takeAwayFromWidget(QWidget* widget, bool symbol);
// The text of a Qt widget measured by its own ink: `window`, the widget's top-level, pictured with the
// text and without it.
inkMeasure inkOfWidgetText(QWidget& widget, QWidget& window);
// Takes away the text of the view (its symbol when `symbol`): the text or image of the Qt widget it
// hosts, else its image, else the view itself, hidden.
giveBack takeAwayFromView(id view, bool symbol);
// Takes away the texts the widget draws from its palette (the titles of a menu bar, the label of a
// toolbar's button): they draw in no colour, and stay where they are.
giveBack takeAwayTextColours(QWidget& widget);
// The commonest colour of the area (inside the picture, not empty) of the picture, opaque.
QRgb commonestColour(const QImage& picture, QRect area);
// The picture with `area` filled with its commonest colour: what a list shows under a cell's text,
// which only the list draws, and a box or text view under its text.
QImage withoutText(const QImage& picture, QRect area);

// Groups the areas into rounds in which none overlaps another, so that one picture can leave out all
// the items of a round at once; indices into `areas`, each once.
std::vector<std::vector<std::size_t>> roundsOf(const std::vector<QRect>& areas);

} // namespace kivo::test
