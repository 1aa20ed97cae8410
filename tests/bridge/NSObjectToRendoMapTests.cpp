#include "bridge/registry/NSObjectToRendoMap.h"
#include "tests/bridge/BridgeTest.h"

namespace kivo::test {
namespace {

using RegistryTest = BridgeTest;
using bridge::NSObjectToRendoMap;
using rendo::New;
using rendo::Object;
using rendo::Ref;
using rendo::WeakRef;

Ref<WeakRef> weak(const Ref<Object>& object) {
    return New<WeakRef>(object);
}

std::vector<std::int64_t> ids(const NSObjectToRendoMap& registry) {
    std::vector<std::int64_t> result;
    for (const auto& entry : registry.map())
        result.push_back(entry->Left().IntegerValue());
    return result;
}

TEST_F(RegistryTest, RegistersInOrderAndUnregistersTheNewestEntryOfAnId) {
    NSObjectToRendoMap registry;
    registry.registerObject(0, weak(New<Object>()));
    EXPECT_TRUE(registry.map().empty());
    EXPECT_FALSE(registry.lookup(0));

    auto a = New<Object>();
    auto b = New<Object>();
    auto refA = weak(a);
    registry.registerObject(42, refA);
    registry.registerObject(42, weak(b));
    EXPECT_EQ(registry.lookup(42), refA) << "the oldest entry answers";
    EXPECT_EQ(registry.lastItem(), registry.map().front());
    registry.unregister(42);
    EXPECT_EQ(registry.lookup(42), refA) << "the newest entry went";
    registry.unregister(42);
    EXPECT_TRUE(registry.map().empty());
    EXPECT_FALSE(registry.lastItem()) << "removing the cached entry clears the cache";
    registry.unregister(42);
    EXPECT_EQ(logLines(),
              (std::vector<std::string> {
                  "NSObjectToRendoMap.register failed to register delegate for object as it's ID is nil",
                  "NSObjectToRendoMap.unregister No RendoObject was found for NSObject(42)",
              }));
}

// Ids are addresses, which come back for new objects: a look-up used to answer the dead entry of an
// object gone long ago instead of the live one registered since under the same address.
TEST_F(RegistryTest, LookupAnswersTheOldestLiveEntryAndNeverADeadOne) {
    NSObjectToRendoMap registry;
    auto gone = New<Object>();
    registry.registerObject(7, weak(gone));
    ASSERT_TRUE(registry.lookup(7));
    gone.reset();
    EXPECT_FALSE(registry.lookup(7)) << "only a dead entry remains";

    auto reborn = New<Object>();
    auto live = weak(reborn);
    registry.registerObject(7, live);
    EXPECT_EQ(registry.lookup(7), live);
    EXPECT_EQ(registry.lastItem()->Right().ObjectValue(), live);
    registry.registerObject(8, nullptr);
    EXPECT_FALSE(registry.lookup(8)) << "an entry registered with Nil answers nothing";
    EXPECT_EQ(ids(registry), (std::vector<std::int64_t> { 7, 7, 8 })) << "dead entries stay until removed";
}

TEST_F(RegistryTest, AnUnregisteredIdIsForgottenWhileItsObjectLives) {
    NSObjectToRendoMap registry;
    auto object = New<Object>();
    registry.registerObject(5, weak(object));
    ASSERT_TRUE(registry.lookup(5));
    registry.unregister(5);
    EXPECT_FALSE(registry.lookup(5));
}

TEST_F(RegistryTest, ReverseLookupFindsTheIdOfAnObject) {
    NSObjectToRendoMap registry;
    auto object = New<Object>();
    registry.registerObject(1, weak(object));
    registry.registerObject(2, weak(object));
    ASSERT_TRUE(registry.lookup(2));
    EXPECT_EQ(registry.reverseLookup(object), 2) << "the cached entry answers first";
    registry.unregister(2);
    EXPECT_EQ(registry.reverseLookup(object), 1);
    EXPECT_EQ(registry.reverseLookup(New<Object>()), 0);
    EXPECT_EQ(registry.reverseLookup(nullptr), 0) << "Nil is not the object of a dead entry";
    EXPECT_EQ(logLines(), (std::vector<std::string> {
                              "NSObjectToRendoMap.reverseLookup No NSObject was found for RendoObject",
                              "NSObjectToRendoMap.reverseLookup No NSObject was found for RendoObject",
                          }));
}

TEST_F(RegistryTest, UnregisterViaWeakRefRemovesEveryEntryOfTheObjectAndEveryDeadOne) {
    NSObjectToRendoMap registry;
    auto target = New<Object>();
    auto other = New<Object>();
    auto gone = New<Object>();
    registry.registerObject(1, weak(target));
    registry.registerObject(2, weak(other));
    registry.registerObject(3, weak(gone));
    registry.registerObject(4, weak(target));
    registry.registerObject(5, weak(other));
    gone.reset();
    ASSERT_TRUE(registry.lookup(1));
    registry.unregisterViaWeakRef(weak(target));
    EXPECT_EQ(ids(registry), (std::vector<std::int64_t> { 2, 5 }));
    EXPECT_FALSE(registry.lastItem());
    EXPECT_TRUE(logLines().empty());
    EXPECT_THROW(registry.unregisterViaWeakRef(nullptr), rendo::NilObjectException);
}

} // namespace
} // namespace kivo::test
