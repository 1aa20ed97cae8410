#pragma once

// The geometry structures every AppKit call passes by value. They are the platform's own structures
// under the module's names, so their layout is AppKit's by construction: Doubles in field order,
// nothing between them.

#include "platform/cocoa/foundation/NSGeometry.h"
#include "platform/rendo/core/Exceptions.h"
#include "platform/rendo/core/String.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <type_traits>

namespace Foundation {

using NSPoint = ::NSPoint;
using NSSize = ::NSSize;
using NSRect = ::NSRect;
using NSEdgeInsets = ::NSEdgeInsets;

constexpr NSSize NSMakeSize(double width, double height) {
    return ::NSMakeSize(width, height);
}
constexpr NSPoint NSMakePoint(double x, double y) {
    return ::NSMakePoint(x, y);
}
constexpr NSRect NSMakeRect(double x, double y, double width, double height) {
    return ::NSMakeRect(x, y, width, height);
}

// The structure's fields as binary text, the form in which a structure travels inside a Variant.
template <typename T>
requires std::is_trivially_copyable_v<T> rendo::String StringValue(const T& structure) {
    return rendo::String(std::string(reinterpret_cast<const char*>(&structure), sizeof structure),
                         rendo::TextEncoding::None);
}

// The structure whose fields `bytes` holds; InvalidArgumentException when the size differs.
template <typename T>
requires std::is_trivially_copyable_v<T> T structureFromString(const rendo::String& bytes) {
    if (bytes.bytes().size() != sizeof(T))
        throw rendo::InvalidArgumentException("The text does not hold the structure's bytes.");
    T structure;
    std::memcpy(&structure, bytes.bytes().data(), sizeof structure);
    return structure;
}

// Every field with its bytes reversed. All the structures here hold Doubles only.
template <typename T>
requires std::is_trivially_copyable_v<T> &&(sizeof(T) % sizeof(double) == 0) T ByteSwap(T structure) {
    std::array<double, sizeof(T) / sizeof(double)> fields;
    std::memcpy(fields.data(), &structure, sizeof structure);
    for (double& field : fields) {
        auto* bytes = reinterpret_cast<unsigned char*>(&field);
        std::reverse(bytes, bytes + sizeof field);
    }
    std::memcpy(&structure, fields.data(), sizeof structure);
    return structure;
}

} // namespace Foundation
