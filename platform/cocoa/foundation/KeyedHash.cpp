#include "platform/cocoa/foundation/KeyedHash.h"

#include <bit>
#include <cstring>
#include <random>
#include <utility>

namespace cocoa {

namespace {

// A key set for the thread by a test (HashKeyForTesting), else null.
thread_local const std::uint64_t* t_keyForTesting = nullptr;

const std::uint64_t* processKey() {
    static const std::uint64_t* const key = [] {
        std::random_device source;
        const auto word = [&source] { return (std::uint64_t(source()) << 32) | source(); };
        static const std::uint64_t drawn[2] = { word(), word() };
        return drawn;
    }();
    return t_keyForTesting ? t_keyForTesting : key;
}

void sipRound(std::uint64_t (&v)[4]) {
    v[0] += v[1];
    v[1] = std::rotl(v[1], 13) ^ v[0];
    v[0] = std::rotl(v[0], 32);
    v[2] += v[3];
    v[3] = std::rotl(v[3], 16) ^ v[2];
    v[0] += v[3];
    v[3] = std::rotl(v[3], 21) ^ v[0];
    v[2] += v[1];
    v[1] = std::rotl(v[1], 17) ^ v[2];
    v[2] = std::rotl(v[2], 32);
}

std::uint64_t littleEndianWord(const char* bytes) {
    std::uint64_t word;
    std::memcpy(&word, bytes, sizeof word);
    if constexpr (std::endian::native == std::endian::big)
        word = __builtin_bswap64(word);
    return word;
}

} // namespace

KeyedHash::KeyedHash() {
    const std::uint64_t* key = processKey();
    m_state[0] = key[0] ^ 0x736f6d6570736575ull;
    m_state[1] = key[1] ^ 0x646f72616e646f6dull;
    m_state[2] = key[0] ^ 0x6c7967656e657261ull;
    m_state[3] = key[1] ^ 0x7465646279746573ull;
}

void KeyedHash::mix(std::uint64_t word) {
    m_state[3] ^= word;
    sipRound(m_state);
    m_state[0] ^= word;
}

void KeyedHash::addByte(unsigned char byte) {
    m_pending |= std::uint64_t(byte) << (8 * (m_length % 8));
    if (++m_length % 8 == 0)
        mix(std::exchange(m_pending, 0));
}

void KeyedHash::add(std::string_view bytes) {
    std::size_t at = 0;
    for (; at < bytes.size() && m_length % 8 != 0; ++at)
        addByte(static_cast<unsigned char>(bytes[at]));
    for (; at + 8 <= bytes.size(); at += 8, m_length += 8)
        mix(littleEndianWord(bytes.data() + at));
    for (; at < bytes.size(); ++at)
        addByte(static_cast<unsigned char>(bytes[at]));
}

void KeyedHash::add(char32_t character) {
    for (int shift = 0; shift < 32; shift += 8)
        addByte(static_cast<unsigned char>(character >> shift));
}

std::uint64_t KeyedHash::value() const {
    std::uint64_t v[4] = { m_state[0], m_state[1], m_state[2], m_state[3] };
    const std::uint64_t last = (m_length << 56) | m_pending;
    v[3] ^= last;
    sipRound(v);
    v[0] ^= last;
    v[2] ^= 0xff;
    for (int finishing = 0; finishing < 3; ++finishing)
        sipRound(v);
    return v[0] ^ v[1] ^ v[2] ^ v[3];
}

HashKeyForTesting::HashKeyForTesting(std::uint64_t first, std::uint64_t second)
    : m_key { first, second }
    , m_previous(std::exchange(t_keyForTesting, m_key)) {}

HashKeyForTesting::~HashKeyForTesting() {
    t_keyForTesting = m_previous;
}

std::uint64_t keyedHash(std::string_view bytes) {
    KeyedHash hash;
    hash.add(bytes);
    return hash.value();
}

} // namespace cocoa
