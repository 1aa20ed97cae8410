#include "platform/cocoa/imageio/writers/PixelSamples.h"

#include <algorithm>
#include <cstring>

namespace cocoa::imageio {

namespace {

std::size_t sizeOf(SampleType type) {
    return type == SampleType::UInt8 ? 1 : type == SampleType::UInt16 ? 2 : 4;
}

void store(std::uint8_t* place, float value, SampleType type) {
    switch (type) {
    case SampleType::UInt8:
        *place = std::uint8_t(std::clamp(value, 0.0f, 1.0f) * 255 + 0.5f);
        break;
    case SampleType::UInt16: {
        const auto number = std::uint16_t(std::clamp(value, 0.0f, 1.0f) * 65535 + 0.5f);
        std::memcpy(place, &number, sizeof number);
        break;
    }
    case SampleType::Float32:
        std::memcpy(place, &value, sizeof value);
        break;
    }
}

// The colour samples of one premultiplied pixel in the form asked for.
int colours(const float* pixel, const SampleRequest& request, float out[4]) {
    const float alpha = pixel[3];
    float rgb[3] = { pixel[0], pixel[1], pixel[2] };
    for (float& c : rgb) {
        if (!request.alpha)
            c += 1 - alpha;
        else if (!request.premultiplied)
            c = alpha > 0 ? c / alpha : 0;
    }
    if (request.grey) {
        out[0] = 0.299f * rgb[0] + 0.587f * rgb[1] + 0.114f * rgb[2];
        return 1;
    }
    std::copy(rgb, rgb + 3, out);
    return 3;
}

} // namespace

Samples samplesOf(const QImage& image, const SampleRequest& request) {
    const QImage pixels = image.convertToFormat(QImage::Format_RGBA32FPx4_Premultiplied);
    Samples samples { pixels.width(),
                      pixels.height(),
                      (request.grey ? 1 : 3) + (request.alpha ? 1 : 0),
                      sizeOf(request.type),
                      {} };
    samples.bytes.resize(samples.bytesPerRow() * std::size_t(samples.height));
    for (int y = 0; y < pixels.height(); ++y) {
        const float* line = reinterpret_cast<const float*>(pixels.constScanLine(y));
        std::uint8_t* out = samples.row(y);
        for (int x = 0; x < pixels.width(); ++x) {
            float values[4];
            int count = colours(line + 4 * x, request, values);
            if (request.alpha)
                values[count++] = line[4 * x + 3];
            for (int i = 0; i < count; ++i, out += samples.bytesPerSample)
                store(out, values[i], request.type);
        }
    }
    return samples;
}

} // namespace cocoa::imageio
