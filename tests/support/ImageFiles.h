#pragma once

// Image files of many images, built in memory for the tests and benchmarks of image sources: a GIF
// animation of tiny frames and a TIFF of tiny pages, both of any length, as a hostile file may hold
// thousands in a few kilobytes.

#include <cstdint>
#include <string>

namespace kivo::test {

namespace detail {

inline void appendLittle(std::string& out, std::uint32_t value, int bytes) {
    for (int i = 0; i < bytes; ++i)
        out.push_back(static_cast<char>((value >> (8 * i)) & 0xff));
}

} // namespace detail

// A GIF89a on a `width` x `height` screen with `frames` frames of one black pixel each, 23 bytes a
// frame (a control block with a delay, an image descriptor and its LZW codes).
inline std::string gifOfFrames(int frames, int width = 16, int height = 16) {
    std::string gif = "GIF89a";
    detail::appendLittle(gif, static_cast<std::uint32_t>(width), 2);
    detail::appendLittle(gif, static_cast<std::uint32_t>(height), 2);
    gif += std::string("\x80\x00\x00", 3);             // a global table of two colours
    gif += std::string("\x00\x00\x00\xff\xff\xff", 6); // black, white
    for (int i = 0; i < frames; ++i) {
        gif += std::string("\x21\xf9\x04\x00\x01\x00\x00\x00", 8); // 1/100 s, no transparency
        gif += std::string("\x2c\x00\x00\x00\x00\x01\x00\x01\x00\x00", 10);
        gif += std::string("\x02\x02\x44\x01\x00", 5); // clear, index 0, end of information
    }
    gif.push_back(';');
    return gif;
}

// A little-endian TIFF of `pages` uncompressed 8-bit grey pages, page i being i + 1 pixels wide and
// one high, so each page is told apart by its width. The pages share one strip of pixel data.
inline std::string tiffOfPages(int pages) {
    constexpr std::uint32_t kEntries = 9;
    constexpr std::uint32_t kDirectorySize = 2 + 12 * kEntries + 4;
    const auto pixels = static_cast<std::uint32_t>(pages);
    const std::uint32_t firstDirectory = 8 + pixels;
    std::string tiff = "II*";
    tiff.push_back('\0');
    detail::appendLittle(tiff, firstDirectory, 4);
    tiff += std::string(pixels, '\x80');
    const auto entry = [&tiff](std::uint32_t tag, std::uint32_t type, std::uint32_t value) {
        detail::appendLittle(tiff, tag, 2);
        detail::appendLittle(tiff, type, 2);
        detail::appendLittle(tiff, 1, 4);
        detail::appendLittle(tiff, value, 4); // a SHORT sits in the low bytes, little-endian
    };
    constexpr std::uint32_t kShort = 3;
    constexpr std::uint32_t kLong = 4;
    for (std::uint32_t page = 0; page < pixels; ++page) {
        detail::appendLittle(tiff, kEntries, 2);
        entry(256, kLong, page + 1); // width
        entry(257, kLong, 1);        // height
        entry(258, kShort, 8);       // bits per sample
        entry(259, kShort, 1);       // no compression
        entry(262, kShort, 1);       // black is zero
        entry(273, kLong, 8);        // the shared strip
        entry(277, kShort, 1);       // samples per pixel
        entry(278, kLong, 1);        // rows per strip
        entry(279, kLong, page + 1); // strip bytes
        const bool last = page + 1 == pixels;
        detail::appendLittle(tiff, last ? 0 : firstDirectory + (page + 1) * kDirectorySize, 4);
    }
    return tiff;
}

} // namespace kivo::test
