#pragma once

// A delegate wrapped as a runtime block, for code that hands a block to a native object. The block
// lives as long as this object (it holds one reference); `Handle` is the block's id.

#include "platform/objc/Block.h"
#include "platform/objc/Runtime.h"
#include "platform/rendo/core/Delegate.h"

namespace rendo {

class ObjCBlock : public Object {
public:
    template <typename R, typename... Args>
    explicit ObjCBlock(Delegate<R(Args...)> delegate)
        : m_block(objc::makeBlock<R, Args...>(std::move(delegate))) {}
    ~ObjCBlock() override;

    id Handle() const { return m_block; }

private:
    id m_block;
};

} // namespace rendo
