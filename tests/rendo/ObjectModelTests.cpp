#include "platform/rendo/core/Event.h"
#include "platform/rendo/core/Exceptions.h"
#include "platform/rendo/core/Object.h"
#include "platform/rendo/core/WeakRef.h"

#include <gtest/gtest.h>

#include <array>
#include <atomic>
#include <stdexcept>
#include <thread>
#include <type_traits>
#include <vector>

namespace rendo {
namespace {

class Control : public Object {
public:
    Event<bool(int x, int y), Control> MouseDown { this, "MouseDown" };
    Event<void(), Control> Action { this, "Action" };

    // What the platform's plumbing does: it calls the hooks.
    bool press(int x, int y) { return onMouseDown(x, y); }
    void act() { onAction(); }

protected:
    virtual bool onMouseDown(int x, int y) { return MouseDown.raise(x, y); }
    virtual void onAction() { Action.raise(); }
};

// Only the declaring class raises its events: outside code goes through the hook or a public call.
template <typename T>
concept RaisesActionFromOutside = requires(T& control) {
    control.Action.raise();
};
static_assert(!RaisesActionFromOutside<Control>);

// Handles MouseDown itself and offers it again to its owner, as a kit control does.
class Switch : public Control {
public:
    Event<void(), Switch> ValueChanged { this, "ValueChanged" };

