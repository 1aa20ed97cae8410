// Shared main of every test executable: a private home folder, the offscreen Qt platform and a
// QApplication, so GUI tests drive real widgets and the real event loop without a display, its
// autorelease pools drained as the program's are.

#include "tests/support/Harness.h"

#include "platform/objc/LoopPoolsQt.h"

#include "platform/objc/LoopPoolsQt.h"

#include <QApplication>
#include <gtest/gtest.h>

#include <cstdlib>

// The x265 library keeps one block of every HEVC encoder it opens (libheif opens one per HEIC image
// written); the leak checker is told so rather than failing each run that writes HEIC.
extern "C" const char* __lsan_default_suppressions() {
    return "leak:libx265\n";
}

int main(int argc, char** argv) {
    kivo::test::makeSandbox(std::filesystem::temp_directory_path());
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
    ::testing::InitGoogleTest(&argc, argv);
    QApplication app(argc, argv);
    // The autorelease pools drain at every wait of the event loop, as in the program.
    const objc::LoopPoolDrainer drainer;
    int result = RUN_ALL_TESTS();
    kivo::test::removeSandbox();
    return result;
}
