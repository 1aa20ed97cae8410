#pragma once

// What a C++ type looks like to the runtime.
//
// Two views of each type:
//  - its *kind*, which says how the value travels through a call: integers and pointers by size
//    (an object id, a pointer and a 64-bit integer are all "8"), floating point by width, and a
//    structure by the kinds of its fields ("{dddd}" for a rectangle of doubles). A send fits a method
//    when the kinds of the result and of every argument agree; the comparison is one integer, a hash
//    of the kinds computed at compile time.
//  - its Objective-C type encoding ("@", "q", "{CGRect=...}"), used in type-encoding strings and in
//    error messages.
//
// A structure passed by value needs a specialisation of `objc::StructEncoding` naming both.

#include "platform/objc/Types.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <type_traits>

namespace objc {

template <class T> struct StructEncoding;

namespace detail {

template <class> inline constexpr bool kAlwaysFalse = false;

template <class T>
concept EncodedStruct = requires {
    { StructEncoding<T>::encoding } -> std::convertible_to<std::string_view>;
    { StructEncoding<T>::kinds } -> std::convertible_to<std::string_view>;
};

template <class T> constexpr std::string_view kindOf() {
    using U = std::remove_cv_t<T>;
    if constexpr (std::is_void_v<U>)
        return "v";
    else if constexpr (std::is_enum_v<U>)
        return kindOf<std::underlying_type_t<U>>();
    else if constexpr (std::is_same_v<U, float>)
        return "f";
    else if constexpr (std::is_same_v<U, double>)
        return "d";
    else if constexpr (std::is_same_v<U, long double>)
        return "D";
    else if constexpr (std::is_integral_v<U> || std::is_pointer_v<U> || std::is_null_pointer_v<U>) {
        static_assert(sizeof(U) <= 8);
        if constexpr (sizeof(U) == 1)
            return "1";
        else if constexpr (sizeof(U) == 2)
            return "2";
        else if constexpr (sizeof(U) == 4)
            return "4";
        else
            return "8";
    } else if constexpr (EncodedStruct<U>)
        return StructEncoding<U>::kinds;
    else
        static_assert(kAlwaysFalse<U>,
                      "this type cannot be passed in a message; give it an objc::StructEncoding");
}

// Two hashes are the runtime's own and no signature has them: an untyped method's (any send fits it)
// and a method cache entry's that holds no method (no send fits it). Both are even and every
// signature's hash is odd, so that a selector's address combined with a signature's hash never gives
// what either of them gives (see detail/MethodCache.h).
inline constexpr std::uint64_t kUntypedSignature = 0;
inline constexpr std::uint64_t kNoMethodSignature = 2;

constexpr std::uint64_t hashKinds(std::uint64_t hash, std::string_view kinds) {
    for (char c : kinds) {
        hash ^= static_cast<unsigned char>(c);
        hash *= 0x100000001b3ull;
    }
    hash ^= '|';
    return hash * 0x100000001b3ull;
}

template <class R, class... Args> constexpr std::uint64_t signatureHash() {
    std::uint64_t hash = hashKinds(0xcbf29ce484222325ull, kindOf<R>());
    ((hash = hashKinds(hash, kindOf<Args>())), ...);
    return hash | 1;
}

} // namespace detail

// The hash of a signature's kinds: the result type first, then the arguments after the receiver and
// the selector.
template <class R, class... Args>
inline constexpr std::uint64_t kSignatureHash = detail::signatureHash<R, Args...>();

// Objective-C's encoding of one type, as compile-time text.
template <class T> constexpr std::string_view encodingText() {
    using U = std::remove_cv_t<T>;
    if constexpr (std::is_void_v<U>)
        return "v";
    else if constexpr (std::is_enum_v<U>)
        return encodingText<std::underlying_type_t<U>>();
    else if constexpr (std::is_same_v<U, bool>)
        return "B";
    else if constexpr (std::is_same_v<U, char> || std::is_same_v<U, signed char>)
        return "c";
    else if constexpr (std::is_same_v<U, unsigned char>)
        return "C";
    else if constexpr (std::is_same_v<U, short>)
        return "s";
    else if constexpr (std::is_same_v<U, unsigned short>)
        return "S";
    else if constexpr (std::is_same_v<U, int>)
        return "i";
    else if constexpr (std::is_same_v<U, unsigned>)
        return "I";
    else if constexpr (std::is_integral_v<U> && std::is_signed_v<U>)
        return "q";
    else if constexpr (std::is_integral_v<U>)
        return "Q";
    else if constexpr (std::is_same_v<U, float>)
        return "f";
    else if constexpr (std::is_same_v<U, double>)
        return "d";
    else if constexpr (std::is_same_v<U, long double>)
        return "D";
    else if constexpr (std::is_same_v<U, id> || std::is_null_pointer_v<U>)
        return "@";
    else if constexpr (std::is_same_v<U, Class>)
        return "#";
    else if constexpr (std::is_same_v<U, SEL>)
        return ":";
    else if constexpr (std::is_same_v<U, char*> || std::is_same_v<U, const char*>)
        return "*";
    else if constexpr (std::is_pointer_v<U>)
        return "^v";
    else if constexpr (detail::EncodedStruct<U>)
        return StructEncoding<U>::encoding;
    else
        static_assert(detail::kAlwaysFalse<U>, "no Objective-C encoding for this type");
}

// The same as a string.
template <class T> std::string encodingOf() {
    return std::string(encodingText<T>());
}

namespace detail {

// The encoding of a method, put together at compile time: registering one copies or builds nothing.
template <class R, class... Args> struct MethodEncodingText {
    static constexpr std::size_t kLength =
        encodingText<R>().size() + 2 + (encodingText<Args>().size() + ... + 0);
    static constexpr std::array<char, kLength + 1> kText = [] {
        std::array<char, kLength + 1> text {};
        std::size_t at = 0;
        for (std::string_view part : { encodingText<R>(), std::string_view("@:"), encodingText<Args>()... })
            for (char c : part)
                text[at++] = c;
        return text;
    }();
};

} // namespace detail

// The encoding of a method whose C++ function is `R (*)(id, SEL, Args...)`, in static storage.
template <class R, class... Args>
inline constexpr const char* kMethodEncoding = detail::MethodEncodingText<R, Args...>::kText.data();

// The same as a string.
template <class R, class... Args> std::string methodEncoding() {
    return kMethodEncoding<R, Args...>;
}

} // namespace objc
