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

// The keyed hash for the standard library's unordered containers of text read from outside, in
// place of std::hash, whose seed is fixed: words solved for one value of it put a whole dictionary
// in one chain.
struct KeyedTextHash {
    std::size_t operator()(std::string_view bytes) const noexcept { return std::size_t(keyedHash(bytes)); }
};

// While it lives, the hashes this thread makes are under a key of the test's choosing, not the
// process's: a test shows that a hash depends on the key. Tests only.
class HashKeyForTesting {
public:
    HashKeyForTesting(std::uint64_t first, std::uint64_t second);
    ~HashKeyForTesting();
    HashKeyForTesting(const HashKeyForTesting&) = delete;
    HashKeyForTesting& operator=(const HashKeyForTesting&) = delete;

private:
    std::uint64_t m_key[2];
    const std::uint64_t* m_previous;
};

} // namespace cocoa
