// Blocks: instances of __NSMallocBlock__ (a kind of NSBlock) that own a type-erased callable.

#include "platform/objc/Block.h"

#include "platform/objc/ClassBuilder.h"
#include "platform/objc/Exception.h"
#include "platform/objc/Loader.h"
#include "platform/objc/MessageSend.h"

namespace objc {

namespace {

struct BlockStorage {
    std::unique_ptr<detail::BlockCallable> callable;
    std::uint64_t signature = 0;
    std::string encoding;
};

Ivars<BlockStorage> s_block;
Class s_blockClass = nullptr;
Class s_mallocBlockClass = nullptr;

void registerBlockClasses() {
    s_blockClass = ClassBuilder("NSBlock", "NSObject")
                       .method("copy", [](id self, SEL) { return objc_retain(self); })
                       .method("copyWithZone:", [](id self, SEL, void*) { return objc_retain(self); })
                       .registerClass();
    s_mallocBlockClass = ClassBuilder("__NSMallocBlock__", "NSBlock").storage(s_block).registerClass();
}

ClassLoader s_blocksLoader { LoadOrder::Runtime, &registerBlockClasses };

} // namespace

namespace detail {

id makeBlock(std::unique_ptr<BlockCallable> callable, std::uint64_t signature, std::string encoding) {
    loadClasses();
    id block = class_createInstance(s_mallocBlockClass, 0);
    BlockStorage& storage = s_block(block);
    storage.callable = std::move(callable);
    storage.signature = signature;
    storage.encoding = std::move(encoding);
    return block;
}

BlockCallable& blockCallable(id block, std::uint64_t signature, const std::string& calledAs) {
    if (!isBlock(block))
        raise(kInvalidArgumentException,
              std::string("invoked an object of class ") + object_getClassName(block) + " as a block");
    BlockStorage& storage = s_block(block);
    if (storage.signature != signature)
        raise(kInvalidArgumentException,
              "block of type \"" + storage.encoding + "\" invoked as \"" + calledAs + "\"");
    return *storage.callable;
}

} // namespace detail

bool isBlock(id object) {
    for (Class k = object_getClass(object); k; k = class_getSuperclass(k))
        if (k == s_mallocBlockClass)
            return true;
    return false;
}

std::string blockSignature(id block) {
    return isBlock(block) ? s_block(block).encoding : std::string();
}

} // namespace objc
