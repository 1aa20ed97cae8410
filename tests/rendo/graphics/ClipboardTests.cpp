// On the offscreen platform the clipboard lives in the process, so these tests use the real one.

#include "tests/rendo/graphics/GraphicsFixture.h"

#include "platform/rendo/core/Exceptions.h"
#include "platform/rendo/graphics/Clipboard.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QMimeData>
#include <QUrl>

namespace {

using kivo::test::kRed;
using rendo::Clipboard;
using rendo::New;
using rendo::String;

class ClipboardTest : public ::testing::Test {
protected:
    void SetUp() override { QGuiApplication::clipboard()->clear(); }

    static const QMimeData& systemContents() { return *QGuiApplication::clipboard()->mimeData(); }
};

TEST_F(ClipboardTest, TextRoundTripsAndOtherProgramsSeeIt) {
    New<Clipboard>()->setText("héllo, wörld");
    auto reader = New<Clipboard>();
    EXPECT_TRUE(reader->TextAvailable());
    EXPECT_EQ(reader->Text().bytes(), "héllo, wörld");
    EXPECT_EQ(QGuiApplication::clipboard()->text(), QString::fromUtf8("héllo, wörld"));
    EXPECT_TRUE(reader->RawDataAvailable("public.utf8-plain-text"));
}

TEST_F(ClipboardTest, WritesOfOneObjectCollectAndCloseStartsAfresh) {
    const String url = "file:///tmp/a%20file.txt";
    auto clipboard = New<Clipboard>();
    clipboard->AddRawData("public.file-url", url);
    clipboard->AddRawData("public.utf8-plain-text", "a file.txt");
    EXPECT_EQ(clipboard->RawData("public.file-url").bytes(), url.bytes());
    EXPECT_EQ(clipboard->Text().bytes(), "a file.txt");
    EXPECT_EQ(systemContents().urls(), QList<QUrl> { QUrl("file:///tmp/a%20file.txt") });
    clipboard->Close();

    clipboard->AddRawData("com.example.private-kind", "payload");
    EXPECT_FALSE(clipboard->TextAvailable());
    EXPECT_FALSE(clipboard->RawDataAvailable("public.file-url"));
    EXPECT_EQ(clipboard->RawData("com.example.private-kind").bytes(), "payload");
    EXPECT_TRUE(systemContents().hasFormat("application/x-kivo-com.example.private-kind"));
}

TEST_F(ClipboardTest, RawDataKeepsBytesAsTheyAre) {
    const std::string utf16("a\0b\0", 4);
    auto clipboard = New<Clipboard>();
    clipboard->AddRawData("public.utf16-external-plain-text", String(utf16, rendo::TextEncoding::None));
    EXPECT_EQ(New<Clipboard>()->RawData("public.utf16-external-plain-text").bytes(), utf16);
    EXPECT_EQ(New<Clipboard>()->RawData("public.png").bytes(), "");
}

TEST_F(ClipboardTest, PictureRoundTripsAsImageAndPNG) {
    auto picture = New<rendo::Picture>(3, 2);
    picture->RGBSurface()->setPixel(1, 1, kRed);
    New<Clipboard>()->setPicture(picture);
    auto reader = New<Clipboard>();
    ASSERT_TRUE(reader->PictureAvailable());
    auto pasted = reader->Picture();
    ASSERT_NE(pasted, nullptr);
    EXPECT_EQ(pasted->Width(), 3);
    EXPECT_EQ(kivo::test::pixel(pasted, 1, 1), kRed);
    EXPECT_TRUE(reader->RawDataAvailable("public.png"));
    EXPECT_THROW(reader->setPicture(nullptr), rendo::NilObjectException);
}

TEST_F(ClipboardTest, TextOnlyOrDamagedContentsGiveNothingElse) {
    New<Clipboard>()->setText("only text");
    auto reader = New<Clipboard>();
    EXPECT_FALSE(reader->PictureAvailable());
    EXPECT_EQ(reader->Picture(), nullptr);
    EXPECT_FALSE(reader->RawDataAvailable("public.file-url"));

    auto damaged = new QMimeData;
    damaged->setData("image/png", "not really a PNG");
    QGuiApplication::clipboard()->setMimeData(damaged);
    EXPECT_TRUE(reader->PictureAvailable());
    EXPECT_EQ(reader->Picture(), nullptr);
}

TEST_F(ClipboardTest, ClearEmptiesTheClipboard) {
    auto clipboard = New<Clipboard>();
    clipboard->setText("gone soon");
    clipboard->Clear();
    EXPECT_FALSE(clipboard->TextAvailable());
    EXPECT_EQ(clipboard->Text(), "");
}

} // namespace
