// Targets for the framework's readers of outside data: a bundle's Info.plist, JSON text and the
// command lines Shell splits.

#include "fuzz/Targets.h"

#include "platform/rendo/app/InfoPlist.h"
#include "platform/rendo/core/Exceptions.h"
#include "platform/rendo/core/JSONItem.h"
#include "platform/rendo/system/CommandLine.h"
#include "tests/support/Harness.h"

namespace kivo::fuzz {

namespace {

rendo::String textOf(Input input) {
    return rendo::String(std::string(reinterpret_cast<const char*>(input.data()), input.size()));
}

} // namespace

void fuzzInfoPlist(Input input) {
    const std::filesystem::path file = test::sandboxHome() / "Info.plist";
    writeFile(file, input);
    try {
        rendo::InfoPlist plist = rendo::InfoPlist::read(file);
        plist.Value("CFBundleIdentifier");
        plist.StringValue("CFBundleName");
    } catch (const rendo::IOException&) {
    } catch (const rendo::TypeMismatchException&) {
    }
}

// What the framework writes, it reads back.
void fuzzJson(Input input) {
    try {
        auto item = rendo::New<rendo::JSONItem>(textOf(input));
        try {
            rendo::New<rendo::JSONItem>(item->ToString());
        } catch (const rendo::JSONException&) {
            fail("json", "the text of a parsed item cannot be parsed again");
        }
    } catch (const rendo::JSONException&) {
    }
    try {
        rendo::GenerateJSON(rendo::ParseJSON(textOf(input)));
    } catch (const rendo::JSONException&) {
    }
}

void fuzzCommandLine(Input input) {
    try {
        rendo::splitCommandLine(textOf(input));
    } catch (const rendo::InvalidArgumentException&) {
    }
}

} // namespace kivo::fuzz
