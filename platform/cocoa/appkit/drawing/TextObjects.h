#pragma once

// What the text stand-ins ask of paragraph styles, tab stops and attributed strings without a
// message send.

#include "platform/cocoa/appkit/drawing/AppKitDrawing.h"
#include "platform/cocoa/foundation/NSRange.h"
#include "platform/cocoa/foundation/Retained.h"

#include <QString>

#include <vector>

namespace cocoa::drawing {

struct TabStop {
    NSTextAlignment alignment = NSTextAlignmentLeft;
    CGFloat location = 0;
};

struct ParagraphData {
    NSTextAlignment alignment = NSTextAlignmentNatural;
    NSLineBreakMode lineBreakMode = NSLineBreakByWordWrapping;
    CGFloat lineSpacing = 0;
    CGFloat paragraphSpacing = 0;
    CGFloat paragraphSpacingBefore = 0;
    CGFloat headIndent = 0;
    CGFloat tailIndent = 0;
    CGFloat firstLineHeadIndent = 0;
    CGFloat minimumLineHeight = 0;
    CGFloat maximumLineHeight = 0;
    CGFloat lineHeightMultiple = 0;
    CGFloat defaultTabInterval = 0;
    std::vector<TabStop> tabStops;
};

bool isParagraphStyle(id object);
// The style's settings; the default style's for nil or another kind of object.
ParagraphData paragraphDataOf(id style);

bool isTextTab(id object);
TabStop tabStopOf(id tab);
id newTextTab(const TabStop& stop);

// A run of characters sharing one attributes dictionary.
struct AttributeRun {
    NSUInteger length = 0;
    Retained attributes; // an immutable NSDictionary
};

struct AttributedText {
    QString text; // UTF-16, indexed as NSString is
    std::vector<AttributeRun> runs;
};

bool isAttributedString(id object);
const AttributedText& attributedTextOf(id string);

} // namespace cocoa::drawing
