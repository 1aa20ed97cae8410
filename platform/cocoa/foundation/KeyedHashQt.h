#pragma once

// The keyed hash (KeyedHash.h) of Qt's text, over its UTF-16 units. Platform code only.

#include "platform/cocoa/foundation/KeyedHash.h"

#include <QString>
#include <QStringView>

#include <cstddef>
#include <cstdint>
#include <string_view>

namespace cocoa {

inline std::uint64_t keyedHash(QStringView text) {
    return keyedHash(std::string_view(reinterpret_cast<const char*>(text.utf16()),
                                      std::size_t(text.size()) * sizeof(char16_t)));
}

// For unordered containers of Qt's text read from outside: std::hash<QString> seeds Qt's hash with a
// fixed value.
struct KeyedQStringHash {
    std::size_t operator()(const QString& text) const noexcept {
        return std::size_t(keyedHash(QStringView(text)));
    }
};

} // namespace cocoa
