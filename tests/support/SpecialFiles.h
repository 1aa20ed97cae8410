#pragma once

// Files that are no regular file, put where a reader of outside data expects one: a reader must
// neither wait on them, nor read them without end, nor take them for a damaged file.

#include <filesystem>

namespace kivo::test {

enum class SpecialFile { Fifo, LinkToDevZero, Folder };

struct SpecialFileCase {
    const char* name;
    SpecialFile kind;
};

inline constexpr SpecialFileCase kSpecialFiles[] = {
    { "a FIFO", SpecialFile::Fifo },
    { "a link to /dev/zero", SpecialFile::LinkToDevZero },
    { "a folder", SpecialFile::Folder },
};

// Replaces whatever is at `path` by the special file.
void makeSpecialFile(const std::filesystem::path& path, SpecialFile kind);

} // namespace kivo::test
