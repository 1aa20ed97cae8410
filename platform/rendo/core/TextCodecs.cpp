#include "platform/rendo/core/TextCodecs.h"

#include "platform/rendo/core/Exceptions.h"

#include <QCryptographicHash>

#include <string>

namespace rendo {

namespace {

constexpr char kHexDigits[] = "0123456789ABCDEF";

int hexValue(char c) {
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    return -1;
}

void appendHex(std::string& out, unsigned char byte) {
    out += kHexDigits[byte >> 4];
    out += kHexDigits[byte & 0x0F];
}

bool isUnreserved(unsigned char c) {
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-' ||
           c == '_' || c == '.' || c == '~';
}

} // namespace

String EncodeHex(const String& data, bool separateBytes) {
    std::string out;
    for (char byte : data.bytes()) {
        if (separateBytes && !out.empty())
            out += ' ';
        appendHex(out, static_cast<unsigned char>(byte));
    }
    return String(std::move(out));
}

String DecodeHex(const String& hex) {
    std::string out;
    int high = -1;
    const std::string& text = hex.bytes();
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] == ' ' && high < 0)
            continue;
        const int value = hexValue(text[i]);
        if (value < 0)
            throw InvalidArgumentException("DecodeHex: the character at byte " + std::to_string(i + 1) +
                                           " is not a hexadecimal digit of a byte.");
        if (high < 0) {
            high = value;
        } else {
            out += static_cast<char>(high << 4 | value);
            high = -1;
        }
    }
    if (high >= 0)
        throw InvalidArgumentException("DecodeHex: the text ends in the middle of a byte.");
    return String(std::move(out), TextEncoding::None);
}

String EncodeURLComponent(const String& text) {
    std::string out;
    for (char c : text.str()) {
        const auto byte = static_cast<unsigned char>(c);
        if (isUnreserved(byte)) {
            out += c;
        } else {
            out += '%';
            appendHex(out, byte);
        }
    }
    return String(std::move(out));
}

String DecodeURLComponent(const String& text) {
    const std::string source = text.str();
    std::string out;
    for (std::size_t i = 0; i < source.size(); ++i) {
        if (source[i] != '%') {
            out += source[i];
            continue;
        }
        const int high = i + 1 < source.size() ? hexValue(source[i + 1]) : -1;
        const int low = i + 2 < source.size() ? hexValue(source[i + 2]) : -1;
        if (high < 0 || low < 0)
            throw InvalidArgumentException("DecodeURLComponent: the \"%\" at byte " + std::to_string(i + 1) +
                                           " is not followed by two hexadecimal digits.");
        out += static_cast<char>(high << 4 | low);
        i += 2;
    }
    return String(std::move(out));
}

String MD5(const String& data) {
    const std::string& bytes = data.bytes();
    const QByteArray digest = QCryptographicHash::hash(
        QByteArrayView(bytes.data(), static_cast<qsizetype>(bytes.size())), QCryptographicHash::Md5);
    return String(std::string(digest.constData(), static_cast<std::size_t>(digest.size())),
                  TextEncoding::None);
}

} // namespace rendo
