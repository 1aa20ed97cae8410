#include "platform/cocoa/appkit/pasteboard/NSPasteboard.h"

#include "platform/cocoa/foundation/FoundationSupport.h"
#include "platform/cocoa/foundation/NSArray.h"
#include "platform/cocoa/foundation/NSStringQt.h"
#include "platform/objc/Loader.h"
#include "platform/objc/ObjC.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QMimeData>
#include <QPointer>
#include <QUrl>

#include <optional>

namespace cocoa {

namespace {

const QString kUriListType = QStringLiteral("text/uri-list");

struct PasteboardIvars {
    // The general pasteboard reads the clipboard; a drag's pasteboard its drop's data.
    bool general { false };
    QPointer<const QMimeData> drop;
    NSInteger changeCount { 0 };
};

struct PasteboardItemIvars {
    std::optional<QString> url;
    std::optional<QString> text;
};

objc::Ivars<PasteboardIvars> s_pasteboard;
objc::Ivars<PasteboardItemIvars> s_pasteboardItem;

QClipboard& desktopClipboard() {
    if (!qGuiApp)
        objc::raise(objc::kInternalInconsistencyException, "the pasteboard needs a running application");
    return *QGuiApplication::clipboard();
}

const QMimeData* pasteboardData(id self) {
    const PasteboardIvars& ivars = s_pasteboard(self);
    return ivars.general ? desktopClipboard().mimeData() : ivars.drop.data();
}

void requireWritable(id self, SEL cmd) {
    if (!s_pasteboard(self).general)
        objc::raise(objc::kInternalInconsistencyException, std::string("-[NSPasteboard ") + sel_getName(cmd) +
                                                               "]: a drag's pasteboard cannot be written");
}

// The URLs of the list in order; comment lines and blank lines are not URLs.
std::vector<QString> uriListEntries(const QMimeData& data) {
    std::vector<QString> entries;
    for (const QByteArray& line : data.data(kUriListType).split('\n')) {
        const QByteArray entry = line.trimmed();
        if (!entry.isEmpty() && !entry.startsWith('#'))
            entries.push_back(QString::fromUtf8(entry));
    }
    return entries;
}

id makePasteboardItem(std::optional<QString> url, std::optional<QString> text) {
    id item = objc::send<id>(
        objc::send<id>(reinterpret_cast<id>(requireClass("NSPasteboardItem")), "alloc"_sel), "init"_sel);
    s_pasteboardItem(item) = PasteboardItemIvars { std::move(url), std::move(text) };
    return objc_autorelease(item);
}

id pasteboardItems(id self, SEL) {
    std::vector<id> items;
    if (const QMimeData* data = pasteboardData(self)) {
        for (QString& url : uriListEntries(*data))
            items.push_back(makePasteboardItem(std::move(url), std::nullopt));
        if (items.empty() && !data->formats().isEmpty())
            items.push_back(makePasteboardItem(std::nullopt,
                                               data->hasText() ? std::optional(data->text()) : std::nullopt));
    }
    return makeNSArray(items);
}

NSInteger clearContents(id self, SEL cmd) {
    requireWritable(self, cmd);
    // An empty set of data rather than QClipboard::clear, which some platforms leave to the owner.
    desktopClipboard().setMimeData(new QMimeData);
    return ++s_pasteboard(self).changeCount;
}

// URLs join the clipboard's URL list after those already written; strings become its text.
BOOL writeObjects(id self, SEL cmd, id objects) {
    requireWritable(self, cmd);
    requireArgument(objects, self, cmd);
    auto data = std::make_unique<QMimeData>();
    if (const QMimeData* current = desktopClipboard().mimeData())
        for (const QString& format : current->formats())
            data->setData(format, current->data(format));
    QByteArray uriList = data->data(kUriListType);
    const NSUInteger count = objc::send<NSUInteger>(objects, "count"_sel);
    for (NSUInteger index = 0; index < count; ++index) {
        id object = objc::send<id>(objects, "objectAtIndex:"_sel, index);
        if (isKind(object, requireClass("NSURL")))
            uriList += toQString(objc::send<id>(object, "absoluteString"_sel)).toUtf8() + "\r\n";
        else if (isKind(object, requireClass("NSString")))
            data->setText(toQString(object));
        else
            objc::raise(objc::kInvalidArgumentException,
                        "-[NSPasteboard writeObjects:]: only URLs and strings can be written here");
    }
    if (!uriList.isEmpty())
        data->setData(kUriListType, uriList);
    desktopClipboard().setMimeData(data.release());
    ++s_pasteboard(self).changeCount;
    return YES;
}

id stringForType(id self, SEL, id type) {
    const PasteboardItemIvars& item = s_pasteboardItem(self);
    const QString name = toQString(type);
    if (name == "public.file-url" && item.url && QUrl(*item.url).isLocalFile())
        return fromQString(*item.url);
    if (name == "public.url" && item.url)
        return fromQString(*item.url);
    if (name == "public.utf8-plain-text" && item.text)
        return fromQString(*item.text);
    return nil;
}

id s_generalPasteboard = nil;

void registerPasteboardClasses() {
    objc::ClassBuilder("NSPasteboard", "NSObject")
        .storage(s_pasteboard)
        .classMethod(
            "generalPasteboard",
            [](id, SEL) {
                if (!s_generalPasteboard) {
                    s_generalPasteboard = objc::send<id>(
                        objc::send<id>(reinterpret_cast<id>(requireClass("NSPasteboard")), "alloc"_sel),
                        "init"_sel);
                    s_pasteboard(s_generalPasteboard).general = true;
                }
                return s_generalPasteboard;
            })
        .method("pasteboardItems", &pasteboardItems)
        .method("clearContents", &clearContents)
        .method("writeObjects:", &writeObjects)
        .method("changeCount", [](id self, SEL) { return s_pasteboard(self).changeCount; })
        .registerClass();
    objc::ClassBuilder("NSPasteboardItem", "NSObject")
        .storage(s_pasteboardItem)
        .method("stringForType:", &stringForType)
        .registerClass();
}

objc::ClassLoader s_pasteboardLoader { objc::LoadOrder::AppKit, &registerPasteboardClasses };

} // namespace

id makeDraggingPasteboard(const QMimeData* data) {
    id pasteboard = objc::send<id>(
        objc::send<id>(reinterpret_cast<id>(requireClass("NSPasteboard")), "alloc"_sel), "init"_sel);
    s_pasteboard(pasteboard).drop = data;
    return objc_autorelease(pasteboard);
}

} // namespace cocoa
