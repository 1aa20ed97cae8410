#include "tests/cocoa/FoundationTest.h"

#include <QLocale>

namespace kivo::test {
namespace {

// Numbers are written with the default locale; these tests write them the American way.
class Formatters : public FoundationTest {
protected:
    void SetUp() override {
        m_saved = QLocale();
        QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
    }
    void TearDown() override { QLocale::setDefault(m_saved); }

private:
    QLocale m_saved;
};

std::string bytes(long long count, NSInteger style) {
    return text(objc::send<id>(classNamed("NSByteCountFormatter"), "stringFromByteCount:countStyle:"_sel,
                               count, style));
}

TEST_F(Formatters, ByteCountsFollowFoundationsUnitsAndDigits) {
    enum { File = 0, Memory = 1, Decimal = 2, Binary = 3 };
    struct Case {
        long long count;
        NSInteger style;
        const char* expected;
    } cases[] = {
        { 0, File, "Zero KB" },
        { 1, File, "1 byte" },
        { 999, File, "999 bytes" },
        { 1000, File, "1 KB" },
        { 1500, File, "2 KB" },
        { 999'499, File, "999 KB" },
        { 999'999, File, "1 MB" },
        { 1'500'000, File, "1.5 MB" },
        { 1'000'000, Decimal, "1 MB" },
        { 1'234'567'890, File, "1.23 GB" },
        { 2'000'000'000'000, File, "2 TB" },
        { -2048, File, "-2 KB" },
        { 1000, Memory, "1,000 bytes" },
        { 1024, Memory, "1 KB" },
        { 1'572'864, Binary, "1.5 MB" },
        { 17'179'869'184, Memory, "16 GB" },
        { 8'589'934'592 + 53'687'091, Memory, "8.05 GB" },
    };
    for (const Case& c : cases)
        EXPECT_EQ(bytes(c.count, c.style), c.expected) << c.count << " in style " << c.style;
}

TEST_F(Formatters, UUIDsAreRandomOrReadFromText) {
    id first = objc::send<id>(classNamed("NSUUID"), "UUID"_sel);
    id second = objc::send<id>(classNamed("NSUUID"), "UUID"_sel);
    std::string text1 = text(objc::send<id>(first, "UUIDString"_sel));
    EXPECT_EQ(text1.size(), 36u);
    EXPECT_EQ(text1, QString::fromStdString(text1).toUpper().toStdString());
    EXPECT_FALSE(objc::send<BOOL>(first, "isEqual:"_sel, second));
    id parsed = objc_autorelease(objc::send<id>(objc::send<id>(classNamed("NSUUID"), "alloc"_sel),
                                                "initWithUUIDString:"_sel,
                                                ns("e621e1f8-c36c-495a-93fc-0c247a3e6e5f")));
    EXPECT_EQ(text(objc::send<id>(parsed, "UUIDString"_sel)), "E621E1F8-C36C-495A-93FC-0C247A3E6E5F");
    unsigned char raw[16] = {};
    objc::send<void>(parsed, "getUUIDBytes:"_sel, static_cast<unsigned char*>(raw));
    EXPECT_EQ(raw[0], 0xE6);
    EXPECT_EQ(raw[15], 0x5F);
    for (const char* bad :
         { "", "not a uuid", "{E621E1F8-C36C-495A-93FC-0C247A3E6E5F}", "E621E1F8C36C495A93FC0C247A3E6E5F" })
        EXPECT_EQ(objc::send<id>(objc::send<id>(classNamed("NSUUID"), "alloc"_sel), "initWithUUIDString:"_sel,
                                 ns(bad)),
                  nil)
            << bad;
}

TEST_F(Formatters, LocalesNameThemselvesAndOthers) {
    id german = objc::send<id>(classNamed("NSLocale"), "localeWithLocaleIdentifier:"_sel, ns("de_CH"));
    id english = objc::send<id>(classNamed("NSLocale"), "localeWithLocaleIdentifier:"_sel, ns("en_US"));
    EXPECT_EQ(text(objc::send<id>(german, "localeIdentifier"_sel)), "de_CH");
    EXPECT_EQ(text(objc::send<id>(german, "languageCode"_sel)), "de");
    EXPECT_EQ(text(objc::send<id>(german, "countryCode"_sel)), "CH");
    auto name = [](id locale, const char* key, const char* value) {
        return text(objc::send<id>(locale, "displayNameForKey:value:"_sel, ns(key), ns(value)));
    };
    EXPECT_EQ(name(english, "kCFLocaleIdentifierKey", "de_CH"), "German (Switzerland)");
    EXPECT_EQ(name(german, "kCFLocaleIdentifierKey", "de_CH"), "Deutsch (Schweiz)");
    EXPECT_EQ(name(english, "kCFLocaleIdentifierKey", "fr"), "French");
    EXPECT_EQ(name(english, "kCFLocaleLanguageCodeKey", "fr_CA"), "French");
    EXPECT_EQ(name(english, "kCFLocaleCountryCodeKey", "JP"), "Japan");
    EXPECT_EQ(
        objc::send<id>(english, "displayNameForKey:value:"_sel, ns("kCFLocaleIdentifierKey"), ns("zz_QQ")),
        nil);

    id current = objc::send<id>(classNamed("NSLocale"), "currentLocale"_sel);
    EXPECT_FALSE(text(objc::send<id>(current, "localeIdentifier"_sel)).empty());
    id preferred = objc::send<id>(classNamed("NSLocale"), "preferredLanguages"_sel);
    ASSERT_GT(objc::send<NSUInteger>(preferred, "count"_sel), 0u);
    EXPECT_EQ(text(objc::send<id>(preferred, "firstObject"_sel)).find('_'), std::string::npos)
        << "BCP 47 tags";
}

} // namespace
} // namespace kivo::test
