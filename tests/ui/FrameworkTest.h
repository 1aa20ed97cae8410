#pragma once

// Shared helpers of the framework window and control tests: a registered application, windows
// closed when the test ends, a log, and methods replaced for one test.

#include "tests/ui/AppKitTest.h"

#include "platform/rendo/app/Application.h"
#include "platform/rendo/ui/Window.h"

#include <string>
#include <vector>

namespace kivo::test {

// Replaces a method for as long as it lives, then puts the previous implementation back, so a
// replacement never reaches into another test.
class ReplacedMethod {
public:
    // With `classMethod`, the class method of that name.
    template <class F>
    ReplacedMethod(const char* className, const char* selector, F function, const char* types,
                   bool classMethod = false)
        : m_class(classMethod ? object_getClass(reinterpret_cast<id>(objc_getClass(className)))
                              : objc_getClass(className))
        , m_selector(sel_registerName(selector))
        , m_types(types) {
        Method method = class_getInstanceMethod(m_class, m_selector);
        m_previous = method ? method_getImplementation(method) : nullptr;
        class_replaceMethod(m_class, m_selector, +function, types);
    }
    ~ReplacedMethod() {
        if (m_previous)
            class_replaceMethod(m_class, m_selector, m_previous, m_types);
    }
    ReplacedMethod(const ReplacedMethod&) = delete;
    ReplacedMethod& operator=(const ReplacedMethod&) = delete;

private:
    Class m_class;
    SEL m_selector;
    const char* m_types;
    IMP m_previous;
};

class FrameworkTest : public AppKitTest {
protected:
    FrameworkTest() {
        rendo::Application::registerInstance(app);
        processEvents();
    }
    ~FrameworkTest() override {
        refuseClose = false;
        for (const auto& window : windows)
            if (window->Visible() || app->WindowCount() > 0)
                window->closeForQuit();
        windows.clear();
        // Activation that the closed windows hand on arrives later; it must not reach the next test.
        processEvents();
        rendo::Application::registerInstance(nullptr);
    }

    template <class W = rendo::Window, class... Args> rendo::Ref<W> makeFrameworkWindow(Args&&... args) {
        auto window = rendo::New<W>(std::forward<Args>(args)...);
        windows.push_back(window);
        return window;
    }

    // A new control of class C at (left, top) with that size, in no window yet.
    template <class C> static rendo::Ref<C> placed(int left, int top, int width, int height) {
        auto control = rendo::New<C>();
        control->setLeft(left);
        control->setTop(top);
        control->setWidth(width);
        control->setHeight(height);
        return control;
    }

    // A new control at that place, added to the window.
    template <class C>
    static rendo::Ref<C> placeControl(const rendo::Ref<rendo::Window>& window, int left, int top, int width,
                                      int height) {
        auto control = placed<C>(left, top, width, height);
        window->AddControl(control);
        return control;
    }

    // Shows the window and waits until it is the key window and the display has activated it.
    void activate(const rendo::Ref<rendo::Window>& window) {
        window->Show();
        ASSERT_TRUE(activateAndWait(objc::toId(window->Handle())));
    }

    rendo::Ref<rendo::Application> app = rendo::New<rendo::Application>();
    std::vector<rendo::Ref<rendo::Window>> windows;
    std::vector<std::string> log;
    // What CancelClose handlers that tests install answer; the end of the test closes regardless.
    bool refuseClose { false };
};

} // namespace kivo::test
