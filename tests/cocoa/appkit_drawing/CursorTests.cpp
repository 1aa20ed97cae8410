#include "tests/cocoa/appkit_drawing/DrawingTest.h"

#include <QGuiApplication>

namespace kivo::test {

namespace {

using CursorTest = GraphicsTest;

id cursorClass() {
    return classNamed("NSCursor");
}

id standard(const char* selector) {
    return objc::send<id>(cursorClass(), selector);
}

// The shape Qt shows over every window; nullopt when the views' own cursors show.
std::optional<Qt::CursorShape> overrideShape() {
    const QCursor* cursor = QGuiApplication::overrideCursor();
    return cursor ? std::optional(cursor->shape()) : std::nullopt;
}

} // namespace

TEST_F(CursorTest, PushPopAndSetWorkTheStack) {
    EXPECT_EQ(overrideShape(), std::nullopt);
    objc::send<void>(standard("dragCopyCursor"), "push"_sel);
    EXPECT_EQ(overrideShape(), Qt::DragCopyCursor);
    objc::send<void>(standard("operationNotAllowedCursor"), "push"_sel);
    EXPECT_EQ(overrideShape(), Qt::ForbiddenCursor);
    EXPECT_EQ(objc::send<id>(cursorClass(), "currentCursor"_sel), standard("operationNotAllowedCursor"));
    // Set changes the cursor on top.
    objc::send<void>(standard("IBeamCursor"), "set"_sel);
    EXPECT_EQ(overrideShape(), Qt::IBeamCursor);
    objc::send<void>(cursorClass(), "pop"_sel);
    EXPECT_EQ(overrideShape(), Qt::DragCopyCursor);
    objc::send<void>(standard("dragCopyCursor"), "pop"_sel);
    EXPECT_EQ(overrideShape(), std::nullopt);
    // A pop too many changes nothing.
    objc::send<void>(cursorClass(), "pop"_sel);
    EXPECT_EQ(overrideShape(), std::nullopt);

    // With nothing pushed, set is the application's cursor until the arrow gives it back.
    objc::send<void>(standard("crosshairCursor"), "set"_sel);
    EXPECT_EQ(overrideShape(), Qt::CrossCursor);
    objc::send<void>(cursorClass(), "hide"_sel);
    EXPECT_EQ(overrideShape(), Qt::BlankCursor);
    objc::send<void>(cursorClass(), "unhide"_sel);
    EXPECT_EQ(overrideShape(), Qt::CrossCursor);
    objc::send<void>(standard("arrowCursor"), "set"_sel);
    EXPECT_EQ(overrideShape(), std::nullopt);
}

TEST_F(CursorTest, CursorsHaveImagesAndHotSpots) {
    const char* selectors[] = { "arrowCursor",
                                "IBeamCursor",
                                "pointingHandCursor",
                                "resizeLeftRightCursor",
                                "disappearingItemCursor",
                                "contextualMenuCursor",
                                "IBeamCursorForVerticalLayout",
                                "_windowResizeNorthWestSouthEastCursor" };
    for (const char* selector : selectors) {
        SCOPED_TRACE(selector);
        id cursor = standard(selector);
        ASSERT_NE(cursor, nil);
        EXPECT_EQ(standard(selector), cursor);
        id image = objc::send<id>(cursor, "image"_sel);
        EXPECT_EQ(objc::send<NSSize>(image, "size"_sel), NSMakeSize(24, 24));
        const NSPoint hotSpot = objc::send<NSPoint>(cursor, "hotSpot"_sel);
        EXPECT_TRUE(hotSpot.x >= 0 && hotSpot.x < 24 && hotSpot.y >= 0 && hotSpot.y < 24);
        const QImage pixels = cocoa::toQImage(image, QSize(24, 24));
        int painted = 0;
        for (int y = 0; y < 24; ++y)
            for (int x = 0; x < 24; ++x)
                painted += pixels.pixelColor(x, y).alpha() > 0;
        EXPECT_GT(painted, 20);
    }

    QImage picture(8, 8, QImage::Format_ARGB32_Premultiplied);
    picture.fill(Qt::red);
    id custom = objc_autorelease(objc::send<id>(objc::send<id>(cursorClass(), "alloc"_sel),
                                                "initWithImage:hotSpot:"_sel, cocoa::makeNSImage(picture),
                                                NSMakePoint(3, 4)));
    EXPECT_EQ(objc::send<NSPoint>(custom, "hotSpot"_sel), NSMakePoint(3, 4));
    objc::send<void>(custom, "push"_sel);
    ASSERT_NE(QGuiApplication::overrideCursor(), nullptr);
    EXPECT_EQ(QGuiApplication::overrideCursor()->shape(), Qt::BitmapCursor);
    EXPECT_EQ(QGuiApplication::overrideCursor()->hotSpot(), QPoint(3, 4));
    objc::send<void>(custom, "pop"_sel);
    id unmade = objc::send<id>(cursorClass(), "alloc"_sel);
    EXPECT_THROW(objc::send<id>(unmade, "initWithImage:hotSpot:"_sel, nil, NSMakePoint(0, 0)),
                 objc::Exception);
    objc_release(unmade);
}

} // namespace kivo::test
