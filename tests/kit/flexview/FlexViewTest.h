#pragma once

// Shared fixture of the flex view's tests: a shown window holding a flex view away from the
// window's origin, items of chosen sizes that paint a colour, an owner that records the view's
// events, and the application's animation switch.

#include "kit/flexview/VqFlexView.h"
#include "kit/flexview/VqFlexViewItem.h"
#include "platform/rendo/graphics/Graphics.h"
#include "platform/rendo/ui/Window.h"
#include "tests/kit/KitTest.h"

#include <functional>
#include <string>
#include <vector>

namespace kivo::test {

// An item whose name tells it apart in the logs; it fills itself with its colour.
class TestItem : public VqFlexViewItem {
public:
    TestItem(std::string name, int width, int height, rendo::Color color = rendo::RGB(70, 120, 200))
        : m_name(std::move(name)) {
        identifier = m_name;
        setWidth(width);
        setHeight(height);
        Paint = [color](rendo::Ref<rendo::Graphics> g, std::vector<rendo::Ref<rendo::Rect>>) {
            g->setDrawingColor(color);
            g->FillRectangle(0, 0, g->Width(), g->Height());
        };
    }
    const std::string& name() const { return m_name; }

private:
    std::string m_name;
};

class FlexViewTest : public KitTest {
protected:
    static constexpr int kFlexLeft = 40;
    static constexpr int kFlexTop = 30;

    FlexViewTest() {
        setFlexAnimationOn(false);
        window = makeFrameworkWindow();
        window->setBounds(rendo::New<rendo::Rect>(100, 80, 560, 480));
        flex = rendo::New<VqFlexView>();
        flex->setLeft(kFlexLeft);
        flex->setTop(kFlexTop);
        flex->setHeight(400);
        window->AddControl(flex);
        recordOwnerEvents();
    }
    ~FlexViewTest() override { setFlexAnimationOn(true); }

    static void setFlexAnimationOn(bool on) {
        objc::send<void>(Foundation::NSUserDefaultsStandard(), "setBool:forKey:"_sel, BOOL(!on),
                         Foundation::NSString("animationDisabledForThisApplication"));
    }

    rendo::Ref<TestItem> item(const std::string& name, int width, int height) {
        return rendo::New<TestItem>(name, width, height);
    }
    rendo::Ref<TestItem> header(const std::string& name, int height) {
        auto made = rendo::New<TestItem>(name, 100, height, rendo::RGB(200, 90, 60));
        made->setIsHeaderRow(true);
        return made;
    }
    std::vector<rendo::Ref<TestItem>> appendItems(std::initializer_list<std::pair<const char*, int>> widths,
                                                  int height) {
        std::vector<rendo::Ref<TestItem>> made;
        for (auto [name, width] : widths)
            flex->append(made.emplace_back(item(name, width, height)));
        return made;
    }

    // Widens the flex view until documentView is `width` points wide (clipView follows by its locks).
    void setDocumentWidth(int width) {
        const int padding = int(flex->contentPadding.left + flex->contentPadding.right);
        flex->setWidth(flex->Width() + width + padding - flex->clipView()->Width());
    }

    // Shows the window and waits for the pass the requests so far have left pending.
    void showAndLayOut() {
        window->Show();
        layOut();
    }
    void layOut() {
        ASSERT_TRUE(runUntil([&] { return flex->awaitingLayoutUpdate() == 0; }));
    }

    static std::string nameOf(const rendo::Ref<VqFlexViewItem>& item) {
        auto test = std::dynamic_pointer_cast<TestItem>(item);
        return !item ? "Nil" : test ? test->name() : item->identifier->str();
    }
    // Lefts and tops from documentView's top left.
    std::vector<int> lefts(const std::vector<rendo::Ref<TestItem>>& some) const {
        std::vector<int> result;
        for (const auto& one : some)
            result.push_back(one->Left() - flex->documentView()->Left());
        return result;
    }
    std::vector<int> tops(const std::vector<rendo::Ref<TestItem>>& some) const {
        std::vector<int> result;
        for (const auto& one : some)
            result.push_back(one->Top() - flex->documentView()->Top());
        return result;
    }

    rendo::Ref<rendo::Window> window;
    rendo::Ref<VqFlexView> flex;
    std::vector<std::string> log;
    // Run by the owner's updateLayout handler.
    std::function<void()> duringPass;

private:
    void recordOwnerEvents() {
        flex->itemAdded = [this](rendo::Ref<VqFlexViewItem> one) {
            log.push_back("itemAdded " + nameOf(one));
        };
        flex->itemRemoved = [this](rendo::Ref<VqFlexViewItem> one) {
            log.push_back("itemRemoved " + nameOf(one) + (one->isClosed() ? " closed" : ""));
        };
        flex->itemOrderChanged = [this] { log.push_back("itemOrderChanged"); };
        flex->UpdateLayout = [this] {
            log.push_back("updateLayout");
            if (duringPass)
                duringPass();
        };
        flex->scrollchanged = [this] { log.push_back("scrollchanged"); };
        flex->headerChanged = [this](rendo::Ref<VqFlexViewItem> from, rendo::Ref<VqFlexViewItem> to) {
            log.push_back("headerChanged " + nameOf(from) + " " + nameOf(to));
        };
        flex->selectionChanged = [this] { log.push_back("selectionChanged"); };
    }
};

} // namespace kivo::test
