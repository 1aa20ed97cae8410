// NSSavePanel: a file panel on Qt's own QFileDialog, run app-modal (runModal), as a sheet of a window
// or without blocking; NSOpenPanel (NSOpenPanel.cpp) adds choosing existing items. Both are
// NSWindow subclasses, as callers treat them as windows (title, delegate), while the dialog that
// shows is the QFileDialog.

#include "platform/cocoa/appkit/panels/FileDialog.h"
#include "platform/cocoa/appkit/panels/PanelCompletion.h"
#include "platform/cocoa/appkit/panels/PanelPresenter.h"
#include "platform/cocoa/appkit/panels/SavePanelTypes.h"
#include "platform/cocoa/appkit/views/NativeWidgets.h"
#include "platform/cocoa/foundation/FoundationSupport.h"
#include "platform/cocoa/foundation/NSArray.h"
#include "platform/cocoa/foundation/NSString.h"
#include "platform/cocoa/foundation/system/Availability.h"
#include "platform/objc/ObjC.h"

#include <QFileDialog>

#include <cstring>
#include <memory>

namespace cocoa::appkit {

namespace {

objc::Ivars<FilePanelState> s_panel;

id classNamed(const char* name) {
    return reinterpret_cast<id>(objc_getClass(name));
}

bool isOpenPanel(id panel) {
    return objc::send<BOOL>(panel, "isKindOfClass:"_sel, objc_getClass("NSOpenPanel"));
}

std::string titleOf(id panel) {
    return toStdString(objc::send<id>(panel, "title"_sel));
}

id pathURL(const std::filesystem::path& path) {
    return objc::send<id>(classNamed("NSURL"), "fileURLWithPath:"_sel, makeNSString(path.string()));
}

NSInteger runPanelModal(id self, SEL) {
    FilePanelState& state = s_panel(self);
    if (PanelDriver driver = panelDriver())
        return driverResponse(driver(filePanelRequest(state, isOpenPanel(self), titleOf(self), false)),
                              state);
    std::unique_ptr<QFileDialog> dialog(makeFileDialog(state, isOpenPanel(self), titleOf(self), nullptr));
    state.dialog = dialog.get();
    dialog->exec();
    return fileDialogResponse(*dialog, state);
}

void begin(id self, id window, id handler) {
    QWidget* parent = window ? widgetOfWindow(window) : nullptr;
    FilePanelState& state = s_panel(self);
    auto completion = std::make_shared<PanelCompletion>(self, handler);
    if (PanelDriver driver = panelDriver()) {
        const bool sheet = window != nil;
        const PanelRequest request = filePanelRequest(state, isOpenPanel(self), titleOf(self), sheet);
        return deliverLater(completion, driverResponse(driver(request), state));
    }
    QFileDialog* dialog = makeFileDialog(state, isOpenPanel(self), titleOf(self), parent);
    state.dialog = dialog;
    if (window)
        placeAsSheet(*dialog, window, self);
    presentWindowModal(dialog, completion, [self](QDialog& shown) {
        return fileDialogResponse(static_cast<QFileDialog&>(shown), s_panel(self));
    });
}

// ok: and cancel: end a showing panel as its buttons would; without one they do nothing.
void finishPanel(id self, SEL cmd, id) {
    QDialog* dialog = s_panel(self).dialog.data();
    if (dialog)
        std::strcmp(sel_getName(cmd), "ok:") == 0 ? dialog->accept() : dialog->reject();
}

id url(id self, SEL) {
    const auto& chosen = s_panel(self).chosen;
    return chosen.empty() ? nil : pathURL(chosen.front());
}

id directoryURL(id self, SEL) {
    const auto& directory = s_panel(self).directory;
    return directory.empty() ? nil : pathURL(directory);
}

void setDirectoryURL(id self, SEL cmd, id directory) {
    if (directory && !objc::send<BOOL>(directory, "isFileURL"_sel))
        cocoa::raiseInMethod(objc::kInvalidArgumentException, self, cmd, "the directory is not a file URL");
    s_panel(self).directory = directory ? toStdString(objc::send<id>(directory, "path"_sel)) : std::string();
}

std::vector<std::string> textsOf(id array, const char* textSelector) {
    std::vector<std::string> texts;
    const auto count = array ? objc::send<NSUInteger>(array, "count"_sel) : 0;
    for (NSUInteger index = 0; index < count; ++index) {
        id item = objc::send<id>(array, "objectAtIndex:"_sel, index);
        id text = textSelector ? objc::send<id>(item, textSelector) : item;
        if (text)
            texts.push_back(toStdString(text));
    }
    return texts;
}

id stringArray(const std::vector<std::string>& texts) {
    std::vector<id> strings;
    for (const std::string& text : texts)
        strings.push_back(makeNSString(text));
    return makeNSArray(strings);
}

// A showing panel changes its filter and the name's extension with its types, as a format menu in
// an accessory view expects.
void allowTypes(id self, const std::vector<std::string>& entries) {
    FilePanelState& state = s_panel(self);
    const std::vector<std::string> oldExtensions = state.extensions;
    setAllowedTypes(state, entries);
    if (state.dialog && !isOpenPanel(self))
        changeAllowedTypes(*state.dialog, state, oldExtensions);
}

void setAllowedFileTypes(id self, SEL, id types) {
    s_panel(self).allowedFileTypes = Retained::copyOf(types);
    allowTypes(self, textsOf(types, nullptr));
}

void setAllowedContentTypes(id self, SEL, id types) {
    const std::vector<std::string> identifiers = textsOf(types, "identifier");
    s_panel(self).allowedFileTypes = Retained(stringArray(identifiers));
    allowTypes(self, identifiers);
}

// UTType objects of the allowed types, also of those given as extensions.
id allowedContentTypes(id self, SEL) {
    std::vector<id> types;
    for (const std::string& identifier : s_panel(self).allowedIdentifiers)
        types.push_back(
            objc::send<id>(classNamed("UTType"), "typeWithIdentifier:"_sel, makeNSString(identifier)));
    return makeNSArray(types);
}

using TextField = std::string FilePanelState::*;

template <TextField field> void addText(objc::ClassBuilder& builder, const char* getter, const char* setter) {
    builder.method(getter, [](id self, SEL) { return makeNSString(s_panel(self).*field); })
        .method(setter, [](id self, SEL, id text) { s_panel(self).*field = toStdString(text); });
}

using FlagField = bool FilePanelState::*;

template <FlagField field>
void addPanelFlag(objc::ClassBuilder& builder, const char* getter, const char* setter) {
    builder.method(getter, [](id self, SEL) { return BOOL(s_panel(self).*field); })
        .method(setter, [](id self, SEL, BOOL on) { s_panel(self).*field = on; });
}

void addProperties(objc::ClassBuilder& builder) {
    addText<&FilePanelState::prompt>(builder, "prompt", "setPrompt:");
    addText<&FilePanelState::message>(builder, "message", "setMessage:");
    addText<&FilePanelState::nameField>(builder, "nameFieldStringValue", "setNameFieldStringValue:");
    addPanelFlag<&FilePanelState::showsHiddenFiles>(builder, "showsHiddenFiles", "setShowsHiddenFiles:");
    addPanelFlag<&FilePanelState::canCreateDirectories>(builder, "canCreateDirectories",
                                                        "setCanCreateDirectories:");
    addPanelFlag<&FilePanelState::allowsOtherFileTypes>(builder, "allowsOtherFileTypes",
                                                        "setAllowsOtherFileTypes:");
    addPanelFlag<&FilePanelState::showsTagField>(builder, "showsTagField", "setShowsTagField:");
    addPanelFlag<&FilePanelState::canSelectHiddenExtension>(builder, "canSelectHiddenExtension",
                                                            "setCanSelectHiddenExtension:");
    addPanelFlag<&FilePanelState::extensionHidden>(builder, "isExtensionHidden", "setExtensionHidden:");
    builder.method("tagNames", [](id self, SEL) { return stringArray(s_panel(self).tagNames); })
        .method("setTagNames:",
                [](id self, SEL, id names) { s_panel(self).tagNames = textsOf(names, nullptr); })
        .method("directoryURL", &directoryURL)
        .method("setDirectoryURL:", &setDirectoryURL)
        .method("allowedFileTypes", [](id self, SEL) { return s_panel(self).allowedFileTypes.get(); })
        .method("setAllowedFileTypes:", &setAllowedFileTypes)
        .method("allowedContentTypes", &allowedContentTypes)
        .method("setAllowedContentTypes:", &setAllowedContentTypes)
        .method("accessoryView", [](id self, SEL) { return s_panel(self).accessoryView.get(); })
        .method("setAccessoryView:",
                [](id self, SEL, id view) { s_panel(self).accessoryView = Retained(view); });
}

void addOpenProperties(objc::ClassBuilder& builder) {
    addPanelFlag<&FilePanelState::canChooseFiles>(builder, "canChooseFiles", "setCanChooseFiles:");
    addPanelFlag<&FilePanelState::canChooseDirectories>(builder, "canChooseDirectories",
                                                        "setCanChooseDirectories:");
    addPanelFlag<&FilePanelState::allowsMultipleSelection>(builder, "allowsMultipleSelection",
                                                           "setAllowsMultipleSelection:");
    addPanelFlag<&FilePanelState::resolvesAliases>(builder, "resolvesAliases", "setResolvesAliases:");
    addPanelFlag<&FilePanelState::canDownloadUbiquitousContents>(builder, "canDownloadUbiquitousContents",
                                                                 "setCanDownloadUbiquitousContents:");
    builder.method("URLs", [](id self, SEL) {
        std::vector<id> urls;
        for (const auto& path : s_panel(self).chosen)
            urls.push_back(pathURL(path));
        return makeNSArray(urls);
    });
}

id newPanel(id cls, SEL) {
    return objc_autorelease(objc::send<id>(objc::send<id>(cls, "alloc"_sel), "init"_sel));
}

const char* windowBase() {
    return objc_getClass("NSPanel") ? "NSPanel" : "NSWindow";
}

void registerFilePanels() {
    objc::ClassBuilder save("NSSavePanel", windowBase());
    save.storage(s_panel)
        .classMethod("savePanel", &newPanel)
        .method("runModal", &runPanelModal)
        .method("beginSheetModalForWindow:completionHandler:",
                [](id self, SEL, id window, id handler) { begin(self, window, handler); })
        .method("beginWithCompletionHandler:", [](id self, SEL, id handler) { begin(self, nil, handler); })
        .method("ok:", &finishPanel)
        .method("cancel:", &finishPanel)
        .method("URL", &url);
    addProperties(save);
    save.registerClass();
    markAvailableFrom("NSSavePanel", "allowedContentTypes", 11, 0);
    markAvailableFrom("NSSavePanel", "setAllowedContentTypes:", 11, 0);

    objc::ClassBuilder open("NSOpenPanel", "NSSavePanel");
    open.classMethod("openPanel", &newPanel);
    addOpenProperties(open);
    open.registerClass();
}

objc::ClassLoader s_nsSavePanelLoader { objc::LoadOrder::Late, &registerFilePanels };

} // namespace

} // namespace cocoa::appkit
