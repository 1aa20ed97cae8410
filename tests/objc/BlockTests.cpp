#include "tests/objc/TestClasses.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

TEST(Blocks, InvokeCopyAndRelease) {
    auto captured = std::make_shared<NSInteger>(0);
    std::weak_ptr<NSInteger> watch = captured;
    id block = objc::makeBlock<void, NSInteger>([captured](NSInteger response) { *captured = response; });
    captured.reset();
    EXPECT_TRUE(objc::isBlock(block));
    EXPECT_EQ(objc::blockSignature(block), "v@?q");

    id copy = objc_msgSend<id>(block, sel_registerName("copy"));
    EXPECT_EQ(copy, block); // copying a heap block retains it
    objc_release(copy);

    objc::invokeBlock<void>(block, NSInteger(1000));
    EXPECT_EQ(*watch.lock(), 1000);
    objc_release(block);
    EXPECT_TRUE(watch.expired());
}

TEST(Blocks, InvokingWithTheWrongSignatureRaises) {
    id block = objc::makeBlock<NSInteger, NSInteger>([](NSInteger x) { return x * 2; });
    EXPECT_EQ(objc::invokeBlock<NSInteger>(block, NSInteger(21)), 42);
    EXPECT_THROW(objc::invokeBlock<void>(block, 1.5), objc::Exception);
    EXPECT_EQ(objc::invokeBlock<NSInteger>(nil, NSInteger(1)), 0);
    id notABlock = objc_msgSend<id>(NSClassFromString("NSObject"), sel_registerName("new"));
    EXPECT_THROW(objc::invokeBlock<void>(notABlock), objc::Exception);
    objc_release(notABlock);
    objc_release(block);
}

} // namespace
