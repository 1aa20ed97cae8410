#pragma once

// Whether any of Qt's image-format plug-ins is mapped into this process. A test that asks must run in
// a process of its own (a suite to itself) that has read no image before.

#include <gtest/gtest.h>

#include <QFile>

#include <set>
#include <string>

namespace kivo::test {

inline bool imagePluginsLoaded() {
    QFile maps(QStringLiteral("/proc/self/maps"));
    return maps.open(QIODevice::ReadOnly) && maps.readAll().contains("imageformats/");
}

// Whether the running test ran before in this process (--gtest_repeat). Qt never unloads a plug-in,
// so a test that loads them cannot check again that nothing before loaded one.
inline bool ranBeforeInThisProcess() {
    static std::set<std::string> s_ran;
    const auto* test = ::testing::UnitTest::GetInstance()->current_test_info();
    return !s_ran.insert(std::string(test->test_suite_name()) + "." + test->name()).second;
}

} // namespace kivo::test
