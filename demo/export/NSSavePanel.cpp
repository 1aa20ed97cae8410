#include "demo/export/NSSavePanel.h"

#include "bridge/core/FoundationText.h"
#include "bridge/support/ObjCValues.h"
#include "platform/rendo/system/Timer.h"

#include <utility>

namespace {

constexpr std::int64_t kCompletionDelayMilliseconds = 2;

std::vector<rendo::Ref<NSSavePanel>> s_savePanelsWaiting;

id savePanelStringArray(const std::vector<rendo::String>& texts) {
    id array = objc::send<id>(reinterpret_cast<id>(NSClassFromString("NSMutableArray")),
                              "arrayWithCapacity:"_sel, NSUInteger(texts.size()));
    for (const rendo::String& text : texts)
        objc::send<void>(array, "addObject:"_sel, Foundation::NSString(text));
    return array;
}

// NSStrings as they are, UTType objects by their identifier.
std::vector<rendo::String> savePanelTextsOf(id array) {
    std::vector<rendo::String> texts;
    const NSUInteger count = array ? objc::send<NSUInteger>(array, "count"_sel) : 0;
    for (NSUInteger index = 0; index < count; ++index)
        texts.push_back(KIVO::RendoValue(objc::send<id>(array, "objectAtIndex:"_sel, index)).StringValue());
    return texts;
}

} // namespace

NSSavePanel::NSSavePanel()
    : FilePanel(objc::send<id>(reinterpret_cast<id>(NSClassFromString("NSSavePanel")), "savePanel"_sel)) {}

NSSavePanel::~NSSavePanel() {
    removeAccessoryView();
}

const std::vector<rendo::Ref<NSSavePanel>>& NSSavePanel::waitingArea() {
    return s_savePanelsWaiting;
}

void NSSavePanel::showWithin(const rendo::Ref<rendo::ControlParent>& window, savePanelCallBack callback) {
    const auto sheetWindow = sheetWindowFor(window, bool(callback));
    s_savePanelsWaiting.push_back(std::static_pointer_cast<NSSavePanel>(shared_from_this()));
    cDelegate = std::move(callback);
    try {
        beginSheet(sheetWindow);
    } catch (...) {
        leave(s_savePanelsWaiting);
        throw;
    }
}

void NSSavePanel::completionHandler(NSInteger response) {
    rendo::Timer::CallLater(kCompletionDelayMilliseconds,
                            std::static_pointer_cast<NSSavePanel>(shared_from_this()),
                            &NSSavePanel::completionDelayedCallBack, rendo::Variant(std::int64_t(response)));
}

// A raising callback still gives the accessory back, leaves the waiting area and closes, so the next
// export does not find the container inside a dead panel; then its exception goes on.
void NSSavePanel::completionDelayedCallBack(const rendo::Variant& value) {
    // Leaving the waiting area may drop the last reference to this wrapper.
    auto self = std::static_pointer_cast<NSSavePanel>(shared_from_this());
    try {
        cDelegate(NSInteger(value.IntegerValue()), self);
    } catch (...) {
        finishCompletion();
        throw;
    }
    finishCompletion();
}

void NSSavePanel::finishCompletion() {
    removeAccessoryView();
    leave(s_savePanelsWaiting);
    close();
}

void NSSavePanel::close() {
    if (!Handle())
        return;
    objc::send<void>(Handle(), "orderOut:"_sel, Handle());
    setHandle(nil);
}

void NSSavePanel::setAccessoryView(const rendo::Ref<NSSavePanel_accessoryView>& view) {
    removeAccessoryView();
    maccessoryView = view;
    if (!view)
        return;
    view->setPanel(std::static_pointer_cast<NSSavePanel>(shared_from_this()));
    id native = view->nativeView();
    accessoryViewOptions =
        AccessoryPlace { objc::send<id>(native, "superview"_sel), objc::send<NSRect>(native, "frame"_sel) };
    objc::send<void>(Handle(), "setAccessoryView:"_sel, native);
}

