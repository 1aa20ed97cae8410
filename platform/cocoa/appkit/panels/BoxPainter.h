#pragma once

// How an NSBox looks: painted on the view's painter, in its bounds' coordinates.

#include "platform/cocoa/foundation/NSGeometry.h"

#include <QColor>
#include <QString>

#include <optional>

class QPainter;

namespace cocoa::appkit {

enum BoxType : NSInteger { BoxPrimary = 0, BoxSeparator = 2, BoxCustom = 4 };
// Every position is accepted; the title is drawn above the panel for all but NoTitle.
enum TitlePosition : NSInteger { NoTitle = 0, AtTop = 2, BelowBottom = 6 };

struct BoxLook {
    NSInteger type { BoxPrimary };
    // Invalid colours leave the palette's.
    QColor fill, border;
    double borderWidth { 1 };
    double cornerRadius { 0 };
    QString title;
    NSInteger titlePosition { AtTop };
    bool flipped { false };
    // Between the border and the content view; unset, 5 points each way, none in a custom box.
    std::optional<NSSize> contentMargins;
};

void paintBox(QPainter& painter, const NSRect& bounds, const BoxLook& look);
// Between the border and the content view, across and up.
NSSize boxContentMargins(const BoxLook& look);
// The part of the bounds the content view takes.
NSRect boxContentRect(const NSRect& bounds, const BoxLook& look);
// The strip the title is drawn in; empty when the box shows no title.
NSRect boxTitleRect(const NSRect& bounds, const BoxLook& look);

} // namespace cocoa::appkit
