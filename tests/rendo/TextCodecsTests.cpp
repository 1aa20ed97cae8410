#include "platform/rendo/core/Exceptions.h"
#include "platform/rendo/core/TextCodecs.h"

#include <gtest/gtest.h>

namespace rendo {
namespace {

TEST(TextCodecs, HexEncodesTheStoredBytes) {
    EXPECT_EQ(EncodeHex("AB\xff").bytes(), "4142FF");
    EXPECT_EQ(EncodeHex("AB\xff", true).bytes(), "41 42 FF");
    EXPECT_EQ(EncodeHex("1234").bytes(), "31323334");
    EXPECT_EQ(EncodeHex(ConvertEncoding("A", Encodings::UTF16LE)).bytes(), "4100");

    const String decoded = DecodeHex("41 42ff");
    EXPECT_EQ(decoded.bytes(), "AB\xff");
    EXPECT_EQ(decoded.Encoding(), TextEncoding::None);
    EXPECT_EQ(DecodeHex("").bytes(), "");
    EXPECT_THROW(DecodeHex("4G"), InvalidArgumentException);
    EXPECT_THROW(DecodeHex("414"), InvalidArgumentException);
    EXPECT_THROW(DecodeHex("4 1"), InvalidArgumentException) << "a blank cannot split a byte";
}

TEST(TextCodecs, UrlComponentsRoundTrip) {
    const String text = "Kivo Feedback [3132]\nline 2 & more=100%/é+~";
    const String encoded = EncodeURLComponent(text);
    EXPECT_EQ(encoded.bytes(), "Kivo%20Feedback%20%5B3132%5D%0Aline%202%20%26%20more%3D100%25%2F%C3%A9%2B~");
    EXPECT_EQ(DecodeURLComponent(encoded).bytes(), text.bytes());
    EXPECT_EQ(DecodeURLComponent("a+b").bytes(), "a+b");
    EXPECT_THROW(DecodeURLComponent("100%"), InvalidArgumentException);
    EXPECT_THROW(DecodeURLComponent("%zz"), InvalidArgumentException);
}

TEST(TextCodecs, Md5DigestsTheBytes) {
    EXPECT_EQ(EncodeHex(MD5("")).bytes(), "D41D8CD98F00B204E9800998ECF8427E");
    EXPECT_EQ(EncodeHex(MD5("abc")).bytes(), "900150983CD24FB0D6963F7D28E17F72");
    EXPECT_EQ(MD5("abc").Encoding(), TextEncoding::None);
}

} // namespace
} // namespace rendo
