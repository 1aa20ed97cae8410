#include "platform/rendo/files/TextInputStream.h"

#include "platform/cocoa/foundation/system/PresentPages.h"
#include "platform/rendo/core/Exceptions.h"
#include "platform/rendo/files/FileHandle.h"
#include "platform/rendo/files/FolderItem.h"

#include <algorithm>
#include <string_view>

namespace rendo {

namespace {

struct ByteOrderMark {
    std::string_view bytes;
    TextEncoding encoding;
};

constexpr ByteOrderMark kMarks[] = {
    { "\xEF\xBB\xBF", TextEncoding::UTF8 },
    { "\xFF\xFE", TextEncoding::UTF16LE },
    { "\xFE\xFF", TextEncoding::UTF16BE },
};

} // namespace

Ref<TextInputStream> TextInputStream::Open(const Ref<FolderItem>& file) {
    Ref<TextInputStream> stream(new TextInputStream(detail::FileHandle::open(
        detail::streamPath(file, "TextInputStream.Open"), detail::FileHandle::Access::Read)));
    stream->skipByteOrderMark();
    return stream;
}

TextInputStream::TextInputStream(detail::FileHandle file)
    : m_file(std::make_unique<detail::FileHandle>(std::move(file))) {}

TextInputStream::~TextInputStream() = default;

void TextInputStream::skipByteOrderMark() {
    fill();
    for (const ByteOrderMark& mark : kMarks) {
        if (std::string_view(m_buffer).starts_with(mark.bytes)) {
            m_encoding = mark.encoding;
            m_position = mark.bytes.size();
            return;
        }
    }
}

bool TextInputStream::fill() {
    m_buffer.erase(0, m_position);
    m_position = 0;
    const std::size_t kept = m_buffer.size();
    m_buffer.resize(kept + detail::kStreamChunk);
    const std::size_t count = m_file->read(m_buffer.data() + kept, detail::kStreamChunk);
    m_buffer.resize(kept + count);
    return count > 0;
}

std::size_t TextInputStream::unitSize() const {
    return m_encoding == TextEncoding::UTF16LE || m_encoding == TextEncoding::UTF16BE ? 2 : 1;
}

char16_t TextInputStream::unitAt(std::size_t offset) const {
    const auto byte = [&](std::size_t index) {
        return static_cast<char16_t>(static_cast<unsigned char>(m_buffer[index]));
    };
    switch (m_encoding) {
    case TextEncoding::UTF16LE:
        return static_cast<char16_t>(byte(offset) | byte(offset + 1) << 8);
    case TextEncoding::UTF16BE:
        return static_cast<char16_t>(byte(offset) << 8 | byte(offset + 1));
    default:
        return byte(offset);
    }
}

String TextInputStream::text(std::string bytes) const {
    return String(std::move(bytes), m_encoding);
}

bool TextInputStream::unitAvailable() {
    while (m_position + unitSize() > m_buffer.size()) {
        if (!fill())
            return false;
    }
    return true;
}

String TextInputStream::ReadLine() {
    m_file->checkOpen();
    const std::size_t unit = unitSize();
    std::string line;
    while (unitAvailable()) {
        // Only whole code units are looked at; a split one waits for the next fill.
        const std::size_t end = m_buffer.size() - (m_buffer.size() - m_position) % unit;
        std::size_t offset = m_position;
        while (offset < end && unitAt(offset) != u'\n' && unitAt(offset) != u'\r')
            offset += unit;
        line.append(m_buffer, m_position, offset - m_position);
        m_position = offset;
        if (offset == end)
            continue;
        const bool carriageReturn = unitAt(offset) == u'\r';
        m_position += unit;
        if (carriageReturn && unitAvailable() && unitAt(m_position) == u'\n')
            m_position += unit;
        return text(std::move(line));
    }
    // A last line without an ending, and the stray byte of a file cut inside a code unit.
    line.append(m_buffer, m_position);
    m_position = m_buffer.size();
    return text(std::move(line));
}

// The rest of a regular file goes into room made for it at once, its pages made present together, and
// is handed over as it is: grown a chunk at a time and then copied out, a 16 MB file was written into
// fresh pages three times over.
String TextInputStream::ReadAll() {
    m_file->checkOpen();
    m_buffer.reserve(m_buffer.size() + std::size_t(std::max<std::int64_t>(m_file->length(), 0)) +
                     detail::kStreamChunk);
    cocoa::makeLargeBlockPresent(m_buffer.data(), m_buffer.capacity());
    while (fill()) {
    }
    std::string rest = std::move(m_buffer);
    m_buffer.clear();
    m_position = 0;
    return text(std::move(rest));
}

bool TextInputStream::EndOfFile() {
    m_file->checkOpen();
    return !unitAvailable() && m_position >= m_buffer.size();
}

void TextInputStream::Close() {
    if (m_file->isOpen())
        m_file->commit();
}

} // namespace rendo
