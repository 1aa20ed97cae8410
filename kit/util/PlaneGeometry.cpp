#include "kit/util/PlaneGeometry.h"

#include "platform/rendo/core/Exceptions.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstring>
#include <string>

namespace KIVO {

namespace {

constexpr double kDegreesPerRadian = 57.29577951308232;
constexpr double kRadiansPerDegree = 0.017453292519943295;

// Fields and the bytes of each stored as this machine does.
constexpr bool kLittleEndianMachine = std::endian::native == std::endian::little;

} // namespace

double pointDistance(double x1, double y1, double x2, double y2) {
    return std::sqrt(std::pow(std::abs(x1 - x2), 2) + std::pow(std::abs(y1 - y2), 2));
}

double pointAngle(double x1, double y1, double x2, double y2) {
    const double angle = std::atan2(y2 - y1, x2 - x1) * kDegreesPerRadian;
    return angle < 0 ? angle + 360 : angle;
}

Foundation::NSPoint NSPointFromCenter(double centerX, double centerY, double radius, double angle) {
    const double radians = angle * kRadiansPerDegree;
    return Foundation::NSMakePoint(centerX + radius * std::cos(radians),
                                   centerY + radius * std::sin(radians));
}

Foundation::NSSize NSSizeScaleToFitWithin(Foundation::NSSize size, Foundation::NSSize bounds,
                                          bool noEnlarge) {
    double scale = bounds.width / size.width;
    if (size.height * scale > bounds.height)
        scale = bounds.height / size.height;
    if (noEnlarge)
        scale = std::min(scale, 1.0);
    return Foundation::NSMakeSize(std::floor(size.width * scale), std::floor(size.height * scale));
}

rendo::String VqRectHitTestResult::StringValue(bool littleEndian) const {
    VqRectHitTestResult copy = *this;
    if (littleEndian != kLittleEndianMachine)
        copy.EndianSwap();
    return rendo::String(std::string(reinterpret_cast<const char*>(&copy), sizeof copy),
                         rendo::TextEncoding::None);
}

void VqRectHitTestResult::setStringValue(bool littleEndian, const rendo::String& bytes) {
    if (bytes.bytes().size() != sizeof *this)
        throw rendo::InvalidArgumentException("A VqRectHitTestResult is 32 bytes.");
    std::memcpy(static_cast<void*>(this), bytes.bytes().data(), sizeof *this);
    if (littleEndian != kLittleEndianMachine)
        EndianSwap();
}

void VqRectHitTestResult::EndianSwap() {
    bandCode = std::int64_t(__builtin_bswap64(std::uint64_t(bandCode)));
    userValue = std::int64_t(__builtin_bswap64(std::uint64_t(userValue)));
    for (double* field : { &offsetX, &offsetY })
        *field = std::bit_cast<double>(__builtin_bswap64(std::bit_cast<std::uint64_t>(*field)));
}

bool VqRectCornerHitTest(double x, double y, double left, double top, double width, double height,
                         double margin, VqRectHitTestResult& result) {
    if (x < left || y < top || x > left + width || y > top + height) {
        result.bandCode = 0;
        result.offsetX = 0;
        result.offsetY = 0;
        return false;
    }
    if (y <= top + margin) {
        result.bandCode = 1;
        result.offsetY = y - top;
    } else if (y >= top + height - margin) {
        result.bandCode = 4;
        result.offsetY = y - (top + height);
    } else {
        result.bandCode = 2;
        result.offsetY = y - top;
    }
    if (x <= left + margin) {
        result.bandCode += 8;
        result.offsetX = x - left;
    } else if (x >= left + width - margin) {
        result.bandCode += 32;
        result.offsetX = x - (left + width);
    } else {
        result.bandCode += 16;
        result.offsetX = x - left;
    }
    return true;
}

} // namespace KIVO
