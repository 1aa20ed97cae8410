#pragma once

// The pixels of a bitmap context: memory the caller gives or the surface allocates (zeroed), in the
// layout the bitmap info asks for.

#include "platform/cocoa/coregraphics/detail/PixelLayout.h"
#include "platform/cocoa/coregraphics/detail/Surface.h"
#include "platform/cocoa/foundation/Retained.h"

#include <cstdlib>
#include <memory>

namespace cocoa::cg {

class BitmapSurface final : public Surface {
public:
    // Null, with `error` set, when the memory cannot be had.
    static std::unique_ptr<BitmapSurface> create(void* data, std::size_t width, std::size_t height,
                                                 std::size_t bytesPerRow, PixelLayout layout,
                                                 CGColorSpaceRef space, std::string& error);
    ~BitmapSurface() override;

    QPainter* beginPainting() override;
    void endPainting() override;
    QImage* pixels() override { return &m_image; }
    QImage newLayer() const override;
    QImage newLayer(const QRect& area) const override;
    QSizeF size() const override { return m_image.size(); }

    void* data() const { return m_data; }
    std::size_t width() const { return static_cast<std::size_t>(m_image.width()); }
    std::size_t bytesPerRow() const { return m_bytesPerRow; }
    const PixelLayout& layout() const { return m_layout; }
    CGColorSpaceRef colorSpace() const { return reinterpret_cast<CGColorSpaceRef>(m_space.get()); }
    // A copy of the pixels as Qt reads them (the working image for converted layouts).
    QImage snapshot() const;

private:
    BitmapSurface(unsigned char* data, bool owned, std::size_t bytesPerRow, PixelLayout layout,
                  CGColorSpaceRef space, QImage image);

    unsigned char* m_data;
    bool m_owned;
    std::size_t m_bytesPerRow;
    PixelLayout m_layout;
    Retained m_space;
    QImage m_image; // wraps m_data, or the working copy
    QPainter m_painter;
};

} // namespace cocoa::cg