void NSSavePanel::removeAccessoryView() {
    if (!maccessoryView || !accessoryViewOptions)
        return;
    id native = maccessoryView->nativeView();
    objc::send<id>(native, "retain"_sel);
    objc::send<void>(native, "removeFromSuperviewWithoutNeedingDisplay"_sel);
    objc::send<void>(Handle(), "setAccessoryView:"_sel, id(nil));
    objc::send<void>(accessoryViewOptions->superView, "addSubview:"_sel, native);
    objc::send<void>(native, "setFrame:"_sel, accessoryViewOptions->frame);
    objc::send<void>(native, "release"_sel);
    maccessoryView = nullptr;
    accessoryViewOptions.reset();
}

rendo::Ref<rendo::FolderItem> NSSavePanel::folderitemValue() const {
    id url = objc::send<id>(Handle(), "URL"_sel);
    if (!url)
        return nullptr;
    return rendo::New<rendo::FolderItem>(Foundation::textOf(objc::send<id>(url, "path"_sel)),
                                         rendo::PathModes::Native, false);
}

rendo::String NSSavePanel::suggestedFileName() const {
    return text("nameFieldStringValue");
}

void NSSavePanel::setSuggestedFileName(const rendo::String& name) {
    setText("setNameFieldStringValue:", name);
}

bool NSSavePanel::canCreateDirectories() const {
    return flag("canCreateDirectories");
}

void NSSavePanel::setCanCreateDirectories(bool value) {
    setFlag("setCanCreateDirectories:", value);
}

bool NSSavePanel::canSelectHiddenExtension() const {
    return flag("canSelectHiddenExtension");
}

void NSSavePanel::setCanSelectHiddenExtension(bool value) {
    setFlag("setCanSelectHiddenExtension:", value);
}

bool NSSavePanel::extensionHidden() const {
    return flag("isExtensionHidden");
}

void NSSavePanel::setExtensionHidden(bool value) {
    setFlag("setExtensionHidden:", value);
}

bool NSSavePanel::allowsOtherFileTypes() const {
    return flag("allowsOtherFileTypes");
}

void NSSavePanel::setAllowsOtherFileTypes(bool value) {
    setFlag("setAllowsOtherFileTypes:", value);
}

bool NSSavePanel::showsTagField() const {
    return flag("showsTagField");
}

void NSSavePanel::setShowsTagField(bool value) {
    setFlag("setShowsTagField:", value);
}

id NSSavePanel::allowedFileTypesNSArray() const {
    if (objc::send<BOOL>(Handle(), "respondsToSelector:"_sel, "allowedContentTypes"_sel))
        return objc::send<id>(Handle(), "allowedContentTypes"_sel);
    return objc::send<id>(Handle(), "allowedFileTypes"_sel);
}

void NSSavePanel::setAllowedFileTypesNSArray(id types) {
    objc::send<void>(Handle(), "setAllowedFileTypes:"_sel, types);
}

id NSSavePanel::tagNamesNSArray() const {
    return objc::send<id>(Handle(), "tagNames"_sel);
}

void NSSavePanel::setTagNamesNSArray(id names) {
    objc::send<void>(Handle(), "setTagNames:"_sel, names);
}

std::vector<rendo::String> NSSavePanel::allowedFileTypes() const {
    return savePanelTextsOf(allowedFileTypesNSArray());
}

void NSSavePanel::setAllowedFileTypes(const std::vector<rendo::String>& types) {
    setAllowedFileTypesNSArray(savePanelStringArray(types));
}

std::vector<rendo::String> NSSavePanel::tagNames() const {
    return savePanelTextsOf(tagNamesNSArray());
}

void NSSavePanel::setTagNames(const std::vector<rendo::String>& names) {
    setTagNamesNSArray(savePanelStringArray(names));
}
