#pragma once

// How the main window's parts build their controls: each named, framed in window coordinates (also a
// control drawn inside another), locked to the window edges it keeps its distance to, given its tab
// order and added to the window, whose control it stays whichever part keeps it. And how a part
// attaches its handlers to its controls' events.

#include "kit/util/ViewHelpers.h"
#include "platform/rendo/core/Event.h"
#include "platform/rendo/ui/Window.h"
#include "platform/rendo/ui/controls/PagePanel.h"

#include <cstdint>
#include <functional>
#include <initializer_list>

namespace KIVO {
class NSSearchField;
} // namespace KIVO
class VqStackView;
namespace rendo {
class CheckBox;
class PopupMenu;
class PushButton;
} // namespace rendo

namespace demo {

// The window edges a control keeps its distance to.
namespace lock {
enum : unsigned { L = 1, T = 2, R = 4, B = 8 };
}

struct Place {
    int left;
    int top;
    int width;
    int height;
    unsigned locks;
    std::int64_t tab;
};

template <class C> rendo::Ref<C> addNonVisual(rendo::Window& window, const char* name) {
    auto control = rendo::New<C>();
    control->setName(name);
    window.AddControl(control);
    return control;
}

// Named, framed, locked and given its tab order, in no window yet.
template <class C> rendo::Ref<C> makePlaced(const char* name, const Place& place) {
    using namespace lock;
    auto control = KIVO::makeNamedChild<C>(name, place.left, place.top, place.width, place.height);
    KIVO::setLocks(*control, place.locks & L, place.locks & T, place.locks & R, place.locks & B);
    control->setTabIndex(place.tab);
    return control;
}

template <class C> rendo::Ref<C> addPlaced(rendo::Window& window, const char* name, const Place& place) {
    auto control = makePlaced<C>(name, place);
    window.AddControl(control);
    return control;
}

// A control drawn inside `parent` (a canvas), still the window's. It goes straight into the parent's
// view: by way of the window's, its view and widget would be placed there first.
template <class C>
rendo::Ref<C> addInside(const rendo::Ref<rendo::RectControl>& parent, const char* name, const Place& place) {
    auto control = makePlaced<C>(name, place);
    control->setParent(parent);
    return control;
}

// A control on one panel of the page panel, shown only with it; the panel's window holds it. It goes
// straight into the panel's view, hidden unless its page shows.
template <class C>
rendo::Ref<C> addOnPanel(rendo::PagePanel& panel, std::int64_t page, const char* name, const Place& place) {
    auto control = makePlaced<C>(name, place);
    panel.AddControl(control, page);
    return control;
}

// The rows, "-" for a separator, then the row chosen.
void fillPopup(rendo::PopupMenu& popup, std::initializer_list<const char*> rows, std::int64_t chosen);
void setCheckBox(rendo::CheckBox& box, const char* caption, bool ticked);
void setPushButton(rendo::PushButton& button, const char* caption);
void setSearchField(KIVO::NSSearchField& field, const char* placeholder, bool allowFocus);
// The window's two stack views differ in row height, line step and border.
void setStackView(VqStackView& view, std::int64_t rowHeight, std::int64_t lineStep, bool border);

// Fills the event's slot with a member of `owner`; the handler takes the event's arguments. The
// owner is the window or one of its parts, which go with the window, as its controls' events do.
template <class R, class... Args, class Declarer, class Owner, class Handler>
void handle(rendo::Event<R(Args...), Declarer>& event, Owner* owner, Handler handler) {
    event = [owner, handler](Args... args) -> R {
        return std::invoke(handler, owner, std::forward<Args>(args)...);
    };
}

} // namespace demo
