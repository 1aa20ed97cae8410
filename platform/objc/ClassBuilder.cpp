#include "platform/objc/ClassBuilder.h"

#include "platform/objc/Loader.h"
#include "platform/objc/detail/ClassData.h"

#include <cassert>
#include <cstdio>
#include <cstdlib>

namespace objc {

namespace {

[[noreturn]] void fail(const std::string& message) {
    std::fprintf(stderr, "objc::ClassBuilder: %s\n", message.c_str());
    std::abort();
}

} // namespace

ClassBuilder::ClassBuilder(const char* name, const char* superclass)
    : m_isNew(true) {
    Class super = nullptr;
    if (superclass && !(super = objc_lookUpClass(superclass)))
        fail(std::string("superclass ") + superclass + " of " + name + " is not registered");
    m_class = objc_allocateClassPair(super, name, 0);
    if (!m_class)
        fail(std::string("class ") + name + " exists already");
}

ClassBuilder::ClassBuilder(Class existing)
    : m_class(existing)
    , m_isNew(false) {}

ClassBuilder ClassBuilder::extend(const char* name) {
    Class cls = objc_lookUpClass(name);
    if (!cls)
        fail(std::string("class ") + name + " is not registered");
    return ClassBuilder(cls);
}

std::size_t ClassBuilder::addStorage(std::size_t size, std::size_t alignment, void (*construct)(void*),
                                     void (*destroy)(void*)) {
    assert(m_isNew && "storage can only be declared for a new class");
    std::lock_guard guard(detail::runtimeLock());
    detail::ClassData& data = *m_class->data;
    assert(!data.storage && "a class declares its storage once");
    std::size_t offset = (data.instanceSize + alignment - 1) / alignment * alignment;
    data.storage = detail::Storage { offset, construct, destroy };
    data.instanceSize = offset + size;
    return offset;
}

void ClassBuilder::define(Class cls, std::string_view selector, const detail::TypedImp& imp,
                          const char* types) {
    detail::defineMethod(cls, NSSelectorFromString(selector), imp, types);
}

ClassBuilder& ClassBuilder::conforms(const char* protocol) {
    class_addProtocol(m_class, declareProtocol(protocol));
    return *this;
}

Class ClassBuilder::registerClass() {
    if (m_isNew)
        objc_registerClassPair(m_class);
    return m_class;
}

Protocol* declareProtocol(const char* name, std::initializer_list<const char*> adopted) {
    if (Protocol* existing = objc_getProtocol(name))
        return existing;
    Protocol* protocol = objc_allocateProtocol(name);
    if (!protocol)
        fail(std::string("protocol ") + name + " is being declared twice at once");
    for (const char* other : adopted)
        protocol_addProtocol(protocol, declareProtocol(other));
    objc_registerProtocol(protocol);
    return protocol;
}

} // namespace objc
