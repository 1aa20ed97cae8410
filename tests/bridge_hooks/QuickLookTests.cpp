// The shared preview panel walks the key window's responder chain, takes control through the
// delegate registered for a window or container, and asks the data-source control's instance for its
// items, which the control's owner answers.

#include "bridge/quicklook/VqQLPreviewController.h"
#include "bridge/quicklook/VqQLPreviewPanelDataSource.h"
#include "tests/ui/FrameworkTest.h"

#include "platform/rendo/core/Exceptions.h"
#include "platform/rendo/system/System.h"
#include "platform/rendo/ui/ContainerControl.h"
#include "platform/rendo/ui/textarea/TextArea.h"

#include <filesystem>
#include <fstream>
#include <string>
#include <utility>
#include <vector>

namespace kivo::test {

namespace {

using rendo::New;
using rendo::Ref;
using VqQLPreviewController::VqQLPreviewPanelDataSource;
namespace QL = VqQLPreviewController;

// Records the calls in order; takes control when `accepts` and hands the panel `source` meanwhile.
class RecordingPreviewDelegate : public QL::VqQLPreviewControllerDelegate {
public:
    bool Quicklook_acceptsPanelControl(std::int64_t panel) override {
        record("accepts", panel);
        return accepts;
    }
    void Quicklook_beginPanelControl(std::int64_t panel) override {
        record("begin", panel);
        QL::setDataSource(source);
    }
    void Quicklook_endPanelControl(std::int64_t panel) override {
        record("end", panel);
        QL::setDataSource(nullptr);
    }

    bool accepts { true };
    Ref<VqQLPreviewPanelDataSource> source;
    std::vector<std::string> calls;
    std::int64_t lastPanel { 0 };

private:
    void record(const char* call, std::int64_t panel) {
        calls.push_back(call);
        lastPanel = panel;
    }
};

class PreviewDelegateWindow : public rendo::Window, public RecordingPreviewDelegate {};
class PreviewDelegateContainer : public rendo::ContainerControl, public RecordingPreviewDelegate {};
class SeparatePreviewDelegate : public rendo::Object, public RecordingPreviewDelegate {};

id panel() {
    return QL::sharedPreviewPanel();
}

std::int64_t panelId() {
    return objc::toInteger(panel());
}

NSUInteger retainCount(id object) {
    return objc::send<NSUInteger>(object, "retainCount"_sel);
}

std::string previewedPath(id item) {
    return item ? text(objc::send<id>(item, "path"_sel)) : std::string();
}

class QuickLookTest : public FrameworkTest {
protected:
    QuickLookTest() {
        QL::hack();
        rendo::System::clearDebugLog();
        std::filesystem::create_directories(m_folder);
        for (const char* name : { "one.txt", "two.txt", "three.txt" }) {
            m_files.push_back(m_folder / name);
            std::ofstream(m_files.back()) << name;
        }
    }
    ~QuickLookTest() override {
        QL::setVisible(false);
        QL::setDataSource(nullptr);
        for (const auto& window : m_registered)
            QL::unregisterWindow(window);
        std::filesystem::remove_all(m_folder);
    }

    void registerWindow(const Ref<QL::VqQLPreviewControllerDelegate>& delegate,
                        const Ref<rendo::ControlParent>& window) {
        QL::registerWindow(delegate, window);
        m_registered.push_back(window);
    }

    // A data-source control whose owner offers the test's files and records each (panel, index) asked.
    Ref<VqQLPreviewPanelDataSource> fileSource() {
        auto source = New<VqQLPreviewPanelDataSource>();
        source->numberOfItems = [this](std::int64_t) { return std::int64_t(m_files.size()); };
        source->itemAtIndex = [this](std::int64_t panel, std::int64_t index) {
            asked.emplace_back(panel, index);
            id url = objc::send<id>(classNamed("NSURL"), "fileURLWithPath:"_sel,
                                    ns(m_files.at(std::size_t(index)).string()));
            return objc::toInteger(url);
        };
        return source;
    }

