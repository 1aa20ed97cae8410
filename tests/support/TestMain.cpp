// Shared main of every test executable: a private home folder, the offscreen Qt platform and a
// QApplication, so GUI tests drive real widgets and the real event loop without a display, its
// autorelease pools drained as the program's are, and the pointer where a new process has it at the
// start of every test.

#include "tests/support/Harness.h"

#include "platform/objc/LoopPoolsQt.h"

#include <QApplication>
#include <QCursor>
#include <QGuiApplication>
#include <gtest/gtest.h>

#include <cstdlib>

// The x265 library keeps one block of every HEVC encoder it opens (libheif opens one per HEIC image
// written); the leak checker is told so rather than failing each run that writes HEIC.
extern "C" const char* __lsan_default_suppressions() {
    return "leak:libx265\n";
}

namespace {

// The offscreen platform keeps the pointer where the last test put it (a drag by a window's corner
// leaves it there), and a window that shows over it hears the pointer enter. Each test starts with
// it at the origin, as in a process of its own, whichever tests ran before.
class PointerAtOrigin final : public ::testing::EmptyTestEventListener {
public:
    void OnTestStart(const ::testing::TestInfo&) override {
        if (QGuiApplication::platformName() == "offscreen")
            QCursor::setPos(0, 0);
    }
};

} // namespace

int main(int argc, char** argv) {
    kivo::test::makeSandbox(std::filesystem::temp_directory_path());
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
    ::testing::InitGoogleTest(&argc, argv);
    QApplication app(argc, argv);
    // The autorelease pools drain at every wait of the event loop, as in the program.
    const objc::LoopPoolDrainer drainer;
    ::testing::UnitTest::GetInstance()->listeners().Append(new PointerAtOrigin);
    int result = RUN_ALL_TESTS();
    kivo::test::removeSandbox();
    return result;
}
