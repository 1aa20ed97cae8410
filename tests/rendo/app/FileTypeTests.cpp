#include "platform/rendo/app/FileTypeGroup.h"
#include "platform/rendo/core/Exceptions.h"

#include <gtest/gtest.h>

namespace rendo {
namespace {

Ref<FileType> textType() {
    auto text = New<FileType>();
    text->setName("Text");
    text->setExtensions(".text;.txt");
    text->setMacType("TEXT");
    text->setImported(true);
    text->setConformsTo("public.content");
    text->setUTI("public.text");
    return text;
}

TEST(FileTypeGroup, AllListsTheTypeNamesAndTypesAreFoundByName) {
    auto group = New<FileTypeGroup>();
    EXPECT_EQ(group->All(), "");
    group->Append(textType());
    EXPECT_EQ(group->All(), "Text");
    EXPECT_EQ(group->Lookup("text")->Extensions(), ".text;.txt");
    EXPECT_EQ(group->Lookup("Movie"), nullptr);

    auto movie = New<FileType>();
    movie->setName("Movie");
    movie->setExtensions("mov; .MP4");
    group->Append(movie);
    EXPECT_EQ(group->All(), "Text;Movie");
    EXPECT_EQ(movie->Extensions(), ".mov;.MP4") << "extensions get their dot";
    EXPECT_EQ(FileTypeGroup::nameFilters("Text;Movie"),
              (std::vector<String> { "Text (*.text *.txt)", "Movie (*.mov *.MP4)" }));
    EXPECT_THROW(FileTypeGroup::nameFilters("Text;Spreadsheet"), InvalidArgumentException);
    EXPECT_THROW(group->Append(nullptr), NilObjectException);
    EXPECT_THROW(group->Item(2), OutOfBoundsException);
}

TEST(FileType, MatchesFileNamesByExtensionIgnoringCase) {
    auto text = textType();
    const std::pair<const char*, bool> cases[] = {
        { "notes.txt", true }, { "NOTES.TXT", true },     { "report.text", true },
        { ".txt", false },     { "notes.txt.gz", false }, { "notestxt", false },
    };
    for (auto [name, matches] : cases)
        EXPECT_EQ(text->matches(name), matches) << name;
}

TEST(FileType, RefusesExtensionsThatAreNone) {
    auto type = New<FileType>();
    for (const char* extensions : { ".txt;*.md", "../etc", ".", ".t?t" })
        EXPECT_THROW(type->setExtensions(extensions), InvalidArgumentException) << extensions;
    EXPECT_THROW(type->setExtensions(String(std::string(".t\0xt", 5))), InvalidArgumentException);
    type->setExtensions("");
    EXPECT_TRUE(type->extensionList().empty());
}

} // namespace
} // namespace rendo
