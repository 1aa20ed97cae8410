#include "platform/rendo/core/ObjCBlock.h"

namespace rendo {

ObjCBlock::~ObjCBlock() {
    objc_release(m_block);
}

} // namespace rendo
