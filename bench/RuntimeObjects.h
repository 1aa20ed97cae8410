#pragma once

// The receivers the runtime's benchmarks send to: a C++ counter behind a virtual call, a runtime
// object with the same method, and a view of the platform's, whose caches the platform's loaded
// classes fill as the system runs.

#include "platform/cocoa/foundation/NSGeometry.h"
#include "platform/objc/ObjC.h"

#include <memory>

namespace bench {

struct Counter {
    virtual ~Counter() = default;
    virtual NSInteger add(NSInteger value) = 0;
};

struct Incrementer final : Counter {
    NSInteger add(NSInteger value) override { return value + 1; }
};

struct Decrementer final : Counter {
    NSInteger add(NSInteger value) override { return value - 1; }
};

// Chosen at run time, so the compiler cannot devirtualise the call; `up` gives the one that adds 1.
[[gnu::noinline]] inline std::unique_ptr<Counter> makeCounter(bool up) {
    if (up)
        return std::make_unique<Incrementer>();
    return std::make_unique<Decrementer>();
}

// A runtime class whose add: adds 1, as the incrementing counter does.
inline Class counterClass() {
    static const Class cls = objc::ClassBuilder("BenchCounter", "NSObject")
                                 .method("add:", [](id, SEL, NSInteger value) { return value + 1; })
                                 .registerClass();
    return cls;
}

// One instance for every thread, as a shared object would be.
inline id counterObject() {
    static const id object = objc_msgSend<id>(counterClass(), sel_registerName("new"));
    return object;
}

inline id platformView() {
    static const id view =
        objc_msgSend<id>(objc_msgSend<id>(NSClassFromString("NSView"), sel_registerName("alloc")),
                         sel_registerName("initWithFrame:"), NSMakeRect(0, 0, 100, 100));
    return view;
}

} // namespace bench
