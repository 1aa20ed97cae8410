#include "tests/rendo/files/FilesFixture.h"

#include <QIcon>

#include <cstdlib>

namespace kivo::test {
namespace {

const rendo::String kResources("/System/Library/CoreServices/CoreTypes.bundle/Contents/Resources");

// Sets $KIVO_CORETYPES_RESOURCES for one test.
class CoreTypesFolderTest : public FilesTest {
protected:
    void TearDown() override {
        unsetenv("KIVO_CORETYPES_RESOURCES");
        FilesTest::TearDown();
    }
    void pointAt(const std::string& relative) const {
        setenv("KIVO_CORETYPES_RESOURCES", path(relative).c_str(), 1);
    }
};

std::vector<std::string> nativePaths(const std::vector<rendo::Ref<rendo::FolderItem>>& items) {
    std::vector<std::string> paths;
    for (const auto& item : items)
        paths.push_back(item->NativePath().bytes());
    return paths;
}

TEST_F(CoreTypesFolderTest, TheSettingPointsTheFolderAtAnotherWithRealChildren) {
    writeFile("icons/text-x-generic.png", "png");
    writeFile("icons/image-x-generic.png", "png");
    pointAt("icons");
    const auto folder = rendo::New<rendo::FolderItem>(kResources);
    EXPECT_EQ(folder->NativePath().bytes(), path("icons").string());
    EXPECT_EQ(nativePaths(folder->Children()),
              (std::vector<std::string> { path("icons/image-x-generic.png").string(),
                                          path("icons/text-x-generic.png").string() }));
    EXPECT_TRUE(folder->Children()[0]->Exists());
}

TEST_F(CoreTypesFolderTest, AFileURLOfThePathStandsForTheSameFolder) {
    writeFile("icons/a.png", "png");
    pointAt("icons");
    const auto folder = rendo::New<rendo::FolderItem>("file://" + kResources, rendo::PathModes::URL);
    EXPECT_EQ(folder->Count(), 1);
}

// A theme of the current name in the private data home comes before the system's, so its folders
// decide: the largest bitmap size with a mimetypes folder, not a larger one without, nor scalable.
TEST_F(CoreTypesFolderTest, WithoutTheSettingTheThemesLargestBitmapMimeTypesFolder) {
    rendo::FolderItem(kResources).Children(); // lets the stand-in choose a theme
    const std::string theme = QIcon::themeName().toStdString();
    if (theme.empty())
        GTEST_SKIP() << "no icon theme installed";
    const auto themeFolder = sandboxHome() / ".local/share/icons" / theme;
    for (const char* size : { "16x16/mimetypes", "256x256/mimetypes", "1024x1024/places",
                              "scalable/mimetypes", "64x32/mimetypes" })
        std::filesystem::create_directories(themeFolder / size);
    std::ofstream(themeFolder / "256x256/mimetypes/x-office-document.png") << "png";
    const auto folder = rendo::New<rendo::FolderItem>(kResources);
    std::filesystem::remove_all(themeFolder);
    EXPECT_EQ(folder->NativePath().bytes(), (themeFolder / "256x256/mimetypes").string());
}

// The desktop's theme may ship empty size folders and leave document icons to a theme it inherits,
// as "default" does with Adwaita: the icons come from the first theme along the line that has some.
TEST_F(CoreTypesFolderTest, AThemeWithoutDocumentIconsTakesThoseOfAThemeItInherits) {
    const auto icons = sandboxHome() / ".local/share/icons";
    std::filesystem::create_directories(icons / "Plain/512x512/mimetypes");
    std::ofstream(icons / "Plain/index.theme") << "[Icon Theme]\nName=Plain\nInherits=Rich,hicolor\n";
    std::filesystem::create_directories(icons / "Rich/64x64/mimetypes");
    std::ofstream(icons / "Rich/64x64/mimetypes/text-x-generic.png") << "png";
    std::ofstream(icons / "Rich/index.theme") << "[Icon Theme]\nName=Rich\nInherits=Plain\n";
    const QString before = QIcon::themeName();
    QIcon::setThemeName(QStringLiteral("Plain"));
    const auto folder = rendo::New<rendo::FolderItem>(kResources);
    QIcon::setThemeName(before);
    std::filesystem::remove_all(icons);
    EXPECT_EQ(folder->NativePath().bytes(), (icons / "Rich/64x64/mimetypes").string());
}

TEST_F(CoreTypesFolderTest, OtherSystemPathsAreLeftAsTheyAre) {
    pointAt("icons");
    EXPECT_EQ(rendo::FolderItem(kResources + "/HomeFolderIcon.icns").NativePath(),
              kResources + "/HomeFolderIcon.icns");
}

} // namespace
} // namespace kivo::test
