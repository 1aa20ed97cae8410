#include "platform/cocoa/foundation/system/DefaultsTool.h"
#include "platform/cocoa/foundation/system/NSUserDefaults.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

namespace kivo::test {
namespace {

namespace fs = std::filesystem;

struct ToolRun {
    int status;
    std::string out;
    std::string err;
};

ToolRun runTool(const std::vector<std::string>& arguments) {
    std::ostringstream out;
    std::ostringstream err;
    const int status = cocoa::runDefaultsTool(arguments, out, err);
    return { status, out.str(), err.str() };
}

TEST(DefaultsTool, DeleteRemovesTheDomainFile) {
    const fs::path file = fs::path(std::getenv("XDG_CONFIG_HOME")) / "org.example.tool.plist";
    EXPECT_EQ(cocoa::userDefaultsDomainFile("org.example.tool"), file.string());
    std::ofstream(file) << "<plist/>";
    const ToolRun deleted = runTool({ "delete", "org.example.tool" });
    EXPECT_EQ(deleted.status, 0);
    EXPECT_EQ(deleted.err, "");
    EXPECT_FALSE(fs::exists(file));

    const ToolRun missing = runTool({ "delete", "org.example.tool" });
    EXPECT_EQ(missing.status, 1);
    EXPECT_EQ(missing.err, "Domain org.example.tool not found.\n");
}

TEST(DefaultsTool, RefusesNamesThatAreNoDomainAndOtherCommands) {
    const fs::path outside = fs::path(std::getenv("XDG_CONFIG_HOME")).parent_path() / "outside.plist";
    std::ofstream(outside) << "<plist/>";
    for (const char* name : { "../outside", ".GlobalPreferences", "a/b", "" }) {
        const ToolRun refused = runTool({ "delete", name });
        EXPECT_EQ(refused.status, 1) << name;
        EXPECT_NE(refused.err.find("is not a domain name"), std::string::npos) << name;
    }
    EXPECT_TRUE(fs::exists(outside));
    fs::remove(outside);

    for (const std::vector<std::string>& arguments : { std::vector<std::string> {},
                                                       { "read", "org.example.tool" },
                                                       { "delete" },
                                                       { "delete", "a", "key" } }) {
        const ToolRun usage = runTool(arguments);
        EXPECT_NE(usage.status, 0);
        EXPECT_NE(usage.err.find("usage:"), std::string::npos);
    }
}

} // namespace
} // namespace kivo::test
