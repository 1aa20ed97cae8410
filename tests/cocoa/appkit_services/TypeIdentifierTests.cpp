#include "platform/cocoa/CoreServices.h"
#include "tests/cocoa/FoundationTest.h"
#include "tests/support/Harness.h"

#include <QMimeDatabase>

#include <filesystem>
#include <fstream>

namespace kivo::test {
namespace {

namespace fs = std::filesystem;

using TypeIdentifiers = FoundationTest;

// Owned CoreFoundation strings, as text ("" for NULL).
std::string take(CFStringRef string) {
    std::string result = string ? text(string) : "";
    if (string)
        CFRelease(string);
    return result;
}

bool sharedMimeInfoInstalled() {
    return QMimeDatabase().mimeTypeForName(QStringLiteral("text/markdown")).isValid();
}

TEST_F(TypeIdentifiers, ConformanceFollowsTheHierarchy) {
    struct Case {
        const char* type;
        const char* other;
        bool conforms;
    } cases[] = {
        { "public.plain-text", "public.text", true },
        { "public.plain-text", "public.data", true },
        { "public.plain-text", "public.content", true },
        { "public.plain-text", "public.item", true },
        { "public.movie", "public.audiovisual-content", true },
        { "com.apple.quicktime-movie", "public.movie", true },
        { "public.png", "public.image", true },
        { "public.folder", "public.directory", true },
        { "com.apple.application-bundle", "com.apple.bundle", true },
        { "com.apple.application-bundle", "com.apple.application", true },
        { "PUBLIC.PNG", "public.Image", true },
        { "public.png", "public.png", true },
        { "public.image", "public.png", false },
        { "public.jpeg", "public.text", false },
        { "public.folder", "public.data", false },
        { "com.example.undeclared", "public.data", false },
    };
    for (const Case& c : cases)
        EXPECT_EQ(bool(UTTypeConformsTo(ns(c.type), ns(c.other))), c.conforms) << c.type << " / " << c.other;
    EXPECT_FALSE(UTTypeConformsTo(nil, ns("public.item")));
}

TEST_F(TypeIdentifiers, TagsMapToTypesAndBack) {
    struct Case {
        const char* tagClass;
        const char* tag;
        const char* type;
    } cases[] = {
        { "public.filename-extension", "txt", "public.plain-text" },
        { "public.filename-extension", ".text", "public.plain-text" },
        { "public.filename-extension", "JPG", "public.jpeg" },
        { "public.filename-extension", "app", "com.apple.application-bundle" },
        { "public.filename-extension", "qqqzz", "dyn.ext.qqqzz" },
        { "public.filename-extension", "", "public.data" },
        { "public.mime-type", "image/png", "public.png" },
        { "public.mime-type", "text/xml", "public.xml" },
        { "public.mime-type", "not a type", "" },
        { "public.other-tag", "png", "" },
    };
    for (const Case& c : cases)
        EXPECT_EQ(take(UTTypeCreatePreferredIdentifierForTag(ns(c.tagClass), ns(c.tag), nil)), c.type)
            << c.tag;

    EXPECT_EQ(take(UTTypeCopyPreferredTagWithClass(ns("public.jpeg"), kUTTagClassFilenameExtension)), "jpeg");
    EXPECT_EQ(take(UTTypeCopyPreferredTagWithClass(ns("public.tiff"), kUTTagClassFilenameExtension)), "tiff");
    EXPECT_EQ(take(UTTypeCopyPreferredTagWithClass(ns("public.png"), kUTTagClassMIMEType)), "image/png");
    EXPECT_EQ(take(UTTypeCopyPreferredTagWithClass(ns("public.folder"), kUTTagClassFilenameExtension)), "");
    EXPECT_EQ(take(UTTypeCopyDescription(ns("public.png"))), "PNG image");
    EXPECT_EQ(take(UTTypeCopyDescription(ns("com.example.undeclared"))), "");
}

// Types the table does not declare are answered from the shared MIME database.
TEST_F(TypeIdentifiers, UndeclaredTypesComeFromTheMimeDatabase) {
    if (!sharedMimeInfoInstalled())
        GTEST_SKIP() << "the shared MIME database is not installed (Debian package shared-mime-info)";
    std::string markdown =
        take(UTTypeCreatePreferredIdentifierForTag(kUTTagClassFilenameExtension, ns("md"), nil));
    EXPECT_EQ(markdown, "dyn.mime.text.markdown");
    EXPECT_TRUE(UTTypeConformsTo(ns(markdown), ns("public.plain-text")))
        << "text/markdown is a kind of text/plain";
    EXPECT_TRUE(UTTypeIsDynamic(ns(markdown)));
    EXPECT_FALSE(take(UTTypeCopyDescription(ns(markdown))).empty());
    EXPECT_EQ(take(UTTypeCopyPreferredTagWithClass(ns(markdown), kUTTagClassMIMEType)), "text/markdown");
    EXPECT_TRUE(UTTypeConformsTo(ns("dyn.ext.qqqzz"), ns("public.data")));
}

TEST_F(TypeIdentifiers, UTTypeObjectsAnswerForTheirIdentifier) {
    id png = objc::send<id>(classNamed("UTType"), "typeWithFilenameExtension:"_sel, ns("png"));
    id image = objc::send<id>(classNamed("UTType"), "typeWithIdentifier:"_sel, ns("public.image"));
    EXPECT_EQ(text(objc::send<id>(png, "identifier"_sel)), "public.png");
    EXPECT_EQ(text(objc::send<id>(png, "preferredMIMEType"_sel)), "image/png");
    EXPECT_TRUE(objc::send<BOOL>(png, "conformsToType:"_sel, image));
    EXPECT_TRUE(objc::send<BOOL>(image, "isSupertypeOfType:"_sel, png));
    EXPECT_FALSE(objc::send<BOOL>(image, "conformsToType:"_sel, png));
    EXPECT_EQ(objc::send<id>(classNamed("UTType"), "typeWithIdentifier:"_sel, ns("com.example.undeclared")),
              nil);
}

class FileTypes : public FoundationTest {
protected:
    void SetUp() override {
        m_folder = sandboxHome() / "types" / ::testing::UnitTest::GetInstance()->current_test_info()->name();
        fs::remove_all(m_folder);
        fs::create_directories(m_folder / "Folder");
        fs::create_directories(m_folder / "Tool.app" / "Contents");
        fs::create_directories(m_folder / "Letter.rtfd");
        std::ofstream(m_folder / "notes.txt") << "plain";
        std::ofstream(m_folder / "script") << "#!/bin/sh\necho hello\n";
        const unsigned char png[] = { 0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n',
                                      0,    0,   0,   13,  'I',  'H',  'D',  'R' };
        std::ofstream(m_folder / "picture.png", std::ios::binary)
            .write(reinterpret_cast<const char*>(png), sizeof png);
        fs::create_symlink(m_folder / "notes.txt", m_folder / "link");
    }

