#include "platform/cocoa/foundation/system/detail/StandardDirectories.h"

#include "platform/cocoa/foundation/system/ProcessTemporaryFolder.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>

#include <cerrno>
#include <cstdlib>
#include <filesystem>
#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

namespace cocoa::detail {

namespace {

QString fromEnvironment(const char* variable) {
    QString value = QFile::decodeName(qgetenv(variable));
    return value.startsWith(u'/') ? value : QString();
}

// The user directories (user-dirs.dirs), as Qt reads them.
QString xdgUserDirectory(QStandardPaths::StandardLocation location) {
    return QStandardPaths::writableLocation(location);
}

// macOS always has ~/Library/Logs; so does its stand-in.
QString libraryDirectory() {
    QString library = baseDirectory("XDG_STATE_HOME", ".local/state");
    QDir().mkpath(library + QStringLiteral("/Logs"));
    return library;
}

// macOS always has ~/Library/Autosave Information, private to the user, and so does its stand-in.
QString autosaveDirectory() {
    QString folder = libraryDirectory() + QStringLiteral("/Autosave Information");
    if (!QFileInfo(folder).isDir() && QDir().mkpath(folder))
        QFile::setPermissions(folder,
                              QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    return folder;
}

// A new private folder inside `folder`; errno tells why not.
QString makePrivateFolder(const QString& folder) {
    QByteArray pattern = QFile::encodeName(folder + QStringLiteral("/.") +
                                           QString::fromLocal8Bit(program_invocation_short_name) +
                                           QStringLiteral("-save-XXXXXX"));
    return mkdtemp(pattern.data()) ? QFile::decodeName(pattern) : QString();
}

bool onSameFileSystem(const QString& a, const QString& b) {
    struct stat first {};
    struct stat second {};
    return ::stat(QFile::encodeName(a).constData(), &first) == 0 &&
           ::stat(QFile::encodeName(b).constData(), &second) == 0 && first.st_dev == second.st_dev;
}

} // namespace

QString homeDirectory() {
    QString home = fromEnvironment("HOME");
    if (!home.isEmpty())
        return home;
    const passwd* account = getpwuid(getuid());
    return account ? QFile::decodeName(account->pw_dir) : QStringLiteral("/");
}

QString baseDirectory(const char* variable, const char* fallback) {
    QString value = fromEnvironment(variable);
    return value.isEmpty() ? homeDirectory() + u'/' + QString::fromUtf8(fallback) : value;
}

QString userDirectory(NSSearchPathDirectory directory) {
    switch (directory) {
    case NSApplicationSupportDirectory:
        return baseDirectory("XDG_DATA_HOME", ".local/share");
    case NSCachesDirectory:
        return baseDirectory("XDG_CACHE_HOME", ".cache");
    case NSLibraryDirectory:
        return libraryDirectory();
    case NSAutosavedInformationDirectory:
        return autosaveDirectory();
    case NSTrashDirectory:
        return baseDirectory("XDG_DATA_HOME", ".local/share") + QStringLiteral("/Trash/files");
    case NSUserDirectory:
        return QFileInfo(homeDirectory()).absolutePath();
    case NSDocumentDirectory:
        return xdgUserDirectory(QStandardPaths::DocumentsLocation);
    case NSDesktopDirectory:
        return xdgUserDirectory(QStandardPaths::DesktopLocation);
    case NSDownloadsDirectory:
        return xdgUserDirectory(QStandardPaths::DownloadLocation);
    case NSMoviesDirectory:
        return xdgUserDirectory(QStandardPaths::MoviesLocation);
    case NSMusicDirectory:
        return xdgUserDirectory(QStandardPaths::MusicLocation);
    case NSPicturesDirectory:
        return xdgUserDirectory(QStandardPaths::PicturesLocation);
    case NSSharedPublicDirectory:
        return xdgUserDirectory(QStandardPaths::PublicShareLocation);
    default:
        return {};
    }
}

QString makeReplacementDirectory(const QString& destination) {
    QString folder = QFileInfo(destination).absolutePath();
    QString made = makePrivateFolder(folder);
    if (!made.isNull())
        return made;
    int besideError = errno;
    QString temporary = temporaryDirectory();
    if (!temporary.isNull() && onSameFileSystem(temporary, folder))
        return makePrivateFolder(temporary);
    errno = besideError;
    return {};
}

QString temporaryDirectory() {
    const auto& folder = processTemporaryFolder().path;
    return folder.empty() ? QString() : QFile::decodeName(folder.c_str());
}

} // namespace cocoa::detail
