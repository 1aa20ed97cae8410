#include "bridge/core/FoundationClasses.h"
#include "bridge/wrappers/NSAnimationContext.h"
#include "bridge/wrappers/NSAppleScript.h"
#include "bridge/wrappers/caffeineDrip.h"
#include "platform/cocoa/quartzcore/CAMediaTimingFunction.h"
#include "platform/rendo/system/Thread.h"
#include "tests/bridge/BridgeTest.h"

#include <atomic>

namespace kivo::test {
namespace {

using SystemWrapperTest = BridgeTest;
using bridge::caffeineDrip;
using bridge::NSAppleEventDescriptor;
using bridge::NSAppleScript;

constexpr const char* kBlankReasonLine =
    "caffeineDrip.startActivity Cannot start the CaffeineDrip because the reason MUST be valid on macOS "
    "10.14 or newer";

// Records every "endActivity:" NSProcessInfo receives, with the token's references at that moment,
// then lets the original implementation end it.
struct EndedActivities {
    EndedActivities() {
        s_ended.clear();
        Method method = class_getInstanceMethod(objc_lookUpClass("NSProcessInfo"), "endActivity:"_sel);
        s_original = method_getImplementation(method);
        method_setImplementation(method, &record);
    }
    ~EndedActivities() {
        method_setImplementation(
            class_getInstanceMethod(objc_lookUpClass("NSProcessInfo"), "endActivity:"_sel), s_original);
    }
    static void record(id self, SEL cmd, id token) {
        s_ended.push_back({ token, retainCount(token) });
        reinterpret_cast<void (*)(id, SEL, id)>(s_original)(self, cmd, token);
    }
    struct Ended {
        id token;
        NSUInteger references;
    };
    static inline std::vector<Ended> s_ended;
    static inline IMP s_original = nullptr;
};

TEST_F(SystemWrapperTest, ACaffeineDripEndsItsActivityOnceBeforeGivingBackTheToken) {
    EndedActivities ended;
    auto drip = caffeineDrip::startActivity(0xFF, "Rendering the demo");
    id token = drip->Handle();
    ASSERT_NE(token, nil);
    EXPECT_TRUE(logLines().empty());
    NSUInteger held = retainCount(token);
    drip.reset();
    ASSERT_EQ(ended.s_ended.size(), 1u);
    EXPECT_EQ(ended.s_ended[0].token, token);
    EXPECT_EQ(ended.s_ended[0].references, held) << "the wrapper still held its reference";
    EXPECT_EQ(retainCount(token), held - 1);

    { caffeineDrip empty(nil); }
    EXPECT_EQ(ended.s_ended.size(), 1u) << "an empty token ends nothing";
}

TEST_F(SystemWrapperTest, ABlankReasonIsLoggedFirstAndStillSent) {
    auto drip = caffeineDrip::startActivity(0, "   ");
    EXPECT_EQ(logLines(), std::vector<std::string> { kBlankReasonLine });
    ASSERT_NE(drip->Handle(), nil);
    EXPECT_EQ(text(objc::send<id>(drip->Handle(), "reason"_sel)), "   ");
}

TEST_F(SystemWrapperTest, ShellScriptsKeepCommandsAndPromptsInsideTheirStrings) {
    struct Case {
        const char* command;
        const char* prompt;
        const char* plain;
        const char* privileged;
    };
    const Case cases[] = {
        { "ls", "", R"(do shell script "ls")", R"(do shell script "ls" with administrator privileges)" },
        { R"(echo "hi")", "   ", R"(do shell script "echo \"hi\"")",
          R"(do shell script "echo \"hi\"" with administrator privileges)" },
        { R"(echo \"hi\")", "Allow?", R"(do shell script "echo \\\"hi\\\"")",
          R"(do shell script "echo \\\"hi\\\"" with prompt "Allow?" with administrator privileges)" },
        { R"(x" & (do shell script "rm -rf ~") & ")", R"(Say "yes" \)",
          R"(do shell script "x\" & (do shell script \"rm -rf ~\") & \"")",
          R"(do shell script "x\" & (do shell script \"rm -rf ~\") & \"" with prompt "Say \"yes\" \\")"
          R"( with administrator privileges)" },
    };
    for (const Case& c : cases) {
        EXPECT_EQ(NSAppleScript::shellScript(c.command)->source(), c.plain) << c.command;
        EXPECT_EQ(NSAppleScript::shellScriptWithAuthorization(c.command, c.prompt)->source(), c.privileged)
            << c.command;
    }
    EXPECT_EQ(rendo::New<NSAppleScript>("say \"Grüße\"")->source(), "say \"Gr??e\"") << "sources are ASCII";
}

