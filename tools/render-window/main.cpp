// kivo-render-window OUT.png: builds a window of standard controls and writes its picture, title
// bar included, to OUT.png. Runs without a display under QT_QPA_PLATFORM=offscreen.

#include "platform/cocoa/appkit/views/NativeWidgets.h"
#include "platform/objc/AutoreleasePool.h"
#include "platform/objc/Types.h"
#include "platform/rendo/app/Application.h"
#include "platform/rendo/ui/Window.h"
#include "platform/rendo/ui/controls/CheckBox.h"
#include "platform/rendo/ui/controls/Label.h"
#include "platform/rendo/ui/controls/PopupMenu.h"
#include "platform/rendo/ui/controls/ProgressBar.h"
#include "platform/rendo/ui/controls/PushButton.h"
#include "platform/rendo/ui/controls/RadioButton.h"
#include "platform/rendo/ui/controls/Rectangle.h"
#include "platform/rendo/ui/controls/SegmentedButton.h"
#include "platform/rendo/ui/controls/Slider.h"
#include "platform/rendo/ui/controls/TextField.h"

#include <QApplication>
#include <QWidget>

#include <cstdio>
#include <utility>

namespace {

using namespace rendo;

template <class C> Ref<C> place(const Ref<rendo::Window>& window, int left, int top, int width, int height) {
    auto control = New<C>();
    control->setLeft(left);
    control->setTop(top);
    control->setWidth(width);
    control->setHeight(height);
    window->AddControl(control);
    return control;
}

Ref<rendo::Window> sampleWindow() {
    auto window = New<rendo::Window>();
    window->setTitle("Controls");
    window->setBounds(New<Rect>(100, 100, 360, 328));
    place<Label>(window, 20, 16, 100, 20)->setText("Name:");
    place<TextField>(window, 120, 14, 220, 24)->setCueText("Your name");
    auto popup = place<PopupMenu>(window, 120, 50, 220, 26);
    popup->AddRows({ "Red", "Green", "Blue" });
    popup->setListIndex(1);
    auto check = place<CheckBox>(window, 20, 90, 150, 22);
    check->setCaption("Remember me");
    check->setValue(true);
    auto first = place<RadioButton>(window, 20, 120, 150, 22);
    first->setCaption("Small");
    first->setValue(true);
    place<RadioButton>(window, 180, 120, 150, 22)->setCaption("Large");
    place<Slider>(window, 20, 154, 320, 24)->setValue(40);
    place<ProgressBar>(window, 20, 190, 320, 16)->setValue(60);
    auto swatch = place<rendo::Rectangle>(window, 20, 220, 60, 40);
    swatch->setFillColor(RGB(0, 122, 255));
    swatch->setCornerRadius(6);
    auto segments = place<SegmentedButton>(window, 100, 220, 240, 24);
    segments->setSegmentCount(3);
    for (auto [index, caption] : { std::pair { 0, "Day" }, { 1, "Week" }, { 2, "Month" } })
        segments->SegmentAt(index)->setCaption(caption);
    segments->setSelectedSegmentIndex(1);
    place<PushButton>(window, 160, 252, 86, 28)->setCaption("Cancel");
    auto ok = place<PushButton>(window, 254, 252, 86, 28);
    ok->setCaption("OK");
    ok->setDefault(true);
    return window;
}

// Everything the window leaves in the autorelease pool goes before Qt does.
bool renderSample(const QString& path) {
    objc::AutoreleasePool pool;
    Application::registerInstance(New<Application>());
    auto window = sampleWindow();
    window->Show();
    QApplication::processEvents();
    QWidget* widget = cocoa::widgetOfWindow(objc::toId(window->Handle()));
    const bool written = widget->grab().toImage().save(path);
    window->close();
    QApplication::processEvents();
    Application::registerInstance(nullptr);
    return written;
}

} // namespace

int main(int argc, char** argv) {
    QApplication qtApp(argc, argv);
    if (argc != 2) {
        std::fprintf(stderr, "usage: kivo-render-window OUT.png\n");
        return 2;
    }
    if (!renderSample(QString::fromLocal8Bit(argv[1]))) {
        std::fprintf(stderr, "kivo-render-window: cannot write %s\n", argv[1]);
        return 1;
    }
    return 0;
}
