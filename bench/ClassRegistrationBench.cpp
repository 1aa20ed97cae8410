// Registering classes: the whole framework's, as a program's first class look-up does, and one class
// of two dozen methods with the signatures the framework's classes use most.
//
// The framework registers its classes once a process, so each round of `frameworkClassRegistration`
// starts this program again with `--register-classes`: the child times `objc::loadClasses()` and
// prints the nanoseconds, and fails when the loaders had already run or a class of each framework is
// missing. Run it pinned (`taskset -c 3 kivo_registration_bench`): the child inherits the core.

#include "platform/cocoa/foundation/NSGeometry.h"
#include "platform/objc/ClassBuilder.h"
#include "platform/objc/Loader.h"
#include "platform/rendo/ui/native/FrameworkClasses.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <string>

namespace {

constexpr const char* kChildFlag = "--register-classes";

// A class of each layer whose loaders run at the first look-up.
constexpr const char* kSampleClasses[] = { "NSObject",  "NSArray",    "NSColor",   "NSView",      "NSWindow",
                                           "NSToolbar", "NSTextView", "RDOWindow", "RDOLabelView" };

bool allSampleClassesRegistered() {
    for (const char* name : kSampleClasses)
        if (!objc_lookUpClass(name)) {
            std::fprintf(stderr, "%s is not registered\n", name);
            return false;
        }
    return true;
}

int registerClassesOnce() {
    if (objc::classesLoaded()) {
        std::fprintf(stderr, "the classes were registered before the first look-up\n");
        return 1;
    }
    const auto start = std::chrono::steady_clock::now();
    objc::loadClasses();
    const std::chrono::duration<double, std::nano> took = std::chrono::steady_clock::now() - start;
    if (!allSampleClassesRegistered())
        return 1;
    std::printf("%.0f\n", took.count());
    return 0;
}

// Nanoseconds the child took to register the classes, or a negative number when it failed.
double timeChildRegistration(const std::string& program) {
    std::FILE* child = popen(("'" + program + "' " + kChildFlag).c_str(), "r");
    if (!child)
        return -1;
    double nanoseconds = -1;
    if (std::fscanf(child, "%lf", &nanoseconds) != 1)
        nanoseconds = -1;
    return pclose(child) == 0 ? nanoseconds : -1;
}

void frameworkClassRegistration(benchmark::State& state) {
    const std::string program = std::filesystem::read_symlink("/proc/self/exe");
    for (auto _ : state) {
        const double nanoseconds = timeChildRegistration(program);
        if (nanoseconds <= 0) {
            state.SkipWithError("the child process did not register the framework's classes");
            return;
        }
        state.SetIterationTime(nanoseconds / 1e9);
    }
}
BENCHMARK(frameworkClassRegistration)->UseManualTime()->Iterations(40)->Unit(benchmark::kMillisecond);

// Methods of the kinds the framework registers: accessors of objects, flags, numbers and geometry.
objc::ClassBuilder& addTypicalMethods(objc::ClassBuilder& builder) {
    return builder.method("delegate", [](id, SEL) -> id { return nil; })
        .method("setDelegate:", [](id, SEL, id) {})
        .method("title", [](id, SEL) -> id { return nil; })
        .method("setTitle:", [](id, SEL, id) {})
        .method("isEnabled", [](id, SEL) -> BOOL { return YES; })
        .method("setEnabled:", [](id, SEL, BOOL) {})
        .method("isHidden", [](id, SEL) -> BOOL { return NO; })
        .method("setHidden:", [](id, SEL, BOOL) {})
        .method("tag", [](id, SEL) -> NSInteger { return 0; })
        .method("setTag:", [](id, SEL, NSInteger) {})
        .method("alphaValue", [](id, SEL) -> CGFloat { return 1; })
        .method("setAlphaValue:", [](id, SEL, CGFloat) {})
        .method("frame", [](id, SEL) { return NSRect {}; })
        .method("setFrame:", [](id, SEL, NSRect) {})
        .method("bounds", [](id, SEL) { return NSRect {}; })
        .method("setFrameOrigin:", [](id, SEL, NSPoint) {})
        .method("setFrameSize:", [](id, SEL, NSSize) {})
        .method("intrinsicContentSize", [](id, SEL) { return NSSize {}; })
        .method("convertPoint:fromView:", [](id, SEL, NSPoint point, id) { return point; })
        .method("addSubview:", [](id, SEL, id) {})
        .method("removeFromSuperview", [](id, SEL) {})
        .method("setNeedsDisplay:", [](id, SEL, BOOL) {})
        .method("drawRect:", [](id, SEL, NSRect) {})
        .classMethod("new", [](id, SEL) -> id { return nil; });
}

// Each round a class of a new name: classes are never unregistered, so the rounds are bounded.
void classDefinition(benchmark::State& state) {
    static int s_defined = 0;
    std::string name;
    for (auto _ : state) {
        name = "BenchDefined" + std::to_string(s_defined++);
        objc::ClassBuilder builder(name.c_str(), "NSObject");
        benchmark::DoNotOptimize(addTypicalMethods(builder).registerClass());
    }
}
BENCHMARK(classDefinition)->Iterations(20000)->Unit(benchmark::kMicrosecond);

} // namespace

int main(int argc, char** argv) {
    // Also what keeps the framework's library, and with it its loaders, linked in.
    auto* volatile keepLinked = &rendo::native::frameworkViewSink;
    (void)keepLinked;
    if (argc == 2 && std::strcmp(argv[1], kChildFlag) == 0)
        return registerClassesOnce();
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
