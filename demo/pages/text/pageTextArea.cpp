#include "demo/pages/text/pageTextArea.h"

#include "app/menus/MainMenuBar.h"
#include "bridge/core/FoundationText.h"
#include "demo/mainwindow/titleLabel.h"
#include "demo/pages/fileinspection/FileReport.h"
#include "kit/util/PopupMenus.h"
#include "kit/util/TextHelpers.h"
#include "kit/util/ViewHelpers.h"
#include "platform/cocoa/appkit/text/RTFD.h"
#include "platform/rendo/app/FileType.h"
#include "platform/rendo/core/Exceptions.h"
#include "platform/rendo/dialogs/FileDialogs.h"
#include "platform/rendo/dialogs/MessageDialog.h"
#include "platform/rendo/system/System.h"
#include "platform/rendo/ui/Window.h"

#include <array>

namespace {

// An option of the text view (or, for the background, of the scroll view around it).
struct TextOption {
    const char* caption;
    const char* key;
    const char* getter;
    const char* setter;
    bool onScrollView;
    // Taken part in only where the text view answers the getter.
    bool whereAnswered;
};

const std::array<TextOption, 12> kOptions { {
    { "Inspector Bar", "inspectorBar", "usesInspectorBar", "setUsesInspectorBar:", false, false },
    { "Link Detection", "linkDetection", "isAutomaticLinkDetectionEnabled",
      "setAutomaticLinkDetectionEnabled:", false, false },
    { "Draws Background", "drawsBackground", "drawsBackground", "setDrawsBackground:", true, false },
    { "Dash Substitution", "DashSubstitution", "isAutomaticDashSubstitutionEnabled",
      "setAutomaticDashSubstitutionEnabled:", false, false },
    { "Quote Substitution", "QuoteSubstitution", "isAutomaticQuoteSubstitutionEnabled",
      "setAutomaticQuoteSubstitutionEnabled:", false, false },
    { "Text Replacement", "TextReplacement", "isAutomaticTextReplacementEnabled",
      "setAutomaticTextReplacementEnabled:", false, false },
    { "Smart Insert && Delete", "SmartInsertDelete", "smartInsertDeleteEnabled",
      "setSmartInsertDeleteEnabled:", false, false },
    { "Spelling Correction", "spellChecking", "isAutomaticSpellingCorrectionEnabled",
      "setAutomaticSpellingCorrectionEnabled:", false, false },
    { "Imports Graphics", "importsGraphics", "importsGraphics", "setImportsGraphics:", false, false },
    { "Image Editing", "imageEditing", "allowsImageEditing", "setAllowsImageEditing:", false, false },
    { "Text Completion (10.12.2)", "textCompletion", "isAutomaticTextCompletionEnabled",
      "setAutomaticTextCompletionEnabled:", false, true },
    { "Adaptive Color Mapping", "usesAdaptiveColorMappingForDarkAppearance",
      "usesAdaptiveColorMappingForDarkAppearance", "setUsesAdaptiveColorMappingForDarkAppearance:", false,
      true },
} };

constexpr const char* kBorderKey = "borderType";
// The border pop-up's rows and the NSBorderType each stands for (the separator has none).
constexpr std::array<std::int64_t, 5> kBorderTags { 0, -1, 2, 3, 1 };

constexpr int kPageWidth = 544;
// Where the options column's scroll view starts; the text area ends 4 points before it. The column
// centres its 208-point panel in its whole width and its scroll bar takes 16 points at the right, so
// at 240 points the panel ends where the bar begins; narrower, the bar covered the panel's edge.
constexpr int kColumnLeft = 304;

// The options column's clip reaches this far above where its panel rests, level with the text area:
// room for the focus ring (3 points) of the font selector at the panel's top, which the clip cut.
constexpr int kColumnRingRoom = 4;

// The panel's place on the page at design time: its controls count from its top left.
constexpr int kPanelLeft = 612;
constexpr int kPanelTop = -31;

constexpr const char* kSampleText =
    "https://www.example.com\r\r"
    "Lorem ipsum dolor sit amet, consectetur adipiscing elit. Phasellus mauris dui, euismod eget tortor ac, "
    "laoreet porttitor enim. Nunc porta iaculis urna a varius. Fusce porta, ipsum at tincidunt bibendum, sem "
    "arcu rutrum nunc, quis scelerisque tortor augue vel enim. Etiam sit amet dolor orci. Maecenas massa "
    "orci, gravida nec laoreet ac, congue ut sem. Suspendisse potenti. Donec eget consectetur diam, "
    "tincidunt "
    "sodales felis. In sed ligula et lorem vehicula laoreet in id elit. Morbi placerat nulla sit amet enim "
    "condimentum dignissim. Praesent lacinia nibh magna, sit amet laoreet ipsum vulputate ac. Ut sit amet "
    "laoreet ante. Lorem ipsum dolor sit amet, consectetur adipiscing elit. Nunc id arcu vel leo fringilla "
    "fringilla. Mauris malesuada eu ex at blandit. Donec eu vehicula massa, nec mattis lectus.\r\r"
    "Vivamus est turpis, viverra vel nulla a, auctor pharetra justo. Duis luctus orci nec scelerisque "
    "condimentum. Aenean nec lacus eget libero malesuada suscipit. Cras ultrices arcu massa, id tempus enim "
    "ornare eget. Praesent id orci aliquam, vehicula arcu eu, eleifend ligula. Vestibulum faucibus enim "
    "lorem, "
    "vel sagittis purus consectetur vitae. Maecenas sed leo scelerisque, feugiat nisi vitae, auctor eros. "
    "Morbi scelerisque lorem metus. Praesent et neque felis. Fusce ultricies eget tortor vel tempus.\r\r"
    "Donec pretium mauris sit amet ipsum mollis, non accumsan dolor mattis. Vestibulum nisl tortor, "
    "consequat "
    "et cursus vitae, tempus vitae massa. Aenean lobortis metus porta, feugiat eros in, aliquam turpis. "
    "Phasellus non blandit enim. Sed posuere est sed mauris lacinia lobortis. Suspendisse eu imperdiet "
    "justo. "
    "Vivamus suscipit ligula sodales neque finibus lacinia. Ut vel vulputate erat. Nam id dui libero.";

bool answers(id object, const char* selector) {
    return object && objc::send<BOOL>(object, "respondsToSelector:"_sel, NSSelectorFromString(selector));
}

// The framework's text form of a file type for a dialog's Filter.
rendo::String filterText(const rendo::FileType& type) {
    rendo::String extensions;
    for (const auto& extension : type.extensionList())
        extensions += (extensions.IsEmpty() ? "" : " ") + extension;
    return type.Name() + " (" + extensions + ")";
}

// The window a control's dialog hangs from as a sheet.
rendo::Ref<rendo::Object> sheetParent(const rendo::RectControl& control) {
    const auto window = control.TrueWindow();
    return window ? window->shared_from_this() : nullptr;
}

} // namespace

