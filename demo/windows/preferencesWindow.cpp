#include "demo/windows/preferencesWindow.h"

preferencesWindow::preferencesWindow()
    : rendo::Window(rendo::FrameTypes::Document) {
    setTitle("Preferences");
    setWidth(500);
    setHeight(400);
    setResizeable(false);
}

rendo::Ref<class preferencesWindow> preferencesWindow() {
    static std::weak_ptr<class preferencesWindow> s_instance;
    auto instance = s_instance.lock();
    if (!instance || instance->isClosed()) {
        instance = rendo::New<class preferencesWindow>();
        s_instance = instance;
    }
    return instance;
}
