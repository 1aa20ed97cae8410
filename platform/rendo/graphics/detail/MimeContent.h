#pragma once

// What the clipboard and drags carry, read and written on a QMimeData. Internal to
// platform/rendo/graphics.
//
// Framework code names kinds of data by uniform type identifier ("public.utf8-plain-text",
// "public.png", "public.file-url"). Those in the table of MimeContent.cpp travel as their MIME
// types, so other programs understand them; any other identifier travels as the private type
// "application/x-kivo-<identifier>", and a type that is a MIME type already as itself.
// "public.file-url" and "public.url" read and write one URL of the "text/uri-list"; reading
// "public.file-url" sees only "file:" URLs.

#include "platform/rendo/core/Object.h"
#include "platform/rendo/core/String.h"

#include <QMimeData>

#include <memory>
#include <vector>

namespace rendo {
class FolderItem;
class Picture;
} // namespace rendo

namespace rendo::detail {

bool hasRawData(const QMimeData& data, const String& type);
// The bytes, without an encoding; empty when the data has none of the type.
String rawData(const QMimeData& data, const String& type);
void setRawData(QMimeData& data, const String& type, const String& bytes);

// Only text itself counts, not the text Qt makes of a URL list.
bool hasText(const QMimeData& data);
String text(const QMimeData& data);
void setText(QMimeData& data, const String& text);

bool hasPicture(const QMimeData& data);
// Nil when there is no picture or its data cannot be read.
Ref<Picture> picture(const QMimeData& data);
// As a Qt image and as PNG, so both Qt programs and others can paste it.
void setPicture(QMimeData& data, const Picture& picture);

// Every local file of the URL list, in order; other URLs are skipped.
std::vector<Ref<FolderItem>> folderItems(const QMimeData& data);
void addFolderItem(QMimeData& data, const FolderItem& item);

std::unique_ptr<QMimeData> copyOf(const QMimeData& data);
// Adds what `from` holds of types `into` has not; URL lists are joined.
void mergeInto(QMimeData& into, const QMimeData& from);

} // namespace rendo::detail
