#pragma once

// Blocks: runtime objects that wrap a callable. Stand-ins copy, retain, release and invoke them; the
// framework's ObjCBlock hands one to code that expects a block.
//
//     id block = objc::makeBlock<void, NSInteger>([](NSInteger response) { ... });  // owned, +1
//     objc::invokeBlock<void>(block, NSInteger(1000));
//
// Invoking with arguments that do not fit the callable's signature raises the runtime's exception.

#include "platform/objc/TypeEncoding.h"
#include "platform/objc/Types.h"

#include <functional>
#include <memory>
#include <string>
#include <type_traits>

namespace objc {

namespace detail {

struct BlockCallable {
    virtual ~BlockCallable() = default;
};

template <class R, class... Args> struct TypedBlockCallable final : BlockCallable {
    explicit TypedBlockCallable(std::function<R(Args...)> function)
        : function(std::move(function)) {}
    std::function<R(Args...)> function;
};

id makeBlock(std::unique_ptr<BlockCallable> callable, std::uint64_t signature, std::string encoding);
// The block's callable after checking that a call with `signature` fits it (raises otherwise).
BlockCallable& blockCallable(id block, std::uint64_t signature, const std::string& calledAs);

template <class R, class... Args> std::string blockEncoding() {
    std::string encoding = encodingOf<R>() + "@?";
    ((encoding += encodingOf<Args>()), ...);
    return encoding;
}

} // namespace detail

// Makes a block the caller owns (retain count 1), as a copied block is.
template <class R, class... Args, class F> id makeBlock(F&& function) {
    auto callable = std::make_unique<detail::TypedBlockCallable<R, Args...>>(std::forward<F>(function));
    return detail::makeBlock(std::move(callable), kSignatureHash<R, Args...>,
                             detail::blockEncoding<R, Args...>());
}

bool isBlock(id object);
// The block's signature, in Objective-C's encoding ("v@?q").
std::string blockSignature(id block);

template <class R = void, class... Args> R invokeBlock(id block, Args... args) {
    if (!block) {
        if constexpr (!std::is_void_v<R>)
            return R {};
        else
            return;
    }
    auto& callable =
        detail::blockCallable(block, kSignatureHash<R, Args...>, detail::blockEncoding<R, Args...>());
    return static_cast<detail::TypedBlockCallable<R, Args...>&>(callable).function(args...);
}

} // namespace objc
