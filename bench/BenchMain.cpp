// The benchmarks run with the platform's classes loaded and a QApplication on the offscreen platform,
// as the system runs: views own widgets, and loaded classes fill the caches the sends probe.

#include "platform/cocoa/foundation/system/Availability.h"
#include "platform/objc/AutoreleasePool.h"

#include <QApplication>
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <string>

int main(int argc, char** argv) {
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    QApplication app(argc, argv);
    // Also what keeps the platform's library, and with it its classes, linked in.
    NSOperatingSystemVersion version = cocoa::reportedOSVersion();
    benchmark::AddCustomContext("reported macOS", std::to_string(version.majorVersion) + "." +
                                                      std::to_string(version.minorVersion));
    {
        // What the benchmarks leave autoreleased goes while the application lives: a window released
        // at thread exit would reach widgets after QApplication is gone.
        objc::AutoreleasePool pool;
        benchmark::RunSpecifiedBenchmarks();
    }
    benchmark::Shutdown();
    return 0;
}
