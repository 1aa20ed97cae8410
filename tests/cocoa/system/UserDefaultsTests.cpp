#include "platform/cocoa/foundation/system/NSBundle.h"
#include "platform/cocoa/foundation/system/NSUserDefaults.h"
#include "tests/cocoa/FoundationTest.h"
#include "tests/support/Harness.h"
#include "tests/support/ReadFile.h"
#include "tests/support/SpecialFiles.h"

#include <filesystem>
#include <fstream>
#include <utility>
#include <vector>

#include <sys/stat.h>

namespace kivo::test {
namespace {

namespace fs = std::filesystem;

fs::path preferencesFolder() {
    return fs::path(std::getenv("XDG_CONFIG_HOME"));
}

// Every test works on a suite of its own, named after it, so its domain file is its own.
class UserDefaults : public FoundationTest {
protected:
    void SetUp() override {
        m_suite =
            std::string("kivo.tests.") + ::testing::UnitTest::GetInstance()->current_test_info()->name();
        fs::remove(file());
        fs::remove(file().string() + ".corrupt");
        cocoa::restartUserDefaultsForTesting();
    }

    fs::path file() const { return preferencesFolder() / (m_suite + ".plist"); }

    // A fresh object for the suite; after restart() it reads the file afresh.
    id defaults() {
        id made = objc::send<id>(objc::send<id>(classNamed("NSUserDefaults"), "alloc"_sel),
                                 "initWithSuiteName:"_sel, ns(m_suite));
        return objc_autorelease(made);
    }

    void restart() { cocoa::restartUserDefaultsForTesting(); }

    // What the domain file holds, read with the plist reader.
    id onDisk() {
        return objc::send<id>(classNamed("NSDictionary"), "dictionaryWithContentsOfFile:"_sel,
                              ns(file().string()));
    }

