#include "bridge/support/SystemInfo.h"
#include "kit/util/FeedbackEmail.h"
#include "kit/util/Reports.h"
#include "platform/rendo/core/TextCodecs.h"
#include "tests/kit/KitTest.h"
#include "tests/kit/OpenedURLs.h"

namespace kivo::test {
namespace {

// The decoded text after `marker` ("?subject=", "&body=") in a mailto: URL, up to the next "&".
std::string queryValue(const std::string& url, const std::string& marker) {
    const std::size_t found = url.find(marker);
    if (found == std::string::npos)
        return "<none>";
    const std::size_t from = found + marker.size();
    return rendo::DecodeURLComponent(url.substr(from, url.find('&', from) - from)).str();
}

using FeedbackEmailTest = KitTest;

TEST_F(FeedbackEmailTest, TheTagIsTheHexOfTheFirstFourDigits) {
    EXPECT_EQ(KIVO::emailTag(1234567), "31323334");
    EXPECT_EQ(KIVO::emailTag(987), "393837");
}

TEST_F(FeedbackEmailTest, TheBodyOfEachVariant) {
    OpenedURLs opened;
    KIVO::createEmailToVendor("Hello <appName> and <appName>", "the message", "a+b@example.com?x", false,
                              true);
    KIVO::createEmailToVendor("", "the message", "support@example.com", true, true);
    KIVO::createEmailToVendor("", "the message", "support@example.com", true, false);
    ASSERT_EQ(opened.urls.size(), 3u);

    const std::string& plain = opened.urls[0];
    EXPECT_TRUE(plain.starts_with("mailto:a+b@example.com?x?subject=")) << "the address stands as given";
    const std::string name = KIVO::infoLocalizedAppName(app).str();
    const std::string subject = queryValue(plain, "?subject=");
    EXPECT_TRUE(subject.starts_with("Hello " + name + " and " + name + " [")) << subject;
    EXPECT_TRUE(subject.ends_with("]"));
    EXPECT_EQ(queryValue(plain, "&body="), "the message");

    EXPECT_TRUE(queryValue(opened.urls[1], "?subject=").starts_with(" [")) << "an empty subject";
    const std::string hardware = KIVO::reportHardwareInformation().str();
    const std::string first = queryValue(opened.urls[1], "&body=");
    EXPECT_TRUE(first.starts_with("the message\n\n")) << first;
    EXPECT_TRUE(first.ends_with("\n" + hardware + "\n")) << first;
    const std::string last = queryValue(opened.urls[2], "&body=");
    EXPECT_TRUE(last.starts_with(KIVO::infoVersionString(app).str()))
        << "the application line first: " << last;
    EXPECT_TRUE(last.ends_with("\n" + hardware + "\n\nthe message")) << last;
}

} // namespace
} // namespace kivo::test
