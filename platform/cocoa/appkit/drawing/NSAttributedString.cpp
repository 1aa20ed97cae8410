// NSAttributedString and NSMutableAttributedString: UTF-16 text with runs of attribute dictionaries.
// Neighbouring runs with equal attributes are merged after every change, so an effective range is
// the whole stretch over which the attributes stay the same. Drawing and measuring go through
// TextLayout in the current graphics context.

#include "platform/cocoa/appkit/drawing/ContextDrawing.h"
#include "platform/cocoa/appkit/drawing/DrawingRegistration.h"
#include "platform/cocoa/appkit/drawing/TextLayout.h"
#include "platform/cocoa/appkit/drawing/TextObjects.h"
#include "platform/cocoa/foundation/FoundationSupport.h"
#include "platform/cocoa/foundation/NSString.h"
#include "platform/cocoa/foundation/NSStringQt.h"
#include "platform/objc/ObjC.h"

#include <cmath>
#include <functional>

namespace cocoa::drawing {

namespace {

objc::Ivars<AttributedText> s_text;

Class stringClass() {
    static Class cls = cocoa::requireClass("NSAttributedString");
    return cls;
}

id emptyAttributes() {
    return objc::send<id>(reinterpret_cast<id>(objc_getClass("NSDictionary")), "dictionary"_sel);
}

Retained frozen(id attributes) {
    return Retained::adopt(objc::send<id>(attributes ? attributes : emptyAttributes(), "copy"_sel));
}

bool sameAttributes(const Retained& a, const Retained& b) {
    return a.get() == b.get() || objc::send<BOOL>(a.get(), "isEqual:"_sel, b.get());
}

void normalize(AttributedText& text) {
    std::vector<AttributeRun> merged;
    for (AttributeRun& run : text.runs) {
        if (run.length == 0)
            continue;
        if (!merged.empty() && sameAttributes(merged.back().attributes, run.attributes))
            merged.back().length += run.length;
        else
            merged.push_back(std::move(run));
    }
    text.runs = std::move(merged);
}

void requireRange(id self, SEL cmd, NSRange range) {
    if (!cocoa::rangeFits(range, NSUInteger(s_text(self).text.size())))
        cocoa::raiseInMethod(objc::kRangeException, self, cmd,
                             "range " + cocoa::describeRange(range) + " out of bounds; string length " +
                                 std::to_string(s_text(self).text.size()));
}

// Splits the run holding `index` so that a run begins there.
void splitAt(AttributedText& text, NSUInteger index) {
    NSUInteger start = 0;
    for (std::size_t i = 0; i < text.runs.size(); ++i) {
        const NSUInteger end = start + text.runs[i].length;
        if (index > start && index < end) {
            AttributeRun tail { end - index, text.runs[i].attributes };
            text.runs[i].length = index - start;
            text.runs.insert(text.runs.begin() + std::ptrdiff_t(i) + 1, std::move(tail));
            return;
        }
        start = end;
    }
}

// Gives every run within `range` the attributes `change` makes of its own.
void changeAttributes(id self, SEL cmd, NSRange range, const std::function<id(id)>& change) {
    requireRange(self, cmd, range);
    AttributedText& text = s_text(self);
    splitAt(text, range.location);
    splitAt(text, NSMaxRange(range));
    NSUInteger start = 0;
    for (AttributeRun& run : text.runs) {
        if (start >= range.location && start < NSMaxRange(range))
            run.attributes = frozen(change(run.attributes.get()));
        start += run.length;
    }
    normalize(text);
}

id mutableCopyOf(id attributes) {
    return objc_autorelease(objc::send<id>(attributes, "mutableCopy"_sel));
}

// Replaces the characters of `range` with `replacement`, its runs given.
void replace(id self, SEL cmd, NSRange range, const AttributedText& replacement) {
    requireRange(self, cmd, range);
    AttributedText& text = s_text(self);
    splitAt(text, range.location);
    splitAt(text, NSMaxRange(range));
    std::vector<AttributeRun> runs;
    NSUInteger start = 0;
    bool inserted = false;
    for (AttributeRun& run : text.runs) {
        if (!inserted && start >= range.location) {
            runs.insert(runs.end(), replacement.runs.begin(), replacement.runs.end());
            inserted = true;
        }
        if (start < range.location || start >= NSMaxRange(range))
            runs.push_back(run);
        start += run.length;
    }
    if (!inserted)
        runs.insert(runs.end(), replacement.runs.begin(), replacement.runs.end());
    text.text.replace(int(range.location), int(range.length), replacement.text);
    text.runs = std::move(runs);
    normalize(text);
}

// Inserted plain text takes the attributes of the character it follows (or the first one).
id attributesForInsertion(id self, NSUInteger location) {
    const AttributedText& text = s_text(self);
    NSUInteger start = 0;
    id found = nil;
    for (const AttributeRun& run : text.runs) {
        if (!found || start < location)
            found = run.attributes.get();
        start += run.length;
    }
    return found;
}

AttributedText plain(const QString& string, id attributes) {
    AttributedText text { string, {} };
    if (!string.isEmpty())
        text.runs.push_back(AttributeRun { NSUInteger(string.size()), frozen(attributes) });
    return text;
}

id initWithStringAttributes(id self, SEL cmd, id string, id attributes) {
    cocoa::requireArgument(string, self, cmd);
    s_text(self) = plain(toQString(string), attributes);
    return self;
}

id attributesAt(id self, SEL cmd, NSUInteger index, NSRange* effective) {
    const AttributedText& text = s_text(self);
    if (index >= NSUInteger(text.text.size()))
        cocoa::raiseInMethod(objc::kRangeException, self, cmd,
                             "index " + std::to_string(index) + " out of bounds; string length " +
                                 std::to_string(text.text.size()));
    NSUInteger start = 0;
    for (const AttributeRun& run : text.runs) {
        if (index < start + run.length) {
            if (effective)
                *effective = NSMakeRange(start, run.length);
            return run.attributes.get();
        }
        start += run.length;
    }
    return nil;
}

id newOfClass(const char* className, const AttributedText& text) {
    id string = objc::send<id>(objc::send<id>(reinterpret_cast<id>(objc_getClass(className)), "alloc"_sel),
                               "init"_sel);
    s_text(string) = text;
    return string;
}

AttributedText substring(const AttributedText& text, NSRange range) {
    AttributedText part { text.text.mid(int(range.location), int(range.length)), {} };
    NSUInteger start = 0;
    for (const AttributeRun& run : text.runs) {
        const NSUInteger from = std::max(start, range.location);
        const NSUInteger to = std::min(start + run.length, NSMaxRange(range));
        if (from < to)
            part.runs.push_back(AttributeRun { to - from, run.attributes });
        start += run.length;
    }
    return part;
}

BOOL isEqualToAttributed(id self, SEL, id other) {
    if (self == other)
        return YES;
    if (!isAttributedString(other))
        return NO;
    const AttributedText& a = s_text(self);
    const AttributedText& b = s_text(other);
    return a.text == b.text && std::equal(a.runs.begin(), a.runs.end(), b.runs.begin(), b.runs.end(),
                                          [](const auto& x, const auto& y) {
                                              return x.length == y.length &&
                                                     sameAttributes(x.attributes, y.attributes);
                                          });
}

id describeAttributedString(id self, SEL) {
    std::string text;
    NSUInteger start = 0;
    for (const AttributeRun& run : s_text(self).runs) {
        text += s_text(self).text.mid(int(start), int(run.length)).toStdString();
        text += cocoa::toStdString(objc::send<id>(run.attributes.get(), "description"_sel));
        start += run.length;
    }
    return makeNSString(text);
}

// Measuring and drawing

NSSize stringSizeOf(id self, SEL) {
    const QSizeF size = TextLayout(s_text(self), nullptr, std::nullopt).size();
    return NSMakeSize(std::ceil(size.width()), std::ceil(size.height()));
}

NSRect boundingRect(id self, NSSize size, NSUInteger options) {
    const bool lines = options & NSStringDrawingUsesLineFragmentOrigin;
    const std::optional<double> width =
        lines && size.width > 0 ? std::optional<double>(size.width) : std::nullopt;
    const TextLayout layout(s_text(self), nullptr, width);
    const QSizeF used = layout.size();
    return NSMakeRect(0, 0, used.width(), used.height());
}

// Draws in the current context with the text's top left at the top left of `box` (a box of zero
// height is as tall as the text), clipped to the box when `clip`. In a y-up context the box's top is
// its maximum y.
void drawInBox(id self, NSRect box, bool clip) {
    paintInCurrentContext(std::nullopt, [&](QPainter& painter, const PaintState&) {
        const TextLayout layout(s_text(self), painter.device(),
                                clip ? std::optional<double>(box.size.width) : std::nullopt);
        const double height = clip ? box.size.height : layout.size().height();
        if (!isCurrentContextFlipped()) {
            painter.translate(box.origin.x, box.origin.y + height);
            painter.scale(1, -1);
        } else {
            painter.translate(box.origin.x, box.origin.y);
        }
        if (clip)
            painter.setClipRect(QRectF(0, 0, box.size.width, box.size.height), Qt::IntersectClip);
        layout.draw(painter, QPointF(0, 0));
    });
}

void addReading(objc::ClassBuilder& builder) {
    builder
        .method("initWithString:",
                [](id self, SEL cmd, id string) { return initWithStringAttributes(self, cmd, string, nil); })
        .method("initWithString:attributes:", &initWithStringAttributes)
        .method("initWithAttributedString:",
                [](id self, SEL cmd, id other) {
                    cocoa::requireArgument(other, self, cmd);
                    s_text(self) = attributedTextOf(other);
                    return self;
                })
        .method("string", [](id self, SEL) { return fromQString(s_text(self).text); })
        .method("length", [](id self, SEL) { return NSUInteger(s_text(self).text.size()); })
        .method("attributesAtIndex:effectiveRange:", &attributesAt)
        .method("attribute:atIndex:effectiveRange:",
                [](id self, SEL cmd, id name, NSUInteger index, NSRange* effective) {
                    return objc::send<id>(attributesAt(self, cmd, index, effective), "objectForKey:"_sel,
                                          name);
                })
        .method("attributedSubstringFromRange:",
                [](id self, SEL cmd, NSRange range) {
                    requireRange(self, cmd, range);
                    return objc_autorelease(newOfClass("NSAttributedString", substring(s_text(self), range)));
                })
        .method("isEqualToAttributedString:", &isEqualToAttributed)
        .method("isEqual:", &isEqualToAttributed)
        .method("hash", [](id self, SEL) { return NSUInteger(qHash(s_text(self).text)); })
        .method("description", &describeAttributedString)
        .method("copyWithZone:", [](id self, SEL, void*) { return objc_retain(self); })
        .method("mutableCopyWithZone:",
                [](id self, SEL, void*) { return newOfClass("NSMutableAttributedString", s_text(self)); });
}

void addStringDrawing(objc::ClassBuilder& builder) {
    builder.method("size", &stringSizeOf)
        .method(
            "drawAtPoint:",
            [](id self, SEL, NSPoint point) { drawInBox(self, NSMakeRect(point.x, point.y, 0, 0), false); })
        .method("drawInRect:", [](id self, SEL, NSRect rect) { drawInBox(self, rect, true); })
        .method(
            "boundingRectWithSize:options:",
            [](id self, SEL, NSSize size, NSUInteger options) { return boundingRect(self, size, options); })
        .method("boundingRectWithSize:options:context:",
                [](id self, SEL, NSSize size, NSUInteger options, id) {
                    return boundingRect(self, size, options);
                });
}

void addMutation(objc::ClassBuilder& builder) {
    builder
        .method("addAttribute:value:range:",
                [](id self, SEL cmd, id name, id value, NSRange range) {
                    cocoa::requireArgument(value, self, cmd);
                    changeAttributes(self, cmd, range, [&](id old) {
                        id changed = mutableCopyOf(old);
                        objc::send<void>(changed, "setObject:forKey:"_sel, value, name);
                        return changed;
                    });
                })
        .method("addAttributes:range:",
                [](id self, SEL cmd, id attributes, NSRange range) {
                    changeAttributes(self, cmd, range, [&](id old) {
                        id changed = mutableCopyOf(old);
                        objc::send<void>(changed, "addEntriesFromDictionary:"_sel, attributes);
                        return changed;
                    });
                })
        .method("setAttributes:range:",
                [](id self, SEL cmd, id attributes, NSRange range) {
                    changeAttributes(self, cmd, range, [&](id) { return attributes; });
                })
        .method("removeAttribute:range:",
                [](id self, SEL cmd, id name, NSRange range) {
                    changeAttributes(self, cmd, range, [&](id old) {
                        id changed = mutableCopyOf(old);
                        objc::send<void>(changed, "removeObjectForKey:"_sel, name);
                        return changed;
                    });
                })
        .method("replaceCharactersInRange:withString:",
                [](id self, SEL cmd, NSRange range, id string) {
                    cocoa::requireArgument(string, self, cmd);
                    replace(self, cmd, range,
                            plain(toQString(string), attributesForInsertion(self, range.location)));
                })
        .method("replaceCharactersInRange:withAttributedString:",
                [](id self, SEL cmd, NSRange range, id other) {
                    replace(self, cmd, range, attributedTextOf(other));
                })
        .method("insertAttributedString:atIndex:",
                [](id self, SEL cmd, id other, NSUInteger index) {
                    replace(self, cmd, NSMakeRange(index, 0), attributedTextOf(other));
                })
        .method("appendAttributedString:",
                [](id self, SEL cmd, id other) {
                    replace(self, cmd, NSMakeRange(NSUInteger(s_text(self).text.size()), 0),
                            attributedTextOf(other));
                })
        .method("deleteCharactersInRange:",
                [](id self, SEL cmd, NSRange range) { replace(self, cmd, range, AttributedText {}); })
        .method("setAttributedString:",
                [](id self, SEL cmd, id other) {
                    cocoa::requireArgument(other, self, cmd);
                    s_text(self) = attributedTextOf(other);
                })
        .method("beginEditing", [](id, SEL) {})
        .method("endEditing", [](id, SEL) {})
        .method("copyWithZone:",
                [](id self, SEL, void*) { return newOfClass("NSAttributedString", s_text(self)); });
}

} // namespace

bool isAttributedString(id object) {
    return object && cocoa::isKind(object, stringClass());
}

const AttributedText& attributedTextOf(id string) {
    static const AttributedText empty;
    return isAttributedString(string) ? s_text(string) : empty;
}

void registerAttributedStringClasses() {
    objc::ClassBuilder builder("NSAttributedString", "NSObject");
    builder.storage(s_text).conforms("NSCopying");
    addReading(builder);
    addStringDrawing(builder);
    builder.registerClass();
    objc::ClassBuilder mutableBuilder("NSMutableAttributedString", "NSAttributedString");
    addMutation(mutableBuilder);
    mutableBuilder.registerClass();
}

} // namespace cocoa::drawing
