#pragma once

// A control set: controls of one name, told apart by Index, whose events one handler takes with
// the index first. Members added after `handle` get the handler too.
//
//     ControlSet<Canvas> swatches("swatch");
//     swatches.handle(&Canvas::MouseDown, [](std::int64_t index, int x, int y) { ...; return true; });
//     window->AddControl(swatches.add(New<Canvas>()));

#include "platform/rendo/core/Event.h"
#include "platform/rendo/core/Exceptions.h"
#include "platform/rendo/core/String.h"
#include "platform/rendo/ui/Control.h"

#include <functional>
#include <string>
#include <type_traits>
#include <vector>

namespace rendo {

template <typename T> class ControlSet {
public:
    explicit ControlSet(String name)
        : m_name(std::move(name)) {}

    // Names the control after the set, gives it the next index and the set's handlers.
    const Ref<T>& add(const Ref<T>& control) {
        control->setIndex(std::int64_t(m_members.size()));
        return join(control);
    }
    // Names the control after the set and gives it the set's handlers; it keeps the Index it has
    // (a copy made at run time keeps its template's), which several members may share.
    const Ref<T>& addKeepingIndex(const Ref<T>& control) { return join(control); }

    template <typename Base, typename R, typename... Args, typename Owner, typename Handler>
    requires std::is_base_of_v<Base, T>
    void handle(Event<R(Args...), Owner> Base::*event, Handler handler) {
        auto bind = [event, handler](T& control) {
            const std::int64_t index = control.Index();
            control.*event = [handler, index](Args... args) { return handler(index, args...); };
        };
        for (const auto& member : m_members)
            bind(*member);
        m_binders.push_back(bind);
    }

    std::int64_t Count() const { return std::int64_t(m_members.size()); }
    // OutOfBoundsException outside 0 ..< Count.
    const Ref<T>& operator()(std::int64_t index) const {
        if (index < 0 || index >= Count())
            throw OutOfBoundsException("The control set \"" + m_name.str() + "\" has no member " +
                                       std::to_string(index) + ".");
        return m_members[std::size_t(index)];
    }
    const String& Name() const { return m_name; }

private:
    const Ref<T>& join(const Ref<T>& control) {
        control->setName(m_name);
        m_members.push_back(control);
        for (const auto& bind : m_binders)
            bind(*control);
        return control;
    }

    String m_name;
    std::vector<Ref<T>> m_members;
    std::vector<std::function<void(T&)>> m_binders;
};

} // namespace rendo
