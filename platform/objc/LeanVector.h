#pragma once

// A vector that takes one pointer while it is empty. Each of the thousands of views and containers
// of a long list has a list (a view's subviews, a container's controls), empty for most of them,
// and a std::vector takes three pointers. Iterators are pointers, valid as long as a std::vector's
// would be; emptied by clear(), the list gives its storage back. Long lists grow by an eighth
// (reserveOneMore).

#include <cstddef>
#include <iterator>
#include <memory>
#include <vector>

namespace objc {

// Makes room for one more element. A full list of a thousand elements or more grows by an eighth
// rather than doubling: a long list (a flex view's hundred thousand items, their views) keeps at
// most an eighth of its size spare, where doubling left up to as much again. Its elements move
// about eight times on the way rather than twice: still a constant for each.
template <class T> void reserveOneMore(std::vector<T>& list) {
    constexpr std::size_t kGrowsByAnEighthFrom = 1024;
    if (list.size() == list.capacity() && list.size() >= kGrowsByAnEighthFrom)
        list.reserve(list.size() + list.size() / 8);
}

template <class T> class LeanVector {
public:
    using value_type = T;
    using iterator = T*;
    using const_iterator = const T*;
    using reverse_iterator = std::reverse_iterator<T*>;
    using const_reverse_iterator = std::reverse_iterator<const T*>;

    LeanVector() = default;
    LeanVector(const LeanVector& other)
        : m_items(other.empty() ? nullptr : std::make_unique<std::vector<T>>(*other.m_items)) {}
    LeanVector& operator=(const LeanVector& other) {
        if (this != &other)
            m_items = other.empty() ? nullptr : std::make_unique<std::vector<T>>(*other.m_items);
        return *this;
    }
    LeanVector(LeanVector&&) noexcept = default;
    LeanVector& operator=(LeanVector&&) noexcept = default;

    bool empty() const { return size() == 0; }
    std::size_t size() const { return m_items ? m_items->size() : 0; }

    T* begin() { return m_items ? m_items->data() : nullptr; }
    T* end() { return begin() + size(); }
    const T* begin() const { return m_items ? m_items->data() : nullptr; }
    const T* end() const { return begin() + size(); }
    reverse_iterator rbegin() { return reverse_iterator(end()); }
    reverse_iterator rend() { return reverse_iterator(begin()); }
    const_reverse_iterator rbegin() const { return const_reverse_iterator(end()); }
    const_reverse_iterator rend() const { return const_reverse_iterator(begin()); }

    T& operator[](std::size_t index) { return (*m_items)[index]; }
    const T& operator[](std::size_t index) const { return (*m_items)[index]; }
    T& front() { return m_items->front(); }
    T& back() { return m_items->back(); }

    void push_back(T value) {
        std::vector<T>& list = items();
        reserveOneMore(list);
        list.push_back(std::move(value));
    }
    // Inserts before `position` and answers where the value now lies.
    T* insert(const T* position, T value) {
        const std::ptrdiff_t index = position - begin();
        std::vector<T>& list = items();
        reserveOneMore(list);
        return &*list.insert(list.begin() + index, std::move(value));
    }
    // Answers where the element after the one erased now lies.
    T* erase(const T* position) {
        const std::ptrdiff_t index = position - begin();
        m_items->erase(m_items->begin() + index);
        return begin() + index;
    }
    void clear() { m_items.reset(); }

private:
    std::vector<T>& items() {
        if (!m_items)
            m_items = std::make_unique<std::vector<T>>();
        return *m_items;
    }

    std::unique_ptr<std::vector<T>> m_items;
};

} // namespace objc
