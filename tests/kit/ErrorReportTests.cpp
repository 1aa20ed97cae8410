#include "bridge/support/SystemInfo.h"
#include "kit/util/ErrorReport.h"
#include "kit/util/Reports.h"
#include "platform/cocoa/systemconfiguration/SystemConfiguration.h"
#include "platform/rendo/core/Date.h"
#include "platform/rendo/core/TextCodecs.h"
#include "platform/rendo/core/TextFunctions.h"
#include "platform/rendo/files/SpecialFolder.h"
#include "tests/kit/KitTest.h"
#include "tests/kit/OpenedURLs.h"
#include "tests/support/PrivateBus.h"

#include <QDBusVariant>

#include <regex>
#include <sstream>

namespace kivo::test {
namespace {

const std::string kSlashes(58, '/');

class ErrorReportTest : public KitTest {
protected:
    ErrorReportTest() {
        std::filesystem::remove_all(logs());
        std::filesystem::create_directories(logs());
        dialogAnswer = [](const rendo::DialogRequest&) {
            return rendo::DialogAnswer { .button = rendo::DialogButton::Cancel };
        };
    }

    static std::filesystem::path logs() {
        return std::filesystem::path(rendo::SpecialFolder::UserLibrary()->NativePath().str()) / "Logs";
    }
    static std::filesystem::path reports() { return logs() / "DiagnosticReports"; }

