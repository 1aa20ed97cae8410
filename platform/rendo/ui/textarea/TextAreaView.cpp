// RDOTextView, the framework's text view, answers NSTextView's selectors: the framework registers
// it as an RDOView, and the text methods join it once it exists.

#include "platform/cocoa/appkit/text/TextView.h"
#include "platform/objc/ClassBuilder.h"
#include "platform/objc/Loader.h"

namespace rendo {

namespace {

void addTextMethodsToFrameworkTextView() {
    objc::ClassBuilder builder = objc::ClassBuilder::extend("RDOTextView");
    cocoa::appkit::addTextViewMethods(builder);
}

objc::ClassLoader s_loader { objc::LoadOrder::Late, &addTextMethodsToFrameworkTextView };

} // namespace

} // namespace rendo
