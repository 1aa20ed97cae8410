#pragma once

// Drags as the desktop delivers them over a control: entering (and moving over it), leaving,
// dropping; and the application's animation switch set for one test.

#include "bridge/core/FoundationClasses.h"
#include "bridge/core/FoundationText.h"
#include "platform/cocoa/appkit/views/NativeWidgets.h"
#include "platform/objc/ObjC.h"
#include "platform/rendo/ui/RectControl.h"

#include <QApplication>
#include <QDragEnterEvent>
#include <QMimeData>
#include <QUrl>
#include <QWidget>
#include <QWindow>

#include <filesystem>
#include <memory>
#include <utility>
#include <vector>

namespace kivo::test {

// Files of the paths, as the file manager puts them in a drag; none for a drag of text alone.
inline std::unique_ptr<QMimeData> draggedFiles(const std::vector<std::filesystem::path>& paths) {
    auto data = std::make_unique<QMimeData>();
    QList<QUrl> urls;
    for (const auto& path : paths)
        urls.push_back(QUrl::fromLocalFile(QString::fromStdString(path.string())));
    if (urls.isEmpty())
        data->setText("no file here");
    else
        data->setUrls(urls);
    return data;
}

// A drag from another program as Qt reads it: each format asked of the source when read, and nothing
// once the source has ended, as one may as soon as its drag returns (when the drop is sent, before
// this program handles it).
class OtherProgramsDrag final : public QMimeData {
public:
    explicit OtherProgramsDrag(std::unique_ptr<QMimeData> carried)
        : m_carried(std::move(carried)) {}

    void endSource() { m_isSourceGone = true; }
    QStringList formats() const override { return m_carried->formats(); }
    bool hasFormat(const QString& format) const override { return m_carried->hasFormat(format); }

protected:
    QVariant retrieveData(const QString& format, QMetaType) const override {
        return m_isSourceGone ? QVariant() : QVariant(m_carried->data(format));
    }

private:
    std::unique_ptr<QMimeData> m_carried;
    bool m_isSourceGone = false;
};

// The drag goes to the target's window, at points of the target, as the desktop delivers it.
class DragInput {
public:
    explicit DragInput(const rendo::Ref<rendo::RectControl>& target)
        : m_widget(cocoa::widgetOfView(objc::toId(target->Handle()))) {}

    // Enters and moves over the target; whether the drag was taken.
    bool enter(const QMimeData& data) {
        QDragEnterEvent enter(at(20), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(native(), &enter);
        QDragMoveEvent move(at(30), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(native(), &move);
        return move.isAccepted();
    }
    void leave() {
        QDragLeaveEvent event;
        QApplication::sendEvent(native(), &event);
    }
    void drop(const QMimeData& data) {
        QDropEvent event(at(30), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(native(), &event);
    }

private:
    QPoint at(int x) const { return m_widget->mapTo(m_widget->window(), QPoint(x, 20)); }
    QWindow* native() const { return m_widget->window()->windowHandle(); }

    QWidget* m_widget;
};

// Turns the application's animations off (or leaves them on) until it goes.
class AnimationSwitch {
public:
    explicit AnimationSwitch(bool animate) {
        objc::send<void>(Foundation::NSUserDefaultsStandard(), "setBool:forKey:"_sel, animate ? NO : YES,
                         Foundation::NSString("animationDisabledForThisApplication"));
    }
    ~AnimationSwitch() {
        objc::send<void>(Foundation::NSUserDefaultsStandard(), "removeObjectForKey:"_sel,
                         Foundation::NSString("animationDisabledForThisApplication"));
    }
    AnimationSwitch(const AnimationSwitch&) = delete;
    AnimationSwitch& operator=(const AnimationSwitch&) = delete;
};

} // namespace kivo::test
