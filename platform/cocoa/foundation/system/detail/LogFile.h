#pragma once

// The program's log file, which outside hands may have put anything at: only a regular file of the
// user's is written, read by the user alone (mode 0600, whatever it had), and held to a size.
//
// The file is opened at the first line without blocking and without following a symbolic link, and
// checked on the opened descriptor: a FIFO, a link (dangling or not), a file with a second hard link,
// a folder or a device at its name is set aside as "<name>.old.log" and a new file made in its place;
// where nothing can be set aside, the lines go to the system log alone. Past its size the file is set
// aside the same way, at the next process's first line and within a process alike; where
// "<name>.old.log" cannot be replaced (a folder is there), the file starts over empty. Processes
// sharing the log set it aside once between them, under a lock on the file, and each then follows
// the new file. The lock is only ever tried: while another process holds it (a reader's shared lock
// too), lines go on into the full file and the next line tries again, up to kHeldLimitFactor times
// the limit; past that, lines are dropped and counted, and the count is the first line written once
// the file has been set aside (a log viewer left open for a day would otherwise fill the disk).
//
// Each entry is one line after its local time: line breaks in it (and the backslash that escapes
// them) are written escaped, so text from outside, such as a file name, cannot forge a line.

#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>

namespace cocoa::detail {

inline constexpr std::uintmax_t kHeldLimitFactor = 4;

class LogFile {
public:
    LogFile(std::filesystem::path path, std::uintmax_t limit);
    ~LogFile();
    LogFile(const LogFile&) = delete;
    LogFile& operator=(const LogFile&) = delete;

    void append(std::string_view entry);

private:
    void open();
    void close();
    // Past the limit: the file set aside, else emptied.
    void holdToLimit();
    // Whether a line of `size` bytes is to be dropped: the file could not be set aside and is full.
    bool isHeldFull(std::uintmax_t size) const;

    std::filesystem::path m_path;
    std::filesystem::path m_asidePath;
    std::uintmax_t m_limit;
    bool m_tried = false;
    int m_descriptor = -1;
    // Lines dropped since the file was last set aside.
    std::uintmax_t m_dropped = 0;
};

// `entry` with "\" and each line break (CR, LF, VT, FF, NEL, LS, PS) escaped: one line.
std::string escapedLineBreaks(std::string_view entry);

} // namespace cocoa::detail
