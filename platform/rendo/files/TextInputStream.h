#pragma once

// Reads a text file line by line or whole. Lines end with "\n", "\r\n" or "\r"; the ending is not
// part of the line. Text comes back tagged with Encoding (UTF-8 unless set, or unless the file starts
// with a byte-order mark, which is skipped and chooses UTF-8 or UTF-16). Reading a closed stream
// raises IOException (EBADF).

#include "platform/rendo/core/Object.h"
#include "platform/rendo/core/String.h"

#include <cstddef>
#include <memory>
#include <string>

namespace rendo {

class FolderItem;

namespace detail {
class FileHandle;
}

class TextInputStream : public Object {
public:
    // IOException for a missing file (ENOENT), a folder (EISDIR) or no permission (EACCES);
    // NilObjectException for a Nil item.
    static Ref<TextInputStream> Open(const Ref<FolderItem>& file);
    ~TextInputStream() override;

    // The next line without its ending; empty at the end of the file.
    String ReadLine();
    // Everything not read yet.
    String ReadAll();
    bool EndOfFile();

    TextEncoding Encoding() const { return m_encoding; }
    // Lines are split in the encoding's code units, so set it before reading UTF-16 without a mark.
    void setEncoding(TextEncoding encoding) { m_encoding = encoding; }

    void Close();

private:
    explicit TextInputStream(detail::FileHandle file);
    // Reads ahead; false at the end of the file.
    bool fill();
    // Whether a whole code unit waits at m_position, reading ahead when needed.
    bool unitAvailable();
    void skipByteOrderMark();
    std::size_t unitSize() const;
    char16_t unitAt(std::size_t offset) const;
    String text(std::string bytes) const;

    std::unique_ptr<detail::FileHandle> m_file;
    // Bytes read ahead; m_position is the first one not handed out yet.
    std::string m_buffer;
    std::size_t m_position { 0 };
    TextEncoding m_encoding { TextEncoding::UTF8 };
};

} // namespace rendo
