#include "platform/cocoa/appkit/drawing/BitmapFiles.h"
#include "platform/cocoa/appkit/drawing/IconTheme.h"
#include "platform/cocoa/foundation/NSData.h"
#include "tests/cocoa/FoundationTest.h"
#include "tests/support/Harness.h"
#include "tests/support/ImagePlugins.h"

#include <QFile>
#include <QIcon>
#include <QImageReader>

namespace kivo::test {

namespace {

QString fixture(const char* relative) {
    return QString::fromStdString((sourceRoot() / "tests/fixtures/bitmap-theme" / relative).string());
}

// The width of the first image an NSBitmapImageRep reads from the file's bytes; 0 when none.
NSInteger widthReadFromData(const QString& path) {
    QFile file(path);
    const QByteArray bytes = file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    id reps = objc::send<id>(classNamed("NSBitmapImageRep"), "imageRepsWithData:"_sel,
                             cocoa::makeNSData(bytes.constData(), static_cast<std::size_t>(bytes.size())));
    if (objc::send<NSUInteger>(reps, "count"_sel) == 0)
        return 0;
    return objc::send<NSInteger>(objc::send<id>(reps, "objectAtIndex:"_sel, NSUInteger { 0 }),
                                 "pixelsWide"_sel);
}

// The fixture theme "bitmaps" is the current icon theme while a test runs.
class BitmapFilesTest : public FoundationTest {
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
    if (ranBeforeInThisProcess())
        GTEST_SKIP() << "the end below loaded the image plug-ins; the check needs a process of its own";
    ASSERT_FALSE(imagePluginsLoaded());
    const QIcon icon = cocoa::drawing::themeIcon(QStringLiteral("kivo-test"));
    ASSERT_FALSE(icon.isNull());
    EXPECT_EQ(icon.availableSizes(), QList<QSize>({ QSize(16, 16), QSize(32, 32) }));
    EXPECT_EQ(icon.name(), QStringLiteral("kivo-test"));

    struct Case {
        int asked;
        int side;
        QRgb colour;
    };
    // The file of the size asked, else the nearest (the larger of two as near) scaled down, never up.
    for (const Case& c : { Case { 16, 16, qRgb(255, 0, 0) }, Case { 24, 24, qRgb(0, 0, 255) },
                           Case { 64, 32, qRgb(0, 0, 255) }, Case { 8, 8, qRgb(255, 0, 0) } }) {
        const QImage image = icon.pixmap(QSize(c.asked, c.asked), 1.0).toImage();
        EXPECT_EQ(image.size(), QSize(c.side, c.side)) << c.asked;
        EXPECT_EQ(image.pixel(c.side / 2, c.side / 2), c.colour) << c.asked;
    }
    EXPECT_FALSE(cocoa::drawing::readImageFile(fixture("bitmaps/32x32/actions/kivo-test.png")).isNull());
    EXPECT_EQ(widthReadFromData(fixture("bitmaps/32x32/actions/kivo-test.png")), 32);
    EXPECT_FALSE(imagePluginsLoaded());

    // What Qt's reader does when left to find the format, which the check above would have seen.
    EXPECT_FALSE(QImageReader(fixture("bitmaps/16x16/actions/kivo-test.png")).read().isNull());
    EXPECT_TRUE(imagePluginsLoaded());
}

TEST_F(BitmapFilesTest, FilesAndDataWhoseFormatIsWrongOrUnknownAreProbed) {
    const QImage misnamed = cocoa::drawing::readImageFile(fixture("misnamed.png"));
    ASSERT_EQ(misnamed.size(), QSize(8, 8));
    EXPECT_EQ(misnamed.pixel(4, 4), qRgb(0, 255, 0));
    EXPECT_EQ(widthReadFromData(fixture("misnamed.png")), 8);
    EXPECT_FALSE(cocoa::drawing::readImageFile(fixture("bitmaps/scalable/actions/kivo-drawn.svg")).isNull());
    EXPECT_EQ(widthReadFromData(fixture("bitmaps/scalable/actions/kivo-drawn.svg")), 16);
    EXPECT_TRUE(cocoa::drawing::readImageFile(fixture("absent.png")).isNull());
    EXPECT_TRUE(cocoa::drawing::readImageFile(fixture("bitmaps/index.theme")).isNull());
    EXPECT_EQ(widthReadFromData(fixture("bitmaps/index.theme")), 0);
}

TEST(ImageDataFormatTest, OnlyPlainSignaturesNameAFormat) {
    const struct {
        QByteArray bytes;
        QByteArray format;
    } cases[] = {
        { QByteArray("\x89PNG\r\n\x1a\n\0\0\0\rIHDR", 16), "png" },
        { "\n  <?xml version=\"1.0\"?>\n<svg xmlns=\"http://www.w3.org/2000/svg\"/>", "svg" },
        { "<svg width=\"4\" height=\"4\"/>", "svg" },
        { "<?xml version=\"1.0\"?><html/>", "" },
        { "\x89PNG", "" },
        { "GIF89a", "" },
        { "", "" },
    };
    for (const auto& c : cases)
        EXPECT_EQ(cocoa::drawing::formatOfData(c.bytes), c.format) << c.bytes.toStdString();
}

} // namespace

} // namespace kivo::test
