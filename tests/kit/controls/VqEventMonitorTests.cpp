// The event monitor: local monitors that pass, swallow and replace events, one removal of the
// system monitor per monitor however it is released, the registry's entries, and the global monitor
// where nothing outside the application can be seen.

#include "kit/controls/VqEventMonitor.h"
#include "tests/kit/controls/ControlsTest.h"

namespace kivo::test {

namespace {

constexpr std::uint64_t kKeyDownMask = 1u << 10;
constexpr std::uint64_t kFlagsChangedMask = 4096;

class EventMonitorTest : public ControlsTest {
protected:
    EventMonitorTest() {
        canvas->setAllowFocus(true);
        canvas->KeyDown = [this](rendo::String key) {
            keys += key.str();
            return true;
        };
    }
    ~EventMonitorTest() override { VqEventMonitor::releaseAll(); }

    void typeIntoCanvas(std::string_view text) {
        canvas->SetFocus();
        type(window, text);
        processEvents();
    }

    static VqEventMonitor::VqEventMonitorAction action(std::function<std::int64_t(std::int64_t)> body) {
        return VqEventMonitor::VqEventMonitorAction::Bind(rendo::New<Body>(std::move(body)), &Body::call);
    }

    struct Body : rendo::Object {
        explicit Body(std::function<std::int64_t(std::int64_t)> body)
            : body(std::move(body)) {}
        std::int64_t call(std::int64_t event) { return body(event); }
        std::function<std::int64_t(std::int64_t)> body;
    };

    rendo::Ref<rendo::Canvas> canvas = add<rendo::Canvas>(10, 10, 100, 50);
    std::string keys;
};

} // namespace

TEST_F(EventMonitorTest, ALocalMonitorPassesSwallowsOrReplacesEvents) {
    show();
    std::vector<std::uint64_t> seen;
    auto watcher = VqEventMonitor::addLocalMonitor(
        kKeyDownMask | kFlagsChangedMask, action([&](std::int64_t event) {
            seen.push_back(objc::send<NSUInteger>(objc::toId(event), "type"_sel));
            return event;
        }));
    typeIntoCanvas("a");
    EXPECT_EQ(keys, "a") << "an event the action answers goes on";
    EXPECT_EQ(seen, (std::vector<std::uint64_t> { 10 }));

    auto swallower = VqEventMonitor::addLocalMonitor(
        kKeyDownMask, action([](std::int64_t event) {
            const bool isB = Foundation::textOf(objc::send<id>(objc::toId(event), "characters"_sel)) == "b";
            return isB ? std::int64_t(0) : event;
        }));
    typeIntoCanvas("bc");
    EXPECT_EQ(keys, "ac") << "0 swallows the event";

    id replacement = nil;
    auto replacer = VqEventMonitor::addLocalMonitor(kKeyDownMask, action([&](std::int64_t event) {
                                                        if (!replacement)
                                                            replacement = objc_retain(objc::toId(event));
                                                        return objc::toInteger(replacement);
                                                    }));
    typeIntoCanvas("de");
    EXPECT_EQ(keys, "acdd") << "the event answered is dispatched in place of the one typed";
    objc_release(replacement);

    press(window, Qt::Key_Control);
    processEvents();
    EXPECT_EQ(seen.back(), 12u) << "the Control key comes as a modifier-flag change";
}

TEST_F(EventMonitorTest, EachSystemMonitorIsRemovedOnceAndGoneEntriesLeaveTheRegistry) {
    CallCounter removals(class_getClassMethod(NSClassFromString("NSEvent"), "removeMonitor:"_sel));
    show();
    const std::size_t before = VqEventMonitor::registry().size();
    int calls = 0;
    auto counting = action([&](std::int64_t event) {
        ++calls;
        return event;
    });
    auto first = VqEventMonitor::addLocalMonitor(kKeyDownMask, counting);
    auto second = VqEventMonitor::addLocalMonitor(kKeyDownMask, counting);
    const std::int64_t firstToken = first->nativeMonitor();
    const std::int64_t secondToken = second->nativeMonitor();
    ASSERT_NE(firstToken, 0);
    typeIntoCanvas("x");
    EXPECT_EQ(calls, 2);

    VqEventMonitor::releaseAll();
    VqEventMonitor::releaseAll();
    typeIntoCanvas("y");
    EXPECT_EQ(calls, 2) << "released monitors see nothing";
    EXPECT_EQ(keys, "xy");
    EXPECT_EQ(VqEventMonitor::registry().size(), before + 2) << "released monitors keep their entries";

    first.reset();
    EXPECT_EQ(VqEventMonitor::registry().size(), before + 1);
    second.reset();
    EXPECT_EQ(VqEventMonitor::registry().size(), before);
    EXPECT_EQ(removals.of(objc::toId(firstToken)), 1);
    EXPECT_EQ(removals.of(objc::toId(secondToken)), 1);

    auto dropped = VqEventMonitor::addLocalMonitor(kKeyDownMask, counting);
    const std::int64_t droppedToken = dropped->nativeMonitor();
    dropped.reset();
    EXPECT_EQ(removals.of(objc::toId(droppedToken)), 1)
        << "dropping the only reference removes the system monitor";
    typeIntoCanvas("z");
    EXPECT_EQ(calls, 2);
}

TEST_F(EventMonitorTest, AGlobalMonitorWatchesNothingWhereOtherApplicationsCannotBeSeen) {
    int calls = 0;
    auto global = VqEventMonitor::addGlobalMonitor(~std::uint64_t(0), action([&](std::int64_t event) {
        ++calls;
        return event;
    }));
    EXPECT_EQ(global->nativeMonitor(), 0) << "the offscreen platform shows no other application";
    show();
    typeIntoCanvas("k");
    EXPECT_EQ(calls, 0) << "never the application's own events, never keys";
}

} // namespace kivo::test