    static std::vector<std::string> logLines() {
        std::vector<std::string> lines;
        for (const rendo::String& line : rendo::System::debugLogLines())
            lines.push_back(line.str());
        return lines;
    }

    std::filesystem::path m_folder = sandboxHome() / "quicklook";
    std::vector<std::filesystem::path> m_files;
    std::vector<std::pair<std::int64_t, std::int64_t>> asked;

private:
    std::vector<Ref<rendo::ControlParent>> m_registered;
};

TEST_F(QuickLookTest, HackInstallsTheMethodsWithTheirEncodingsOnce) {
    const std::pair<const char*, const char*> panelControl[] = {
        { "acceptsPreviewPanelControl:", "b@:@@" },
        { "beginPreviewPanelControl:", "v@:@@" },
        { "endPreviewPanelControl:", "v@:@@" },
    };
    for (const char* className :
         { "RDOWindow", "RDOTextView", "RDOCanvasView", "RDOScrollView", "RDOListboxView" }) {
        for (const auto& [selector, types] : panelControl) {
            Method method = class_getInstanceMethod(objc_getClass(className), sel_registerName(selector));
            ASSERT_NE(method, nullptr) << className << " " << selector;
            EXPECT_STREQ(method_getTypeEncoding(method), types) << className << " " << selector;
        }
    }
    Class dataSource = QL::VqQLPreviewPanelDataSourceClass;
    ASSERT_EQ(dataSource, objc_getClass("VqQLPreviewPanelDataSource"));
    EXPECT_EQ(class_getSuperclass(dataSource), objc_getClass("NSObject"));
    EXPECT_TRUE(class_conformsToProtocol(dataSource, objc_getProtocol("QLPreviewPanelDataSource")));
    const std::pair<const char*, const char*> dataSourceMethods[] = {
        { "numberOfPreviewItemsInPreviewPanel:", "i@:@@" },
        { "previewPanel:previewItemAtIndex:", "@@:@@i" },
    };
    for (const auto& [selector, types] : dataSourceMethods) {
        Method method = class_getInstanceMethod(dataSource, sel_registerName(selector));
        ASSERT_NE(method, nullptr) << selector;
        EXPECT_STREQ(method_getTypeEncoding(method), types) << selector;
    }

    const auto map = QL::forwardingMap;
    Method accepts = class_getInstanceMethod(objc_getClass("RDOWindow"), "acceptsPreviewPanelControl:"_sel);
    IMP installed = method_getImplementation(accepts);
    QL::hack();
    EXPECT_EQ(logLines(), std::vector<std::string> { "VqQLPreviewController.hack we're already hacked in" });
    EXPECT_EQ(QL::forwardingMap, map);
    EXPECT_EQ(QL::VqQLPreviewPanelDataSourceClass, dataSource);
    EXPECT_EQ(method_getImplementation(accepts), installed);
}

TEST_F(QuickLookTest, ThePanelTakesControlThroughTheKeyWindowsDelegateAndShowsItsItems) {
    auto window = makeFrameworkWindow<PreviewDelegateWindow>();
    window->source = fileSource();
    window->AddControl(window->source);
    registerWindow(window, window);
    activate(window);

    ASSERT_FALSE(QL::visible());
    QL::togglePanel();
    EXPECT_TRUE(QL::visible());
    EXPECT_EQ(window->calls, (std::vector<std::string> { "accepts", "begin" }));
    EXPECT_EQ(window->lastPanel, panelId());
    EXPECT_EQ(objc::send<id>(panel(), "currentController"_sel), objc::toId(window->Handle()));
    EXPECT_EQ(objc::send<id>(panel(), "dataSource"_sel), window->source->dataSourceHandle());
    EXPECT_EQ(previewedPath(objc::send<id>(panel(), "currentPreviewItem"_sel)), m_files[0].string());

    objc::send<void>(panel(), "setCurrentPreviewItemIndex:"_sel, NSInteger(2));
    EXPECT_EQ(previewedPath(objc::send<id>(panel(), "currentPreviewItem"_sel)), m_files[2].string());
    EXPECT_EQ(asked.back(), std::make_pair(panelId(), std::int64_t(2)));

    QL::togglePanel();
    EXPECT_FALSE(QL::visible());
    EXPECT_EQ(window->calls.back(), "end");
    EXPECT_EQ(objc::send<id>(panel(), "dataSource"_sel), nil);
}

// Only the registered Handle answers: the text view in the container declines and the panel goes on
// to the container's view.
TEST_F(QuickLookTest, AContainerOnTheResponderChainTakesControlWhileOtherViewsDecline) {
    auto window = makeFrameworkWindow();
    auto container = New<PreviewDelegateContainer>();
    container->setWidth(300);
    container->setHeight(200);
    window->AddControl(container);
    auto textArea = New<rendo::TextArea>();
    container->AddControl(textArea);
    registerWindow(container, container);
    activate(window);
    id textView = objc::send<id>(objc::toId(textArea->Handle()), "documentView"_sel);
    id containerView = objc::toId(container->Handle());
    ASSERT_TRUE(objc::send<BOOL>(objc::toId(window->Handle()), "makeFirstResponder:"_sel, textView));

    EXPECT_EQ(objc::send<BOOL>(textView, "acceptsPreviewPanelControl:"_sel, panel()), NO);
    for (bool accepts : { false, true }) {
        container->accepts = accepts;
        EXPECT_EQ(objc::send<BOOL>(containerView, "acceptsPreviewPanelControl:"_sel, panel()),
                  accepts ? YES : NO);
    }
    container->calls.clear();
    QL::togglePanel();
    EXPECT_EQ(objc::send<id>(panel(), "currentController"_sel), containerView);
    EXPECT_EQ(container->calls, (std::vector<std::string> { "accepts", "begin" }));
}

// The delegate is held weakly; once it has gone, the window declines silently.
TEST_F(QuickLookTest, AGoneDelegateDeclinesSilently) {
    auto window = makeFrameworkWindow();
    auto delegate = New<SeparatePreviewDelegate>();
    registerWindow(delegate, window);
    id native = objc::toId(window->Handle());
    ASSERT_EQ(objc::send<BOOL>(native, "acceptsPreviewPanelControl:"_sel, panel()), YES);
    delegate.reset();
    EXPECT_EQ(objc::send<BOOL>(native, "acceptsPreviewPanelControl:"_sel, panel()), NO);
    objc::send<void>(native, "beginPreviewPanelControl:"_sel, panel());
    objc::send<void>(native, "endPreviewPanelControl:"_sel, panel());
    EXPECT_TRUE(logLines().empty());
}

TEST_F(QuickLookTest, RegisteringANilWindowOrBeforeTheHackRaises) {
    auto delegate = New<SeparatePreviewDelegate>();
    EXPECT_THROW(QL::registerWindow(delegate, nullptr), rendo::NilObjectException);
    EXPECT_THROW(QL::unregisterWindow(nullptr), rendo::NilObjectException);
    auto window = makeFrameworkWindow();
    auto map = std::exchange(QL::forwardingMap, nullptr);
    EXPECT_THROW(QL::registerWindow(delegate, window), rendo::NilObjectException);
    EXPECT_THROW(QL::unregisterWindow(window), rendo::NilObjectException);
    QL::forwardingMap = map;
}

TEST_F(QuickLookTest, TheOwnersEventsAnswerThePanelAndZeroWhenUnimplemented) {
    auto window = makeFrameworkWindow();
    auto source = fileSource();
    auto silent = New<VqQLPreviewPanelDataSource>();
    window->AddControl(source);
    window->AddControl(silent);
    window->Show();

    QL::setDataSource(source);
    EXPECT_EQ(objc::send<id>(panel(), "dataSource"_sel), source->dataSourceHandle());
    objc::send<void>(panel(), "setCurrentPreviewItemIndex:"_sel, NSInteger(1));
    EXPECT_EQ(previewedPath(objc::send<id>(panel(), "currentPreviewItem"_sel)), m_files[1].string());
    EXPECT_EQ(asked.back(), std::make_pair(panelId(), std::int64_t(1)));

    QL::setDataSource(silent);
    id instance = silent->dataSourceHandle();
    EXPECT_EQ(objc::send<NSInteger>(instance, "numberOfPreviewItemsInPreviewPanel:"_sel, panel()), 0);
    EXPECT_EQ(objc_msgSend<id>(instance, "previewPanel:previewItemAtIndex:"_sel, panel(), 0), nil);
    EXPECT_EQ(objc::send<id>(panel(), "currentPreviewItem"_sel), nil);
}

// The panel must never be left holding an instance that has been released; closing and then
// destroying the control releases it once.
TEST_F(QuickLookTest, CloseThenDestroyReleasesTheInstanceOnceAndTakesItOffThePanel) {
    auto window = New<rendo::Window>();
    auto source = fileSource();
    window->AddControl(source);
    window->Show();
    QL::setDataSource(source);
    id instance = objc_retain(source->dataSourceHandle());

    window->close();
    EXPECT_EQ(source->dataSourceHandle(), nil);
    EXPECT_EQ(objc::send<id>(panel(), "dataSource"_sel), nil);
    EXPECT_EQ(retainCount(instance), 1u);
    std::weak_ptr<VqQLPreviewPanelDataSource> watch = source;
    window.reset();
    source.reset();
    processEvents();
    EXPECT_TRUE(watch.expired());
    EXPECT_EQ(retainCount(instance), 1u);
    EXPECT_EQ(objc::send<NSInteger>(instance, "numberOfPreviewItemsInPreviewPanel:"_sel, panel()), 0);
    objc_release(instance);
}

TEST_F(QuickLookTest, DestroyingTheCurrentDataSourceTakesItOffThePanel) {
    auto source = fileSource();
    QL::setDataSource(source);
    ASSERT_NE(objc::send<id>(panel(), "dataSource"_sel), nil);
    EXPECT_EQ(
        objc::send<NSInteger>(source->dataSourceHandle(), "numberOfPreviewItemsInPreviewPanel:"_sel, panel()),
        NSInteger(m_files.size()));
    source.reset();
    EXPECT_EQ(objc::send<id>(panel(), "dataSource"_sel), nil);
    EXPECT_NO_THROW(QL::reloadData());
}

TEST_F(QuickLookTest, ANilOrInvalidDataSourceLeavesThePanelWithout) {
    auto valid = New<VqQLPreviewPanelDataSource>();
    QL::mHacked = false;
    auto early = New<VqQLPreviewPanelDataSource>();
    QL::mHacked = true;
    EXPECT_EQ(early->dataSourceHandle(), nil);
    EXPECT_EQ(logLines(),
              std::vector<std::string> { "VqQLPreviewController.VqQLPreviewPanelDataSource.create "
                                         "We've not hacked into the Rendo Window or TextView yet" });

    struct Case {
        const char* name;
        Ref<VqQLPreviewPanelDataSource> source;
        std::vector<std::string> log;
    };
    const Case cases[] = {
        { "nil", nullptr, {} },
        { "no instance", early, { "VqQLPreviewController.dataSource datasource is invalid" } },
    };
    for (const Case& c : cases) {
        QL::setDataSource(valid);
        ASSERT_EQ(objc::send<id>(panel(), "dataSource"_sel), valid->dataSourceHandle());
        rendo::System::clearDebugLog();
        QL::setDataSource(c.source);
        EXPECT_EQ(objc::send<id>(panel(), "dataSource"_sel), nil) << c.name;
        EXPECT_EQ(logLines(), c.log) << c.name;
    }

    // Made before the hooks, it gets its instance when it opens.
    auto window = makeFrameworkWindow();
    window->AddControl(early);
    window->Show();
    EXPECT_NE(early->dataSourceHandle(), nil);
}

} // namespace

} // namespace kivo::test
