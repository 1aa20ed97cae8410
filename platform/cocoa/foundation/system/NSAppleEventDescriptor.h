#pragma once

// NSAppleEventDescriptor is a runtime class (NSAppleEventDescriptor.cpp) that holds a value as
// Apple events carry it: text, a 32-bit integer, a boolean, a file URL, a list of descriptors, or an
// event with parameters (the framework hands "odoc" file lists to the application in these). These
// are its type codes.

#include <cstdint>

using DescType = std::uint32_t;

// 'abcd' as a number, the way Apple event codes are written.
constexpr DescType fourCharCode(const char (&code)[5]) {
    return (DescType(std::uint8_t(code[0])) << 24) | (DescType(std::uint8_t(code[1])) << 16) |
           (DescType(std::uint8_t(code[2])) << 8) | DescType(std::uint8_t(code[3]));
}

inline constexpr DescType typeUnicodeText = fourCharCode("utxt");
inline constexpr DescType typeSInt32 = fourCharCode("long");
inline constexpr DescType typeBoolean = fourCharCode("bool");
inline constexpr DescType typeFileURL = fourCharCode("furl");
inline constexpr DescType typeAEList = fourCharCode("list");
inline constexpr DescType typeNull = fourCharCode("null");
inline constexpr DescType typeAppleEvent = fourCharCode("aevt");

inline constexpr DescType kCoreEventClass = fourCharCode("aevt");
inline constexpr DescType kAEOpenDocuments = fourCharCode("odoc");
inline constexpr DescType kAEReopenApplication = fourCharCode("rapp");
inline constexpr DescType kInternetEventClass = fourCharCode("GURL");
inline constexpr DescType kAEGetURL = fourCharCode("GURL");
inline constexpr DescType keyDirectObject = fourCharCode("----");
