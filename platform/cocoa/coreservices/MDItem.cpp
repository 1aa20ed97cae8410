#include "platform/cocoa/coreservices/MDItem.h"

#include "platform/cocoa/coreservices/TypeIdentifiers.h"
#include "platform/cocoa/foundation/NSArray.h"
#include "platform/cocoa/foundation/NSNumber.h"
#include "platform/cocoa/foundation/NSString.h"
#include "platform/cocoa/foundation/NSStringQt.h"
#include "platform/cocoa/foundation/system/detail/FileURL.h"
#include "platform/cocoa/foundation/system/detail/ResourceValues.h"
#include "platform/objc/ObjC.h"

#include <QDirIterator>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QImageReader>

#include <optional>
#include <sys/stat.h>
#include <sys/xattr.h>

namespace {

struct ItemIvars {
    QString path;
};

objc::Ivars<ItemIvars> s_item;

void registerItemClass() {
    objc::ClassBuilder("MDItem", "NSObject").storage(s_item).registerClass();
}

objc::ClassLoader s_mdItemLoader { objc::LoadOrder::Late, &registerItemClass };

// More than this many items below a folder, or a walk longer than this, and its sizes are not added
// up: the question would take as long as the index it stands in for takes to build, and callers ask
// on the main thread (a file report of a home folder or "/" must not stall the window). The clock
// only counts past the first few hundred items, so that a small folder's size does not go missing
// when the process happens to be held up by a busy machine while walking it.
constexpr int kMaximumCountedItems = 65536;
constexpr int kItemsBeforeTheClockCounts = 256;
constexpr qint64 kMaximumWalkMs = 20;

struct Sizes {
    unsigned long long logical = 0;
    unsigned long long physical = 0;
};

std::optional<struct stat> statOf(const QString& path) {
    struct stat info {};
    if (lstat(QFile::encodeName(path).constData(), &info) != 0)
        return std::nullopt;
    return info;
}

std::optional<Sizes> sizesOf(const QString& path) {
    std::optional<struct stat> info = statOf(path);
    if (!info)
        return std::nullopt;
    Sizes sizes { static_cast<unsigned long long>(info->st_size),
                  static_cast<unsigned long long>(info->st_blocks) * 512 };
    if (!S_ISDIR(info->st_mode))
        return sizes;
    sizes = {};
    QDirIterator below(path, QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot,
                       QDirIterator::Subdirectories);
    QElapsedTimer walk;
    walk.start();
    for (int count = 0; below.hasNext(); ++count) {
        if (count == kMaximumCountedItems ||
            (count >= kItemsBeforeTheClockCounts && walk.hasExpired(kMaximumWalkMs)))
            return std::nullopt;
        std::optional<struct stat> entry = statOf(below.next());
        if (entry && S_ISREG(entry->st_mode)) {
            sizes.logical += static_cast<unsigned long long>(entry->st_size);
            sizes.physical += static_cast<unsigned long long>(entry->st_blocks) * 512;
        }
    }
    return sizes;
}

id attribute(const QString& path, const char* name) {
    char buffer[8192];
    ssize_t length = lgetxattr(QFile::encodeName(path).constData(), name, buffer, sizeof buffer);
    return length > 0 ? cocoa::fromQString(QString::fromUtf8(buffer, length)) : nil;
}

id whereFroms(const QString& path) {
    std::vector<id> sources;
    for (const char* name : { "user.xdg.origin.url", "user.xdg.referrer.url" })
        if (id source = attribute(path, name))
            sources.push_back(source);
    return sources.empty() ? nil : cocoa::makeNSArray(sources);
}

id resource(const QString& path, const char* key) {
    id value = nil;
    cocoa::detail::resourceValue(path, cocoa::makeNSString(key), &value, nullptr);
    return value;
}

id typeTree(const QString& path) {
    std::vector<id> types;
    for (const QString& type : cocoa::uti::conformances(cocoa::uti::typeOfFile(path)))
        types.push_back(cocoa::fromQString(type));
    return cocoa::makeNSArray(types);
}

id logicalSize(const QString& path) {
    std::optional<Sizes> sizes = sizesOf(path);
    return sizes ? cocoa::makeNSNumber(sizes->logical) : nil;
}

id physicalSize(const QString& path) {
    std::optional<Sizes> sizes = sizesOf(path);
    return sizes ? cocoa::makeNSNumber(sizes->physical) : nil;
}

id owner(const QString& path, bool group) {
    std::optional<struct stat> info = statOf(path);
    if (!info)
        return nil;
    return cocoa::makeNSNumber(static_cast<unsigned int>(group ? info->st_gid : info->st_uid));
}

id pixelSize(const QString& path, bool height) {
    if (!cocoa::uti::conformsTo(cocoa::uti::typeOfFile(path), QStringLiteral("public.image")))
        return nil;
    QSize size = QImageReader(path).size();
    if (!size.isValid())
        return nil;
    return cocoa::makeNSNumber(static_cast<long>(height ? size.height() : size.width()));
}

using Reader = id (*)(const QString& path);

struct Attribute {
    const char* name;
    Reader read;
};

const Attribute kAttributes[] = {
    { "kMDItemPath", [](const QString& path) { return cocoa::fromQString(path); } },
    { "kMDItemFSName", [](const QString& path) { return cocoa::fromQString(QFileInfo(path).fileName()); } },
    { "kMDItemDisplayName", [](const QString& path) { return resource(path, "NSURLLocalizedNameKey"); } },
    { "kMDItemContentType",
      [](const QString& path) { return cocoa::fromQStringOrNil(cocoa::uti::typeOfFile(path)); } },
    { "kMDItemContentTypeTree", &typeTree },
    { "kMDItemKind",
      [](const QString& path) {
          return cocoa::fromQStringOrNil(cocoa::uti::descriptionOf(cocoa::uti::typeOfFile(path)));
      } },
    { "kMDItemFSSize", &logicalSize },
    { "kMDItemLogicalSize", &logicalSize },
    { "kMDItemPhysicalSize", &physicalSize },
    { "kMDItemFSCreationDate", [](const QString& path) { return resource(path, "NSURLCreationDateKey"); } },
    { "kMDItemContentCreationDate",
      [](const QString& path) { return resource(path, "NSURLCreationDateKey"); } },
    { "kMDItemContentModificationDate",
      [](const QString& path) { return resource(path, "NSURLContentModificationDateKey"); } },
    { "kMDItemFSContentChangeDate",
      [](const QString& path) { return resource(path, "NSURLContentModificationDateKey"); } },
    { "kMDItemLastUsedDate",
      [](const QString& path) { return resource(path, "NSURLContentAccessDateKey"); } },
    { "kMDItemFSOwnerUserID", [](const QString& path) { return owner(path, false); } },
    { "kMDItemFSOwnerGroupID", [](const QString& path) { return owner(path, true); } },
    { "kMDItemWhereFroms", &whereFroms },
    { "kMDItemUserTags", [](const QString& path) { return resource(path, "NSURLTagNamesKey"); } },
    { "kMDItemComment", [](const QString& path) { return attribute(path, "user.xdg.comment"); } },
    { "kMDItemPixelWidth", [](const QString& path) { return pixelSize(path, false); } },
    { "kMDItemPixelHeight", [](const QString& path) { return pixelSize(path, true); } },
};

MDItemRef newItem(const QString& path) {
    if (path.isEmpty() || !statOf(path))
        return nullptr;
    id item = objc::send<id>(objc::send<id>(reinterpret_cast<id>(objc_getClass("MDItem")), "alloc"_sel),
                             "init"_sel);
    s_item(item).path = path;
    return reinterpret_cast<MDItemRef>(item);
}

} // namespace

MDItemRef MDItemCreateWithURL(CFAllocatorRef, CFURLRef url) {
    return newItem(cocoa::detail::filePathOf(url));
}

MDItemRef MDItemCreate(CFAllocatorRef, CFStringRef path) {
    return newItem(cocoa::toQString(path));
}

CFTypeRef MDItemCopyAttribute(MDItemRef item, CFStringRef name) {
    if (!item || !name)
        objc::raise(objc::kInvalidArgumentException, "MDItemCopyAttribute called with NULL");
    const std::string wanted = cocoa::toStdString(name);
    const QString& path = s_item(reinterpret_cast<id>(item)).path;
    for (const Attribute& attribute : kAttributes)
        if (wanted == attribute.name)
            return objc_retain(attribute.read(path));
    return nullptr;
}