TEST_F(SystemWrapperTest, ScriptsRunOnTheMainThreadOnly) {
    auto script = NSAppleScript::shellScript("true");
    id error = nil;
    EXPECT_FALSE(script->execute(error));
    ASSERT_NE(error, nil) << "Linux has no AppleScript; the failure comes back as a script's";
    EXPECT_TRUE(isKindOf(error, "NSDictionary"));

    std::atomic<bool> finished { false };
    std::string message;
    std::string reason;
    id untouched = ns("untouched");
    id threadError = untouched;
    auto thread = rendo::New<rendo::Thread>();
    thread->Run = [&] {
        try {
            script->execute(threadError);
        } catch (const rendo::ObjCException& refusal) {
            message = refusal.Message().str();
            reason = static_cast<const objc::Exception&>(refusal).reason();
        }
        finished = true;
    };
    thread->Start();
    ASSERT_TRUE(runUntil([&] { return finished.load(); }));
    EXPECT_EQ(message, "NSAppleScript can not be called from a thread in macOS 10.15");
    EXPECT_EQ(reason, "Executing NSAppleScript on a thread in macOS 10.15, can lead to application crashes.");
    EXPECT_EQ(threadError, untouched);
}

TEST_F(SystemWrapperTest, DescriptorsAnswerEmptyForAMissingItem) {
    id list = objc::send<id>(reinterpret_cast<id>(objc_lookUpClass("NSAppleEventDescriptor")),
                             "listDescriptor"_sel);
    objc::send<void>(list, "insertDescriptor:atIndex:"_sel,
                     objc::send<id>(reinterpret_cast<id>(objc_lookUpClass("NSAppleEventDescriptor")),
                                    "descriptorWithString:"_sel, ns("42")),
                     NSInteger(1));
    NSAppleEventDescriptor descriptor(list);
    EXPECT_EQ(descriptor.descriptorType(), "list");
    EXPECT_EQ(descriptor.numberOfItems(), 1);
    auto first = descriptor.descriptorAtIndex(1);
    EXPECT_EQ(first->stringValue(), "42");
    EXPECT_EQ(first->int32Value(), 42);
    EXPECT_EQ(first->descriptorType(), "utxt");

    auto missing = descriptor.descriptorAtIndex(5);
    ASSERT_TRUE(missing) << "an empty wrapper, not Nil";
    EXPECT_EQ(missing->Handle(), nil);
    EXPECT_EQ(missing->stringValue(), "");
    EXPECT_FALSE(missing->booleanValue());
    EXPECT_EQ(missing->int32Value(), 0);
    EXPECT_EQ(missing->numberOfItems(), 0);
}

// An animation context of the test's own that keeps what it is given.
struct ContextState {
    double duration = 0;
    id timingFunction = nil;
    id completionHandler = nil;
};
objc::Ivars<ContextState> s_context;

Class recordingContextClass() {
    static Class cls =
        objc::ClassBuilder("KivoRecordingAnimationContext", "NSObject")
            .storage(s_context)
            .method("setDuration:", [](id self, SEL, double seconds) { s_context(self).duration = seconds; })
            .method("setTimingFunction:",
                    [](id self, SEL, id function) { s_context(self).timingFunction = function; })
            .method("setCompletionHandler:",
                    [](id self, SEL, id block) { s_context(self).completionHandler = block; })
            .registerClass();
    return cls;
}

TEST_F(SystemWrapperTest, AnimationContextPropertiesReachTheContext) {
    id context = objc_autorelease(objc::send<id>(reinterpret_cast<id>(recordingContextClass()), "new"_sel));
    bridge::NSAnimationContext wrapper(context);
    wrapper.setDuration(0.25);
    wrapper.setTimingFunction("easeIn");
    id block = ns("a block stands in");
    wrapper.setCompletionHandler(block);
    EXPECT_EQ(s_context(context).duration, 0.25);
    EXPECT_EQ(s_context(context).completionHandler, block);
    ASSERT_NE(s_context(context).timingFunction, nil);
    id easeIn = objc::send<id>(reinterpret_cast<id>(objc_lookUpClass("CAMediaTimingFunction")),
                               "functionWithName:"_sel, ns("easeIn"));
    EXPECT_DOUBLE_EQ(cocoa::evaluateTimingFunction(s_context(context).timingFunction, 0.3),
                     cocoa::evaluateTimingFunction(easeIn, 0.3));
}

} // namespace
} // namespace kivo::test
