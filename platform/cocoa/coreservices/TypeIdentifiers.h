#pragma once

// Uniform type identifiers on Linux: the declared types of TypeTable.h first, then the shared MIME
// database for everything else. A MIME type the table does not declare becomes the dynamic
// identifier "dyn.mime.<media>.<subtype>" ("application/x-foo" is "dyn.mime.application.x-foo"),
// and an extension no MIME type claims "dyn.ext.<extension>"; both read back to their tag, so every
// question about them is answered from the database. Identifiers compare without regard to case.
//
// Thread-safe: the table is constant and the MIME database may be read from any thread.

#include <QString>
#include <QStringList>

namespace cocoa::uti {

// The type of a file-name extension, with or without its leading "."; "public.data" for none.
QString typeForExtension(const QString& extension);
// The type of a MIME type (aliases included); a null QString for text that is no MIME type.
QString typeForMIMEType(const QString& mimeType);

// The preferred MIME type and file-name extension of a type; empty when it has none.
QString mimeTypeOf(const QString& identifier);
QString preferredExtension(const QString& identifier);
QStringList extensionsOf(const QString& identifier);
// The extensions of the type and of every declared type that conforms to it ("public.movie": mov,
// mp4, avi, ...), each once.
QStringList extensionsConformingTo(const QString& identifier);

// What the file browser calls the type ("PNG image"); a null QString for an identifier that is
// neither declared nor dynamic.
QString descriptionOf(const QString& identifier);

bool isDeclared(const QString& identifier);
bool isDynamic(const QString& identifier);

// The type itself, then every type it conforms to, nearest first, each once.
QStringList conformances(const QString& identifier);
bool conformsTo(const QString& identifier, const QString& other);

// The type of what is at `path`, looked at without following a final symbolic link: a link is
// "public.symlink", a folder "public.folder" (or the bundle type its extension names, or
// "public.volume" at the root of a file system), a file the type of its extension when the table
// declares one, else of its content. A null QString, with errno set, when nothing is there.
QString typeOfFile(const QString& path);

} // namespace cocoa::uti
