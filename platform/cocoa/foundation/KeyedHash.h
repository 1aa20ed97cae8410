#pragma once

// A hash of text that no choice of text can aim: SipHash-1-3 under a key drawn at random once a
// process. A table keyed by names read from outside (a JSON object's names, a Dictionary's keys,
// an NSDictionary's string keys from a property list) hashes them with it, so that no set of
// names, however chosen, gathers in one place of the table and makes each insert walk all the
// names before it. The values differ from one process to the next: never store them.

#include <cstddef>
#include <cstdint>
#include <string_view>

namespace cocoa {

class KeyedHash {
public:
    KeyedHash();

    void add(std::string_view bytes);
    // A character as four bytes, so that a sequence of characters hashes as nothing else does.
    void add(char32_t character);
    std::uint64_t value() const;

private:
    void addByte(unsigned char byte);
    void mix(std::uint64_t word);

    std::uint64_t m_state[4];
    std::uint64_t m_pending { 0 }; // the bytes since the last whole word, lowest first
    std::uint64_t m_length { 0 };
};

std::uint64_t keyedHash(std::string_view bytes);

} // namespace cocoa