// Narrow enough to fit across the page area of a main window at its default size: wider, the page
// scrolled sideways there and the options column at its right was cut off. The text area takes
// whatever more width the page area has.
pageTextArea::pageTextArea() {
    setWidth(kPageWidth);
    setHeight(600);
    setLockLeft(true);
    setLockTop(true);
    setTransparent(true);
    setAllowFocusRing(false);
    createControls();
    connectHandlers();
}

// Design values first, handlers after, so no handler runs while they are applied.
void pageTextArea::createControls() {
    m_panel = KIVO::makeChild<rendo::Canvas>(kPanelLeft, kPanelTop, 208, 724);
    m_panel->setTransparent(true);
    AddControl(m_panel);
    createOptionsPanel();

    m_textArea = KIVO::makeChild<rendo::TextArea>(20, 20, kColumnLeft - 24, 560);
    m_textArea->setName("TextArea1");
    m_textArea->setLockRight(true);
    m_textArea->setLockBottom(true);
    m_textArea->setHasBorder(true);
    m_textArea->setStyled(true);
    m_textArea->setSpellChecking(true);
    m_textArea->setAllowTabs(false);
    m_textArea->setHideSelection(true);
    m_textArea->setTextColor(rendo::RGB(0, 0, 0));
    m_textArea->setText(kSampleText);
    AddControl(m_textArea);

    m_scrollView = KIVO::makeChild<VqScrollView>(kColumnLeft, 20 - kColumnRingRoom, kPageWidth - kColumnLeft,
                                                 560 + kColumnRingRoom);
    m_scrollView->setName("VqScrollView1");
    m_scrollView->insets.top = kColumnRingRoom;
    m_scrollView->setLockLeft(false);
    m_scrollView->setLockRight(true);
    m_scrollView->setLockBottom(true);
    m_scrollView->setScrollbarVertically(true);
    m_scrollView->setScrollbarHorizontally(false);
    m_scrollView->setScrollbarStyle(AppKit::NSScrollerStyleValue(3));
    m_scrollView->contentsCenterHorizontally = true;
    m_scrollView->setTransparent(true);
    AddControl(m_scrollView);
}

