#include "platform/cocoa/foundation/system/ProcessTemporaryFolder.h"

#include <cctype>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <system_error>
#include <unistd.h>
#include <vector>

namespace cocoa {

namespace {

constexpr std::size_t kMaxPrefix = 32;

// The program's name, reduced to characters that are safe in a file name.
std::string temporaryPrefix() {
    std::string prefix;
    for (const char* c = program_invocation_short_name; *c && prefix.size() < kMaxPrefix; ++c)
        prefix += std::isalnum(static_cast<unsigned char>(*c)) || *c == '-' || *c == '_' ? *c : '_';
    return prefix.empty() ? "kivo" : prefix;
}

std::vector<std::filesystem::path> places() {
    std::vector<std::filesystem::path> list;
    if (const char* configured = std::getenv("TMPDIR"); configured && configured[0] == '/')
        list.emplace_back(configured);
    list.emplace_back("/tmp");
    return list;
}

ProcessTemporaryFolder make() {
    ProcessTemporaryFolder folder;
    for (const auto& place : places()) {
        std::string pattern = (place / (temporaryPrefix() + "-XXXXXX")).string();
        if (mkdtemp(pattern.data())) {
            folder.path = pattern;
            return folder;
        }
        if (folder.firstPlace.empty()) {
            folder.error = errno;
            folder.firstPlace = place;
        }
    }
    return folder;
}

class Owner {
public:
    Owner()
        : m_folder(make())
        , m_pid(getpid()) {}
    // A child process that exits through exit() must not take its parent's folder along.
    ~Owner() {
        if (getpid() != m_pid || m_folder.path.empty())
            return;
        std::error_code error; // remove_all removes links, never what they point at
        std::filesystem::remove_all(m_folder.path, error);
        if (error)
            std::fprintf(stderr, "kivo: cannot remove %s: %s\n", m_folder.path.c_str(),
                         error.message().c_str());
    }
    const ProcessTemporaryFolder& folder() const { return m_folder; }

private:
    ProcessTemporaryFolder m_folder;
    pid_t m_pid;
};

} // namespace

const ProcessTemporaryFolder& processTemporaryFolder() {
    static const Owner owner;
    return owner.folder();
}

} // namespace cocoa
