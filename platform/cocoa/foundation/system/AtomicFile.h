#pragma once

// Saving a file whole or not at all, the one way every save of the platform takes (the framework's
// replacing streams, user defaults, property lists and data written to files, recent documents,
// image exports).
//
// The new contents go into a temporary file under a hidden name beside the destination, so the
// rename cannot cross volumes. Every write is checked to its last byte, the file is flushed to disk
// (fsync) and closed, and only then renamed over the destination; the folder is flushed last so
// that the rename survives a crash. When any step fails, the temporary is removed, the destination
// keeps its old contents (or stays absent), and the caller gets the errno of the first failure: a
// full disk never leaves an empty or cut-off file in the destination's place.

#include <QByteArray>
#include <QString>

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <sys/types.h>

namespace cocoa {

class AtomicFile {
public:
    enum class Replace { Overwrite, KeepExisting };
    // Whether `mode` is for a new file only, or also replaces an existing destination's (private
    // files that must stay private whoever made them).
    enum class ModeFor { NewFile, EveryFile };

    AtomicFile() = default;
    AtomicFile(AtomicFile&& other) noexcept;
    AtomicFile& operator=(AtomicFile&&) = delete;
    AtomicFile(const AtomicFile&) = delete;
    AtomicFile& operator=(const AtomicFile&) = delete;
    // Discards an uncommitted temporary.
    ~AtomicFile();

    // Makes the empty temporary for `destination` (a path of the caller's choosing: links are not
    // followed here). A new file gets `mode` (less the umask); an existing destination's owner and
    // mode carry over where the system allows, unless `modeFor` says otherwise. 0, or errno.
    int open(const std::string& destination, mode_t mode, ModeFor modeFor = ModeFor::NewFile);

    bool isOpen() const { return m_fd >= 0; }
    int descriptor() const { return m_fd; }
    const std::string& destination() const { return m_destination; }

    // Flushes, closes and renames the temporary over the destination (KeepExisting: fails with
    // EEXIST when something has appeared there meanwhile). 0, or errno; the temporary is gone
    // either way.
    int commit(Replace replace = Replace::Overwrite);
    // Closes and removes the temporary; the destination is left as it was.
    void discard() noexcept;

private:
    int m_fd { -1 };
    std::string m_destination;
    std::string m_temporary;
};

// `bytes` as the whole new contents of `destination`, through an AtomicFile; a symbolic link's
// original is replaced and the link kept. 0, or errno.
int writeFileAtomically(const std::string& destination, std::string_view bytes, mode_t mode = 0666,
                        AtomicFile::ModeFor modeFor = AtomicFile::ModeFor::NewFile);
int writeFileAtomically(const QString& destination, const QByteArray& bytes, mode_t mode = 0666,
                        AtomicFile::ModeFor modeFor = AtomicFile::ModeFor::NewFile);

// Writes all of `bytes` to `fd`, at its file offset or, given one, at `offset`, retrying after
// signals. 0, or errno of the failure (a write that makes no progress counts as ENOSPC).
int writeAll(int fd, std::string_view bytes, std::optional<std::int64_t> offset = std::nullopt);

// rename(2) that refuses to replace an existing `to` (EEXIST). 0, or -1 with errno set.
int renameWithoutReplacing(const std::string& from, const std::string& to);

// Makes a rename in `folder` durable, as a save's last step. A folder that cannot be synced still
// holds what was renamed into it.
void syncFolder(const std::string& folder);

// A hidden, random name beside `path` for work that will be renamed to `path` once complete; a
// `tag` goes between the destination's name and the random part (".Doc.rtfd.<tag>.Ab3dEfGh").
std::string temporaryPathBeside(const std::string& path, std::string_view tag = {});
// Whether `name` is one that temporaryPathBeside(path, tag) makes: a save's own leftover when the
// save was killed before it ended.
bool isTemporaryNameFor(const std::string& path, std::string_view name, std::string_view tag = {});

// Where a save of `destination` goes: through a symbolic link (a file or package kept elsewhere) the
// original, so that the link is kept; `destination` itself when it is no link or a dangling one.
std::string savedPlaceOf(const std::string& destination);

// For tests, a disk that fills up: once `bytes` more have gone through writeAll, every write fails
// with ENOSPC until the limit is lifted (nullopt).
void setDiskSpaceForTesting(std::optional<std::int64_t> bytes);

} // namespace cocoa
