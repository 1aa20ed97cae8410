#pragma once

// The framework's implicit instance of a window class: the open window of that class, or a new one
// when there is none or it has closed. The application's window list keeps a shown window alive; the
// accessor only remembers it.

#include "platform/rendo/ui/Window.h"

#include <memory>

namespace demo {

template <class WindowClass> rendo::Ref<WindowClass> implicitInstance() {
    static std::weak_ptr<WindowClass> s_instance;
    auto instance = s_instance.lock();
    if (!instance || instance->isClosed()) {
        instance = rendo::New<WindowClass>();
        s_instance = instance;
    }
    return instance;
}

} // namespace demo
