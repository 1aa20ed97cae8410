// The system changes Foundation posts on the default centre once they are observed: the thermal state
// read from a thermal-zone folder of the test's own, and Qt's locale change.

#include "platform/cocoa/foundation/system/SystemChanges.h"
#include "tests/cocoa/FoundationTest.h"

#include <QCoreApplication>
#include <QEvent>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace kivo::test {
namespace {

class SystemChanges : public ::testing::Test {
protected:
    SystemChanges() {
        zone = sandboxHome() / "thermal" / "thermal_zone0";
        std::filesystem::create_directories(zone);
        writeZone("temp", "40000");
        writeZone("trip_point_0_type", "passive");
        writeZone("trip_point_0_temp", "80000");
        cocoa::setThermalFolderForTesting(zone.parent_path());
    }
    ~SystemChanges() override {
        for (id token : m_tokens)
            objc::send<void>(center(), "removeObserver:"_sel, token);
        cocoa::setThermalFolderForTesting("/sys/class/thermal");
    }

    static id center() { return objc::send<id>(classNamed("NSNotificationCenter"), "defaultCenter"_sel); }
    void writeZone(const char* file, const char* value) { std::ofstream(zone / file) << value << "\n"; }
    void observe(const char* name) {
        id block = objc::makeBlock<void, id>([this](id notification) {
            seen.push_back(text(objc::send<id>(notification, "name"_sel)));
            objects.push_back(objc::send<id>(notification, "object"_sel));
        });
        m_tokens.push_back(objc::send<id>(center(), "addObserverForName:object:queue:usingBlock:"_sel,
                                          ns(name), nil, nil, block));
        objc_release(block);
    }

    std::filesystem::path zone;
    std::vector<std::string> seen;
    std::vector<id> objects;

private:
    std::vector<id> m_tokens;
};

TEST_F(SystemChanges, AThermalStateChangeIsPostedOnceObserved) {
    id processInfo = objc::send<id>(classNamed("NSProcessInfo"), "processInfo"_sel);
    EXPECT_EQ(objc::send<NSInteger>(processInfo, "thermalState"_sel), 0);
    observe("NSProcessInfoThermalStateDidChangeNotification");
    writeZone("temp", "85000");
    ASSERT_TRUE(runUntil([&] { return !seen.empty(); })) << "polled every 2 s";
    EXPECT_EQ(objc::send<NSInteger>(processInfo, "thermalState"_sel), 1) << "fair";
    EXPECT_EQ(seen, (std::vector<std::string> { "NSProcessInfoThermalStateDidChangeNotification" }));
    EXPECT_EQ(objects, (std::vector<id> { processInfo }));
}

TEST_F(SystemChanges, ALocaleChangeIsPostedWithoutObject) {
    observe("NSCurrentLocaleDidChangeNotification");
    processEvents();
    QEvent change(QEvent::LocaleChange);
    QCoreApplication::sendEvent(QCoreApplication::instance(), &change);
    EXPECT_EQ(seen, (std::vector<std::string> { "NSCurrentLocaleDidChangeNotification" }));
    EXPECT_EQ(objects, (std::vector<id> { nil }));
}

} // namespace
} // namespace kivo::test
