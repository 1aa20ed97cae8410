#include "tests/rendo/files/FilesFixture.h"
#include "tests/rendo/graphics/GraphicsFixture.h"

#include "platform/rendo/core/Exceptions.h"
#include "platform/rendo/core/MemoryBlock.h"
#include "platform/rendo/graphics/UnsupportedFormatException.h"

#include <cerrno>
#include <numeric>

namespace {

using kivo::test::kBlue;
using kivo::test::kClear;
using kivo::test::kRed;
using kivo::test::kWhite;
using kivo::test::pixel;
using rendo::New;
using rendo::Picture;
using rendo::Ref;

TEST(Picture, NewBitmapsStartTransparentOrWhite) {
    auto alpha = New<Picture>(4, 3);
    EXPECT_EQ(alpha->Width(), 4);
    EXPECT_EQ(alpha->Height(), 3);
    EXPECT_TRUE(alpha->HasAlphaChannel());
    EXPECT_EQ(pixel(alpha, 3, 2), kClear);
    EXPECT_EQ(alpha->ImageCount(), 0);
    EXPECT_EQ(alpha->Graphics(), alpha->Graphics());

    auto opaque = New<Picture>(4, 3, 32);
    EXPECT_FALSE(opaque->HasAlphaChannel());
    EXPECT_EQ(pixel(opaque, 0, 0), kWhite);

    EXPECT_THROW(New<Picture>(0, 3), rendo::InvalidArgumentException);
    EXPECT_THROW(New<Picture>(3, -1, 32), rendo::InvalidArgumentException);
    EXPECT_THROW(New<Picture>(3, 3, 7), rendo::InvalidArgumentException);
}

// The framework's transparency byte runs the other way from an alpha channel.
TEST(RGBSurface, PixelsKeepColourAndTransparency) {
    auto picture = New<Picture>(2, 2);
    auto surface = picture->RGBSurface();
    for (int transparency : { 0, 64, 200 }) {
        const rendo::Color written = rendo::RGB(200, 100, 50, transparency);
        surface->setPixel(1, 1, written);
        const rendo::Color read = surface->Pixel(1, 1);
        EXPECT_EQ(read.Transparency(), transparency);
        EXPECT_NEAR(read.Red(), 200, 2) << transparency;
        EXPECT_NEAR(read.Green(), 100, 2) << transparency;
        EXPECT_NEAR(read.Blue(), 50, 2) << transparency;
    }
    surface->setPixel(0, 0, rendo::RGB(1, 2, 3, 255));
    EXPECT_EQ(surface->Pixel(0, 0).Transparency(), 255);

    auto opaque = New<Picture>(2, 2, 32);
    opaque->RGBSurface()->setPixel(0, 0, rendo::RGB(10, 20, 30, 128));
    EXPECT_EQ(opaque->RGBSurface()->Pixel(0, 0), rendo::RGB(10, 20, 30));

    EXPECT_THROW(surface->Pixel(2, 0), rendo::OutOfBoundsException);
    EXPECT_THROW(surface->setPixel(0, -1, kRed), rendo::OutOfBoundsException);
}

TEST(RGBSurface, TransformMapsEveryChannelAndKeepsTransparency) {
    auto picture = New<Picture>(2, 1);
    auto surface = picture->RGBSurface();
    surface->setPixel(0, 0, rendo::RGB(0, 100, 255));
    surface->setPixel(1, 0, rendo::RGB(10, 10, 10, 255));
    std::vector<int> invert(256);
    std::iota(invert.rbegin(), invert.rend(), 0);
    surface->Transform(invert);
    EXPECT_EQ(surface->Pixel(0, 0), rendo::RGB(255, 155, 0));
    EXPECT_EQ(surface->Pixel(1, 0).Transparency(), 255);
    EXPECT_THROW(surface->Transform(std::vector<int>(255)), rendo::InvalidArgumentException);
}

TEST(RGBSurface, FloodFillStopsAtOtherColours) {
    auto picture = New<Picture>(10, 10, 32);
    picture->Graphics()->setDrawingColor(kBlue);
    picture->Graphics()->DrawRect(2, 2, 6, 6);
    picture->RGBSurface()->FloodFill(4, 4, kRed);
    EXPECT_EQ(pixel(picture, 3, 3), kRed);
    EXPECT_EQ(pixel(picture, 6, 6), kRed);
    EXPECT_EQ(pixel(picture, 2, 2), kBlue);
    EXPECT_EQ(pixel(picture, 0, 0), kWhite);
    EXPECT_EQ(pixel(picture, 9, 9), kWhite);
}

TEST(PictureMask, AKeptMaskMakesAnOpaqueBitmapTransparentWhenDrawn) {
    auto picture = New<Picture>(10, 10, 32);
    picture->Graphics()->setDrawingColor(kRed);
    picture->Graphics()->FillRect(0, 0, 10, 10);
    auto mask = picture->Mask();
    ASSERT_NE(mask, nullptr);
    EXPECT_EQ(picture->Mask(), mask);
    mask->Graphics()->setDrawingColor(kWhite);
    mask->Graphics()->FillRect(0, 0, 5, 10);

    auto canvas = New<Picture>(10, 10);
    canvas->Graphics()->DrawPicture(picture, 0, 0);
    EXPECT_EQ(pixel(canvas, 2, 5), kClear);
    EXPECT_EQ(pixel(canvas, 7, 5), kRed);
    EXPECT_EQ(pixel(picture->CopyMask(), 2, 5), kWhite);
}

TEST(PictureMask, AlphaBitmapsTakeAndGiveTheirMaskAsGreys) {
    auto picture = New<Picture>(4, 1);
    picture->Graphics()->setDrawingColor(kRed);
    picture->Graphics()->FillRect(0, 0, 4, 1);
    EXPECT_EQ(picture->Mask(), nullptr);

    auto mask = New<Picture>(2, 1, 32);
    mask->RGBSurface()->setPixel(0, 0, rendo::RGB(0, 0, 0));
    mask->RGBSurface()->setPixel(1, 0, rendo::RGB(255, 255, 255));
    picture->ApplyMask(mask);
    EXPECT_EQ(pixel(picture, 0, 0), kRed);
    EXPECT_EQ(pixel(picture, 3, 0), kClear);
    EXPECT_EQ(pixel(picture->CopyMask(), 0, 0), rendo::RGB(0, 0, 0));
    EXPECT_EQ(pixel(picture->CopyMask(), 3, 0), kWhite);
    EXPECT_THROW(picture->ApplyMask(nullptr), rendo::NilObjectException);
}

class SeveralBitmaps : public ::testing::Test {
protected:
    Ref<Picture> bitmap(int size) { return New<Picture>(size, size); }
    Ref<Picture> small = bitmap(16), medium = bitmap(32), large = bitmap(64);
    Ref<Picture> picture = New<Picture>(16, 16, std::vector { small, medium, large });
};

TEST_F(SeveralBitmaps, BestRepresentationIsTheSmallestWithEnoughPixels) {
    const struct {
        double size;
        double scale;
        int expectedPixels;
    } cases[] = {
        { 16, 1, 16 }, { 16, 2, 32 }, { 16, 1.5, 32 }, { 16, 3, 64 },
        { 16, 8, 64 }, { 8, 1, 16 },  { 14, 2, 32 },
    };
    for (const auto& c : cases)
        EXPECT_EQ(picture->BestRepresentation(c.size, c.size, c.scale)->Width(), c.expectedPixels)
            << c.size << " points at scale " << c.scale;
    EXPECT_EQ(small->BestRepresentation(100, 100, 2), small);
}

TEST_F(SeveralBitmaps, HaveNoPixelsOfTheirOwn) {
    EXPECT_EQ(picture->Width(), 16);
    EXPECT_EQ(picture->ImageCount(), 3);
    EXPECT_EQ(picture->IndexedImage(2), large);
    EXPECT_THROW(picture->IndexedImage(3), rendo::OutOfBoundsException);
    EXPECT_EQ(picture->Graphics(), nullptr);
    EXPECT_EQ(picture->RGBSurface(), nullptr);
    EXPECT_THROW(picture->CopyMask(), rendo::UnsupportedOperationException);
}

TEST(SeveralBitmapsMade, RefuseMissingOrNestedBitmaps) {
    auto bitmap = New<Picture>(2, 2);
    EXPECT_THROW(New<Picture>(2, 2, std::vector<Ref<Picture>> {}), rendo::InvalidArgumentException);
    EXPECT_THROW(New<Picture>(2, 2, std::vector<Ref<Picture>> { bitmap, nullptr }),
                 rendo::NilObjectException);
    auto several = New<Picture>(2, 2, std::vector { bitmap });
    EXPECT_THROW(New<Picture>(2, 2, std::vector { several }), rendo::InvalidArgumentException);
}

// A deferred bitmap is made once, only when drawn at its resolution, read or handed out; a maker
// that answers no bitmap of the promised size raises rather than drawing something else.
TEST(DeferredBitmaps, AreMadeOnceWhenFirstNeeded) {
    int made = 0;
    const auto makeLarge = [&made] {
        ++made;
        auto large = New<Picture>(8, 8);
        large->Graphics()->setForeColor(kRed);
        large->Graphics()->FillRectangle(0, 0, 8, 8);
        return large;
    };
    auto picture = New<Picture>(4, 4, std::vector { New<Picture>(4, 4) },
                                std::vector<Picture::DeferredBitmap> { { 8, 8, makeLarge } });
    EXPECT_EQ(picture->ImageCount(), 2);
    EXPECT_EQ(picture->BestRepresentation(4, 4, 1)->Width(), 4);
    auto canvas = New<Picture>(4, 4);
    canvas->Graphics()->DrawPicture(picture, 0, 0);
    picture->GetData(Picture::Formats::PNG);
    EXPECT_EQ(made, 0);
    EXPECT_EQ(pixel(picture->BestRepresentation(4, 4, 2), 7, 7), kRed);
    EXPECT_EQ(picture->IndexedImage(1), picture->BestRepresentation(4, 4, 2));
    EXPECT_EQ(made, 1);

    const Picture::DeferredBitmap broken[] = {
        { 8, 8, [] { return Ref<Picture>(); } },
        { 8, 8, [] { return New<Picture>(7, 8); } },
        { 8, 8, [] { return New<Picture>(8, 8, std::vector { New<Picture>(8, 8) }); } },
    };
    for (const Picture::DeferredBitmap& later : broken) {
        auto faulty = New<Picture>(4, 4, std::vector { New<Picture>(4, 4) }, std::vector { later });
        EXPECT_ANY_THROW(faulty->IndexedImage(1));
    }
    EXPECT_THROW(New<Picture>(4, 4, std::vector { New<Picture>(4, 4) },
                              std::vector<Picture::DeferredBitmap> { { 0, 8, makeLarge } }),
                 rendo::InvalidArgumentException);
    EXPECT_THROW(New<Picture>(4, 4, std::vector { New<Picture>(4, 4) },
                              std::vector<Picture::DeferredBitmap> { { 8, 8, nullptr } }),
                 rendo::NilObjectException);
}

class PictureFiles : public kivo::test::FilesTest {
protected:
    // Red at (0, 0), half-transparent blue at (1, 0), clear at (2, 0).
    static Ref<Picture> sample() {
        auto picture = New<Picture>(3, 2);
        picture->RGBSurface()->setPixel(0, 0, kRed);
        picture->RGBSurface()->setPixel(1, 0, rendo::RGB(0, 0, 255, 128));
        return picture;
    }
};

TEST_F(PictureFiles, PNGKeepsEveryPixelAndTheResolution) {
    auto picture = sample();
    picture->setHorizontalResolution(144);
    picture->setVerticalResolution(144);
    picture->Save(item("sample.png"), Picture::Formats::PNG);
    auto read = Picture::Open(item("sample.png"));
    EXPECT_EQ(read->Width(), 3);
    EXPECT_EQ(read->Height(), 2);
    EXPECT_EQ(pixel(read, 0, 0), kRed);
    EXPECT_EQ(pixel(read, 1, 0).Transparency(), 128);
    EXPECT_EQ(pixel(read, 2, 0), kClear);
    EXPECT_NEAR(read->HorizontalResolution(), 144, 0.1);
    EXPECT_EQ(entries(), std::vector<std::string> { "sample.png" });
}

TEST_F(PictureFiles, JPEGIsOpaqueWithTransparencyOnWhite) {
    auto picture = New<Picture>(16, 16);
    picture->Graphics()->setDrawingColor(kRed);
    picture->Graphics()->FillRect(0, 0, 8, 16);
    picture->Save(item("sample.jpg"), Picture::Formats::JPEG, Picture::QualityMaximum);
    auto read = Picture::Open(item("sample.jpg"));
    EXPECT_FALSE(read->HasAlphaChannel());
    const rendo::Color red = pixel(read, 2, 8);
    const rendo::Color white = pixel(read, 13, 8);
    EXPECT_GT(red.Red(), 240);
    EXPECT_LT(red.Green(), 20);
    EXPECT_GT(white.Green(), 240);
    EXPECT_GT(white.Blue(), 240);
}

TEST_F(PictureFiles, SaveReplacesAnExistingFileWhole) {
    writeFile("replace.bmp", "old contents");
    sample()->Save(item("replace.bmp"), Picture::Formats::BMP);
    EXPECT_EQ(readFile("replace.bmp").substr(0, 2), "BM");
    EXPECT_EQ(pixel(Picture::Open(item("replace.bmp")), 0, 0), kRed);
    EXPECT_EQ(entries(), std::vector<std::string> { "replace.bmp" });
}

TEST_F(PictureFiles, DamagedOrMissingFilesRaiseAClearError) {
    const std::string png = sample()->GetData(Picture::Formats::PNG)->StringValue(0, 20).bytes();
    writeFile("truncated.png", png);
    writeFile("text.png", "this is no picture");
    for (const char* name : { "truncated.png", "text.png" }) {
        try {
            Picture::Open(item(name));
            ADD_FAILURE() << name << " opened";
        } catch (const rendo::UnsupportedFormatException& error) {
            EXPECT_NE(error.Message().str().find(name), std::string::npos) << error.Message().str();
        }
    }
    try {
        Picture::Open(item("missing.png"));
        ADD_FAILURE() << "a missing file opened";
    } catch (const rendo::IOException& error) {
        EXPECT_EQ(error.ErrorNumber(), ENOENT);
    }
    EXPECT_THROW(Picture::Open(nullptr), rendo::NilObjectException);
}

TEST_F(PictureFiles, FailedSaveLeavesTheOldFile) {
    writeFile("keep.gif", "old");
    EXPECT_THROW(sample()->Save(item("keep.gif"), Picture::Formats::GIF), rendo::UnsupportedFormatException);
    EXPECT_EQ(readFile("keep.gif"), "old");
    EXPECT_EQ(entries(), std::vector<std::string> { "keep.gif" });
}

TEST(PictureData, RoundTripsThroughMemoryAndRefusesGarbage) {
    const Ref<rendo::MemoryBlock> data = New<Picture>(5, 4)->GetData(Picture::Formats::PNG);
    EXPECT_EQ(data->StringValue(1, 3), "PNG");
    EXPECT_EQ(Picture::FromData(data)->Width(), 5);
    EXPECT_EQ(Picture::FromData(data->StringValue(0, data->Size()))->Height(), 4);
    EXPECT_THROW(Picture::FromData(rendo::String("GIF89a garbage")), rendo::UnsupportedFormatException);
    EXPECT_THROW(Picture::FromData(Ref<rendo::MemoryBlock>()), rendo::NilObjectException);
}

// Several bitmaps save the one for 1 pixel per point.
TEST(PictureData, SeveralBitmapsSaveTheStandardOne) {
    auto picture = New<Picture>(4, 4, std::vector { New<Picture>(4, 4), New<Picture>(8, 8) });
    EXPECT_EQ(Picture::FromData(picture->GetData(Picture::Formats::PNG))->Width(), 4);
}

} // namespace
