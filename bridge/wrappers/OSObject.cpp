#include "bridge/wrappers/OSObject.h"

namespace bridge {

OSObject::OSObject(id handle) {
    if (handle)
        setHandle(handle);
}

OSObject::~OSObject() {
    setHandle(nil);
}

void OSObject::setHandle(id handle) {
    objc::send<id>(handle, "retain"_sel);
    id previous = std::exchange(m_handle, handle);
    objc::send<void>(previous, "release"_sel);
}

} // namespace bridge
