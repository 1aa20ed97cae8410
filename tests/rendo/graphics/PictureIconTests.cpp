// A control shows a picture through a Qt icon made anew for it (a page's segments and buttons, on
// every visit). Qt's own icon of a pixmap kept each size and mode it was drawn at in the application's
// pixmap cache under a key of its own, found by no later icon, until the cache's 10 MB were full:
// a hundred icons drawn dimmed and scaled, then let go, left a hundred pictures' bytes on the heap.
// What an icon makes goes with it.

#include "platform/rendo/graphics/Picture.h"
#include "platform/rendo/ui/controls/QtValues.h"
#include "tests/support/HeapInUse.h"

#include <QImage>
#include <QPainter>
#include <gtest/gtest.h>

namespace kivo::test {
namespace {

TEST(PictureIcon, IconsLetGoLeaveNothingOfWhatTheyDrew) {
    const auto picture = rendo::New<rendo::Picture>(64, 64);
    QImage surface(48, 48, QImage::Format_ARGB32_Premultiplied);
    const auto drawIcons = [&](int count) {
        QPainter painter(&surface);
        for (int index = 0; index < count; ++index) {
            const QIcon icon = rendo::detail::toQIcon(picture);
            icon.paint(&painter, surface.rect(), Qt::AlignCenter, QIcon::Disabled);
            icon.paint(&painter, surface.rect(), Qt::AlignCenter, QIcon::Normal);
        }
    };
    drawIcons(1);
    const std::size_t before = heapBytesInUse();
    drawIcons(100);
    const std::size_t onePicture = std::size_t(64 * 64 * 4);
    EXPECT_LT(heapBytesInUse(), before + onePicture)
        << "grown by " << (heapBytesInUse() - before) / 1024 << " kB; a picture is " << onePicture / 1024 << " kB";
}

} // namespace
} // namespace kivo::test
