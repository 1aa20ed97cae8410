#pragma once

// Which function, or which method of which object, a callable runs: what makes two delegates equal
// and what cancels a deferred call by identity.

#include <array>
#include <cstddef>
#include <cstring>
#include <typeinfo>

namespace rendo::detail {

struct CallIdentity {
    const void* object { nullptr };
    const std::type_info* type { nullptr };
    std::array<std::byte, 2 * sizeof(void*)> code {};

    friend bool operator==(const CallIdentity& left, const CallIdentity& right) {
        return left.object == right.object && *left.type == *right.type && left.code == right.code;
    }
};

// Pointers to members are at most two words in the ABIs we build for.
template <typename Code> CallIdentity callIdentity(const void* object, Code code) {
    static_assert(sizeof(Code) <= sizeof(CallIdentity::code));
    CallIdentity identity { object, &typeid(Code), {} };
    std::memcpy(identity.code.data(), &code, sizeof(Code));
    return identity;
}

} // namespace rendo::detail
