#include "platform/cocoa/appkit/application/FirstExposeQt.h"
#include "platform/cocoa/appkit/services/ExecutableArchitecture.h"
#include "platform/cocoa/foundation/system/NSBundle.h"
#include "tests/cocoa/FoundationTest.h"
#include "tests/support/Harness.h"

#include <QWidget>
#include <QWindow>

#include <csignal>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <spawn.h>
#include <string>
#include <sys/wait.h>
#include <unistd.h>

namespace kivo::test {
namespace {

namespace fs = std::filesystem;

using Haptics = FoundationTest;
using RunningApplication = FoundationTest;

TEST_F(Haptics, TheDefaultPerformerHasNoDeviceAndDoesNothing) {
    id manager = classNamed("NSHapticFeedbackManager");
    ASSERT_TRUE(objc::send<BOOL>(manager, "respondsToSelector:"_sel, "defaultPerformer"_sel));
    id performer = objc::send<id>(manager, "defaultPerformer"_sel);
    ASSERT_NE(performer, nil);
    EXPECT_EQ(objc::send<id>(manager, "defaultPerformer"_sel), performer);
    EXPECT_TRUE(objc::send<BOOL>(performer, "conformsToProtocol:"_sel,
                                 objc_getProtocol("NSHapticFeedbackPerformer")));
    for (NSInteger pattern : { 0, 1, 2 })
        EXPECT_EQ(raised([&] {
                      objc::send<void>(performer, "performFeedbackPattern:performanceTime:"_sel, pattern,
                                       NSUInteger(2));
                  }).name,
                  "");
}

TEST_F(RunningApplication, TheCurrentApplicationIsDescribedByItsBundle) {
    fs::path bundle = sandboxHome() / "Shown.app";
    fs::create_directories(bundle / "Contents");
    std::ofstream(bundle / "Contents" / "Info.plist") << R"(<?xml version="1.0" encoding="UTF-8"?>
<plist version="1.0"><dict>
  <key>CFBundleIdentifier</key><string>com.example.shown</string>
  <key>CFBundleName</key><string>Shown</string>
  <key>CFBundleDisplayName</key><string>Shown Display.debug</string>
</dict></plist>)";
    cocoa::setMainBundleForTesting(bundle);

