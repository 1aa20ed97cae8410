#include "platform/rendo/graphics/detail/MimeContent.h"

#include "platform/rendo/files/FolderItem.h"
#include "platform/rendo/graphics/Picture.h"
#include "platform/rendo/graphics/detail/PictureCodec.h"
#include "platform/rendo/graphics/detail/PictureQt.h"

#include <QImage>
#include <QUrl>

#include <algorithm>

namespace rendo::detail {

namespace {

const QString kUriList = QStringLiteral("text/uri-list");
const QString kPlainText = QStringLiteral("text/plain");
const QString kPlainTextUtf8 = QStringLiteral("text/plain;charset=utf-8");
// Where QMimeData keeps an image as a QImage rather than as bytes.
const QString kQtImage = QStringLiteral("application/x-qt-image");
const QString kPrivatePrefix = QStringLiteral("application/x-kivo-");
const QStringList kImageTypes = { "image/png", "image/jpeg", "image/tiff", "image/bmp", "image/gif" };

struct TypeMapping {
    const char* identifier;
    // Written to all, read from the first present.
    QStringList mimeTypes;
};

const std::vector<TypeMapping>& typeTable() {
    static const std::vector<TypeMapping> table = {
        { "public.utf8-plain-text", { kPlainTextUtf8, kPlainText } },
        { "public.plain-text", { kPlainText } },
        { "public.text", { kPlainText } },
        { "public.utf16-plain-text", { "text/plain;charset=utf-16" } },
        { "public.utf16-external-plain-text", { "text/plain;charset=utf-16" } },
        { "public.html", { "text/html" } },
        { "public.rtf", { "text/rtf" } },
        { "public.file-url", { kUriList } },
        { "public.url", { kUriList } },
        { "public.png", { "image/png" } },
        { "public.jpeg", { "image/jpeg" } },
        { "public.tiff", { "image/tiff" } },
        { "com.compuserve.gif", { "image/gif" } },
        { "com.microsoft.bmp", { "image/bmp" } },
        { "com.adobe.pdf", { "application/pdf" } },
        { "public.svg-image", { "image/svg+xml" } },
        { "public.json", { "application/json" } },
    };
    return table;
}

QStringList mimeTypesOf(const String& type) {
    for (const TypeMapping& mapping : typeTable())
        if (type == mapping.identifier)
            return mapping.mimeTypes;
    const QString name = QString::fromStdString(type.str());
    return { name.contains(QLatin1Char('/')) ? name : kPrivatePrefix + name };
}

QString firstPresent(const QMimeData& data, const String& type) {
    for (const QString& mimeType : mimeTypesOf(type))
        if (data.hasFormat(mimeType))
            return mimeType;
    return {};
}

// The first URL of the list; for "public.file-url" the first "file:" URL, as only that names a file.
QByteArray firstUrl(const QByteArray& uriList, const String& type) {
    const bool filesOnly = type == "public.file-url";
    for (const QByteArray& line : uriList.split('\n')) {
        const QByteArray url = line.trimmed();
        if (url.isEmpty() || url.startsWith('#'))
            continue;
        if (!filesOnly || QUrl::fromEncoded(url).isLocalFile())
            return url;
    }
    return {};
}

String bytesOf(const QByteArray& bytes) {
    return String(bytes.toStdString(), TextEncoding::None);
}

} // namespace

bool hasRawData(const QMimeData& data, const String& type) {
    const QString mimeType = firstPresent(data, type);
    return mimeType == kUriList ? !firstUrl(data.data(kUriList), type).isEmpty() : !mimeType.isEmpty();
}

String rawData(const QMimeData& data, const String& type) {
    const QString mimeType = firstPresent(data, type);
    if (mimeType.isEmpty())
        return bytesOf({});
    const QByteArray bytes = data.data(mimeType);
    return bytesOf(mimeType == kUriList ? firstUrl(bytes, type) : bytes);
}

void setRawData(QMimeData& data, const String& type, const String& bytes) {
    const QByteArray content = QByteArray::fromStdString(bytes.bytes());
    for (const QString& mimeType : mimeTypesOf(type))
        data.setData(mimeType, mimeType == kUriList ? content + "\r\n" : content);
}

bool hasText(const QMimeData& data) {
    return data.hasFormat(kPlainText) || data.hasFormat(kPlainTextUtf8);
}

String text(const QMimeData& data) {
    return String(hasText(data) ? data.text().toStdString() : std::string());
}

void setText(QMimeData& data, const String& text) {
    data.setText(QString::fromStdString(text.str()));
}

bool hasPicture(const QMimeData& data) {
    return data.hasImage() || std::any_of(kImageTypes.begin(), kImageTypes.end(),
                                          [&](const QString& type) { return data.hasFormat(type); });
}

Ref<Picture> picture(const QMimeData& data) {
    QImage image = qvariant_cast<QImage>(data.imageData());
    for (const QString& type : kImageTypes)
        if (image.isNull() && data.hasFormat(type))
            image = QImage::fromData(data.data(type));
    return image.isNull() ? nullptr : pictureFromQImage(image);
}

void setPicture(QMimeData& data, const Picture& picture) {
    const QImage image = toQImage(picture);
    data.setImageData(image);
    data.setData("image/png", encodeImage(image, Picture::Formats::PNG, Picture::QualityDefault));
}

std::vector<Ref<FolderItem>> folderItems(const QMimeData& data) {
    std::vector<Ref<FolderItem>> items;
    for (const QUrl& url : data.urls())
        if (url.isLocalFile() && !url.toLocalFile().isEmpty())
            items.push_back(New<FolderItem>(String(url.toLocalFile().toStdString())));
    return items;
}

void addFolderItem(QMimeData& data, const FolderItem& item) {
    QList<QUrl> urls = data.urls();
    urls << QUrl::fromLocalFile(QString::fromStdString(item.NativePath().str()));
    data.setUrls(urls);
}

std::unique_ptr<QMimeData> copyOf(const QMimeData& data) {
    auto copy = std::make_unique<QMimeData>();
    mergeInto(*copy, data);
    return copy;
}

void mergeInto(QMimeData& into, const QMimeData& from) {
    if (from.hasImage() && !into.hasImage())
        into.setImageData(from.imageData());
    for (const QString& format : from.formats()) {
        if (format == kUriList && into.hasUrls())
            into.setUrls(into.urls() + from.urls());
        else if (format != kQtImage && !into.hasFormat(format))
            into.setData(format, from.data(format));
    }
}

} // namespace rendo::detail
