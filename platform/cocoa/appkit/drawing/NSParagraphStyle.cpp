// NSParagraphStyle and NSMutableParagraphStyle: how lines of a paragraph are aligned, broken,
// spaced, indented and tabbed. The default style has twelve left tab stops 28 points apart.

#include "platform/cocoa/appkit/drawing/DrawingRegistration.h"
#include "platform/cocoa/appkit/drawing/TextObjects.h"
#include "platform/cocoa/foundation/FoundationSupport.h"
#include "platform/cocoa/foundation/NSArray.h"
#include "platform/cocoa/foundation/Retained.h"
#include "platform/objc/ObjC.h"

namespace cocoa::drawing {

namespace {

objc::Ivars<ParagraphData> s_style;

Class styleClass() {
    static Class cls = cocoa::requireClass("NSParagraphStyle");
    return cls;
}

ParagraphData defaultData() {
    ParagraphData data;
    for (int i = 1; i <= 12; ++i)
        data.tabStops.push_back(TabStop { NSTextAlignmentLeft, 28.0 * i });
    return data;
}

id newStyle(const char* className, const ParagraphData& data) {
    id style = objc::send<id>(objc::send<id>(reinterpret_cast<id>(objc_getClass(className)), "alloc"_sel),
                              "init"_sel);
    s_style(style) = data;
    return style;
}

id defaultStyle(id, SEL) {
    static Retained shared = Retained::adopt(newStyle("NSParagraphStyle", defaultData()));
    return shared.get();
}

id initStyle(id self, SEL) {
    s_style(self) = defaultData();
    return self;
}

id tabStops(id self, SEL) {
    std::vector<id> tabs;
    for (const TabStop& stop : s_style(self).tabStops)
        tabs.push_back(newTextTab(stop));
    return makeNSArray(tabs);
}

void setTabStops(id self, SEL, id tabs) {
    std::vector<TabStop> stops;
    for (NSUInteger i = 0, n = objc::send<NSUInteger>(tabs, "count"_sel); i < n; ++i) {
        id tab = objc::send<id>(tabs, "objectAtIndex:"_sel, i);
        if (isTextTab(tab))
            stops.push_back(tabStopOf(tab));
    }
    s_style(self).tabStops = std::move(stops);
}

bool sameStops(const std::vector<TabStop>& a, const std::vector<TabStop>& b) {
    return std::equal(a.begin(), a.end(), b.begin(), b.end(), [](const TabStop& x, const TabStop& y) {
        return x.alignment == y.alignment && x.location == y.location;
    });
}

BOOL isEqualToStyle(id self, SEL, id other) {
    if (self == other)
        return YES;
    if (!isParagraphStyle(other))
        return NO;
    const ParagraphData& a = s_style(self);
    const ParagraphData& b = s_style(other);
    return a.alignment == b.alignment && a.lineBreakMode == b.lineBreakMode &&
           a.lineSpacing == b.lineSpacing && a.paragraphSpacing == b.paragraphSpacing &&
           a.paragraphSpacingBefore == b.paragraphSpacingBefore && a.headIndent == b.headIndent &&
           a.tailIndent == b.tailIndent && a.firstLineHeadIndent == b.firstLineHeadIndent &&
           a.minimumLineHeight == b.minimumLineHeight && a.maximumLineHeight == b.maximumLineHeight &&
           a.lineHeightMultiple == b.lineHeightMultiple && a.defaultTabInterval == b.defaultTabInterval &&
           sameStops(a.tabStops, b.tabStops);
}

template <auto Member> auto get(id self, SEL) {
    return s_style(self).*Member;
}

template <auto Member, class T> void setParagraphValue(id self, SEL, T value) {
    s_style(self).*Member = value;
}

// Calls `visit.template operator()<member, type>(getter, setter)` for every plain property.
template <class Visit> void forEachProperty(Visit&& visit) {
    using P = ParagraphData;
    visit.template operator()<&P::alignment, NSTextAlignment>("alignment", "setAlignment:");
    visit.template operator()<&P::lineBreakMode, NSLineBreakMode>("lineBreakMode", "setLineBreakMode:");
    visit.template operator()<&P::lineSpacing, CGFloat>("lineSpacing", "setLineSpacing:");
    visit.template operator()<&P::paragraphSpacing, CGFloat>("paragraphSpacing", "setParagraphSpacing:");
    visit.template operator()<&P::paragraphSpacingBefore, CGFloat>("paragraphSpacingBefore",
                                                                   "setParagraphSpacingBefore:");
    visit.template operator()<&P::headIndent, CGFloat>("headIndent", "setHeadIndent:");
    visit.template operator()<&P::tailIndent, CGFloat>("tailIndent", "setTailIndent:");
    visit.template operator()<&P::firstLineHeadIndent, CGFloat>("firstLineHeadIndent",
                                                                "setFirstLineHeadIndent:");
    visit.template operator()<&P::minimumLineHeight, CGFloat>("minimumLineHeight", "setMinimumLineHeight:");
    visit.template operator()<&P::maximumLineHeight, CGFloat>("maximumLineHeight", "setMaximumLineHeight:");
    visit.template operator()<&P::lineHeightMultiple, CGFloat>("lineHeightMultiple",
                                                               "setLineHeightMultiple:");
    visit.template operator()<&P::defaultTabInterval, CGFloat>("defaultTabInterval",
                                                               "setDefaultTabInterval:");
}

void addGetters(objc::ClassBuilder& style) {
    forEachProperty([&]<auto Member, class T>(const char* getter, const char*) {
        style.method(getter, &get<Member>);
    });
    style.method("tabStops", &tabStops);
}

void addSetters(objc::ClassBuilder& mutableStyle) {
    forEachProperty([&]<auto Member, class T>(const char*, const char* setter) {
        mutableStyle.method(setter, &setParagraphValue<Member, T>);
    });
    mutableStyle.method("setTabStops:", &setTabStops)
        .method("addTabStop:",
                [](id self, SEL, id tab) {
                    if (isTextTab(tab))
                        s_style(self).tabStops.push_back(tabStopOf(tab));
                })
        .method("setParagraphStyle:", [](id self, SEL, id other) { s_style(self) = paragraphDataOf(other); });
}

} // namespace

bool isParagraphStyle(id object) {
    return object && cocoa::isKind(object, styleClass());
}

ParagraphData paragraphDataOf(id style) {
    return isParagraphStyle(style) ? s_style(style) : defaultData();
}

void registerParagraphStyleClasses() {
    objc::ClassBuilder style("NSParagraphStyle", "NSObject");
    style.storage(s_style)
        .conforms("NSCopying")
        .classMethod("defaultParagraphStyle", &defaultStyle)
        .method("init", &initStyle)
        .method("isEqual:", &isEqualToStyle)
        .method("copyWithZone:", [](id self, SEL, void*) { return objc_retain(self); })
        .method("mutableCopyWithZone:",
                [](id self, SEL, void*) { return newStyle("NSMutableParagraphStyle", s_style(self)); });
    addGetters(style);
    style.registerClass();
    objc::ClassBuilder mutableStyle("NSMutableParagraphStyle", "NSParagraphStyle");
    mutableStyle.method("copyWithZone:",
                        [](id self, SEL, void*) { return newStyle("NSParagraphStyle", s_style(self)); });
    addSetters(mutableStyle);
    mutableStyle.registerClass();
}

} // namespace cocoa::drawing
