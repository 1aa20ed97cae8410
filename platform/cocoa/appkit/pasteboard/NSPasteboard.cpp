#include "platform/cocoa/appkit/pasteboard/NSPasteboard.h"

#include "platform/cocoa/coreservices/TypeIdentifiers.h"
#include "platform/cocoa/foundation/FoundationSupport.h"
#include "platform/cocoa/foundation/NSArray.h"
#include "platform/cocoa/foundation/NSString.h"
#include "platform/cocoa/foundation/NSStringQt.h"
#include "platform/cocoa/foundation/detail/DataStorage.h"
#include "platform/objc/Loader.h"
#include "platform/objc/ObjC.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QMimeData>
#include <QPointer>
#include <QUrl>

#include <cstdint>
#include <memory>
#include <optional>
#include <utility>
#include <vector>

namespace cocoa {

namespace {

const QString kUriListType = QStringLiteral("text/uri-list");
// Where QMimeData keeps an image as a QImage rather than as bytes; no program reads it as a format.
const QString kQtImageType = QStringLiteral("application/x-qt-image");
const QString kPrivatePrefix = QStringLiteral("application/x-kivo-");

struct PasteboardIvars {
    // The general pasteboard reads the clipboard; a drag's pasteboard its copy of the drop's data.
    bool general { false };
    std::shared_ptr<const QMimeData> drop;
};

// An item offers its types as identifiers, each read from one format of its source: a URL item's
// own type reads its URL (an empty format).
struct ItemType {
    QString identifier;
    QString format;
};

struct PasteboardItemIvars {
    std::optional<QString> url;
    std::vector<ItemType> types;
    // The drop's copy for a drag's item; none for a clipboard item, which reads the clipboard while
    // it has not changed since the item was made.
    std::shared_ptr<const QMimeData> drop;
    std::uint64_t generation { 0 };
};

objc::Ivars<PasteboardIvars> s_pasteboard;
objc::Ivars<PasteboardItemIvars> s_pasteboardItem;

// Every change of the clipboard, the program's own writes and others', moves the generation.
std::uint64_t s_generation = 0;

QClipboard& desktopClipboard() {
    if (!qGuiApp)
        objc::raise(objc::kInternalInconsistencyException, "the pasteboard needs a running application");
    QClipboard& clipboard = *QGuiApplication::clipboard();
    static QPointer<QClipboard> s_watched;
    if (s_watched != &clipboard) {
        s_watched = &clipboard;
        QObject::connect(&clipboard, &QClipboard::changed, &clipboard, [](QClipboard::Mode mode) {
            if (mode == QClipboard::Clipboard)
                ++s_generation;
        });
    }
    return clipboard;
}

// Publishes the data; a platform that reports the change later still counts it once here.
void publish(std::unique_ptr<QMimeData> data) {
    QClipboard& clipboard = desktopClipboard();
    const std::uint64_t before = s_generation;
    clipboard.setMimeData(data.release());
    if (s_generation == before)
        ++s_generation;
}

const QMimeData* pasteboardData(id self) {
    const PasteboardIvars& ivars = s_pasteboard(self);
    return ivars.general ? desktopClipboard().mimeData() : ivars.drop.get();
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

// The identifier of a format: the framework clipboard's own formats read back to the identifiers it
// wrote them for, others by their MIME type ("dyn.mime." when undeclared); null for none.
QString identifierOfFormat(const QString& format) {
    static const std::pair<const char*, const char*> kWritten[] = {
        { "text/plain;charset=utf-8", "public.utf8-plain-text" },
        { "text/html", "public.html" },
        { "text/rtf", "public.rtf" },
        { "image/png", "public.png" },
        { "image/jpeg", "public.jpeg" },
        { "application/pdf", "com.adobe.pdf" },
    };
    for (const auto& [mimeType, identifier] : kWritten)
        if (format == QLatin1String(mimeType))
            return QString::fromLatin1(identifier);
    if (format.startsWith(kPrivatePrefix))
        return format.mid(kPrivatePrefix.size());
    return uti::typeForMIMEType(format);
}

// The types of the formats other than the URL list, in the data's order, each identifier once.
std::vector<ItemType> formatTypes(const QMimeData& data) {
    std::vector<ItemType> types;
    for (const QString& format : data.formats()) {
        if (format == kUriListType || format == kQtImageType)
            continue;
        const QString identifier = identifierOfFormat(format);
        const bool listed = std::any_of(types.begin(), types.end(),
                                        [&](const ItemType& type) { return type.identifier == identifier; });
        if (!identifier.isEmpty() && !listed)
            types.push_back({ identifier, format });
    }
    return types;
}

id makePasteboardItem(id pasteboard, std::optional<QString> url, std::vector<ItemType> types) {
    id item = objc::send<id>(
        objc::send<id>(reinterpret_cast<id>(requireClass("NSPasteboardItem")), "alloc"_sel), "init"_sel);
    s_pasteboardItem(item) =
        PasteboardItemIvars { std::move(url), std::move(types), s_pasteboard(pasteboard).drop, s_generation };
    return objc_autorelease(item);
}

// One item per URL of the list, the first also holding the other formats; without URLs one item
// for whatever the data holds, and none for no data.
id pasteboardItems(id self, SEL) {
    std::vector<id> items;
    if (const QMimeData* data = pasteboardData(self)) {
        std::vector<ItemType> others = formatTypes(*data);
        for (QString& url : uriListEntries(*data)) {
            const bool file = QUrl(url).isLocalFile();
            std::vector<ItemType> types { { file ? "public.file-url" : "public.url", QString() } };
            types.insert(types.end(), others.begin(), others.end());
            others.clear();
            items.push_back(makePasteboardItem(self, std::move(url), std::move(types)));
        }
        if (items.empty() && !data->formats().isEmpty())
            items.push_back(makePasteboardItem(self, std::nullopt, std::move(others)));
    }
    return makeNSArray(items);
}

// The data the item reads from; none once the clipboard changed after the item was made.
const QMimeData* itemSource(const PasteboardItemIvars& item) {
    if (item.drop)
        return item.drop.get();
    return item.generation == s_generation ? desktopClipboard().mimeData() : nullptr;
}

id itemTypes(id self, SEL) {
    std::vector<id> identifiers;
    for (const ItemType& type : s_pasteboardItem(self).types)
        identifiers.push_back(fromQString(type.identifier));
    return makeNSArray(identifiers);
}

std::optional<QByteArray> itemBytes(id self, const QString& identifier) {
    const PasteboardItemIvars& item = s_pasteboardItem(self);
    const QMimeData* source = itemSource(item);
    if (!source)
        return std::nullopt;
    for (const ItemType& type : item.types)
        if (type.identifier == identifier)
            return type.format.isEmpty() ? item.url->toUtf8() : source->data(type.format);
    return std::nullopt;
}

id dataForType(id self, SEL cmd, id type) {
    requireArgument(type, self, cmd);
    std::optional<QByteArray> bytes = itemBytes(self, toQString(type));
    // The data shares the clipboard's bytes rather than copying them: a type may be 100 MB.
    return bytes ? detail::makeData(std::move(*bytes)) : nil;
}

// A URL for the URL types, as the item holds it, and any other type's bytes read as UTF-8; plain
// text also from the text Qt keeps under "text/plain".
id stringForType(id self, SEL cmd, id type) {
    requireArgument(type, self, cmd);
    const QString name = toQString(type);
    const PasteboardItemIvars& item = s_pasteboardItem(self);
    if (name == "public.url" && item.url && itemSource(item))
        return fromQString(*item.url);
    if (const std::optional<QByteArray> bytes = itemBytes(self, name))
        return fromQString(QString::fromUtf8(*bytes));
    const QMimeData* source = itemSource(item);
    if (name == "public.utf8-plain-text" && !item.types.empty() && source && source->hasText())
        return fromQString(source->text());
    return nil;
}

NSInteger clearContents(id self, SEL cmd) {
    requireWritable(self, cmd);
    // An empty set of data rather than QClipboard::clear, which some platforms leave to the owner.
    publish(std::make_unique<QMimeData>());
    return NSInteger(s_generation);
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
    publish(std::move(data));
    return YES;
}

// A drag's pasteboard keeps its count: its data never changes.
NSInteger changeCount(id self, SEL) {
    if (!s_pasteboard(self).general)
        return 0;
    desktopClipboard();
    return NSInteger(s_generation);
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
        .method("changeCount", &changeCount)
        .method("name",
                [](id self, SEL) {
                    return makeNSString(s_pasteboard(self).general ? kPasteboardNameGeneral
                                                                   : kPasteboardNameDrag);
                })
        .registerClass();
    objc::ClassBuilder("NSPasteboardItem", "NSObject")
        .storage(s_pasteboardItem)
        .method("types", &itemTypes)
        .method("dataForType:", &dataForType)
        .method("stringForType:", &stringForType)
        .registerClass();
}

objc::ClassLoader s_pasteboardLoader { objc::LoadOrder::AppKit, &registerPasteboardClasses };

} // namespace

std::shared_ptr<QMimeData> copyOfDrop(const QMimeData* data) {
    auto copy = std::make_shared<QMimeData>();
    if (data)
        for (const QString& format : data->formats())
            if (format != kQtImageType)
                copy->setData(format, data->data(format));
    return copy;
}

id makeDraggingPasteboard(const QMimeData* data) {
    id pasteboard = objc::send<id>(
        objc::send<id>(reinterpret_cast<id>(requireClass("NSPasteboard")), "alloc"_sel), "init"_sel);
    s_pasteboard(pasteboard).drop = copyOfDrop(data);
    return objc_autorelease(pasteboard);
}

} // namespace cocoa