    std::string m_suite;
};

id number(NSInteger value) {
    return cocoa::makeNSNumber(value);
}

TEST_F(UserDefaults, ValuesPersistAcrossARestart) {
    id before = defaults();
    objc::send<void>(before, "setBool:forKey:"_sel, YES, ns("flag"));
    objc::send<void>(before, "setInteger:forKey:"_sel, NSInteger(-7), ns("count"));
    objc::send<void>(before, "setDouble:forKey:"_sel, 2.5, ns("ratio"));
    objc::send<void>(before, "setObject:forKey:"_sel, ns("text"), ns("name"));
    objc::send<void>(before, "setObject:forKey:"_sel, cocoa::makeNSArray({ ns("a"), number(1) }), ns("list"));
    objc::send<void>(before, "setObject:forKey:"_sel, cocoa::makeNSDictionary({ { ns("k"), ns("v") } }),
                     ns("table"));
    EXPECT_TRUE(objc::send<BOOL>(before, "synchronize"_sel));
    EXPECT_EQ(fs::status(file()).permissions() & fs::perms::all,
              fs::perms::owner_read | fs::perms::owner_write);

    restart();
    id after = defaults();
    EXPECT_TRUE(objc::send<BOOL>(after, "boolForKey:"_sel, ns("flag")));
    EXPECT_EQ(objc::send<NSInteger>(after, "integerForKey:"_sel, ns("count")), -7);
    EXPECT_EQ(objc::send<double>(after, "doubleForKey:"_sel, ns("ratio")), 2.5);
    EXPECT_EQ(text(objc::send<id>(after, "stringForKey:"_sel, ns("name"))), "text");
    EXPECT_EQ(objc::send<NSUInteger>(objc::send<id>(after, "arrayForKey:"_sel, ns("list")), "count"_sel), 2u);
    EXPECT_EQ(text(objc::send<id>(objc::send<id>(after, "dictionaryForKey:"_sel, ns("table")),
                                  "objectForKey:"_sel, ns("k"))),
              "v");
}

TEST_F(UserDefaults, ChangesWithoutSynchronizeAreWrittenByTheRestart) {
    objc::send<void>(defaults(), "setObject:forKey:"_sel, ns("pending"), ns("key"));
    restart();
    EXPECT_EQ(text(objc::send<id>(defaults(), "stringForKey:"_sel, ns("key"))), "pending");
}

TEST_F(UserDefaults, ChangesAreWrittenTogetherAMomentLater) {
    id store = defaults();
    objc::send<void>(store, "setObject:forKey:"_sel, ns("first"), ns("a"));
    processEvents();
    EXPECT_FALSE(fs::exists(file())) << "the change does not hold up the next turn of the event loop";
    objc::send<void>(store, "setObject:forKey:"_sel, ns("second"), ns("b"));
    ASSERT_TRUE(runUntil([&] { return fs::exists(file()); }));
    id written = onDisk();
    EXPECT_EQ(text(objc::send<id>(written, "objectForKey:"_sel, ns("a"))), "first");
    EXPECT_EQ(text(objc::send<id>(written, "objectForKey:"_sel, ns("b"))), "second") << "one write for both";
}

// An atomic write replaces the file, so a file that keeps its inode was not written.
TEST_F(UserDefaults, SettingTheValueAKeyHoldsWritesNothing) {
    const std::vector<std::pair<const char*, id>> values = {
        { "flag", cocoa::makeNSNumber(true) },
        { "count", number(-7) },
        { "ratio", cocoa::makeNSNumber(2.5) },
        { "name", ns("text") },
        { "list", cocoa::makeNSArray({ ns("a"), number(1) }) },
        { "table", cocoa::makeNSDictionary({ { ns("k"), cocoa::makeNSArray({ ns("v") }) } }) },
    };
    id store = defaults();
    for (const auto& [key, value] : values)
        objc::send<void>(store, "setObject:forKey:"_sel, value, ns(key));
    ASSERT_TRUE(objc::send<BOOL>(store, "synchronize"_sel));
    const auto inode = [&] {
        struct stat status {};
        return ::stat(file().c_str(), &status) == 0 ? status.st_ino : ino_t {};
    };
    const ino_t written = inode();
    ASSERT_NE(written, ino_t {});

    for (const auto& [key, value] : values)
        objc::send<void>(store, "setObject:forKey:"_sel, value, ns(key));
    objc::send<void>(store, "setObject:forKey:"_sel, cocoa::makeNSNumber(2.5), ns("ratio"));
    objc::send<void>(store, "removeObjectForKey:"_sel, ns("absent"));
    restart();
    EXPECT_EQ(inode(), written);

    store = defaults();
    objc::send<void>(store, "setObject:forKey:"_sel, cocoa::makeNSNumber(2.25), ns("ratio"));
    restart();
    EXPECT_NE(inode(), written) << "a different value is a change";
}

TEST_F(UserDefaults, ADomainDeletedByAnotherProgramStaysDeleted) {
    // The preference reset deletes the domain file behind the running program's back.
    id store = defaults();
    objc::send<void>(store, "setObject:forKey:"_sel, ns("old"), ns("a"));
    objc::send<void>(store, "setObject:forKey:"_sel, ns("old"), ns("b"));
    ASSERT_TRUE(objc::send<BOOL>(store, "synchronize"_sel));
    fs::remove(file());

    EXPECT_TRUE(objc::send<BOOL>(store, "synchronize"_sel));
    EXPECT_FALSE(fs::exists(file())) << "nothing changed, so nothing is written back";
    EXPECT_EQ(objc::send<id>(store, "objectForKey:"_sel, ns("a")), nil);

    objc::send<void>(store, "setObject:forKey:"_sel, ns("new"), ns("c"));
    EXPECT_TRUE(objc::send<BOOL>(store, "synchronize"_sel));
    id written = onDisk();
    EXPECT_EQ(objc::send<NSUInteger>(written, "count"_sel), 1u) << "only the key set since the deletion";
    EXPECT_EQ(text(objc::send<id>(written, "objectForKey:"_sel, ns("c"))), "new");
}

TEST_F(UserDefaults, SynchronizeMergesWhatAnotherProgramWrote) {
    id store = defaults();
    objc::send<void>(store, "setObject:forKey:"_sel, ns("ours"), ns("shared"));
    ASSERT_TRUE(objc::send<BOOL>(store, "synchronize"_sel));
    id theirs = cocoa::makeNSDictionary({ { ns("shared"), ns("theirs") }, { ns("extra"), number(3) } });
    ASSERT_TRUE(objc::send<BOOL>(theirs, "writeToFile:atomically:"_sel, ns(file().string()), YES));

    objc::send<void>(store, "setObject:forKey:"_sel, ns("mine"), ns("local"));
    EXPECT_TRUE(objc::send<BOOL>(store, "synchronize"_sel));
    id merged = onDisk();
    EXPECT_EQ(text(objc::send<id>(merged, "objectForKey:"_sel, ns("shared"))), "theirs")
        << "we did not change it again";
    EXPECT_EQ(
        objc::send<NSInteger>(objc::send<id>(merged, "objectForKey:"_sel, ns("extra")), "integerValue"_sel),
        3);
    EXPECT_EQ(text(objc::send<id>(merged, "objectForKey:"_sel, ns("local"))), "mine");
    EXPECT_EQ(objc::send<NSInteger>(store, "integerForKey:"_sel, ns("extra")), 3);
}

TEST_F(UserDefaults, ADamagedFileIsKeptAsideOnlyWhenNewValuesAreWritten) {
    const std::string damaged = "<?xml version=\"1.0\"?><plist><dict><key>x</key>";
    std::ofstream(file()) << damaged;
    restart();
    id store = defaults();
    EXPECT_EQ(objc::send<id>(store, "objectForKey:"_sel, ns("x")), nil);
    EXPECT_TRUE(objc::send<BOOL>(store, "synchronize"_sel));
    EXPECT_EQ(readFile(file()), damaged) << "reading never overwrites the user's file";

    objc::send<void>(store, "setBool:forKey:"_sel, YES, ns("fresh"));
    EXPECT_TRUE(objc::send<BOOL>(store, "synchronize"_sel));
    EXPECT_EQ(readFile(file().string() + ".corrupt"), damaged);
    EXPECT_TRUE(
        objc::send<BOOL>(objc::send<id>(onDisk(), "objectForKey:"_sel, ns("fresh")), "boolValue"_sel));
}

TEST_F(UserDefaults, ADomainThatIsNoRegularFileIsNeitherReadNorReplaced) {
    // A FIFO hung every launch, a link to /dev/zero filled the memory, a folder was moved aside as
    // damaged; writing through the link would have replaced the device.
    for (const SpecialFileCase& c : kSpecialFiles) {
        SCOPED_TRACE(c.name);
        makeSpecialFile(file(), c.kind);
        restart();
        id store = defaults();
        objc::send<void>(store, "setObject:forKey:"_sel, ns("mine"), ns("key"));
        EXPECT_FALSE(objc::send<BOOL>(store, "synchronize"_sel));
        EXPECT_EQ(text(objc::send<id>(store, "stringForKey:"_sel, ns("key"))), "mine");
        EXPECT_FALSE(fs::exists(file().string() + ".corrupt"));
        EXPECT_EQ(fs::symlink_status(file()).type(), c.kind == SpecialFile::Fifo ? fs::file_type::fifo
                                                     : c.kind == SpecialFile::Folder
                                                         ? fs::file_type::directory
                                                         : fs::file_type::symlink);

        fs::remove_all(file());
        EXPECT_TRUE(objc::send<BOOL>(store, "synchronize"_sel)) << "the change waited";
        EXPECT_EQ(text(objc::send<id>(onDisk(), "objectForKey:"_sel, ns("key"))), "mine");
    }
}

TEST_F(UserDefaults, AValueFoundationCannotHoldCostsOnlyItsOwnKey) {
    // One keyed-archive UID or one text that is not UTF-8 dropped the whole domain.
    static const char uid[] = "bplist00"
                              "\xD2\x01\x02\x03\x04" // { "good": "kept", "archived": UID 7 }
                              "\x54"
                              "good"
                              "\x58"
                              "archived"
                              "\x54"
                              "kept"
                              "\x80\x07"
                              "\x08\x0D\x12\x1B\x20" // offsets
                              "\0\0\0\0\0\0\x01\x01\0\0\0\0\0\0\0\x05"
                              "\0\0\0\0\0\0\0\0\0\0\0\0\0\0\0\x22";
    const std::pair<std::string, const char*> files[] = {
        { std::string(uid, sizeof uid - 1), "archived" },
        { "<plist><dict><key>good</key><string>kept</string><key>bad</key><string>\xFF\xFE</string></dict>"
          "</plist>",
          "bad" },
    };
    for (const auto& [bytes, badKey] : files) {
        SCOPED_TRACE(badKey);
        std::ofstream(file(), std::ios::binary | std::ios::trunc) << bytes;
        restart();
        id store = defaults();
        id domain = objc::send<id>(store, "persistentDomainForName:"_sel, ns(m_suite));
        EXPECT_EQ(objc::send<NSUInteger>(domain, "count"_sel), 1u);
        EXPECT_EQ(text(objc::send<id>(domain, "objectForKey:"_sel, ns("good"))), "kept");
        id everything = objc::send<id>(store, "dictionaryRepresentation"_sel);
        EXPECT_EQ(text(objc::send<id>(everything, "objectForKey:"_sel, ns("good"))), "kept");

        objc::send<void>(store, "setBool:forKey:"_sel, YES, ns("fresh"));
        EXPECT_TRUE(objc::send<BOOL>(store, "synchronize"_sel));
        EXPECT_NE(readFile(file()).find(std::string("<key>") + badKey + "</key>"), std::string::npos)
            << "writing keeps the value it could not show";
    }
}

TEST_F(UserDefaults, RegisteredValuesAnswerWhereNothingIsStored) {
    id store = defaults();
    objc::send<void>(store, "registerDefaults:"_sel,
                     cocoa::makeNSDictionary({ { ns("kivo.test.registered"), number(5) } }));
    EXPECT_EQ(objc::send<NSInteger>(store, "integerForKey:"_sel, ns("kivo.test.registered")), 5);
    objc::send<void>(store, "setInteger:forKey:"_sel, NSInteger(7), ns("kivo.test.registered"));
    EXPECT_EQ(objc::send<NSInteger>(store, "integerForKey:"_sel, ns("kivo.test.registered")), 7);
    EXPECT_EQ(objc::send<NSInteger>(objc::send<id>(objc::send<id>(store, "dictionaryRepresentation"_sel),
                                                   "objectForKey:"_sel, ns("kivo.test.registered")),
                                    "integerValue"_sel),
              7);
    objc::send<void>(store, "removeObjectForKey:"_sel, ns("kivo.test.registered"));
    EXPECT_EQ(objc::send<NSInteger>(store, "integerForKey:"_sel, ns("kivo.test.registered")), 5);
    objc::send<BOOL>(store, "synchronize"_sel);
    EXPECT_EQ(objc::send<id>(onDisk(), "objectForKey:"_sel, ns("kivo.test.registered")), nil)
        << "the registration domain is never written";
}

TEST_F(UserDefaults, TypedGettersConvertAsFoundationDoes) {
    id store = defaults();
    objc::send<void>(store, "setObject:forKey:"_sel, ns("YES"), ns("yesText"));
    objc::send<void>(store, "setObject:forKey:"_sel, ns("12"), ns("numberText"));
    objc::send<void>(store, "setInteger:forKey:"_sel, NSInteger(5), ns("five"));
    objc::send<void>(store, "setObject:forKey:"_sel, cocoa::makeNSData("ab", 2), ns("bytes"));
    EXPECT_TRUE(objc::send<BOOL>(store, "boolForKey:"_sel, ns("yesText")));
    EXPECT_EQ(objc::send<NSInteger>(store, "integerForKey:"_sel, ns("numberText")), 12);
    EXPECT_EQ(text(objc::send<id>(store, "stringForKey:"_sel, ns("five"))), "5");
    EXPECT_EQ(objc::send<NSUInteger>(objc::send<id>(store, "dataForKey:"_sel, ns("bytes")), "length"_sel),
              2u);
    EXPECT_EQ(objc::send<id>(store, "arrayForKey:"_sel, ns("five")), nil);
    EXPECT_EQ(objc::send<id>(store, "dictionaryForKey:"_sel, ns("bytes")), nil);
    EXPECT_FALSE(objc::send<BOOL>(store, "boolForKey:"_sel, ns("absent")));
    EXPECT_EQ(objc::send<NSInteger>(store, "integerForKey:"_sel, ns("absent")), 0);
    EXPECT_EQ(objc::send<double>(store, "doubleForKey:"_sel, ns("absent")), 0.0);
    EXPECT_EQ(objc::send<id>(store, "stringForKey:"_sel, ns("absent")), nil);
}

TEST_F(UserDefaults, AValueNoPropertyListHoldsIsRefusedAtOnce) {
    id store = defaults();
    id object = objc_autorelease(objc::send<id>(classNamed("NSObject"), "new"_sel));
    Raised refused = raised([&] { objc::send<void>(store, "setObject:forKey:"_sel, object, ns("bad")); });
    EXPECT_EQ(refused.name, "NSInvalidArgumentException");
    EXPECT_NE(refused.reason.find("non-property list object"), std::string::npos);
    EXPECT_EQ(raised([&] { objc::send<void>(store, "setObject:forKey:"_sel, ns("x"), nil); }).name,
              "NSInvalidArgumentException");
    // A stored value is a copy: changing the array afterwards changes nothing.
    id list = objc::send<id>(classNamed("NSMutableArray"), "array"_sel);
    objc::send<void>(store, "setObject:forKey:"_sel, list, ns("list"));
    objc::send<void>(list, "addObject:"_sel, ns("later"));
    EXPECT_EQ(objc::send<NSUInteger>(objc::send<id>(store, "arrayForKey:"_sel, ns("list")), "count"_sel), 0u);
}

TEST_F(UserDefaults, PersistentDomainsCanBeReadAndRemovedByName) {
    id store = defaults();
    objc::send<void>(store, "setObject:forKey:"_sel, ns("value"), ns("key"));
    ASSERT_TRUE(objc::send<BOOL>(store, "synchronize"_sel));
    id domain = objc::send<id>(store, "persistentDomainForName:"_sel, ns(m_suite));
    EXPECT_EQ(text(objc::send<id>(domain, "objectForKey:"_sel, ns("key"))), "value");

    objc::send<void>(store, "removePersistentDomainForName:"_sel, ns(m_suite));
    EXPECT_EQ(objc::send<id>(store, "objectForKey:"_sel, ns("key")), nil);
    EXPECT_TRUE(objc::send<BOOL>(store, "synchronize"_sel));
    EXPECT_FALSE(fs::exists(file()));
    EXPECT_EQ(objc::send<id>(store, "persistentDomainForName:"_sel, ns(m_suite)), nil);

    for (const char* name : { "", "../outside", ".hidden", "a/b" }) {
        SCOPED_TRACE(name);
        EXPECT_EQ(objc::send<id>(store, "persistentDomainForName:"_sel, ns(name)), nil);
        objc::send<void>(store, "removePersistentDomainForName:"_sel, ns(name));
    }
    EXPECT_FALSE(fs::exists(preferencesFolder().parent_path() / "outside.plist"));
}

TEST_F(UserDefaults, TheGlobalDomainAnswersTheSystemSettings) {
    id store = defaults();
    EXPECT_FALSE(objc::send<BOOL>(store, "boolForKey:"_sel, ns("NSCloseAlwaysConfirmsChanges")));
    EXPECT_FALSE(objc::send<BOOL>(store, "boolForKey:"_sel, ns("AppleReduceDesktopTinting")));
    EXPECT_EQ(objc::send<NSInteger>(store, "integerForKey:"_sel, ns("NSTableViewDefaultSizeMode")), 2);
    EXPECT_EQ(objc::send<id>(store, "objectForKey:"_sel, ns("NSQuitAlwaysKeepsWindows")), nil);
    EXPECT_GT(
        objc::send<NSUInteger>(objc::send<id>(store, "arrayForKey:"_sel, ns("AppleLanguages")), "count"_sel),
        0u);

    // The user's global file overrides the desktop's value, and the application's domain both.
    fs::path global = preferencesFolder() / ".GlobalPreferences.plist";
    id settings =
        cocoa::makeNSDictionary({ { ns("NSTableViewDefaultSizeMode"), number(3) },
                                  { ns("NSCloseAlwaysConfirmsChanges"), cocoa::makeNSNumber(true) } });
    ASSERT_TRUE(objc::send<BOOL>(settings, "writeToFile:atomically:"_sel, ns(global.string()), YES));
    restart();
    store = defaults();
    EXPECT_EQ(objc::send<NSInteger>(store, "integerForKey:"_sel, ns("NSTableViewDefaultSizeMode")), 3);
    objc::send<void>(store, "setBool:forKey:"_sel, NO, ns("NSCloseAlwaysConfirmsChanges"));
    EXPECT_FALSE(objc::send<BOOL>(store, "boolForKey:"_sel, ns("NSCloseAlwaysConfirmsChanges")));
    fs::remove(global);
    restart();
}

TEST_F(UserDefaults, TheStandardObjectKeepsTheApplicationDomain) {
    cocoa::setMainBundleForTesting({});
    id standard = objc::send<id>(classNamed("NSUserDefaults"), "standardUserDefaults"_sel);
    EXPECT_EQ(objc::send<id>(classNamed("NSUserDefaults"), "standardUserDefaults"_sel), standard);
    objc::send<void>(standard, "setObject:forKey:"_sel, ns("here"), ns("kivo.test.standard"));
    ASSERT_TRUE(objc::send<BOOL>(standard, "synchronize"_sel));
    EXPECT_TRUE(fs::exists(preferencesFolder() / "cocoa_tests.plist"))
        << "named after the program without a bundle";
    objc::send<void>(standard, "removeObjectForKey:"_sel, ns("kivo.test.standard"));
    objc::send<BOOL>(standard, "synchronize"_sel);

    // The application's own domain and the global domain are no suites.
    for (const char* name : { "cocoa_tests", "NSGlobalDomain" })
        EXPECT_EQ(objc::send<id>(objc::send<id>(classNamed("NSUserDefaults"), "alloc"_sel),
                                 "initWithSuiteName:"_sel, ns(name)),
                  nil)
            << name;
}

} // namespace
} // namespace kivo::test
