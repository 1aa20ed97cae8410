#pragma once

// A member most objects never set, stored apart and made on its first write: a control carries a
// pointer instead of a tooltip, a cursor and its drop types, which few of thousands of rows use.
// Read before any write, it answers a default value.

#include <memory>
#include <utility>

namespace rendo {

template <typename T> class OnDemand {
public:
    const T& operator*() const { return m_value ? *m_value : unset(); }
    const T* operator->() const { return &**this; }
    // Stores `value`, made at the first write: a public member that few objects set reads and
    // writes as the value would.
    OnDemand& operator=(T value) {
        edit() = std::move(value);
        return *this;
    }
    operator const T&() const { return **this; }
    // The value, made at the first call.
    T& edit() {
        if (!m_value)
            m_value = std::make_unique<T>();
        return *m_value;
    }
    // Gives the storage back: reads answer the default value again.
    void reset() { m_value.reset(); }

private:
    static const T& unset() {
        static const T value {};
        return value;
    }

    std::unique_ptr<T> m_value;
};

} // namespace rendo
