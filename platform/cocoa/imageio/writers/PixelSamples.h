#pragma once

// An image's pixels as interleaved samples of one type, as the format libraries take them.

#include <QImage>

#include <cstdint>
#include <vector>

namespace cocoa::imageio {

enum class SampleType { UInt8, UInt16, Float32 };

struct SampleRequest {
    SampleType type = SampleType::UInt8;
    bool grey = false;          // one colour sample (luminance) instead of red, green and blue
    bool alpha = false;         // an alpha sample last; without it, colours are composited on white
    bool premultiplied = false; // colours multiplied by alpha
};

struct Samples {
    int width = 0;
    int height = 0;
    int channels = 0;
    std::size_t bytesPerSample = 1;
    std::vector<std::uint8_t> bytes;

    std::size_t bytesPerRow() const { return std::size_t(width) * channels * bytesPerSample; }
    std::uint8_t* row(int y) { return bytes.data() + std::size_t(y) * bytesPerRow(); }
};

Samples samplesOf(const QImage& image, const SampleRequest& request);

} // namespace cocoa::imageio
