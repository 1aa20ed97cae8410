#pragma once

// A flag or value held for the length of a scope.

#include <utility>

namespace KIVO {

// Sets `value` to `replacement` for as long as it lives and puts the earlier value back when it goes,
// also when an exception leaves the scope, so a raising handler leaves no flag stuck.
template <class T> class TemporaryValue {
public:
    TemporaryValue(T& value, T replacement)
        : m_value(value)
        , m_saved(std::exchange(value, std::move(replacement))) {}
    ~TemporaryValue() { m_value = std::move(m_saved); }
    TemporaryValue(const TemporaryValue&) = delete;
    TemporaryValue& operator=(const TemporaryValue&) = delete;

    const T& saved() const { return m_saved; }

private:
    T& m_value;
    T m_saved;
};

} // namespace KIVO
