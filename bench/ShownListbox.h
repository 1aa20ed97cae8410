#pragma once

// A list box of class L at (10, 10) in a framework window, for benchmarks that paint its visible rows:
// the fixture registers an application, the benchmark fills and shows the list, and paint() does at
// once what the window's next update of the list would.

#include "platform/cocoa/appkit/views/NativeWidgets.h"
#include "platform/rendo/app/Application.h"
#include "platform/rendo/ui/Window.h"

#include <QApplication>
#include <QWidget>

template <class L> struct ShownListbox {
    ShownListbox(int width, int height) {
        rendo::Application::registerInstance(app);
        window->setBounds(rendo::New<rendo::Rect>(100, 100, width + 20, height + 40));
        list->setLeft(10);
        list->setTop(10);
        list->setWidth(width);
        list->setHeight(height);
    }
    ~ShownListbox() {
        window->closeForQuit();
        rendo::Application::registerInstance(nullptr);
    }

    void show() {
        window->AddControl(list);
        window->Show();
        QApplication::processEvents();
    }
    void paint() { cocoa::widgetOfView(list->nativeView())->repaint(); }

    std::int64_t cells = 0;
    rendo::Ref<rendo::Application> app = rendo::New<rendo::Application>();
    rendo::Ref<rendo::Window> window = rendo::New<rendo::Window>();
    rendo::Ref<L> list = rendo::New<L>();
};
