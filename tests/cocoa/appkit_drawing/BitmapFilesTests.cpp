#include "platform/cocoa/appkit/drawing/BitmapFiles.h"
#include "tests/support/Harness.h"

#include <QFile>
#include <QIcon>
#include <QImageReader>

#include <gtest/gtest.h>

namespace kivo::test {

namespace {

QString fixture(const char* relative) {
    return QString::fromStdString((sourceRoot() / "tests/fixtures/bitmap-theme" / relative).string());
}

// Whether any of Qt's image-format plug-ins is mapped into this process.
bool imagePluginsLoaded() {
    QFile maps(QStringLiteral("/proc/self/maps"));
    return maps.open(QIODevice::ReadOnly) && maps.readAll().contains("imageformats/");
}

// The fixture theme "bitmaps" is the current icon theme while a test runs.
class BitmapFilesTest : public ::testing::Test {
protected:
    BitmapFilesTest()
        : m_paths(QIcon::themeSearchPaths())
        , m_theme(QIcon::themeName()) {
        QIcon::setThemeSearchPaths({ fixture("") });
        QIcon::setThemeName(QStringLiteral("bitmaps"));
    }
    ~BitmapFilesTest() override {
        QIcon::setThemeName(m_theme);
        QIcon::setThemeSearchPaths(m_paths);
    }

    QStringList m_paths;
    QString m_theme;
};

// A suite of its own, so its process has read no image before.
using BitmapFilesWithoutPluginsTest = BitmapFilesTest;

TEST_F(BitmapFilesWithoutPluginsTest, ThemeBitmapsAndPngFilesLoadNoImagePlugin) {
    ASSERT_FALSE(imagePluginsLoaded());
    const QIcon icon = cocoa::drawing::themeBitmapIcon(QStringLiteral("kivo-test"));
    ASSERT_FALSE(icon.isNull());
    EXPECT_EQ(icon.availableSizes(), QList<QSize>({ QSize(16, 16), QSize(32, 32) }));
    EXPECT_EQ(icon.name(), QStringLiteral("kivo-test"));

    struct Case {
        int asked;
        int side;
        QRgb colour;
    };
    // The file of the size asked, else the smallest larger one scaled down, never scaled up.
    for (const Case& c : { Case { 16, 16, qRgb(255, 0, 0) }, Case { 24, 24, qRgb(0, 0, 255) },
                           Case { 64, 32, qRgb(0, 0, 255) }, Case { 8, 8, qRgb(255, 0, 0) } }) {
        const QImage image = icon.pixmap(QSize(c.asked, c.asked), 1.0).toImage();
        EXPECT_EQ(image.size(), QSize(c.side, c.side)) << c.asked;
        EXPECT_EQ(image.pixel(c.side / 2, c.side / 2), c.colour) << c.asked;
    }
    EXPECT_FALSE(cocoa::drawing::readImageFile(fixture("bitmaps/32x32/actions/kivo-test.png")).isNull());
    EXPECT_FALSE(imagePluginsLoaded());

    // What Qt's reader does when left to find the format, which the check above would have seen.
    EXPECT_FALSE(QImageReader(fixture("bitmaps/16x16/actions/kivo-test.png")).read().isNull());
    EXPECT_TRUE(imagePluginsLoaded());
}

TEST_F(BitmapFilesTest, ScalableOrMissingIconsAreLeftToQtsLookup) {
    EXPECT_TRUE(cocoa::drawing::themeBitmapIcon(QStringLiteral("kivo-drawn")).isNull());
    EXPECT_TRUE(cocoa::drawing::themeBitmapIcon(QStringLiteral("kivo-absent")).isNull());
}

TEST_F(BitmapFilesTest, FilesWhoseSuffixIsWrongOrUnknownAreProbed) {
    const QImage misnamed = cocoa::drawing::readImageFile(fixture("misnamed.png"));
    ASSERT_EQ(misnamed.size(), QSize(8, 8));
    EXPECT_EQ(misnamed.pixel(4, 4), qRgb(0, 255, 0));
    EXPECT_FALSE(cocoa::drawing::readImageFile(fixture("bitmaps/scalable/actions/kivo-drawn.svg")).isNull());
    EXPECT_TRUE(cocoa::drawing::readImageFile(fixture("absent.png")).isNull());
    EXPECT_TRUE(cocoa::drawing::readImageFile(fixture("bitmaps/index.theme")).isNull());
}

} // namespace

} // namespace kivo::test
