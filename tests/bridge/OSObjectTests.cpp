#include "bridge/wrappers/NSMutableArray.h"
#include "bridge/wrappers/NSMutableDictionary.h"
#include "tests/bridge/BridgeTest.h"

namespace kivo::test {
namespace {

using OSObjectTest = BridgeTest;
using bridge::OSObject;

TEST_F(OSObjectTest, OwnsExactlyOneReferenceWhileItHoldsAnObject) {
    id first = make("NSObject");
    id second = make("NSObject");
    {
        OSObject empty(nil);
        EXPECT_EQ(empty.Handle(), nil);
    }
    auto wrapper = rendo::New<OSObject>(first);
    EXPECT_EQ(retainCount(first), 2u);
    {
        auto other = rendo::New<OSObject>(first);
        EXPECT_EQ(retainCount(first), 3u) << "each wrapper owns its own reference";
    }
    EXPECT_EQ(retainCount(first), 2u);
    wrapper->setHandle(second);
    EXPECT_EQ(retainCount(first), 1u);
    EXPECT_EQ(retainCount(second), 2u);
    wrapper->setHandle(nil);
    EXPECT_EQ(retainCount(second), 1u);
    EXPECT_EQ(wrapper->Handle(), nil);
    objc_release(first);
    objc_release(second);
}

// Storing the object a wrapper already held released it first, freeing it when the wrapper was its
// only owner.
TEST_F(OSObjectTest, StoringTheHeldObjectAgainKeepsItsSingleReference) {
    auto wrapper = OSObject::adopting<OSObject>(make("NSObject"));
    id object = wrapper->Handle();
    ASSERT_EQ(retainCount(object), 1u);
    wrapper->setHandle(object);
    EXPECT_EQ(retainCount(object), 1u);
    EXPECT_EQ(objc::send<id>(object, "self"_sel), object) << "still alive";
}

TEST_F(OSObjectTest, CopiesBelongToTheirWrapperAloneAndFactoriesAreRetained) {
    auto dictionary = bridge::NSMutableDictionary::createWithCapacity(2);
    dictionary->setValue("key", ns("value"));
    auto array = bridge::NSMutableArray::createWithCapacity(2);
    array->addObject(ns("element"));
    const std::pair<const char*, rendo::Ref<OSObject>> copies[] = {
        { "dictionary mutableCopy", dictionary->mutableCopy() },
        { "dictionary copy", dictionary->copy() },
        { "array mutableCopy", array->mutableCopy() },
        { "array copy", array->copy() },
    };
    for (const auto& [name, copy] : copies) {
        EXPECT_NE(copy->Handle(), nil) << name;
        EXPECT_EQ(retainCount(copy->Handle()), 1u) << name;
    }
    id made = nil;
    {
        objc::AutoreleasePool pool;
        auto fresh = bridge::NSMutableArray::createWithCapacity(1);
        made = fresh->Handle();
        objc_retain(made);
    }
    EXPECT_EQ(retainCount(made), 1u) << "the wrapper's reference went with it, the factory's with the pool";
    objc_release(made);
}

} // namespace
} // namespace kivo::test
