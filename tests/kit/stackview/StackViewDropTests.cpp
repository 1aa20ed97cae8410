#include "tests/kit/stackview/StackViewTest.h"

#include "kit/native/VqDropRing.h"
#include "platform/cocoa/appkit/views/NativeWidgets.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QDragEnterEvent>
#include <QMimeData>
#include <QUrl>
#include <QWidget>

namespace kivo::test {
namespace {

class StackViewDropTest : public StackViewTest {
protected:
    StackViewDropTest() {
        stack->DragEnter = [this](rendo::Ref<rendo::DragItem>, int) {
            log.push_back(std::string("DragEnter") + (ringShown() ? " ring" : ""));
            return refuse;
        };
        stack->DragExit = [this](rendo::Ref<rendo::DragItem>, int) {
            log.push_back(std::string("DragExit") + (ringShown() ? " ring" : ""));
        };
        stack->DropObject = [this](rendo::Ref<rendo::DragItem>, int) {
            log.push_back(std::string("DropObject") + (ringShown() ? " ring" : ""));
        };
    }

    bool ringShown() const { return stack->dropRing()->shouldDraw(); }

    // Enters `widget` with `data`, then leaves or drops.
    bool enter(QWidget* widget, const QMimeData& data) {
        QDragEnterEvent event(QPoint(20, 20), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(widget, &event);
        return event.isAccepted();
    }
    static void leave(QWidget* widget) {
        QDragLeaveEvent event;
        QApplication::sendEvent(widget, &event);
    }
    static void drop(QWidget* widget, const QMimeData& data) {
        QDropEvent event(QPointF(20, 20), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(widget, &event);
    }

    bool refuse { false };
};

// Files of an accepted type are taken by content, with the ring shown from the entry until the
// drag leaves or drops; the owner hears the end after the ring is hidden.
TEST_F(StackViewDropTest, FilesDropOnContentWithTheRing) {
    stack->acceptFileDrop("special/any");
    showAndLayOut();
    QWidget* content = cocoa::widgetOfView(stack->content()->nativeView());
    QMimeData files;
    files.setUrls({ QUrl::fromLocalFile(QString::fromStdString((folder() / "dropped.txt").string())) });
    EXPECT_TRUE(enter(content, files));
    EXPECT_TRUE(ringShown());
    EXPECT_EQ(objc::send<id>(stack->dropRing()->nativeView(), "superview"_sel),
              stack->content()->nativeView());
    leave(content);
    EXPECT_TRUE(enter(content, files));
    drop(content, files);
    EXPECT_EQ(log, (std::vector<std::string> { "DragEnter", "DragExit", "DragEnter", "DropObject" }));
    EXPECT_FALSE(ringShown());
}

TEST_F(StackViewDropTest, AnOwnerThatRefusesShowsNoRing) {
    stack->acceptFileDrop("special/any");
    showAndLayOut();
    refuse = true;
    QMimeData files;
    files.setUrls({ QUrl::fromLocalFile("/tmp/refused.txt") });
    enter(cocoa::widgetOfView(stack->content()->nativeView()), files);
    EXPECT_FALSE(ringShown());
    EXPECT_EQ(log, std::vector<std::string> { "DragEnter" });
}

// Drags the view accepts through its own registrations end in the same events and ring.
TEST_F(StackViewDropTest, TheViewsOwnRegistrationsShowTheSameRing) {
    stack->AcceptTextDrop();
    showAndLayOut();
    QWidget* widget = cocoa::widgetOfView(stack->nativeView());
    QMimeData text;
    text.setText("hello");
    EXPECT_TRUE(enter(widget, text));
    EXPECT_TRUE(ringShown());
    EXPECT_EQ(objc::send<id>(stack->dropRing()->nativeView(), "superview"_sel),
              stack->content()->nativeView());
    drop(widget, text);
    EXPECT_EQ(log, (std::vector<std::string> { "DragEnter", "DropObject" }));
}

// A cursor another control set stays through drags that come and go; the ring's own cursors go with
// the drag.
TEST_F(StackViewDropTest, TheEndOfADragKeepsACursorAnotherControlSet) {
    stack->acceptFileDrop("special/any");
    showAndLayOut();
    id cursors = reinterpret_cast<id>(NSClassFromString("NSCursor"));
    id hand = objc::send<id>(cursors, "pointingHandCursor"_sel);
    objc::send<void>(hand, "push"_sel);
    QWidget* content = cocoa::widgetOfView(stack->content()->nativeView());
    QMimeData files;
    files.setUrls({ QUrl::fromLocalFile(QString::fromStdString((folder() / "dropped.txt").string())) });
    enter(content, files);
    leave(content);
    enter(content, files);
    drop(content, files);
    EXPECT_EQ(objc::send<id>(cursors, "currentCursor"_sel), hand);
    enter(content, files);
    VqDropRing::setCursorToDragCopy();
    VqDropRing::setCursorToDragCopy();
    leave(content);
    EXPECT_EQ(objc::send<id>(cursors, "currentCursor"_sel), hand);
    objc::send<void>(cursors, "pop"_sel);
}

} // namespace
} // namespace kivo::test