    static std::vector<std::filesystem::path> reportFiles() {
        std::vector<std::filesystem::path> files;
        if (std::filesystem::is_directory(reports()))
            for (const auto& entry : std::filesystem::directory_iterator(reports()))
                files.push_back(entry.path());
        return files;
    }
    static std::vector<std::string> linesOf(const std::filesystem::path& file) {
        std::ifstream in(file);
        std::vector<std::string> lines;
        for (std::string line; std::getline(in, line);)
            lines.push_back(line);
        return lines;
    }
};

TEST_F(ErrorReportTest, TheReportTextOfAnException) {
    const std::string noTexts = KIVO::errorReportText(rendo::NilObjectException("", 7)).str();
    EXPECT_TRUE(noTexts.starts_with("NilObjectException: 7\n")) << noTexts;
    const std::string both = KIVO::errorReportText(rendo::IOException("gone", 2)).str();
    EXPECT_TRUE(both.starts_with("IOException: 2 reason:gone message:gone\n")) << both;
    EXPECT_FALSE(both.ends_with("\n")) << "the stack's last frame ends the text";
}

TEST_F(ErrorReportTest, ThePlumbingFramesAreFilteredFromTheDialog) {
    const std::string text = "IOException: 2 reason:gone\n"
                             "App::FileOpen()\n"
                             "rendo::runReportingExceptions(std::function<void ()> const&)\n"
                             "objc::send<void>(objc_object*)\n"
                             "libkivo_rendo.so+0x1f00\n"
                             "libkivo_objc.so+0x200\n"
                             "_start\n"
                             "-[NSApplication run]\n"
                             "   \n"
                             "\n"
                             "main\n"
                             "mainWindow::Open()\n"
                             "libQt6Core.so.6+0x100\n"
                             " startup";
    EXPECT_EQ(
        KIVO::filteredErrorReport(text).str(),
        "IOException: 2 reason:gone\nApp::FileOpen()\nmainWindow::Open()\nlibQt6Core.so.6+0x100\n startup");
}

TEST_F(ErrorReportTest, TheBlockOfAReportWithAnEmptyStack) {
    std::filesystem::remove_all(reports());
    rendo::Date before;
    KIVO::reportErrorText("NilObjectException: 0\n", "Vendor", "support@example.com");
    const auto files = reportFiles();
    ASSERT_EQ(files.size(), 1u) << "DiagnosticReports was made";
    const std::string name = files[0].filename().string();
    const std::string executable = app->ExecutableFile()->Name().str();
    const std::regex pattern(executable + R"(_\d{4}-\d\d-\d\d \d\d-\d\d-\d\d_)" +
                             KIVO::infoComputerName(app).str() + R"(\.error)");
    EXPECT_TRUE(std::regex_match(name, pattern)) << name;

    const auto lines = linesOf(files[0]);
    ASSERT_EQ(lines.size(), 10u);
    EXPECT_EQ(lines[0], kSlashes);
    EXPECT_TRUE(std::regex_match(
        lines[1], std::regex(R"(/// Error Report written @ \d{4}-\d\d-\d\d \d\d:\d\d:\d\d \([+-]\d+\))")))
        << lines[1];
    EXPECT_EQ(lines[1].substr(27, 13), name.substr(executable.size() + 1, 13)) << "the same date";
    EXPECT_EQ(lines[2], kSlashes);
    EXPECT_EQ(lines[3], "");
    EXPECT_EQ(lines[4], "NilObjectException: 0");
    EXPECT_EQ(lines[5], "") << "the header's own line end";
    EXPECT_EQ(lines[6], "") << "the empty line before the report lines";
    EXPECT_TRUE(lines[7].starts_with(KIVO::infoVersionString(app).str() + ", ")) << lines[7];
    EXPECT_EQ(lines[9], KIVO::reportHardwareInformation().str());
    std::ifstream in(files[0]);
    std::stringstream whole;
    whole << in.rdbuf();
    EXPECT_TRUE(whole.str().ends_with(lines[9] + "\n"));
    EXPECT_EQ(logLines().at(0), "KIVO.reportRendoException writing report data to " + files[0].string());
}

TEST_F(ErrorReportTest, TwoReportsInOneSecondLandInOneFile) {
    // The second report may fall into the next second; then try again.
    for (int attempt = 0; attempt < 5; ++attempt) {
        std::filesystem::remove_all(reports());
        KIVO::reportErrorText("First: 1\nframe", "Vendor", "support@example.com");
        KIVO::reportErrorText("Second: 2\nframe", "Vendor", "support@example.com");
        if (reportFiles().size() == 1)
            break;
    }
    const auto files = reportFiles();
    ASSERT_EQ(files.size(), 1u);
    const auto lines = linesOf(files[0]);
    ASSERT_EQ(lines.size(), 20u);
    EXPECT_EQ(lines[4], "First: 1");
    EXPECT_EQ(lines[10], kSlashes) << "the second block begins after the first's hardware line";
    EXPECT_EQ(lines[14], "Second: 2");
}

TEST_F(ErrorReportTest, TheDialogAndTheReportMail) {
    const rendo::String text = "IOException: 2 reason:gone\nApp::FileOpen()\nrendo::Application::run()\nmain";
    OpenedURLs opened;
    dialogAnswer = [](const rendo::DialogRequest&) {
        return rendo::DialogAnswer { .button = rendo::DialogButton::Action };
    };
    KIVO::reportErrorText(text, "Vendor", "support@example.com");
    ASSERT_EQ(dialogs.size(), 1u);
    const rendo::DialogRequest& dialog = dialogs[0];
    const std::string name = KIVO::infoLocalizedAppName(app).str();
    EXPECT_EQ(dialog.iconType, 1) << "caution";
    EXPECT_EQ(dialog.message.str(),
              name + R"( has a problem. Please "Report" this error so can we investigate)");
    EXPECT_EQ(dialog.explanation.str(), "IOException: 2 reason:gone\nApp::FileOpen()\n\n" +
                                            KIVO::infoVersionString(app).str() + "\n" +
                                            KIVO::infoOSVersion(app).str());
    EXPECT_EQ(dialog.buttons, (std::vector<std::pair<rendo::DialogButton, rendo::String>> {
                                  { rendo::DialogButton::Action, "Report Error" },
                                  { rendo::DialogButton::Cancel, "Cancel" },
                                  { rendo::DialogButton::Alternate, "Quit now" } }));

    const std::string identifier = KIVO::errorIdentifier(text).str();
    EXPECT_EQ(identifier, rendo::EncodeHex(rendo::MD5(text)).str());
    EXPECT_EQ(identifier.size(), 32u);
    EXPECT_EQ(KIVO::errorIdentifier(text), identifier) << "stable";
    ASSERT_EQ(opened.urls.size(), 1u);
    const std::string& url = opened.urls[0];
    EXPECT_TRUE(url.starts_with("mailto:support@example.com?subject=" +
                                rendo::EncodeURLComponent(name + " Error Report [").str()))
        << url;
    EXPECT_NE(url.find(rendo::EncodeURLComponent("\n\nerrorID: " + identifier + "\n" + text.str()).str()),
              std::string::npos)
        << "the whole report text, unfiltered";
}

TEST_F(ErrorReportTest, CancelGoesOnWithoutMail) {
    OpenedURLs opened;
    KIVO::reportErrorText("Header: 1\nframe", "Vendor", "support@example.com");
    EXPECT_EQ(dialogs.size(), 1u);
    EXPECT_TRUE(opened.urls.empty());
}

// A view whose paint fails each time the report's dialog paints the window again: the report it
// raises in the dialog is logged, and no second dialog opens inside the first.
TEST_F(ErrorReportTest, AnErrorWhileAReportIsShownIsLoggedWithoutAnotherDialog) {
    int nested = 0;
    dialogAnswer = [&](const rendo::DialogRequest&) {
        if (++nested <= 3)
            KIVO::reportErrorText("Header: 2\npaint", "Vendor", "support@example.com");
        return rendo::DialogAnswer { .button = rendo::DialogButton::Cancel };
    };
    KIVO::reportErrorText("Header: 1\npaint", "Vendor", "support@example.com");
    EXPECT_EQ(nested, 1) << "one dialog";
    EXPECT_EQ(logLines().back(), "KIVO.reportRendoException while another report is shown: Header: 2\npaint");
    KIVO::reportErrorText("Header: 3\nframe", "Vendor", "support@example.com");
    EXPECT_EQ(nested, 2) << "a later report is shown again";
}

TEST_F(ErrorReportTest, UnusableFoldersAreLoggedAndTheDialogStillFollows) {
    const auto logsFolder = logs();
    std::ofstream(reports()) << "a file, not a folder";
    KIVO::reportErrorText("Header: 1\nframe", "Vendor", "support@example.com");
    EXPECT_EQ(logLines(), std::vector<std::string> {
                              "KIVO.reportRendoException report not written because we can't access the "
                              "\"DiagnosticReports\" folder." });
    std::filesystem::remove_all(logsFolder);
    std::ofstream(logsFolder) << "a file, not a folder";
    KIVO::reportErrorText("Header: 1\nframe", "Vendor", "support@example.com");
    EXPECT_EQ(logLines().back(), "KIVO.reportRendoException report not written because we can't access the "
                                 "\"Logs/DiagnosticReports\" folder.");
    EXPECT_EQ(dialogs.size(), 2u);
    std::filesystem::remove(logsFolder);
}

TEST_F(ErrorReportTest, AFileThatCannotBeWrittenIsLoggedWithTheReport) {
    // Folders under the report's names for the next seconds, so appending fails whenever it runs.
    std::filesystem::create_directories(reports());
    const std::string prefix = app->ExecutableFile()->Name().str() + "_";
    const std::string suffix = "_" + KIVO::infoComputerName(app).str() + ".error";
    rendo::Date now;
    for (int second = 0; second < 5; ++second) {
        auto date = rendo::Date::fromSecondsFrom1970(now.SecondsFrom1970() + second, now.GMTOffset());
        std::filesystem::create_directories(
            reports() / (prefix + rendo::ReplaceAll(date->SQLDateTime(), ":", "-").str() + suffix));
    }
    KIVO::reportErrorText("Header: 1\nframe", "Vendor", "support@example.com");
    const auto lines = logLines();
    ASSERT_EQ(lines.size(), 3u);
    EXPECT_TRUE(
        lines[1].starts_with("KIVO.reportRendoException Unable to write the error report to disk, because "
                             "of a IOException "))
        << lines[1];
    EXPECT_EQ(lines[2], "KIVO.reportRendoException Header: 1\nframe");
    EXPECT_EQ(dialogs.size(), 1u);
}

TEST_F(ErrorReportTest, AnyOtherFailureOfTheFileIsLoggedAndTheDialogStillFollows) {
    PrivateBus bus;
    if (!bus.isRunning())
        GTEST_SKIP() << bus.failure().toStdString();
    cocoa::setSystemBusForTesting(bus.connect().name().toStdString());
    bus.serve("org.freedesktop.hostname1", "/org/freedesktop/hostname1", [](const QDBusMessage& call) {
        if (call.member() == u"Get" && call.arguments().value(1).toString() == u"PrettyHostname")
            return QVariantList { QVariant::fromValue(QDBusVariant(QStringLiteral("Work/Laptop"))) };
        return QVariantList {};
    });
    KIVO::reportErrorText("Header: 1\nframe", "Vendor", "support@example.com");
    cocoa::setSystemBusForTesting("");
    const auto lines = logLines();
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_TRUE(lines[0].starts_with("KIVO.reportRendoException InvalidArgumentException: ")) << lines[0];
    EXPECT_EQ(lines[1], "KIVO.reportRendoException Header: 1\nframe");
    EXPECT_EQ(dialogs.size(), 1u);
    EXPECT_TRUE(reportFiles().empty());
}

using ErrorReportDeathTest = ErrorReportTest;

TEST_F(ErrorReportDeathTest, QuitNowEndsTheProcessWithAFailure) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    dialogAnswer = [](const rendo::DialogRequest&) {
        return rendo::DialogAnswer { .button = rendo::DialogButton::Alternate };
    };
    EXPECT_EXIT(KIVO::reportErrorText("Header: 1\nframe", "Vendor", "support@example.com"),
                ::testing::ExitedWithCode(1), "");
}

} // namespace
} // namespace kivo::test
