#include "app/menus/MainMenuBar.h"
#include "bridge/support/SystemInfo.h"
#include "platform/rendo/core/TextCodecs.h"
#include "platform/rendo/files/SpecialFolder.h"
#include "platform/rendo/system/ShowURL.h"
#include "platform/rendo/system/UnhandledException.h"
#include "tests/app/ShellTest.h"

namespace kivo::test {
namespace {

class AppReportTest : public ShellTest {
protected:
    AppReportTest() {
        m_previousOpener = rendo::setURLOpener([this](const rendo::String& url) {
            urls.push_back(url.str());
            return true;
        });
    }
    ~AppReportTest() override { rendo::setURLOpener(std::move(m_previousOpener)); }

    static std::filesystem::path reportFolder() {
        return std::filesystem::path(rendo::SpecialFolder::UserLibrary()->NativePath().str()) / "Logs" /
               "DiagnosticReports";
    }

    std::vector<std::string> urls;

private:
    rendo::URLOpener m_previousOpener;
};

TEST_F(AppReportTest, ContactingThePublisherOpensAFeedbackMail) {
    ASSERT_TRUE(application->HelpContactpublisher());
    ASSERT_EQ(urls.size(), 1u);
    const std::string& url = urls[0];
    const std::string subject = KIVO::infoLocalizedAppName(application).str() + " Feedback [";
    EXPECT_TRUE(url.starts_with("mailto:kivo-support@brenwick.example?subject=" +
                                rendo::EncodeURLComponent(subject).str()))
        << url;
    EXPECT_NE(url.find("&body=" + rendo::EncodeURLComponent("Please enter your message below:\n\n\n").str()),
              std::string::npos)
        << "the message first, then the report lines: " << url;
}

TEST_F(AppReportTest, AnExceptionFromAMenuHandlerIsReportedAndTheProgramGoesOn) {
    std::filesystem::remove_all(reportFolder());
    dialogButton = rendo::DialogButton::Cancel;
    application->AddMenuHandler("TestRaises",
                                []() -> bool { throw rendo::KeyNotFoundException("no such key"); });
    rendo::runReportingExceptions([&] { application->handleMenuItem("TestRaises"); });

    ASSERT_EQ(dialogs.size(), 1u);
    EXPECT_NE(dialogs[0].message.str().find(" has a problem."), std::string::npos);
    EXPECT_TRUE(dialogs[0].explanation.str().starts_with(
        "KeyNotFoundException: 0 reason:no such key message:no such key"))
        << dialogs[0].explanation.str();
    ASSERT_TRUE(std::filesystem::is_directory(reportFolder()));
    auto files = std::distance(std::filesystem::directory_iterator(reportFolder()), {});
    EXPECT_EQ(files, 1);
    EXPECT_TRUE(urls.empty()) << "cancelled";
}

} // namespace
} // namespace kivo::test