    bool isOn() const { return m_on; }

protected:
    bool onMouseDown(int x, int y) override {
        m_on = !m_on;
        ValueChanged.raise();
        return MouseDown.isImplemented() ? Control::onMouseDown(x, y) : true;
    }

private:
    bool m_on { false };
};

// Handles Action itself and keeps it from its owner.
class Clicker : public Control {
public:
    Clicker() { Action.keep(); }
    int clicks { 0 };

protected:
    void onAction() override { ++clicks; }
};

// Changes the event its parent keeps: counts twice, and offers Action to its own owner again.
class LoudClicker : public Clicker {
public:
    LoudClicker() { Action.offer(); }

protected:
    void onAction() override {
        Clicker::onAction();
        Clicker::onAction();
        Control::onAction();
    }
};

class Listener {
public:
    virtual ~Listener() = default;
    virtual void notify() = 0;
};

class ListeningControl : public Control, public virtual Listener {
public:
    void notify() override {}
};

TEST(Events, UnfilledEventsAnswerTheirDefault) {
    Control control;
    EXPECT_FALSE(control.press(1, 2));
    control.act();
    EXPECT_FALSE(control.IsEventImplemented("MouseDown"));
}

TEST(Events, TheOwnersHandlerReceivesTheArgumentsAndAnswers) {
    Control control;
    int seenX = 0;
    control.MouseDown = [&](int x, int) {
        seenX = x;
        return true;
    };
    EXPECT_TRUE(control.press(7, 0));
    EXPECT_EQ(seenX, 7);
    EXPECT_TRUE(control.IsEventImplemented("mousedown")) << "names match without regard to case";
    EXPECT_FALSE(control.IsEventImplemented("Action"));
    EXPECT_FALSE(control.IsEventImplemented("NoSuchEvent"));
}

TEST(Events, ASubclassThatRaisesTheEventAgainOffersItToItsOwner) {
    auto control = New<Switch>();
    EXPECT_FALSE(control->IsEventImplemented("MouseDown"));
    EXPECT_TRUE(control->press(0, 0)) << "the class's override answers its fallback";

    int ownerCalls = 0;
    control->MouseDown = [&](int, int) {
        ++ownerCalls;
        return false;
    };
    EXPECT_TRUE(control->IsEventImplemented("MouseDown"));
    EXPECT_FALSE(control->press(0, 0));
    EXPECT_EQ(ownerCalls, 1);
    EXPECT_FALSE(control->isOn()) << "both presses reached the class's own handling";
}

TEST(Events, AKeptEventIsHandledByTheClassAlone) {
    Clicker clicker;
    EXPECT_FALSE(clicker.IsEventImplemented("Action")) << "the owner has not implemented it";
    EXPECT_TRUE(clicker.Action.isHandled());
    EXPECT_THROW(
        clicker.Action = [] {}, UnsupportedOperationException);
    EXPECT_THROW(AddHandler(clicker.Action, [] {}), UnsupportedOperationException);
    EXPECT_THROW(RemoveHandler(clicker.Action), UnsupportedOperationException);
    clicker.act();
    EXPECT_EQ(clicker.clicks, 1);
}

TEST(Events, ASubclassOfASubclassChangesAnInheritedEvent) {
    LoudClicker clicker;
    int ownerCalls = 0;
    clicker.Action = [&] { ++ownerCalls; };
    EXPECT_TRUE(clicker.IsEventImplemented("Action"));
    clicker.act();
    EXPECT_EQ(clicker.clicks, 2);
    EXPECT_EQ(ownerCalls, 1);
}

TEST(Events, AddHandlerAndRemoveHandlerWorkAtRunTime) {
    auto control = New<Control>();
    Ref<Object> sender;
    AddHandler(control->Action, [&](Ref<Object> from) { sender = from; });
    EXPECT_TRUE(control->IsEventImplemented("Action"));
    control->act();
    EXPECT_EQ(sender, control) << "a shared handler is told which object raised the event";

    RemoveHandler(control->Action);
    EXPECT_FALSE(control->IsEventImplemented("Action"));
    EXPECT_THROW(RemoveHandler(control->Action), UnsupportedOperationException);
    AddHandler(control->Action, [] {});
    EXPECT_TRUE(control->IsEventImplemented("Action"));
}

TEST(Events, AHandlerMayRemoveItselfWhileItRuns) {
    auto control = New<Control>();
    std::string captured(100, 'x'); // captured state must outlive the call that removes it
    AddHandler(control->Action, [&control, captured] {
        RemoveHandler(control->Action);
        EXPECT_EQ(captured.size(), 100u);
    });
    control->act();
    EXPECT_FALSE(control->IsEventImplemented("Action"));
}

TEST(Events, AnEmptyHandlerIsRefused) {
    Control control;
    std::function<void()> empty;
    EXPECT_THROW(control.Action = empty, InvalidArgumentException);
    EXPECT_FALSE(control.IsEventImplemented("Action"));
}

TEST(Events, EachObjectAnswersForItsOwnEvents) {
    // Classes with a common base list its events alike; each class's own events follow them.
    Switch toggle;
    Clicker clicker;
    ListeningControl listening;
    toggle.ValueChanged = [] {};
    listening.MouseDown = [](int, int) { return true; };
    EXPECT_TRUE(toggle.IsEventImplemented("ValueChanged"));
    EXPECT_FALSE(toggle.IsEventImplemented("MouseDown"));
    EXPECT_FALSE(clicker.IsEventImplemented("ValueChanged"));
    EXPECT_TRUE(listening.IsEventImplemented("MouseDown"));
    EXPECT_EQ(toggle.ValueChanged.name(), "ValueChanged");
    EXPECT_EQ(listening.Action.name(), "Action");

    try {
        clicker.Action = [] {};
        FAIL() << "a kept event cannot be filled";
    } catch (const UnsupportedOperationException& error) {
        EXPECT_NE(error.Message().str().find("The event Action is handled by the"), std::string::npos)
            << error.Message().str();
        EXPECT_NE(error.Message().str().find("Clicker"), std::string::npos) << error.Message().str();
    }
}

TEST(Events, EachHandlerRunsForItsOwnObject) {
    // Handlers given, taken back and given again, over more objects than a block of handlers holds.
    std::vector<Ref<Control>> controls;
    std::vector<int> seen;
    auto fill = [&](std::size_t index, int mark) {
        AddHandler(controls[index]->Action, [&seen, index, mark] { seen[index] = mark; });
    };
    for (std::size_t index = 0; index < 5000; ++index) {
        controls.push_back(New<Control>());
        seen.push_back(0);
        fill(index, 1);
    }
    for (std::size_t index = 0; index < 5000; index += 2) {
        RemoveHandler(controls[index]->Action);
        controls.push_back(New<Control>());
        seen.push_back(0);
        fill(controls.size() - 1, 2);
    }
    for (std::size_t index = 0; index < 5000; index += 4)
        fill(index, 3);
    for (auto& control : controls)
        control->act();
    for (std::size_t index = 0; index < controls.size(); ++index) {
        const int expected = index >= 5000 ? 2 : index % 4 == 0 ? 3 : index % 2 == 0 ? 0 : 1;
        ASSERT_EQ(seen[index], expected) << "control " << index;
    }
}

TEST(Events, ObjectsMadeOnSeveralThreadsAtOnceListTheirEvents) {
    class Beacon : public Control {
    public:
        Event<void(), Beacon> Flash { this, "Flash" };
        void flash() { Flash.raise(); }
    };
    std::atomic<int> wrong { 0 };
    std::vector<std::thread> threads;
    for (int thread = 0; thread < 4; ++thread)
        threads.emplace_back([&] {
            for (int made = 0; made < 100; ++made) {
                Beacon beacon;
                bool flashed = false;
                beacon.Flash = [&flashed] { flashed = true; };
                beacon.flash();
                if (!flashed || !beacon.IsEventImplemented("Flash") || beacon.IsEventImplemented("Open") ||
                    beacon.Flash.name() != "Flash")
                    ++wrong;
            }
        });
    for (auto& thread : threads)
        thread.join();
    EXPECT_EQ(wrong, 0);
}

// A slot keeps its distance from its owner in two bytes: an event up to 64 KB into its object finds
// its owner and name, and one in a larger owner does not compile.
class BulkyEventOwner : public Control {
public:
    std::array<char, 65000> bulk {};
    Event<void(), BulkyEventOwner> Late { this, "Late" };
    void late() { Late.raise(); }
};
class TooBulkyEventOwner : public Control {
public:
    std::array<char, 66000> bulk {};
};
static_assert(std::is_constructible_v<Event<void(), BulkyEventOwner>, BulkyEventOwner*, const char*>);
static_assert(!std::is_constructible_v<Event<void(), TooBulkyEventOwner>, TooBulkyEventOwner*, const char*>);

TEST(Events, AnEventFindsItsOwnerUpTo64KBAway) {
    const Ref<BulkyEventOwner> bulky = New<BulkyEventOwner>();
    Ref<Object> sender;
    AddHandler(bulky->Late, [&sender](Ref<Object> from) { sender = std::move(from); });
    bulky->late();
    EXPECT_EQ(sender, bulky);
    EXPECT_EQ(bulky->Late.name(), "Late");
    EXPECT_TRUE(bulky->IsEventImplemented("Late"));
    RemoveHandler(bulky->Late);
    EXPECT_FALSE(bulky->IsEventImplemented("Late"));
    EXPECT_EQ(bulky->Late.name(), "Late");
}

TEST(Casts, CastAndIsAFollowTheClassOfTheObject) {
    Ref<Object> object = New<Switch>();
    EXPECT_TRUE(IsA<Control>(object));
    EXPECT_FALSE(IsA<Clicker>(object));
    EXPECT_FALSE(IsA<Control>(Ref<Object>()));
    EXPECT_EQ(Cast<Control>(object), object);
    EXPECT_EQ(Cast<Control>(Ref<Object>()), nullptr) << "Nil casts to Nil";

    try {
        Cast<Clicker>(object);
        FAIL() << "the cast should have failed";
    } catch (const IllegalCastException& error) {
        EXPECT_NE(error.Message().str().find("rendo::(anonymous namespace)::Switch"), std::string::npos)
            << error.Message().str();
        EXPECT_NE(error.Message().str().find("Clicker"), std::string::npos);
    }
}

TEST(Casts, InterfacesCastAcrossTheHierarchy) {
    Ref<Object> object = New<ListeningControl>();
    auto listener = Cast<Listener>(object);
    ASSERT_NE(listener, nullptr);
    EXPECT_EQ(Cast<Object>(listener), object);
    EXPECT_THROW(Cast<Listener>(Ref<Object>(New<Control>())), IllegalCastException);
}

TEST(WeakRefs, ValueIsNilOnceTheObjectIsGone) {
    auto object = New<Control>();
    WeakRef reference(object);
    EXPECT_EQ(reference.Value(), object);
    object.reset();
    EXPECT_EQ(reference.Value(), nullptr);
    EXPECT_EQ(WeakRef(nullptr).Value(), nullptr);
}

} // namespace
} // namespace rendo
