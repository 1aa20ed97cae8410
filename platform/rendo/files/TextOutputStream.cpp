#include "platform/rendo/files/TextOutputStream.h"

#include "platform/rendo/core/Exceptions.h"
#include "platform/rendo/files/FileHandle.h"
#include "platform/rendo/files/FolderItem.h"

#include <utility>

namespace rendo {

namespace {

// Text is handed to the system in pieces of about this size.
constexpr std::size_t kChunk = 64 * 1024;

std::string pathOf(const Ref<FolderItem>& file, const char* operation) {
    if (!file)
        throw NilObjectException(String("TextOutputStream.") + operation + " was given a Nil file.");
    return file->NativePath().str();
}

} // namespace

Ref<TextOutputStream> TextOutputStream::Create(const Ref<FolderItem>& file) {
    return Ref<TextOutputStream>(
        new TextOutputStream(detail::FileHandle::replacing(pathOf(file, "Create"), true)));
}

Ref<TextOutputStream> TextOutputStream::Append(const Ref<FolderItem>& file) {
    return Ref<TextOutputStream>(new TextOutputStream(
        detail::FileHandle::open(pathOf(file, "Append"), detail::FileHandle::Access::Append)));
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
    if (m_pending.size() >= kChunk)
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