void pageTextArea::createOptionsPanel() {
    const auto inPanel = [this](const rendo::Ref<rendo::RectControl>& control, const char* name) {
        control->setLeft(control->Left() + kPanelLeft);
        control->setTop(control->Top() + kPanelTop);
        if (name)
            control->setName(name);
        AddControl(control);
        control->setParent(m_panel);
    };
    const auto heading = [&](int top, int left, const char* caption, const char* name) {
        auto label = KIVO::makeChild<titleLabel>(left, top, 185, 20);
        label->setText(caption);
        inPanel(label, name);
        return label;
    };
    const auto button = [&](int top, int left, int width, const char* caption, const char* name) {
        auto made = KIVO::makeChild<rendo::PushButton>(left, top, width, 20);
        made->setCaption(caption);
        inPanel(made, name);
        return made;
    };
    for (std::size_t index = 0; index < kOptions.size(); ++index)
        m_taControls.add(rendo::New<VqCheckBox>())->setCaption(kOptions[index].caption);
    const auto option = [&](std::int64_t index, int top) {
        const auto& box = m_taControls(index);
        box->setLeft(0);
        box->setTop(top);
        box->setWidth(208);
        box->setHeight(20);
        inPanel(box, nullptr);
    };

    m_tabAlignedAdd = button(661, 23, 80, "Add", "tabAlignedAdd");
    heading(636, 23, "Tab aligned Text", "titleLabel4");
    m_rtfdImport = button(604, 115, 80, "Import", "rtfdImport");
    heading(579, 23, "RTFD", "titleLabel3");
    m_rtfdExport = button(604, 23, 80, "Export", "rtfdExport");
    option(11, 179);
    option(10, 386);
    option(9, 468);
    option(8, 443);
    heading(418, 23, "Image Options", "titleLabel1");
    auto borderLabel = KIVO::makeChild<rendo::Label>(23, 154, 54, 20);
    borderLabel->setText("Border");
    inPanel(borderLabel, "Label3");
    m_borderType = KIVO::makeChild<rendo::PopupMenu>(89, 154, 119, 20);
    m_borderType->AddRows({ "None", "-", "Bezel", "Groove", "Line" });
    m_borderType->setListIndex(0);
    inPanel(m_borderType, "borderType");
    auto warning = KIVO::makeChild<rendo::Label>(23, 106, 185, 20);
    warning->setText("⚠️ Doesn't like the partial toolbar");
    warning->setFontSize(11);
    inPanel(warning, "Label2");
    for (std::int64_t index : { 7, 6, 5, 4, 3 })
        option(index, 236 + 25 * (index - 2));
    heading(211, 23, "Automatic Options", "Label1");
    option(2, 129);
    option(1, 236);
    option(0, 85);
    m_taControls(2)->setValue(true);
    heading(62, 23, "Appearance", "titleLabel2");
    auto findHeading = heading(500, 20, "Find Options", "titleLabel5");
    // At the heading's right end: the title, set larger than the column's other text, reaches past
    // the middle of the column.
    m_findButton = KIVO::makeChild<rendo::PushButton>(155, 500, 50, 20);
    m_findButton->setCaption("Find");
    inPanel(m_findButton, "PushButton1");
    m_findButton->setParent(findHeading);
    for (const auto& [caption, top, width] :
         { std::tuple { "Use Find Panel", 525, 208 }, std::tuple { "Use Find Bar", 550, 188 } }) {
        auto radio = m_findStyle.add(KIVO::makeChild<rendo::RadioButton>(0, top, width, 20));
        radio->setCaption(caption);
        inPanel(radio, nullptr);
    }
    m_findStyle(0)->setValue(true);
    m_fontSelector = KIVO::makeChild<VqFontSelector>(0, 0, 208, 52);
    m_fontSelector->setLockRight(true);
    m_fontSelector->setTransparent(true);
    inPanel(m_fontSelector, "VqFontSelector1");
}

