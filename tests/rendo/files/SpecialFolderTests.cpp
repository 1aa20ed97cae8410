// SpecialFolder: where the macOS folders land under the sandbox's HOME and XDG variables.

#include "platform/cocoa/Foundation.h"
#include "platform/rendo/files/SpecialFolder.h"
#include "tests/rendo/files/FilesFixture.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <optional>
#include <sys/stat.h>
#include <sys/wait.h>

namespace fs = std::filesystem;

namespace {

// Sets (or with nullptr unsets) an environment variable for one scope.
class ScopedVariable {
public:
    ScopedVariable(const char* name, const char* value)
        : m_name(name) {
        if (const char* old = std::getenv(name))
            m_old = old;
        if (value)
            setenv(name, value, 1);
        else
            unsetenv(name);
    }
    ~ScopedVariable() {
        if (m_old)
            setenv(m_name, m_old->c_str(), 1);
        else
            unsetenv(m_name);
    }

private:
    const char* m_name;
    std::optional<std::string> m_old;
};

std::string variable(const char* name) {
    return std::getenv(name);
}

std::string pathOf(const rendo::Ref<rendo::FolderItem>& folder) {
    return folder->NativePath().bytes();
}

class SpecialFolderTest : public kivo::test::FilesTest {
protected:
    std::string home() const { return kivo::test::sandboxHome().string(); }

    void writeUserDirs(const std::string& contents) {
        m_userDirs.emplace(fs::path(variable("XDG_CONFIG_HOME")) / "user-dirs.dirs");
        std::ofstream(*m_userDirs) << contents;
    }

    void TearDown() override {
        if (m_userDirs)
            fs::remove(*m_userDirs);
        FilesTest::TearDown();
    }

