#include "platform/rendo/core/ObjCBlock.h"

#include <gtest/gtest.h>

namespace rendo {
namespace {

class Panel : public Object {
public:
    void completionHandler(NSInteger response) { answers.push_back(response); }
    std::vector<NSInteger> answers;
};

NSInteger twice(NSInteger value) {
    return value * 2;
}

TEST(Delegates, CallFunctionsAndBoundMethods) {
    Delegate<NSInteger(NSInteger)> function = &twice;
    EXPECT_EQ(function(21), 42);

    auto panel = New<Panel>();
    auto strong = Delegate<void(NSInteger)>::Bind(panel, &Panel::completionHandler);
    strong(1000);
    EXPECT_EQ(panel->answers, std::vector<NSInteger> { 1000 });

    EXPECT_THROW(Delegate<void(NSInteger)>()(1), NilObjectException);
    EXPECT_THROW(Delegate<void(NSInteger)>::Bind(Ref<Panel>(), &Panel::completionHandler),
                 NilObjectException);
}

TEST(Delegates, WeaklyBoundDelegateOutlivesItsObjectQuietly) {
    auto panel = New<Panel>();
    auto weak = Delegate<void(NSInteger)>::WeakBind(panel, &Panel::completionHandler);
    std::weak_ptr<Panel> watch = panel;
    panel.reset();
    EXPECT_TRUE(watch.expired()) << "a weak delegate does not keep its object";
    weak(1001);
}

NSInteger thrice(NSInteger value) {
    return value * 3;
}

TEST(Delegates, EqualWhenTheyRunTheSameFunctionOrTheSameMethodOfTheSameObject) {
    using Handler = Delegate<void(NSInteger)>;
    auto panel = New<Panel>();
    auto other = New<Panel>();
    EXPECT_EQ(Handler::WeakBind(panel, &Panel::completionHandler),
              Handler::WeakBind(panel, &Panel::completionHandler));
    EXPECT_EQ(Handler::Bind(panel, &Panel::completionHandler),
              Handler::WeakBind(panel, &Panel::completionHandler))
        << "however the object is held";
    EXPECT_NE(Handler::WeakBind(panel, &Panel::completionHandler),
              Handler::WeakBind(other, &Panel::completionHandler));
    EXPECT_EQ(Delegate<NSInteger(NSInteger)>(&twice), Delegate<NSInteger(NSInteger)>(&twice));
    EXPECT_NE(Delegate<NSInteger(NSInteger)>(&twice), Delegate<NSInteger(NSInteger)>(&thrice));
    EXPECT_EQ(Handler(), Handler());
    EXPECT_NE(Handler(), Handler::Bind(panel, &Panel::completionHandler));
}

TEST(ObjCBlocks, HandleIsABlockThatCallsTheDelegateWhileTheWrapperLives) {
    auto panel = New<Panel>();
    auto block = New<ObjCBlock>(Delegate<void(NSInteger)>::Bind(panel, &Panel::completionHandler));
    ASSERT_TRUE(objc::isBlock(block->Handle()));
    EXPECT_EQ(objc::blockSignature(block->Handle()), "v@?q");

    id kept = objc_retain(block->Handle()); // as a native object keeps a block it was given
    block.reset();
    objc::invokeBlock<void>(kept, NSInteger(1002));
    EXPECT_EQ(panel->answers, std::vector<NSInteger> { 1002 });
    objc_release(kept);
}

} // namespace
} // namespace rendo
