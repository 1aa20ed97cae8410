// NSCursor: an image and a hot spot, shown through Qt's application override cursor. AppKit's
// standard cursors show the desktop's cursor of the same kind where Qt has one; their `image` is
// drawn in code (CursorImages.h).
//
// The cursor stack: `push` puts a cursor over the current one until `pop`; `set` changes the
// cursor on top (or, with nothing pushed, the application's cursor; setting the arrow gives the
// cursor back to the views); `hide` and `unhide` nest. The platform keeps exactly one override
// cursor of its own and changes it to whatever these leave on top. Main thread only.

#include "platform/cocoa/appkit/drawing/CursorImages.h"
#include "platform/cocoa/appkit/drawing/DrawingQt.h"
#include "platform/cocoa/appkit/drawing/DrawingRegistration.h"
#include "platform/cocoa/appkit/drawing/ImageObjects.h"
#include "platform/cocoa/appkit/events/DragSession.h"
#include "platform/cocoa/foundation/FoundationSupport.h"
#include "platform/cocoa/foundation/NSString.h"
#include "platform/cocoa/foundation/Retained.h"
#include "platform/objc/ObjC.h"

#include <QCursor>
#include <QGuiApplication>
#include <QPixmap>

#include <cmath>
#include <map>
#include <vector>

namespace cocoa::drawing {

namespace {

struct CursorData {
    Retained image;
    NSPoint hotSpot {};
    const StandardCursor* standard = nullptr;
};

objc::Ivars<CursorData> s_cursor;

struct CursorStack {
    std::vector<Retained> pushed;
    Retained set;
    int hidden = 0;
    bool overriding = false;
};

CursorStack& stack() {
    static CursorStack cursors;
    return cursors;
}

Class cursorClass() {
    static Class cls = cocoa::requireClass("NSCursor");
    return cls;
}

QCursor toQCursor(id cursor) {
    const CursorData& data = s_cursor(cursor);
    if (data.standard && data.standard->shape)
        return QCursor(*data.standard->shape);
    const NSSize size = objc::send<NSSize>(data.image.get(), "size"_sel);
    const double scale = screenScale();
    QPixmap pixmap = QPixmap::fromImage(
        toQImage(data.image.get(),
                 QSize(int(std::lround(size.width * scale)), int(std::lround(size.height * scale))), scale));
    pixmap.setDevicePixelRatio(scale);
    return QCursor(pixmap, int(data.hotSpot.x), int(data.hotSpot.y));
}

bool isArrow(id cursor) {
    return cursor && s_cursor(cursor).standard == findStandardCursor("arrowCursor");
}

// The cursor the stack shows now; nullopt leaves the views' own cursors.
std::optional<QCursor> wanted() {
    const CursorStack& cursors = stack();
    if (cursors.hidden > 0)
        return QCursor(Qt::BlankCursor);
    if (!cursors.pushed.empty())
        return toQCursor(cursors.pushed.back().get());
    if (cursors.set && !isArrow(cursors.set.get()))
        return toQCursor(cursors.set.get());
    return std::nullopt;
}

void applyNow() {
    CursorStack& cursors = stack();
    const std::optional<QCursor> cursor = wanted();
    if (!cursor) {
        if (cursors.overriding)
            QGuiApplication::restoreOverrideCursor();
        cursors.overriding = false;
    } else if (cursors.overriding) {
        QGuiApplication::changeOverrideCursor(*cursor);
    } else {
        QGuiApplication::setOverrideCursor(*cursor);
        cursors.overriding = true;
    }
}

// Under a drag the drag's cursor shows; the cursor asked for follows when it ends (DragSession.h).
void apply() {
    whenNotDragging(&stack(), &applyNow);
}

id newCursor(id image, NSPoint hotSpot, const StandardCursor* standard) {
    id cursor = objc::send<id>(objc::send<id>(reinterpret_cast<id>(cursorClass()), "alloc"_sel), "init"_sel);
    s_cursor(cursor) = CursorData { Retained(image), hotSpot, standard };
    return cursor;
}

// One shared object per standard cursor, as AppKit's class methods answer.
id standardCursor(id, SEL cmd) {
    static std::map<const StandardCursor*, Retained> shared;
    const StandardCursor* standard = findStandardCursor(sel_getName(cmd));
    auto found = shared.find(standard);
    if (found != shared.end())
        return found->second.get();
    const QImage pixels = standardCursorImage(*standard, 2);
    id image = makeNSImage(pixels, NSMakeSize(kCursorSize, kCursorSize));
    return shared.emplace(standard, Retained::adopt(newCursor(image, standard->hotSpot, standard)))
        .first->second.get();
}

id initWithImage(id self, SEL cmd, id image, NSPoint hotSpot) {
    if (!image || !isImage(image))
        cocoa::raiseInMethod(objc::kInvalidArgumentException, self, cmd, "the cursor needs an image");
    s_cursor(self) = CursorData { Retained(image), hotSpot, nullptr };
    return self;
}

void push(id self) {
    stack().pushed.emplace_back(self);
    apply();
}

void pop() {
    CursorStack& cursors = stack();
    if (cursors.pushed.empty())
        return;
    cursors.pushed.pop_back();
    apply();
}

void set(id self, SEL) {
    CursorStack& cursors = stack();
    if (cursors.pushed.empty())
        cursors.set = Retained(self);
    else
        cursors.pushed.back() = Retained(self);
    apply();
}

id current(id cls, SEL) {
    const CursorStack& cursors = stack();
    if (!cursors.pushed.empty())
        return cursors.pushed.back().get();
    if (cursors.set)
        return cursors.set.get();
    return standardCursor(cls, "arrowCursor"_sel);
}

void hide(id, SEL) {
    ++stack().hidden;
    apply();
}

void unhide(id, SEL) {
    if (stack().hidden == 0)
        return;
    --stack().hidden;
    apply();
}

} // namespace

void registerCursorClass() {
    objc::ClassBuilder builder("NSCursor", "NSObject");
    builder.storage(s_cursor)
        .method("initWithImage:hotSpot:", &initWithImage)
        .method("image", [](id self, SEL) { return s_cursor(self).image.get(); })
        .method("hotSpot", [](id self, SEL) { return s_cursor(self).hotSpot; })
        .method("set", &set)
        .method("push", [](id self, SEL) { push(self); })
        .method("pop", [](id, SEL) { pop(); })
        .classMethod("pop", [](id, SEL) { pop(); })
        .classMethod("currentCursor", &current)
        .classMethod("currentSystemCursor", &current)
        .classMethod("hide", &hide)
        .classMethod("unhide", &unhide);
    for (const StandardCursor& standard : standardCursors())
        builder.classMethod(standard.selector, &standardCursor);
    builder.registerClass();
}

} // namespace cocoa::drawing
