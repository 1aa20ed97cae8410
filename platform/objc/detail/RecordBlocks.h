#pragma once

// Records that live as long as the process, made one after another in blocks of `kPerBlock`: none
// takes an allocator's header or a call of its own, and records made together lie together. The
// caller serialises make().

#include <cstddef>
#include <new>
#include <utility>

namespace objc::detail {

template <class T, std::size_t kPerBlock> class RecordBlocks {
public:
    template <class... Fields> T* make(Fields&&... fields) {
        if (m_used == kPerBlock) {
            m_block = static_cast<T*>(::operator new(kPerBlock * sizeof(T), std::align_val_t(alignof(T))));
            m_used = 0;
        }
        return new (&m_block[m_used++]) T { std::forward<Fields>(fields)... };
    }

private:
    T* m_block = nullptr;
    std::size_t m_used = kPerBlock;
};

} // namespace objc::detail
