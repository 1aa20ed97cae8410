#pragma once

// The applications the desktop knows, from their desktop entries: "<id>.desktop" files in
// $XDG_DATA_HOME/applications, then in each $XDG_DATA_DIRS folder's applications (an entry in an
// earlier folder hides one of the same id in a later one; a file in a subfolder "a/b.desktop" has
// the id "a-b"). An application's bundle identifier here is its desktop file id without
// ".desktop" ("org.gnome.TextEditor"). The folders are read again on every request, so entries
// installed while the program runs are found.

#include <QString>
#include <QStringList>

#include <optional>
#include <vector>

namespace cocoa::services {

struct DesktopEntry {
    // Without ".desktop".
    QString id;
    QString path;
    // Localised for the user's language where the entry has it.
    QString name;
    // A theme icon name or an absolute path.
    QString icon;
    QString exec;
    QStringList mimeTypes;
};

// Applications (Type=Application, not Hidden); NoDisplay ones count, as they open files too.
std::vector<DesktopEntry> applications();
// By id, without regard to letter case, with or without ".desktop".
std::optional<DesktopEntry> applicationWithId(const QString& id);
// The applications that open a MIME type: those naming it (or an alias) first, then those naming
// one of its ancestors (application/octet-stream aside), each once.
std::vector<DesktopEntry> applicationsForMIMEType(const QString& mimeType);
// The desktop's application that does the work of a macOS application named by its bundle
// identifier: "com.apple.ScriptEditor2" the application for shell scripts, "com.apple.QuickTimePlayerX"
// the video player, "com.apple.launchpad.launcher" the first installed of the usual application
// launchers. Nothing for other identifiers, or when the desktop has no such application.
std::optional<DesktopEntry> applicationInPlaceOf(const QString& bundleIdentifier);
// Reads one desktop entry file; nothing when it is not an application's.
std::optional<DesktopEntry> readDesktopEntry(const QString& path, const QString& id);

// The commands that run `entry` on the items (file paths for %f/%F, URLs for %u/%U), from its Exec
// line by the desktop entry rules: words split with their quoting, field codes replaced by whole
// arguments. A line that takes one item (%f, %u) for several items gives one command per item. An
// Exec line that cannot be split gives nothing.
std::vector<QStringList> commandsFor(const DesktopEntry& entry, const QStringList& items);

} // namespace cocoa::services
