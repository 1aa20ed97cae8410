// A kit control that handles Close itself still raises it when its window closes, for a subclass
// that gives the event back to its owner.

#include "bridge/hooks/RendoCanvasDelegates.h"
#include "kit/native/NSScroller.h"
#include "kit/native/NSSearchField.h"
#include "kit/native/VqDestructiveButton.h"
#include "tests/kit/native/NativeTest.h"
#include "tests/ui/WindowInput.h"

namespace kivo::test {

namespace {

// Gives Close, which the control keeps, back to its owner, as a subclass may.
template <class Control> class Offering : public Control {
public:
    Offering() { this->Close.offer(); }
};

template <class Control> class OfferedCloseTest : public NativeTest {
protected:
    // The destructive button's hooks stay on the canvas view class for the rest of the process.
    OfferedCloseTest() { RendoCanvasDelegates::init(); }
    ~OfferedCloseTest() override { vqNotificationCenter::resetForTesting(); }
};

using Controls = ::testing::Types<VqDestructiveButton, KIVO::NSSearchField, KIVO::NSScroller>;
TYPED_TEST_SUITE(OfferedCloseTest, Controls);

// The controls' closes skipped their base's: the owner's Close handler never ran.
TYPED_TEST(OfferedCloseTest, TheWindowsCloseButtonRaisesItOnce) {
    auto closing = rendo::New<rendo::Window>();
    auto offering = this->template placeControl<Offering<TypeParam>>(closing, 10, 10, 80, 22);
    int closes = 0;
    offering->Close = [&] { ++closes; };
    closing->Show();
    processEvents();
    id closeButton =
        objc::send<id>(objc::toId(closing->Handle()), "standardWindowButton:"_sel, NSWindowCloseButton);
    QTest::mouseClick(widgetOf(closeButton), Qt::LeftButton, {}, QPoint(6, 6));
    EXPECT_TRUE(runUntil([&] { return closing->isClosed(); })) << "the window closes";
    EXPECT_EQ(closes, 1);
}

} // namespace

} // namespace kivo::test