void pageTextArea::connectHandlers() {
    m_taControls.handle(&VqCheckBox::Open, [this](std::int64_t index) { taControls_Open(index); });
    m_taControls.handle(&VqCheckBox::Action, [this](std::int64_t index) { taControls_Action(index); });
    m_findStyle.handle(&rendo::RadioButton::Action, [this](std::int64_t) { findStyle_Action(); });
    m_borderType->Open = [this] { borderType_Open(); };
    m_borderType->Change = [this] { borderType_Change(); };
    m_findButton->Action = [this] { PushButton1_Action(); };
    m_rtfdExport->Action = [this] { rtfdExport_Action(); };
    m_rtfdImport->Action = [this] { rtfdImport_Action(); };
    m_tabAlignedAdd->Action = [this] { tabAlignedAdd_Action(); };
    m_fontSelector->changed = [this] { VqFontSelector1_changed(); };
    m_textArea->Open = [this] { TextArea1_Open(); };
    m_textArea->SelChange = [this] { TextArea1_SelChange(); };
    m_scrollView->Open = [this] { m_scrollView->setDocument(m_panel); };
}

id pageTextArea::textView() const {
    return KIVO::NSTextView(m_textArea);
}

id pageTextArea::scrollView() const {
    return objc::toId(m_textArea->Handle());
}

void pageTextArea::setSettings(const rendo::Ref<rendo::JSONItem>& settings) {
    if (!settings)
        throw rendo::NilObjectException("The text area page needs a settings record.");
    msettings = settings;
    rendo::System::DebugLog("pageTextArea.settings.Set " + settings->ToString());
    if (m_borderType->isOpen())
        applyRecord();
}

// Each change raises the control's handler, which applies it and keeps the record minimal.
void pageTextArea::applyRecord() {
    for (std::int64_t index = 0; index < m_taControls.Count(); ++index) {
        const auto& box = m_taControls(index);
        if (box->Enabled() && msettings->HasName(kOptions[std::size_t(index)].key))
            box->setValue(msettings->Value(kOptions[std::size_t(index)].key).BooleanValue());
    }
    if (msettings->HasName(kBorderKey))
        KIVO::selectViaTag(m_borderType, msettings->Value(kBorderKey).IntegerValue());
}

void pageTextArea::taControls_Open(std::int64_t index) {
    const TextOption& option = kOptions[std::size_t(index)];
    const auto& box = m_taControls(index);
    id view = textView();
    if (option.whereAnswered && !answers(view, option.getter)) {
        box->setEnabled(false);
        return;
    }
    updating = true;
    if (!defaultSettings)
        defaultSettings = rendo::New<rendo::JSONItem>("{}");
    box->tag = rendo::String(option.key);
    id receiver = option.onScrollView ? scrollView() : view;
    box->setValue(receiver && objc::send<BOOL>(receiver, sel_registerName(option.getter)));
    defaultSettings->setValue(option.key, box->Value());
    updating = false;
    if (msettings && msettings->HasName(option.key))
        box->setValue(msettings->Value(option.key).BooleanValue());
}

