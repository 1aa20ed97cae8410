#include "platform/rendo/files/SpecialFolder.h"

#include "platform/cocoa/foundation/system/ProcessTemporaryFolder.h"

#include "platform/rendo/core/Exceptions.h"
#include "platform/rendo/files/FileHandle.h"
#include "platform/rendo/files/FileOperations.h"
#include "platform/rendo/files/FilePaths.h"

#include <cctype>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <optional>
#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace rendo::SpecialFolder {

namespace {

constexpr std::size_t kPasswordBuffer = 16 * 1024;

std::optional<std::string> absoluteVariable(const char* name) {
    const char* value = std::getenv(name);
    if (!value || value[0] != '/')
        return std::nullopt;
    return detail::normalPath(String(value));
}

std::string homePath() {
    if (auto home = absoluteVariable("HOME"))
        return *home;
    passwd entry {};
    passwd* found = nullptr;
    std::vector<char> buffer(kPasswordBuffer);
    if (getpwuid_r(geteuid(), &entry, buffer.data(), buffer.size(), &found) == 0 && found &&
        found->pw_dir[0] == '/')
        return detail::normalPath(String(found->pw_dir));
    throw IOException("The home folder is unknown: $HOME is not set and the account names none.", ENOENT);
}

std::string baseFolder(const char* variable, const char* inHome) {
    if (auto path = absoluteVariable(variable))
        return *path;
    return homePath() + "/" + inHome;
}

// Like "mkdir -p", with the mode the base-directory rules ask for; 0, or the errno of the step
// that failed. A link to a folder counts as the folder: people move ~/.config and the like elsewhere
// that way.
int makeFolders(const std::string& path) {
    if (mkdir(path.c_str(), 0700) == 0)
        return 0;
    if (errno == EEXIST) {
        struct stat info {};
        return stat(path.c_str(), &info) == 0 && S_ISDIR(info.st_mode) ? 0 : ENOTDIR;
    }
    if (errno != ENOENT || path == "/")
        return errno;
    if (const int error = makeFolders(detail::parentPath(path)))
        return error;
    return mkdir(path.c_str(), 0700) == 0 || errno == EEXIST ? 0 : errno;
}

Ref<FolderItem> ensured(const std::string& path) {
    if (const int error = makeFolders(path))
        std::fprintf(stderr, "rendo: cannot create the folder \"%s\": %s\n", path.c_str(),
                     std::strerror(error));
    return New<FolderItem>(String(path));
}

// A value of user-dirs.dirs: a quoted path, absolute or starting with $HOME, in which a backslash
// escapes the next character. Nothing else is expanded: the file is data, not a script.
std::optional<std::string> userDirectoryValue(std::string_view text) {
    while (!text.empty() && std::isspace(static_cast<unsigned char>(text.back())))
        text.remove_suffix(1);
    if (text.size() < 2 || text.front() != '"' || text.back() != '"')
        return std::nullopt;
    std::string value;
    for (std::size_t i = 1; i + 1 < text.size(); ++i)
        value += text[i] == '\\' && i + 2 < text.size() ? text[++i] : text[i];
    if (value.starts_with("$HOME") && (value.size() == 5 || value[5] == '/'))
        return detail::normalPath(String(homePath() + value.substr(5)));
    if (value.starts_with('/'))
        return detail::normalPath(String(value));
    return std::nullopt;
}

// The user directory `key` names in user-dirs.dirs (the last valid line, as the shell would read
// it), else `fallback` in the home folder.
Ref<FolderItem> userDirectory(const std::string& key, const char* fallback) {
    std::optional<std::string> path;
    std::ifstream file(baseFolder("XDG_CONFIG_HOME", ".config") + "/user-dirs.dirs");
    for (std::string line; std::getline(file, line);) {
        const auto start = line.find_first_not_of(" \t");
        if (start != std::string::npos && line.compare(start, key.size() + 1, key + "=") == 0) {
            if (auto value = userDirectoryValue(std::string_view(line).substr(start + key.size() + 1)))
                path = value;
        }
    }
    return New<FolderItem>(String(path.value_or(homePath() + "/" + fallback)));
}

} // namespace

Ref<FolderItem> ApplicationData() {
    return ensured(baseFolder("XDG_DATA_HOME", ".local/share"));
}

Ref<FolderItem> Preferences() {
    return ensured(baseFolder("XDG_CONFIG_HOME", ".config"));
}

Ref<FolderItem> Caches() {
    return ensured(baseFolder("XDG_CACHE_HOME", ".cache"));
}

// macOS always has ~/Library/Logs, and callers rely on it being there.
Ref<FolderItem> UserLibrary() {
    const std::string library = baseFolder("XDG_STATE_HOME", ".local/state");
    ensured(library + "/Logs");
    return New<FolderItem>(String(library));
}

// The home trash of the freedesktop trash rules: deleted files go into "files", and a record of
// where each came from into "info".
Ref<FolderItem> Trash() {
    const std::string trash = baseFolder("XDG_DATA_HOME", ".local/share") + "/Trash";
    ensured(trash + "/info");
    return ensured(trash + "/files");
}

Ref<FolderItem> UserHome() {
    return New<FolderItem>(String(homePath()));
}

Ref<FolderItem> Desktop() {
    return userDirectory("XDG_DESKTOP_DIR", "Desktop");
}

Ref<FolderItem> Documents() {
    return userDirectory("XDG_DOCUMENTS_DIR", "Documents");
}

Ref<FolderItem> Downloads() {
    return userDirectory("XDG_DOWNLOAD_DIR", "Downloads");
}

Ref<FolderItem> Music() {
    return userDirectory("XDG_MUSIC_DIR", "Music");
}

Ref<FolderItem> Movies() {
    return userDirectory("XDG_VIDEOS_DIR", "Videos");
}

Ref<FolderItem> Pictures() {
    return userDirectory("XDG_PICTURES_DIR", "Pictures");
}

Ref<FolderItem> Temporary() {
    const auto& folder = cocoa::processTemporaryFolder();
    if (folder.path.empty())
        detail::raiseFileError(folder.error, "Cannot create a temporary folder in",
                               folder.firstPlace.string());
    return New<FolderItem>(String(folder.path.string()));
}

} // namespace rendo::SpecialFolder
