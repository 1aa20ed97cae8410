#include "platform/rendo/files/TextOutputStream.h"

#include "platform/rendo/core/Exceptions.h"
#include "platform/rendo/files/FileHandle.h"
#include "platform/rendo/files/FolderItem.h"

#include <utility>

namespace rendo {

Ref<TextOutputStream> TextOutputStream::Create(const Ref<FolderItem>& file) {
    return Ref<TextOutputStream>(new TextOutputStream(
        detail::FileHandle::replacing(detail::streamPath(file, "TextOutputStream.Create"), true)));
}

Ref<TextOutputStream> TextOutputStream::Append(const Ref<FolderItem>& file) {
    return Ref<TextOutputStream>(new TextOutputStream(detail::FileHandle::open(
        detail::streamPath(file, "TextOutputStream.Append"), detail::FileHandle::Access::Append)));
}

TextOutputStream::TextOutputStream(detail::FileHandle file)
    : m_file(std::make_unique<detail::FileHandle>(std::move(file)))
    , m_delimiter(EndOfLine()) {}

TextOutputStream::~TextOutputStream() {
    if (m_file->commitsOnDestruction())
        detail::closeFromDestructor([this] { Close(); }, m_file->path());
}

void TextOutputStream::Write(const String& text) {
    m_file->checkOpen();
    const bool asIs = text.Encoding() == TextEncoding::None || text.Encoding() == m_encoding;
    m_pending += asIs ? text.bytes() : ConvertEncoding(text, m_encoding).bytes();
    if (m_pending.size() >= detail::kStreamChunk)
        Flush();
}

void TextOutputStream::WriteLine(const String& text) {
    Write(text);
    Write(m_delimiter);
}

void TextOutputStream::Flush() {
    m_file->write(std::exchange(m_pending, {}));
}

void TextOutputStream::Close() {
    if (!m_file->isOpen())
        return;
    Flush();
    m_file->commit();
}

} // namespace rendo