    id workspace() { return objc::send<id>(classNamed("NSWorkspace"), "sharedWorkspace"_sel); }

    std::string typeOf(const char* name, id* error = nullptr) {
        return text(
            objc::send<id>(workspace(), "typeOfFile:error:"_sel, ns((m_folder / name).string()), error));
    }

    fs::path m_folder;
};

TEST_F(FileTypes, TypeOfFileLooksAtWhatIsThere) {
    struct Case {
        const char* name;
        const char* type;
    } cases[] = {
        { "Folder", "public.folder" },        { "Tool.app", "com.apple.application-bundle" },
        { "notes.txt", "public.plain-text" }, { "picture.png", "public.png" },
        { "link", "public.symlink" },         { "Letter.rtfd", "com.apple.rtfd" },
    };
    for (const Case& c : cases)
        EXPECT_EQ(typeOf(c.name), c.type) << c.name;
    if (sharedMimeInfoInstalled()) {
        EXPECT_EQ(typeOf("script"), "public.shell-script") << "known by its content";
    }
    EXPECT_EQ(text(objc::send<id>(workspace(), "typeOfFile:error:"_sel, ns("/"), nullptr)), "public.volume");

    id error = nil;
    EXPECT_EQ(typeOf("missing.txt", &error), "");
    ASSERT_NE(error, nil);
    EXPECT_EQ(objc::send<NSInteger>(error, "code"_sel), 260);
}

TEST_F(FileTypes, WorkspaceAnswersQuestionsAboutTypes) {
    EXPECT_EQ(text(objc::send<id>(workspace(), "preferredFilenameExtensionForType:"_sel, ns("public.jpeg"))),
              "jpeg");
    EXPECT_EQ(objc::send<id>(workspace(), "preferredFilenameExtensionForType:"_sel, ns("public.folder")),
              nil);
    EXPECT_TRUE(
        objc::send<BOOL>(workspace(), "filenameExtension:isValidForType:"_sel, ns("JPG"), ns("public.jpeg")));
    EXPECT_FALSE(
        objc::send<BOOL>(workspace(), "filenameExtension:isValidForType:"_sel, ns("png"), ns("public.jpeg")));
    EXPECT_TRUE(
        objc::send<BOOL>(workspace(), "type:conformsToType:"_sel, ns("public.mpeg-4"), ns("public.movie")));
    EXPECT_EQ(text(objc::send<id>(workspace(), "localizedDescriptionForType:"_sel, ns("public.folder"))),
              "Folder");
    EXPECT_TRUE(
        objc::send<BOOL>(workspace(), "isFilePackageAtPath:"_sel, ns((m_folder / "Tool.app").string())));
    EXPECT_TRUE(
        objc::send<BOOL>(workspace(), "isFilePackageAtPath:"_sel, ns((m_folder / "Letter.rtfd").string())));
    EXPECT_FALSE(
        objc::send<BOOL>(workspace(), "isFilePackageAtPath:"_sel, ns((m_folder / "Folder").string())));
}

} // namespace
} // namespace kivo::test