    id current = objc::send<id>(classNamed("NSRunningApplication"), "currentApplication"_sel);
    EXPECT_EQ(text(objc::send<id>(current, "localizedName"_sel)), "Shown Display.debug");
    EXPECT_EQ(text(objc::send<id>(current, "bundleIdentifier"_sel)), "com.example.shown");
    EXPECT_EQ(text(objc::send<id>(objc::send<id>(current, "bundleURL"_sel), "path"_sel)), bundle.string());
    EXPECT_EQ(objc::send<int>(current, "processIdentifier"_sel), getpid());
    double age = -objc::send<double>(objc::send<id>(current, "launchDate"_sel), "timeIntervalSinceNow"_sel);
    EXPECT_GE(age, 0);
    EXPECT_LT(age, 24 * 3600);
    EXPECT_NE(objc::send<id>(current, "executableURL"_sel), nil);
    EXPECT_EQ(objc::send<id>(classNamed("NSRunningApplication"),
                             "runningApplicationWithProcessIdentifier:"_sel, getpid()),
              current);
    EXPECT_EQ(
        objc::send<id>(classNamed("NSRunningApplication"), "runningApplicationWithProcessIdentifier:"_sel, 0),
        nil);
    cocoa::setMainBundleForTesting({});
}

// The start of an ELF file: identification, type and machine.
std::string elfHeader(unsigned char elfClass, unsigned char byteOrder, std::uint16_t machine) {
    std::string header = { '\x7f', 'E', 'L', 'F', char(elfClass), char(byteOrder), 1 };
    header.resize(16);
    const char type[2] = { 2, 0 };
    header.append(type, 2);
    const bool little = byteOrder == 1;
    header += char(little ? machine & 0xff : machine >> 8);
    header += char(little ? machine >> 8 : machine & 0xff);
    return header + std::string(44, '\0');
}

TEST_F(RunningApplication, TheArchitectureIsReadFromTheExecutablesHeader) {
    struct Case {
        const char* name;
        std::string content;
        NSInteger architecture;
    };
    const Case cases[] = {
        { "x86-64", elfHeader(2, 1, 62), 0x01000007 },
        { "i386", elfHeader(1, 1, 3), 0x00000007 },
        { "arm64", elfHeader(2, 1, 183), 0x0100000c },
        { "arm", elfHeader(1, 1, 40), 0x0000000c },
        { "ppc64 big-endian", elfHeader(2, 2, 21), 0x01000012 },
        { "ppc big-endian", elfHeader(1, 2, 20), 0x00000012 },
        { "risc-v, unnamed", elfHeader(2, 1, 243), 0 },
        { "unknown byte order", elfHeader(2, 7, 62), 0 },
        { "cut short", elfHeader(2, 1, 62).substr(0, 19), 0 },
        { "a script", "#!/bin/sh\nexec true\n", 0 },
    };
    for (const auto& c : cases) {
        const fs::path path = sandboxHome() / "architectures" / c.name;
        fs::create_directories(path.parent_path());
        std::ofstream(path, std::ios::binary) << c.content;
        EXPECT_EQ(cocoa::services::executableArchitecture(QString::fromStdString(path.string())),
                  c.architecture)
            << c.name;
    }
    EXPECT_EQ(cocoa::services::executableArchitecture("/no/such/program"), 0);
}

// Every process used to be answered as x86-64, whatever its program was built for.
TEST_F(RunningApplication, AnotherProcessAnswersTheArchitectureOfItsProgram) {
    // A 32-bit x86 program of a few bytes that waits for a signal: pause(), again and again.
    const unsigned char code[] = { 0xb8, 29, 0, 0, 0, 0xcd, 0x80, 0xeb, 0xf7 };
    const std::uint32_t base = 0x08048000, entry = base + 52 + 32, size = 52 + 32 + sizeof code;
    std::string program = elfHeader(1, 1, 3).substr(0, 20);
    auto word = [&](std::uint32_t value, int bytes) {
        for (int i = 0; i < bytes; ++i)
            program += char(value >> (8 * i) & 0xff);
    };
    word(1, 4), word(entry, 4), word(52, 4), word(0, 4), word(0, 4); // version, entry, phoff, shoff, flags
    word(52, 2), word(32, 2), word(1, 2), word(0, 2), word(0, 2), word(0, 2);   // header sizes and counts
    for (std::uint32_t field : { 1u, 0u, base, base, size, size, 5u, 0x1000u }) // one loadable segment
        word(field, 4);
    program.append(reinterpret_cast<const char*>(code), sizeof code);
    const fs::path path = sandboxHome() / "waiter-i386";
    std::ofstream(path, std::ios::binary) << program;
    fs::permissions(path, fs::perms::owner_all);

    pid_t child = 0;
    char name[] = "waiter-i386";
    char* arguments[] = { name, nullptr };
    if (posix_spawn(&child, path.c_str(), nullptr, nullptr, arguments, environ) != 0)
        GTEST_SKIP() << "this kernel runs no 32-bit x86 programs";
    id other = objc::send<id>(classNamed("NSRunningApplication"),
                              "runningApplicationWithProcessIdentifier:"_sel, int(child));
    const NSInteger architecture = objc::send<NSInteger>(other, "executableArchitecture"_sel);
    kill(child, SIGKILL);
    waitpid(child, nullptr, 0);
    EXPECT_EQ(architecture, 0x00000007);

    id current = objc::send<id>(classNamed("NSRunningApplication"), "currentApplication"_sel);
#if defined(__x86_64__)
    EXPECT_EQ(objc::send<NSInteger>(current, "executableArchitecture"_sel), 0x01000007);
#elif defined(__aarch64__)
    EXPECT_EQ(objc::send<NSInteger>(current, "executableArchitecture"_sel), 0x0100000c);
#endif
}

// Work the first paint need not wait for runs once, in a turn after a window's first expose, and
// waits while no window has been exposed.
TEST(FirstExpose, WorkRunsOnceInATurnAfterAWindowsFirstExpose) {
    QWidget window;
    window.resize(200, 100);
    int calls = 0;
    bool exposedAtTheCall = false;
    cocoa::appkit::callAfterFirstExpose([&] {
        ++calls;
        exposedAtTheCall = window.windowHandle() && window.windowHandle()->isExposed();
    });
    processEvents();
    EXPECT_EQ(calls, 0) << "ran before any window was exposed";

    window.show();
    ASSERT_TRUE(runUntil([&] { return calls > 0; }));
    EXPECT_TRUE(exposedAtTheCall);
    window.hide();
    window.show();
    ASSERT_TRUE(runUntil([&] { return window.windowHandle()->isExposed(); }));
    processEvents();
    EXPECT_EQ(calls, 1);
}

} // namespace
} // namespace kivo::test
