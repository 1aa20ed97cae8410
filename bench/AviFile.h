#pragma once

// The pieces of an AVI file, for benchmarks that write the movie they play: little-endian numbers,
// chunks (padded to an even length, as RIFF asks) and lists.

#include <QByteArray>

#include <cstdint>

namespace bench::avi {

inline void put32(QByteArray& bytes, std::uint32_t value) {
    bytes.append(reinterpret_cast<const char*>(&value), 4);
}

inline QByteArray chunk(const char* tag, const QByteArray& data) {
    QByteArray bytes(tag, 4);
    put32(bytes, std::uint32_t(data.size()));
    bytes += data;
    if (data.size() % 2)
        bytes.append('\0');
    return bytes;
}

inline QByteArray list(const char* kind, const QByteArray& body) {
    return chunk("LIST", QByteArray(kind, 4) + body);
}

} // namespace bench::avi
