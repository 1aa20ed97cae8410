// The page heading label's font, and the layout container's one updateLayout per resize step and
// per call, reaching a subclass or an owner and nobody when neither handles it.

#include "bridge/appkit/AppKitText.h"
#include "demo/mainwindow/rootContainerControl.h"
#include "demo/mainwindow/titleLabel.h"
#include "kit/util/ViewHelpers.h"
#include "platform/rendo/core/Exceptions.h"
#include "tests/demo/DemoWindowTest.h"
#include "tests/ui/WindowInput.h"

namespace kivo::test {
namespace {

// A page that lays itself out, counting each pass.
class CountingPage : public rootContainerControl {
public:
    int passes { 0 };

protected:
    void onUpdateLayout() override { ++passes; }
};

class PageBaseClassesTest : public DemoWindowTest {
protected:
    template <class C> rendo::Ref<C> placedInWindow() {
        auto control = rendo::New<C>();
        control->setWidth(200);
        control->setHeight(100);
        KIVO::setLocks(*control, true, true, true, true);
        window->AddControl(control);
        return control;
    }
    rendo::Ref<rendo::Window> window = rendo::New<rendo::Window>();
};

TEST_F(PageBaseClassesTest, ATitleLabelOpensInTheSemiboldSystemFontAt15Points) {
    auto title = placedInWindow<titleLabel>();
    title->setTextFont("Courier");
    title->setTextSize(11);
    EXPECT_FALSE(title->IsEventImplemented("Open")) << "the class keeps its Open";
    EXPECT_THROW(
        title->Open = [] {}, rendo::UnsupportedOperationException);
    window->openWithoutShowing();
    EXPECT_EQ(title->TextSize(), 15);
    const rendo::String semibold = AppKit::NSFontSystemFontName("NSFontWeightSemibold", 15, false);
    EXPECT_FALSE(semibold.IsEmpty());
    EXPECT_EQ(title->TextFont(), semibold);
    title->setTextSize(20);
    EXPECT_EQ(title->TextFont(), semibold) << "a later size keeps the font's name";
}

TEST_F(PageBaseClassesTest, APageLaysItselfOutOncePerResizeStepAndPerCall) {
    auto page = placedInWindow<CountingPage>();
    EXPECT_FALSE(page->IsEventImplemented("Resized"));
    EXPECT_THROW(
        page->Resizing = [] {}, rendo::UnsupportedOperationException);
    window->Show();
    ASSERT_TRUE(runUntil([&] { return qtWindow(window)->isExposed(); }));
    page->passes = 0;
    page->updateLayout();
    EXPECT_EQ(page->passes, 1);
    page->setWidth(250);
    EXPECT_EQ(page->passes, 2) << "a size change by code";
    dragLowerRightCornerBy(window, { -10, 0 });
    EXPECT_EQ(page->passes, 5) << "two live steps and the end of the resize";
}

TEST_F(PageBaseClassesTest, TheOwnerMayHandleUpdateLayoutAndAnUnhandledOneRaisesNothing) {
    auto owned = placedInWindow<rootContainerControl>();
    auto unhandled = placedInWindow<rootContainerControl>();
    int passes = 0;
    owned->UpdateLayout = [&] { ++passes; };
    EXPECT_TRUE(owned->IsEventImplemented("updateLayout"));
    EXPECT_FALSE(unhandled->IsEventImplemented("updateLayout"));
    window->openWithoutShowing();
    owned->updateLayout();
    owned->setHeight(120);
    EXPECT_EQ(passes, 2);
    EXPECT_NO_THROW(unhandled->updateLayout());
    EXPECT_NO_THROW(unhandled->setHeight(120));
}

} // namespace
} // namespace kivo::test