void pageTextArea::taControls_Action(std::int64_t index) {
    if (updating)
        return;
    const TextOption& option = kOptions[std::size_t(index)];
    const auto& box = m_taControls(index);
    id view = textView();
    if (option.whereAnswered && !answers(view, option.getter))
        return;
    id receiver = option.onScrollView ? scrollView() : view;
    if (receiver)
        objc::send<void>(receiver, sel_registerName(option.setter), BOOL(box->Value()));
    if (index == 1 && box->Value())
        KIVO::updateLinks(m_textArea);
    keepMinimal(option.key, box->Value());
}

void pageTextArea::keepMinimal(const rendo::String& key, const rendo::Variant& value) {
    if (!msettings)
        return;
    const bool isDefault =
        defaultSettings && defaultSettings->HasName(key) && defaultSettings->Value(key) == value;
    if (isDefault) {
        if (msettings->HasName(key))
            msettings->Remove(key);
    } else {
        msettings->setValue(key, value);
    }
}

void pageTextArea::borderType_Open() {
    for (std::size_t row = 0; row < kBorderTags.size(); ++row)
        if (kBorderTags[row] >= 0)
            m_borderType->setRowTag(std::int64_t(row), kBorderTags[row]);
    if (!defaultSettings)
        defaultSettings = rendo::New<rendo::JSONItem>("{}");
    id scroll = scrollView();
    std::int64_t shown = std::int64_t(objc::send<NSUInteger>(scroll, "borderType"_sel));
    defaultSettings->setValue(kBorderKey, shown);
    if (msettings && msettings->HasName(kBorderKey)) {
        shown = msettings->Value(kBorderKey).IntegerValue();
        objc::send<void>(scroll, "setBorderType:"_sel, NSUInteger(shown));
    }
    const bool was = std::exchange(updating, true);
    KIVO::selectViaTag(m_borderType, shown);
    updating = was;
}

void pageTextArea::borderType_Change() {
    if (updating || m_borderType->ListIndex() < 0)
        return;
    const std::int64_t type = m_borderType->RowTag(m_borderType->ListIndex()).IntegerValue();
    objc::send<void>(scrollView(), "setBorderType:"_sel, NSUInteger(type));
    keepMinimal(kBorderKey, type);
}

// The text area takes the focus only where nothing has it: a page chosen from the sidebar leaves the
// focus in the sidebar, so the person can go on choosing pages with the keys.
void pageTextArea::onOpen() {
    ContainerControl::onOpen();
    if (const auto window = TrueWindow(); window && !window->Focus())
        m_textArea->SetFocus();
}

void pageTextArea::TextArea1_Open() {
    objc::send<void>(scrollView(), "setFocusRingType:"_sel, NSUInteger(2));
    if (id view = textView()) {
        objc::send<void>(view, "setUsesFontPanel:"_sel, YES);
        objc::send<void>(view, "setUsesFindPanel:"_sel, YES);
    }
    // The selector shows the font at the insertion point from the start, not after the first move.
    TextArea1_SelChange();
}

void pageTextArea::PushButton1_Action() {
    id view = textView();
    if (!answers(view, "performTextFinderAction:"))
        return;
    id button = objc::toId(m_findButton->Handle());
    objc::send<void>(button, "setTag:"_sel, NSInteger(1));
    objc::send<void>(view, "performTextFinderAction:"_sel, button);
}

void pageTextArea::findStyle_Action() {
    id view = textView();
    if (!view)
        return;
    objc::send<void>(view, "setUsesFindPanel:"_sel, BOOL(m_findStyle(0)->Value()));
    objc::send<void>(view, "setUsesFindBar:"_sel, BOOL(m_findStyle(1)->Value()));
}

void pageTextArea::TextArea1_SelChange() {
    m_fontSelector->setFontName(KIVO::selectionFontPostScriptName(m_textArea));
}

void pageTextArea::VqFontSelector1_changed() {
    m_textArea->setSelectionFontName(m_fontSelector->fontName());
}

