#include "platform/rendo/app/ApplicationStyle.h"
#include "platform/rendo/ui/controls/BoundaryStyle.h"
#include "tests/support/HeapInUse.h"
#include "tests/support/ImagePlugins.h"

#include <QApplication>
#include <QLineEdit>
#include <QMenuBar>
#include <QPainter>
#include <QPixmapCache>
#include <QProxyStyle>
#include <QStyle>
#include <QStyleFactory>
#include <QStyleOption>

#include <gtest/gtest.h>

#include <memory>

namespace kivo::test {

namespace {

QImage picture16(const QStyle& style, QStyle::StandardPixmap picture) {
    return style.standardIcon(picture).pixmap(QSize(16, 16), 1.0).toImage();
}

TEST(ApplicationStyleTest, MenuBarsAndClearButtonsReadTheirPicturesOnlyWhenDrawn) {
    if (ranBeforeInThisProcess())
        GTEST_SKIP() << "drawing below loaded the image plug-ins; the check needs a process of its own";
    ASSERT_FALSE(imagePluginsLoaded());
    const QString qtsChoice = QApplication::style()->name();
    rendo::useApplicationStyle();
    const auto* proxy = qobject_cast<QProxyStyle*>(QApplication::style());
    ASSERT_TRUE(proxy);
    EXPECT_EQ(proxy->baseStyle()->name(), qtsChoice);
    {
        QMenuBar bar;
        QLineEdit field;
        field.setClearButtonEnabled(true);
        bar.show();
        field.show();
        EXPECT_FALSE(imagePluginsLoaded());
    }
    // Drawn, the pictures are the pictures Qt's style gives.
    const std::unique_ptr<QStyle> plain(QStyleFactory::create(qtsChoice));
    for (QStyle::StandardPixmap picture :
         { QStyle::SP_ToolBarHorizontalExtensionButton, QStyle::SP_ToolBarVerticalExtensionButton,
           QStyle::SP_LineEditClearButton }) {
        const QImage drawn = picture16(*QApplication::style(), picture);
        EXPECT_FALSE(drawn.isNull());
        EXPECT_EQ(drawn, picture16(*plain, picture)) << picture;
    }
}

// A button's bezel drawn through `style` on a dark window, from an option of type `Option`.
template <class Option> QImage darkBezel(const QStyle& style) {
    Option option;
    option.rect = QRect(0, 0, 40, 20);
    option.state = QStyle::State_Enabled;
    option.palette = QPalette(QColor(0x30, 0x30, 0x30));
    QImage picture(option.rect.size(), QImage::Format_ARGB32_Premultiplied);
    picture.fill(option.palette.window().color());
    QPainter painter(&picture);
    style.drawPrimitive(QStyle::PE_PanelButtonCommand, &option, &painter);
    return picture;
}

// The style lifts the boundary of the option types it knows, and hands any other type to Fusion as it
// came: a copy through the base type would lose the members Fusion reads through the pointer.
TEST(ApplicationStyleTest, TheBoundaryStyleChangesOnlyTheOptionTypesItKnows) {
    const auto fusion = [] { return QStyleFactory::create(QStringLiteral("fusion")); };
    const std::unique_ptr<QStyle> plain(fusion());
    rendo::detail::BoundaryStyle style(fusion());
    ASSERT_TRUE(plain);
    EXPECT_NE(darkBezel<QStyleOptionButton>(style), darkBezel<QStyleOptionButton>(*plain));
    EXPECT_NE(darkBezel<QStyleOptionToolButton>(style), darkBezel<QStyleOptionToolButton>(*plain));
    EXPECT_EQ(darkBezel<QStyleOptionHeader>(style), darkBezel<QStyleOptionHeader>(*plain));
}

// Fusion keeps the pictures it draws in Qt's pixmap cache under the palette's cache key: each bezel
// the style drew with a palette it had changed went in under a new key, never found again, until the
// cache was full. Bezels drawn from equal palettes (a page's next visit makes new ones) are found
// again: a hundred of them add about one picture's bytes to the heap, where each added one.
TEST(ApplicationStyleTest, BezelsOfEqualPalettesAreDrawnFromOneCachedPicture) {
    rendo::detail::BoundaryStyle style(QStyleFactory::create(QStringLiteral("fusion")));
    QPixmapCache::clear();
    QImage picture(200, 100, QImage::Format_ARGB32_Premultiplied);
    const auto drawBezels = [&](int count) {
        QPainter painter(&picture);
        for (int index = 0; index < count; ++index) {
            QStyleOptionButton option;
            option.rect = picture.rect();
            option.state = QStyle::State_Enabled;
            option.palette = QPalette(QColor(0x30, 0x30, 0x30));
            style.drawPrimitive(QStyle::PE_PanelButtonCommand, &option, &painter);
        }
    };
    drawBezels(1);
    const std::size_t before = heapBytesInUse();
    drawBezels(100);
    const std::size_t onePicture = std::size_t(picture.sizeInBytes());
    EXPECT_LT(heapBytesInUse(), before + onePicture) << "grown by " << (heapBytesInUse() - before) / 1024
                                                     << " kB; a picture is " << onePicture / 1024 << " kB";
}

// The window colour the style finds for a ground is remembered; grounds without end (a colour
// animated through every shade) keep a bounded memory: four thousand of them add no more than a few
// hundred would.
TEST(ApplicationStyleTest, GroundsWithoutEndKeepABoundedMemory) {
    rendo::detail::BoundaryStyle style(QStyleFactory::create(QStringLiteral("fusion")));
    QImage picture(16, 16, QImage::Format_ARGB32_Premultiplied);
    const auto drawOn = [&](int first, int count) {
        QPainter painter(&picture);
        for (int shade = first; shade < first + count; ++shade) {
            QStyleOptionButton option;
            option.rect = picture.rect();
            option.state = QStyle::State_Enabled;
            option.palette = QPalette(QColor(QRgb(0xFF000000u | unsigned(shade) * 97u)));
            style.drawPrimitive(QStyle::PE_IndicatorCheckBox, &option, &painter);
        }
    };
    drawOn(0, 512);
    QPixmapCache::clear();
    const std::size_t before = heapBytesInUse();
    drawOn(512, 4096);
    QPixmapCache::clear();
    EXPECT_LT(heapBytesInUse(), before + 32 * 1024)
        << "grown by " << (heapBytesInUse() - before) / 1024 << " kB";
}

} // namespace

} // namespace kivo::test
