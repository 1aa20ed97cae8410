#pragma once

// Writes a text file.
//
// Create writes safely: the text goes to a hidden temporary file beside the destination, which takes
// the destination's place only when the stream is closed, flushed to disk first. Until then the old
// file stays as it was, and a write that fails leaves it untouched for good. Append writes in place
// at the end of the file, creating it when missing.
//
// Like the framework's, a stream that goes away unclosed closes itself and keeps what was written;
// but one destroyed while an exception unwinds past it, or after a write failed, was interrupted and
// keeps nothing: the destination keeps its old contents. Close reports failures with IOException; a
// stream closing itself on destruction can only write them to the error output.

#include "platform/rendo/core/Object.h"
#include "platform/rendo/core/String.h"

#include <memory>
#include <string>

namespace rendo {

class FolderItem;

namespace detail {
class FileHandle;
}

class TextOutputStream : public Object {
public:
    // IOException for a folder (EISDIR), a missing parent folder (ENOENT) or no permission (EACCES);
    // NilObjectException for a Nil item. Through an alias, the original is written and the link kept.
    static Ref<TextOutputStream> Create(const Ref<FolderItem>& file);
    static Ref<TextOutputStream> Append(const Ref<FolderItem>& file);
    ~TextOutputStream() override;

    // Text in another encoding is converted to Encoding; binary data (no encoding) is written as is.
    void Write(const String& text);
    // The text, then Delimiter.
    void WriteLine(const String& text = String());

    // What WriteLine ends lines with; EndOfLine() at first.
    const String& Delimiter() const { return m_delimiter; }
    void setDelimiter(String delimiter) { m_delimiter = std::move(delimiter); }
    TextEncoding Encoding() const { return m_encoding; }
    void setEncoding(TextEncoding encoding) { m_encoding = encoding; }

    // Hands what was written to the system. For a stream made by Create the destination still
    // changes only on Close.
    void Flush();
    void Close();

private:
    explicit TextOutputStream(detail::FileHandle file);

    std::unique_ptr<detail::FileHandle> m_file;
    std::string m_pending;
    String m_delimiter;
    TextEncoding m_encoding { TextEncoding::UTF8 };
};

} // namespace rendo
