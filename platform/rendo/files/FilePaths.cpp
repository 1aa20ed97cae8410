#include "platform/rendo/files/FilePaths.h"

#include "platform/rendo/core/Exceptions.h"
#include "platform/rendo/core/TextCodecs.h"
#include "platform/rendo/files/FileHandle.h"

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <climits>
#include <filesystem>
#include <string_view>
#include <unistd.h>

namespace rendo::detail {

namespace {

// As many hops as the kernel follows before it gives up with ELOOP.
constexpr int kMaxLinkHops = 40;

bool startsWithIgnoringCase(std::string_view text, std::string_view prefix) {
    if (text.size() < prefix.size())
        return false;
    for (std::size_t i = 0; i < prefix.size(); ++i) {
        if (std::tolower(static_cast<unsigned char>(text[i])) != prefix[i])
            return false;
    }
    return true;
}

[[noreturn]] void raiseBadURL(const std::string& url, std::string_view why) {
    throw InvalidArgumentException(String("\"" + url + "\" is not a file URL: " + std::string(why) + "."));
}

// The path part of a file URL: after "file:" comes "//" and a host (empty or "localhost"), or the
// path at once ("file:/x", the short form).
std::string_view urlPathPart(const std::string& url) {
    if (!startsWithIgnoringCase(url, "file:"))
        raiseBadURL(url, "only the \"file\" scheme names a file");
    std::string_view rest = std::string_view(url).substr(5);
    if (rest.starts_with("//")) {
        rest.remove_prefix(2);
        const auto slash = rest.find('/');
        const std::string_view host = rest.substr(0, slash);
        if (!host.empty() && !(host.size() == 9 && startsWithIgnoringCase(host, "localhost")))
            raiseBadURL(url, "it names another computer");
        rest = slash == std::string_view::npos ? std::string_view("/") : rest.substr(slash);
    }
    if (!rest.starts_with('/'))
        raiseBadURL(url, "its path is not absolute");
    return rest.substr(0, rest.find_first_of("?#"));
}

} // namespace

std::string normalPath(const String& path) {
    const std::string text = path.str();
    if (text.empty())
        throw InvalidArgumentException("A file path is empty.");
    if (text.find('\0') != std::string::npos)
        throw InvalidArgumentException("A file path holds a NUL character.");
    std::filesystem::path full(text);
    if (full.is_relative()) {
        std::error_code error;
        full = std::filesystem::current_path(error) / full;
        if (error)
            raiseFileError(error.value(), "Cannot make an absolute path of", text);
    }
    std::string normal = full.lexically_normal().string();
    if (normal.size() > 1 && normal.back() == '/')
        normal.pop_back();
    return normal;
}

std::string pathFromFileURL(const String& url) {
    const std::string text = url.str();
    return normalPath(DecodeURLComponent(String(std::string(urlPathPart(text)))));
}

String fileURLFromPath(const std::string& path, bool isFolder) {
    std::string url = "file://";
    std::size_t start = 1;
    while (start <= path.size()) {
        const auto end = std::min(path.find('/', start), path.size());
        url += '/';
        url += EncodeURLComponent(String(path.substr(start, end - start))).bytes();
        start = end + 1;
    }
    if (isFolder && path != "/")
        url += '/';
    return String(url);
}

std::string resolvedPath(const std::string& path) {
    std::string current = path;
    for (int hop = 0; hop < kMaxLinkHops; ++hop) {
        std::string target(PATH_MAX, '\0');
        const ssize_t length = readlink(current.c_str(), target.data(), target.size());
        if (length < 0)
            return current;
        target.resize(static_cast<std::size_t>(length));
        current = normalPath(String(target.starts_with('/') ? target : parentPath(current) + "/" + target));
    }
    raiseFileError(ELOOP, "Cannot resolve the alias", path);
}

std::string lastComponent(const std::string& path) {
    return path == "/" ? path : path.substr(path.rfind('/') + 1);
}

std::string parentPath(const std::string& path) {
    if (path == "/")
        return {};
    const auto slash = path.rfind('/');
    return slash == 0 ? "/" : path.substr(0, slash);
}

std::string childPath(const std::string& folder, const String& name) {
    const std::string text = name.str();
    if (text.empty() || text == "." || text == ".." || text.find('/') != std::string::npos)
        throw InvalidArgumentException(
            String("\"" + text + "\" is not a file name: a name never leads to another folder."));
    if (text.find('\0') != std::string::npos)
        throw InvalidArgumentException("A file name holds a NUL character.");
    return (folder == "/" ? "" : folder) + "/" + text;
}

} // namespace rendo::detail
