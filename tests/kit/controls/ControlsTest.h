#pragma once

// Shared fixture of the custom controls' tests: the native wrappers' window and reported version,
// the canvas hooks installed, and the kit's appearance selector as its start-up sets it.

#include "bridge/hooks/RendoCanvasDelegates.h"
#include "kit/util/KitState.h"
#include "tests/kit/native/NativeTest.h"
#include "tests/ui/WindowInput.h"

#include <algorithm>
#include <vector>

namespace kivo::test {

// Counts the calls of a method taking one object while it lives, and calls the method's own
// implementation; the method gets it back at the end.
class CallCounter {
public:
    explicit CallCounter(Method method)
        : m_method(method)
        , m_original(reinterpret_cast<void (*)(id, SEL, id)>(method_getImplementation(method))) {
        s_counter = this;
        method_setImplementation(m_method, &counted);
    }
    ~CallCounter() {
        method_setImplementation(m_method, m_original);
        s_counter = nullptr;
    }
    // The calls whose argument was `argument`; all calls with nil.
    int of(id argument = nil) const {
        return int(std::ranges::count_if(m_arguments,
                                         [argument](id each) { return !argument || each == argument; }));
    }

private:
    static void counted(id self, SEL cmd, id argument) {
        s_counter->m_arguments.push_back(argument);
        s_counter->m_original(self, cmd, argument);
    }

    static inline CallCounter* s_counter = nullptr;
    Method m_method;
    void (*m_original)(id, SEL, id);
    std::vector<id> m_arguments;
};

class ControlsTest : public NativeTest {
protected:
    ControlsTest() {
        // The hooks stay on the canvas view class for the rest of the suite's process.
        RendoCanvasDelegates::init();
        KIVO::appearanceFunctionSelector = "effectiveAppearance"_sel;
    }

    // Presses at `from`, drags through `path` and releases at its last point, in the window's content.
    void dragThrough(QPoint from, const std::vector<QPoint>& path) {
        QWindow* target = qtWindow(window);
        QWidget* content = widgetOf(window->controlsView());
        auto at = [&](QPoint point) { return content->mapTo(content->window(), point); };
        QTest::mousePress(target, Qt::LeftButton, {}, at(from));
        QPoint last = from;
        for (QPoint point : path) {
            QTest::mouseMove(target, at(point));
            last = point;
        }
        QTest::mouseRelease(target, Qt::LeftButton, {}, at(last));
        processEvents();
    }
};

} // namespace kivo::test
