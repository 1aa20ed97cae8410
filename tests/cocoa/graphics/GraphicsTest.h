#pragma once

// Shared helpers of the graphics tests: bitmap contexts that release themselves and pixels read back
// top row first.

#include "platform/cocoa/CoreGraphics.h"
#include "platform/cocoa/Foundation.h"
#include "platform/cocoa/coregraphics/CGImageQt.h"

#include <QColor>
#include <QImage>
#include <gtest/gtest.h>

#include <memory>

namespace kivo::test {

class GraphicsTest : public ::testing::Test {
private:
    objc::AutoreleasePool m_pool;
};

struct SpaceDeleter {
    void operator()(CGColorSpace* space) const { CGColorSpaceRelease(space); }
};
struct ContextDeleter {
    void operator()(CGContext* context) const { CGContextRelease(context); }
};
struct ImageDeleter {
    void operator()(CGImage* image) const { CGImageRelease(image); }
};
using SpacePtr = std::unique_ptr<CGColorSpace, SpaceDeleter>;
using ContextPtr = std::unique_ptr<CGContext, ContextDeleter>;
using ImagePtr = std::unique_ptr<CGImage, ImageDeleter>;

inline SpacePtr namedSpace(const char* name) {
    return SpacePtr(CGColorSpaceCreateWithName(cocoa::makeNSString(name)));
}

// An RGBA context (8 bits, premultiplied last) of w x h pixels.
inline ContextPtr rgbaContext(std::size_t width, std::size_t height) {
    SpacePtr space(CGColorSpaceCreateDeviceRGB());
    return ContextPtr(CGBitmapContextCreate(nullptr, width, height, 8, width * 4, space.get(),
                                            kCGImageAlphaPremultipliedLast));
}

// The context's pixels as Qt reads them, row 0 at the top.
inline QImage pixels(CGContextRef context) {
    ImagePtr image(CGBitmapContextCreateImage(context));
    return cocoa::toQImage(image.get());
}

inline QColor pixelAt(CGContextRef context, int x, int rowFromTop) {
    return pixels(context).pixelColor(x, rowFromTop);
}

// Colours compare channel by channel within a tolerance that absorbs rounding.
inline ::testing::AssertionResult near(const QColor& actual, const QColor& expected, int tolerance = 3) {
    QColor a = actual.toRgb();
    QColor e = expected.toRgb();
    bool close = std::abs(a.red() - e.red()) <= tolerance && std::abs(a.green() - e.green()) <= tolerance &&
                 std::abs(a.blue() - e.blue()) <= tolerance && std::abs(a.alpha() - e.alpha()) <= tolerance;
    if (close)
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "got rgba(" << a.red() << ", " << a.green() << ", " << a.blue()
                                         << ", " << a.alpha() << "), expected rgba(" << e.red() << ", "
                                         << e.green() << ", " << e.blue() << ", " << e.alpha() << ")";
}

inline const QColor kClear(0, 0, 0, 0);
inline const QColor kRed(255, 0, 0);
inline const QColor kBlue(0, 0, 255);
inline const QColor kWhite(255, 255, 255);

} // namespace kivo::test