    std::optional<fs::path> m_userDirs;
};

TEST_F(SpecialFolderTest, BaseFoldersFollowTheXDGVariables) {
    const struct {
        const char* name;
        rendo::Ref<rendo::FolderItem> (*folder)();
        std::string expected;
    } cases[] = {
        { "ApplicationData", rendo::SpecialFolder::ApplicationData, variable("XDG_DATA_HOME") },
        { "Preferences", rendo::SpecialFolder::Preferences, variable("XDG_CONFIG_HOME") },
        { "Caches", rendo::SpecialFolder::Caches, variable("XDG_CACHE_HOME") },
        { "UserLibrary", rendo::SpecialFolder::UserLibrary, variable("XDG_STATE_HOME") },
        { "Trash", rendo::SpecialFolder::Trash, variable("XDG_DATA_HOME") + "/Trash/files" },
        { "UserHome", rendo::SpecialFolder::UserHome, home() },
    };
    for (const auto& c : cases) {
        const auto folder = c.folder();
        EXPECT_EQ(pathOf(folder), c.expected) << c.name;
        EXPECT_TRUE(folder->IsFolder()) << c.name;
    }
    EXPECT_TRUE(fs::is_directory(variable("XDG_DATA_HOME") + "/Trash/info"));
}

TEST_F(SpecialFolderTest, UserLibraryHasTheLogsFolderOfTheCrashReports) {
    ScopedVariable state("XDG_STATE_HOME", path("state").c_str());
    auto reports = rendo::SpecialFolder::UserLibrary()->Child("Logs")->Child("DiagnosticReports");
    EXPECT_TRUE(reports->Parent()->IsFolder());
    EXPECT_EQ(pathOf(reports), path("state/Logs/DiagnosticReports").string());
}

TEST_F(SpecialFolderTest, MissingBaseFoldersAreCreatedPrivate) {
    ScopedVariable cache("XDG_CACHE_HOME", path("new/deeper/cache").c_str());
    auto caches = rendo::SpecialFolder::Caches();
    EXPECT_TRUE(caches->IsFolder());
    struct stat info {};
    ASSERT_EQ(stat(path("new/deeper/cache").c_str(), &info), 0);
    EXPECT_EQ(info.st_mode & 0777, 0700u);
}

TEST_F(SpecialFolderTest, EmptyOrRelativeVariablesFallBackToTheHomeFolder) {
    for (const char* value : { "", "relative/data", static_cast<const char*>(nullptr) }) {
        ScopedVariable data("XDG_DATA_HOME", value);
        EXPECT_EQ(pathOf(rendo::SpecialFolder::ApplicationData()), home() + "/.local/share")
            << (value ? value : "unset");
    }
}

TEST_F(SpecialFolderTest, UserDirectoriesDefaultToFoldersInTheHomeFolder) {
    const std::pair<rendo::Ref<rendo::FolderItem> (*)(), const char*> cases[] = {
        { rendo::SpecialFolder::Desktop, "Desktop" },     { rendo::SpecialFolder::Documents, "Documents" },
        { rendo::SpecialFolder::Downloads, "Downloads" }, { rendo::SpecialFolder::Music, "Music" },
        { rendo::SpecialFolder::Movies, "Videos" },       { rendo::SpecialFolder::Pictures, "Pictures" },
    };
    for (const auto& [folder, name] : cases)
        EXPECT_EQ(pathOf(folder()), home() + "/" + name);
}

TEST_F(SpecialFolderTest, UserDirectoriesAreReadFromUserDirsWithoutExpandingAnythingButHome) {
    writeUserDirs("# written by xdg-user-dirs-update\n"
                  "XDG_DESKTOP_DIR=\"$HOME/Schreibtisch\"\n"
                  "  XDG_MUSIC_DIR=\"/srv/music\"\n"
                  "XDG_DOCUMENTS_DIR=\"$HOME/My \\\"Docs\\\"\"\n"
                  "XDG_DOWNLOAD_DIR=\"$(touch /tmp/owned)\"\n"
                  "XDG_PICTURES_DIR=\"$HOMEWORK/x\"\n"
                  "XDG_VIDEOS_DIR=\"$HOME/Old\"\n"
                  "XDG_VIDEOS_DIR=\"$HOME/Filme\"\n");
    EXPECT_EQ(pathOf(rendo::SpecialFolder::Desktop()), home() + "/Schreibtisch");
    EXPECT_EQ(pathOf(rendo::SpecialFolder::Music()), "/srv/music");
    EXPECT_EQ(pathOf(rendo::SpecialFolder::Documents()), home() + "/My \"Docs\"");
    EXPECT_EQ(pathOf(rendo::SpecialFolder::Downloads()), home() + "/Downloads");
    EXPECT_EQ(pathOf(rendo::SpecialFolder::Pictures()), home() + "/Pictures");
    EXPECT_EQ(pathOf(rendo::SpecialFolder::Movies()), home() + "/Filme");
}

TEST_F(SpecialFolderTest, TemporaryIsOnePrivateFolderPerProcess) {
    auto temporary = rendo::SpecialFolder::Temporary();
    EXPECT_EQ(*temporary, *rendo::SpecialFolder::Temporary());
    struct stat info {};
    ASSERT_EQ(lstat(pathOf(temporary).c_str(), &info), 0);
    EXPECT_TRUE(S_ISDIR(info.st_mode));
    EXPECT_EQ(info.st_mode & 0777, 0700u);
    EXPECT_EQ(info.st_uid, geteuid());
    EXPECT_NE(pathOf(temporary), "/tmp");
    id foundations = objc::send<id>(objc::send<id>(NSClassFromString("NSFileManager"), "defaultManager"_sel),
                                    "temporaryDirectory"_sel);
    EXPECT_EQ(cocoa::toStdString(objc::send<id>(foundations, "path"_sel)), pathOf(temporary));
}

TEST_F(SpecialFolderTest, AForkedChildLeavesTheTemporaryFolderBehind) {
    auto temporary = rendo::SpecialFolder::Temporary();
    pid_t child = fork();
    if (child == 0)
        std::exit(0); // runs the exit-time clean-up in the child
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    EXPECT_TRUE(std::filesystem::is_directory(pathOf(temporary)));
}

} // namespace
