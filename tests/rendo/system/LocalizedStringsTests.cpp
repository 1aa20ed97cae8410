#include "platform/rendo/core/Exceptions.h"
#include "platform/rendo/system/LocalizedStrings.h"
#include "platform/rendo/system/System.h"
#include "tests/support/Harness.h"

#include <gtest/gtest.h>

#include <QLocale>

#include <fstream>

namespace {

namespace fs = std::filesystem;
using rendo::String;
using rendo::System::GetLocalizedString;

void writeFile(const fs::path& path, const std::string& bytes) {
    fs::create_directories(path.parent_path());
    std::ofstream(path, std::ios::binary) << bytes;
}

// A Resources folder with English, German and Brazilian Portuguese tables.
class LocalizedStrings : public ::testing::Test {
protected:
    void SetUp() override {
        m_resources = kivo::test::sandboxHome() / "Localized.app/Contents/Resources";
        writeFile(m_resources / "en.lproj/Localizable.strings",
                  "/* English */\n"
                  "\"KIVO.kCaptionDelete\" = \"Delete\";\n"
                  "\"KIVO.only.english\" = \"English only\"; // trailing comment\n"
                  "\"KIVO.escapes\" = \"say \\\"hi\\\"\\nnext \\U00e9 \\UD83D\\UDE00\";\n");
        writeFile(m_resources / "de.lproj/Localizable.strings", "\"KIVO.kCaptionDelete\" = \"Löschen\";\n");
        writeFile(m_resources / "pt_BR.lproj/Localizable.strings", "\"KIVO.kCaptionDelete\" = \"Apagar\";\n");
        rendo::setResourcesFolder(m_resources);
        m_locale = QLocale();
    }
    void TearDown() override {
        QLocale::setDefault(m_locale);
        rendo::setResourcesFolder({});
        rendo::System::clearDebugLog();
    }

    fs::path m_resources;
    QLocale m_locale;
};

TEST_F(LocalizedStrings, FallsBackFromLanguageToEnglishToTheDefault) {
    struct Case {
        const char* key;
        const char* language;
        const char* expected;
    };
    const Case cases[] = {
        { "KIVO.kCaptionDelete", "de", "Löschen" },
        { "KIVO.kCaptionDelete", "de-AT", "Löschen" }, // the bare language
        { "KIVO.kCaptionDelete", "pt-BR", "Apagar" },  // "-" found as "_"
        { "KIVO.kCaptionDelete", "fr", "Delete" },     // no French: English
        { "KIVO.only.english", "de", "English only" }, // German lacks the key: English
        { "KIVO.missing", "de", "fallback" },          // nobody has it: the default
        { "KIVO.kcaptiondelete", "de", "fallback" },   // keys keep their letter case
        { "KIVO.escapes", "en", "say \"hi\"\nnext é 😀" },
    };
    for (const auto& c : cases)
        EXPECT_EQ(GetLocalizedString(c.key, "fallback", c.language).str(), c.expected)
            << c.key << " " << c.language;
}

TEST_F(LocalizedStrings, EmptyLanguageMeansTheLocalesLanguage) {
    QLocale::setDefault(QLocale(QLocale::German, QLocale::Switzerland));
    EXPECT_EQ(GetLocalizedString("KIVO.kCaptionDelete", "fallback"), "Löschen");
    QLocale::setDefault(QLocale(QLocale::Japanese, QLocale::Japan));
    EXPECT_EQ(GetLocalizedString("KIVO.kCaptionDelete", "fallback"), "Delete");
}

TEST_F(LocalizedStrings, ReadsUtf16TablesAndKeepsEntriesBeforeAFault) {
    const std::u16string text = u"\"KIVO.wide\" = \"Breit\";";
    std::string utf16 = "\xFF\xFE";
    for (char16_t c : text) {
        utf16 += static_cast<char>(c & 0xFF);
        utf16 += static_cast<char>(c >> 8);
    }
    writeFile(m_resources / "nl.lproj/Localizable.strings", utf16);
    writeFile(m_resources / "fr.lproj/Localizable.strings",
              "\"KIVO.good\" = \"Bon\";\n\"KIVO.bad\" = \"no semicolon\"\n\"KIVO.after\" = \"Après\";\n");
    rendo::setResourcesFolder(m_resources); // forget what was read
    rendo::System::clearDebugLog();

    EXPECT_EQ(GetLocalizedString("KIVO.wide", "fallback", "nl"), "Breit");
    EXPECT_EQ(GetLocalizedString("KIVO.good", "fallback", "fr"), "Bon");
    EXPECT_EQ(GetLocalizedString("KIVO.after", "fallback", "fr"), "fallback");
    const auto log = rendo::System::debugLogLines();
    ASSERT_EQ(log.size(), 1u); // read once, logged once
    EXPECT_NE(log.front().str().find("fr.lproj/Localizable.strings, line 3: expected \";\""),
              std::string::npos)
        << log.front().str();
}

TEST_F(LocalizedStrings, LanguageCodeCannotLeadOutOfTheResources) {
    writeFile(m_resources / "../Secret.lproj/Localizable.strings", "\"KIVO.kCaptionDelete\" = \"leaked\";");
    for (const char* bad : { "../Secret", "de/../../Secret", "de lang" })
        EXPECT_THROW(GetLocalizedString("KIVO.kCaptionDelete", "fallback", bad),
                     rendo::InvalidArgumentException)
            << bad;
}

TEST_F(LocalizedStrings, WithoutResourcesEveryKeyAnswersItsDefault) {
    rendo::setResourcesFolder({});
    EXPECT_EQ(GetLocalizedString("KIVO.kCaptionDelete", "Select &All", "de"), "Select &All");
}

} // namespace
