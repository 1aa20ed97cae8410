// hitTest: through a tree of 200 views, as every mouse move asks it: ten columns of nineteen
// views each below one root; the point lands in the deepest view of the first column, which the root
// asks last.

#include "platform/cocoa/foundation/NSGeometry.h"
#include "platform/objc/ObjC.h"

#include <benchmark/benchmark.h>

namespace {

id makeView(NSRect frame) {
    return objc_msgSend<id>(objc_msgSend<id>(NSClassFromString("NSView"), sel_registerName("alloc")),
                            sel_registerName("initWithFrame:"), frame);
}

void addSubview(id parent, id child) {
    objc_msgSend<void>(parent, sel_registerName("addSubview:"), child);
    objc_release(child);
}

// 1 root + 10 columns + 10 × 18 nested views = 191, plus 9 leaves beside the deepest = 200.
id makeTree() {
    id root = makeView(NSMakeRect(0, 0, 1000, 1000));
    id deepest = nil;
    for (int column = 0; column < 10; ++column) {
        id parent = makeView(NSMakeRect(column * 100, 0, 100, 1000));
        addSubview(root, parent);
        for (int depth = 0; depth < 18; ++depth) {
            id child = makeView(NSMakeRect(1, 1, 98 - depth * 2, 998 - depth * 2));
            addSubview(parent, child);
            parent = child;
        }
        if (column == 0)
            deepest = parent;
    }
    for (int leaf = 0; leaf < 9; ++leaf)
        addSubview(deepest, makeView(NSMakeRect(0, 900 + leaf * 5, 4, 4)));
    return root;
}

void hitTestTree(benchmark::State& state) {
    id root = makeTree();
    SEL hitTest = sel_registerName("hitTest:");
    NSPoint point = NSMakePoint(50, 500);
    if (objc_msgSend<id>(root, hitTest, point) == root)
        state.SkipWithError("the point should land in the deepest view");
    for (auto _ : state)
        benchmark::DoNotOptimize(objc_msgSend<id>(root, hitTest, point));
    objc_release(root);
}
BENCHMARK(hitTestTree);

} // namespace