void pageTextArea::AddMenuHandlers() {
    AddMenuHandler("EditAddLink", [this] { return _EditAddLink_Action(); });
}

bool pageTextArea::_EditAddLink_Action() {
    const auto item = EditAddLink();
    if (id view = textView())
        objc::send<void>(view, "orderFrontLinkPanel:"_sel, item ? objc::toId(item->Handle()) : nil);
    return true;
}

void pageTextArea::onEnableMenuItems() {
    ContainerControl::onEnableMenuItems();
    if (!std::dynamic_pointer_cast<rendo::TextArea>(Focus()))
        return;
    for (const auto& item : { EditFind(), EditFindNext(), EditAddLink(), EditShowFonts() })
        if (item)
            item->Enable();
}

void pageTextArea::rtfdExport_Action() {
    auto type = rendo::New<rendo::FileType>();
    type->setExtensions("rtfd");
    type->setName("Rich Text Format Document");
    type->setUTI("com.apple.rtfd");
    auto dialog = rendo::New<rendo::SaveFileDialog>();
    dialog->setFilter(filterText(*type));
    dialog->setSuggestedFileName("Untitled.rtfd");
    auto file = dialog->ShowModalWithin(sheetParent(*m_rtfdExport));
    if (!file)
        return;
    id view = textView();
    if (view && objc::send<BOOL>(view, "writeRTFDToFile:atomically:"_sel,
                                 Foundation::NSString(file->NativePath()), YES))
        return;
    rendo::MsgBox("There was a problem and your file \"" + file->DisplayName() + "\" wasn't saved." +
                  rendo::EndOfLine() + rendo::EndOfLine() +
                  "Please use \"Save As\" to choose a different location to save to.");
}

// The storage's editing block ends before any message: the box runs the event loop, which must not
// find the text mid-edit. A package read with changes (words broken, paragraphs divided, fonts or tab
// stops not shown, so that it shows in a moment) says what they were; they change only how it shows,
// and saving writes the file's own text.
void pageTextArea::rtfdImport_Action() {
    auto dialog = rendo::New<rendo::OpenFileDialog>();
    dialog->setFilter("rtfd");
    auto file = dialog->ShowModalWithin(sheetParent(*m_rtfdImport));
    if (!file)
        return;
    id view = textView();
    if (!view)
        return;
    id storage = objc::send<id>(view, "textStorage"_sel);
    objc::send<void>(storage, "beginEditing"_sel);
    const bool read =
        objc::send<BOOL>(view, "readRTFDFromFile:"_sel, Foundation::NSString(file->NativePath()));
    objc::send<void>(storage, "endEditing"_sel);
    if (!read) {
        rendo::MsgBox("Unable to open the file \"" + file->DisplayName() + ".");
        return;
    }
    const std::vector<std::string> changes = cocoa::appkit::rtfdReadChanges(view);
    if (changes.empty())
        return;
    rendo::String message =
        "The file \"" + file->DisplayName() + "\" was opened with changes, so that it shows in a moment:";
    for (const std::string& change : changes)
        message += rendo::EndOfLine() + "- " + rendo::String(change) + ".";
    rendo::MsgBox(message + rendo::EndOfLine() + "Saving keeps the file's own text and formats.");
}

void pageTextArea::tabAlignedAdd_Action() {
    id bundle = objc::send<id>(reinterpret_cast<id>(NSClassFromString("NSBundle")), "mainBundle"_sel);
    const rendo::String path = Foundation::textOf(objc::send<id>(bundle, "bundlePath"_sel));
    updateFileInfo(rendo::New<rendo::FolderItem>(path, rendo::PathModes::Native, false), m_textArea);
}

void pageTextArea::updateFileInfo(const rendo::Ref<rendo::FolderItem>& file,
                                  const rendo::Ref<rendo::TextArea>& area) {
    if (id view = KIVO::NSTextView(area))
        demo::appendFileReport(objc::send<id>(view, "textStorage"_sel), demo::fileReport(file));
}
