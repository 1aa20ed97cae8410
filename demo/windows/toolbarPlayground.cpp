// The toolbar playground's controls, its opening and activation, its toolbar and the toolbar's
// icons, and the members of its radio-button sets. The option handlers and how Open reads the
// options back are in toolbarPlaygroundOptions.cpp.

#include "demo/windows/toolbarPlayground.h"

#include "bridge/appkit/AppKitImages.h"
#include "bridge/appkit/AppKitViews.h"
#include "bridge/core/AppKitShared.h"
#include "bridge/core/FoundationText.h"
#include "bridge/core/OSVersionFlags.h"
#include "bridge/support/SystemInfo.h"
#include "bridge/wrappers/NSSearchToolbarItem.h"
#include "demo/mainwindow/toolbarControls.h"
#include "demo/windows/ImplicitInstance.h"
#include "kit/util/InterfaceSettings.h"
#include "kit/util/KitState.h"
#include "kit/util/ViewHelpers.h"
#include "platform/rendo/app/Application.h"
#include "platform/rendo/core/Exceptions.h"
#include "platform/rendo/system/System.h"

#include <array>
#include <string>
#include <vector>

namespace {

constexpr const char* kFullColorIconsNotification = "VqApplicationUseFullColorIconsInsteadOfGrey";
constexpr NSInteger kToolbarPlaygroundDocumentWindowAnimation = 3;
// The search item goes after the seven built items.
constexpr std::int64_t kSearchItemPosition = 7;
constexpr std::int64_t kViewItemPosition = 5;
constexpr std::int64_t kGeneralItemPosition = 2;
constexpr int kFirstMemberTop = 56;
constexpr int kMemberStep = 32;

// The first member of each set in the layout, which a member made at run time copies.
constexpr toolbarPlaygroundSetMember::Template kToolbarSizeTemplate { "Default", 448, 56, 141, 20, true, 0 };
constexpr toolbarPlaygroundSetMember::Template kTbStyleTemplate { "Default", 255, 56, 141, 20, true, 0 };
constexpr toolbarPlaygroundSetMember::Template kStyleButtonTemplate {
    "Unified Compact", 40, 184, 135, 20, false, 4
};

// The images of items 1 to 3: AppKit's named image, or a symbol with its description.
struct ItemImage {
    const char* named;
    const char* symbol;
    const char* description;
};

constexpr std::array<ItemImage, 3> kItemImages { {
    { "NSImageNameApplicationIcon", "app", "Application" },
    { "NSImageNamePreferencesGeneral", "gearshape", "general" },
    { "NSImageNameUserAccounts", "person.crop.circle", "accounts" },
} };

id symbolImage(const char* name, const char* description) {
    return objc::send<id>(reinterpret_cast<id>(AppKit::NSImageClass),
                          "imageWithSystemSymbolName:accessibilityDescription:"_sel,
                          Foundation::NSString(name), Foundation::NSString(description));
}

// A control of the window, framed in window coordinates, drawn inside `parent`, locked left and top.
template <class C>
rendo::Ref<C> placed(rendo::Window& window, const char* name, int left, int top, int width, int height,
                     const rendo::Ref<rendo::RectControl>& parent) {
    auto control = KIVO::addNamedChildInside<C>(window, parent, name, left, top, width, height);
    KIVO::setLocks(*control, true, true, false, false);
    return control;
}

rendo::Ref<rendo::CheckBox> checkBox(rendo::Window& window, const char* name, int left, int top, int width,
                                     const char* caption, bool ticked,
                                     const rendo::Ref<rendo::RectControl>& parent) {
    auto box = placed<rendo::CheckBox>(window, name, left, top, width, 20, parent);
    box->setCaption(caption);
    box->setValue(ticked);
    return box;
}

// One radio-button set of the layout: its group box, its first member and its members' captions by
// index.
struct SetDesign {
    const char* groupName;
    int groupLeft;
    int groupWidth;
    int groupHeight;
    const char* groupCaption;
    const toolbarPlaygroundSetMember::Template& first;
    // The style set is made from its highest index down.
    bool descending;
    rendo::Ref<toolbarPlaygroundSetMember> (*make)(std::int64_t index);
    std::vector<const char*> captions;
};

template <class Member> rendo::Ref<toolbarPlaygroundSetMember> makeMember(std::int64_t index) {
    return rendo::New<Member>(index);
}

} // namespace

toolbarPlaygroundToolbar::toolbarPlaygroundToolbar() {
    using Style = rendo::ToolbarButton::ButtonStyles;
    struct ItemDesign {
        rendo::Ref<rendo::ToolbarButton> toolbarPlaygroundToolbar::*property;
        const char* name;
        const char* caption;
        std::int64_t style;
    };
    const ItemDesign items[] = {
        { &toolbarPlaygroundToolbar::ToolItem5, "ToolItem5", "Untitled", Style::FlexibleSpace },
        { &toolbarPlaygroundToolbar::ToolItem4, "ToolItem4", "App", Style::PushButton },
        { &toolbarPlaygroundToolbar::General, "General", "General", Style::ToggleButton },
        { &toolbarPlaygroundToolbar::accounts, "accounts", "Accounts", Style::ToggleButton },
        { &toolbarPlaygroundToolbar::ToolItem2, "ToolItem2", "Untitled", Style::FlexibleSpace },
        { &toolbarPlaygroundToolbar::ToolItem1, "ToolItem1", "View", Style::PushButton },
        { &toolbarPlaygroundToolbar::ToolItem3, "ToolItem3", "Untitled", Style::FlexibleSpace },
    };
    for (const ItemDesign& design : items) {
        auto item = rendo::New<rendo::ToolbarButton>();
        this->*design.property = item;
        item->setName(design.name);
        item->setCaption(design.caption);
        item->setEnabled(true);
        if (design.property == &toolbarPlaygroundToolbar::General)
            item->setPressed(true);
        item->setButtonStyle(design.style);
        item->setTooltip("");
        AddButton(item);
    }
}

void toolbarPlaygroundSetMember::applyTemplate(const Template& design) {
    setCaption(design.caption);
    setLeft(design.left);
    setTop(design.top);
    setWidth(design.width);
    setHeight(design.height);
    KIVO::setLocks(*this, true, true, false, false);
    setValue(design.value);
    setIndex(design.index);
}

toolbarPlayground::toolbarPlayground()
    : rendo::Window(rendo::FrameTypes::Document) {
    setTitle("Untitled");
    setWidth(629);
    setHeight(431);
    setMinimumWidth(64);
    setMinimumHeight(64);
    setMaximumWidth(32000);
    setMaximumHeight(32000);
    setResizeable(true);
    setHasCloseButton(true);
    setHasMinimizeButton(true);
    setHasMaximizeButton(true);
    setHasFullScreenButton(false);
    setDefaultLocation(rendo::DefaultLocations::ParentWindowScreen);
    CreateControls();
    attachHandlers();
}

void toolbarPlayground::CreateControls() {
    m_windowBackground = KIVO::makeNamedChild<rendo::Canvas>("windowBackground", 0, 0, Width(), Height());
    KIVO::setLocks(*m_windowBackground, true, true, true, true);
    m_windowBackground->setTransparent(true);
    AddControl(m_windowBackground);
    createOptionSets();
    createCheckBoxes();
    createTintAndBar();
    createWarning();
    createToolbarControls();
}

// Each member is laid out as its set's template, with its own caption, top, selection and Index.
void toolbarPlayground::createOptionSets() {
    struct SetLayout {
        SetDesign design;
        rendo::Ref<rendo::GroupBox>& group;
        OptionSet& set;
    };
    const SetLayout sets[] = {
        { { "GroupBox1",
            20,
            203,
            200,
            "NSWindow Toolbar Style",
            kStyleButtonTemplate,
            true,
            &makeMember<class styleButton>,
            { "Automatic", "Expanded", "Preferences", "Unified", "Unified Compact" } },
          m_GroupBox1,
          m_styleButton },
        { { "GroupBox2",
            235,
            181,
            166,
            "NSToolbar Display Mode",
            kTbStyleTemplate,
            false,
            &makeMember<class tbStyle>,
            { "Default", "Icon and Label", "Icon Only", "Text Only" } },
          m_GroupBox2,
          m_tbStyle },
        { { "GroupBox3",
            428,
            181,
            134,
            "NSToolbar Size Mode",
            kToolbarSizeTemplate,
            false,
            &makeMember<class toolbarSize>,
            { "Default", "Normal", "Small" } },
          m_GroupBox3,
          m_toolbarSize },
    };
    for (const SetLayout& layout : sets) {
        const SetDesign& design = layout.design;
        layout.group = placed<rendo::GroupBox>(*this, design.groupName, design.groupLeft, 20,
                                               design.groupWidth, design.groupHeight, m_windowBackground);
        layout.group->setCaption(design.groupCaption);
        const auto count = std::int64_t(design.captions.size());
        for (std::int64_t n = 0; n < count; ++n) {
            const std::int64_t index = design.descending ? count - 1 - n : n;
            toolbarPlaygroundSetMember::Template member = design.first;
            member.caption = design.captions[std::size_t(index)];
            member.top = kFirstMemberTop + int(index) * kMemberStep;
            member.value = index == 0;
            member.index = index;
            auto button = design.make(index);
            button->applyTemplate(member);
            joinSet(layout.set, button, layout.group);
        }
    }
}

void toolbarPlayground::createCheckBoxes() {
    const auto& on = m_windowBackground;
    m_tbVisible = checkBox(*this, "tbVisible", 448, 166, 142, "Toolbar is Visible", true, on);
    m_tbShowSeperator = checkBox(*this, "tbShowSeperator", 448, 198, 142, "Baseline Separator", true, on);
    m_hasTabBar = checkBox(*this, "hasTabBar", 252, 198, 152, "Has Tab Bar", false, on);
    m_hasTabBar->setEnabled(false);
    m_TextField1 = placed<rendo::TextField>(*this, "TextField1", 38, 232, 152, 22, on);
    m_TextField1->setHint("SubTitle");
    m_TextField1->setHasBorder(true);
    m_tbWindowShowTitle = checkBox(*this, "tbWindowShowTitle", 252, 233, 142, "Window Title", true, on);
    m_tbTransparent = checkBox(*this, "tbTransparent", 448, 233, 142, "Transparent Toolbar", false, on);
}

void toolbarPlayground::createTintAndBar() {
    m_tbColorGroup = placed<rendo::GroupBox>(*this, "tbColorGroup", 20, 265, 203, 68, m_windowBackground);
    m_tbColorGroup->setCaption("Colorize");
    m_colorizeSwitch = placed<VqSwitch>(*this, "colorizeSwitch", 40, 293, 50, 25, m_tbColorGroup);
    m_colorizeSwitch->setAllowFocus(false);
    m_colorizeSwitch->setAllowFocusRing(false);
    m_colorizePicker = placed<KIVO::NSColorWell>(*this, "colorizePicker", 102, 294, 50, 23, m_tbColorGroup);

    m_tbCatalinaStyle = checkBox(*this, "tbCatalinaStyle", 252, 266, 164, "Catalina Style Titlebar", false,
                                 m_windowBackground);
    m_tbCatalinaStyle->setEnabled(false);
    m_bottomBar = placed<rendo::Slider>(*this, "bottomBar", 448, 266, 142, 28, m_windowBackground);
    m_bottomBar->setMinimum(0);
    m_bottomBar->setMaximum(100);
    m_bottomBar->setValue(0);
    m_bottomBar->setLineStep(1);
    m_bottomBar->setPageStep(20);
    m_bottomBar->setLiveScroll(true);
    m_TBIisBordered =
        checkBox(*this, "TBIisBordered", 252, 298, 164, "Items are bordered", false, m_windowBackground);
    m_TBIisBordered->setEnabled(false);
}

void toolbarPlayground::createWarning() {
    m_warning = placed<rendo::Canvas>(*this, "warning", 20, 349, 589, 43, m_windowBackground);
    KIVO::setLocks(*m_warning, true, false, false, true);
    m_warning->setTransparent(true);
    m_ImageWell1 = placed<rendo::ImageWell>(*this, "ImageWell1", 20, 349, 32, 32, m_warning);
    m_Label1 = placed<rendo::Label>(*this, "Label1", 64, 349, 545, 40, m_warning);
    m_Label1->setText("NSWindow Toolbar Style requires running this project on macOS 11 and for Intel, using "
                      "Quillpack to modify the SDK of the application to support macOS 11.0");
    m_Label1->setMultiline(true);
    m_Label1->setSelectable(false);
}

// The search field and the segmented control sit above the visible area until the toolbar takes them.
void toolbarPlayground::createToolbarControls() {
    m_Toolbar11 = rendo::New<toolbarPlaygroundToolbar>();
    m_Toolbar11->setName("Toolbar11");
    AddControl(m_Toolbar11);

    m_NSSearchField1 = KIVO::makeNamedChild<KIVO::NSSearchField>("NSSearchField1", 457, -84, 152, 22);
    KIVO::setLocks(*m_NSSearchField1, false, true, true, false);
    m_NSSearchField1->setPlaceholder("SEARCH NOW!");
    m_NSSearchField1->setSearchAction(std::int64_t(KIVO::NSSearchField::searchActionOptions::immediately));
    AddControl(m_NSSearchField1);

    m_editView = KIVO::makeNamedChild<rendo::SegmentedButton>("editView", 218, -84, 72, 24);
    KIVO::setLocks(*m_editView, true, true, false, false);
    m_editView->setSelectionStyle(rendo::SegmentedButton::SelectionStyles::Single);
    for (const char* caption : { "Make", "Grid" }) {
        auto segment = rendo::New<rendo::Segment>(caption);
        segment->setWidth(36);
        m_editView->AddSegment(segment);
    }
    m_editView->SegmentAt(0)->setSelected(true);
    m_editView->ResizeSegmentsToFit();
    AddControl(m_editView);

    m_RendoToolbarDelegate1 = rendo::New<bridge::RendoToolbarDelegate>();
    m_RendoToolbarDelegate1->setName("RendoToolbarDelegate1");
    AddControl(m_RendoToolbarDelegate1);
    m_VqWC = rendo::New<VqWallpaperConcealer>();
    m_VqWC->setName("VqWC");
    AddControl(m_VqWC);
}

// As a layout builder does: the handlers come once every control holds its design values, so
// building runs none of them.
void toolbarPlayground::attachHandlers() {
    m_windowBackground->Paint = [this](rendo::Ref<rendo::Graphics> g, std::vector<rendo::Ref<rendo::Rect>>) {
        windowBackground_Paint(g);
    };
    for (const OptionSet* set : { &m_styleButton, &m_tbStyle, &m_toolbarSize })
        for (std::int64_t i = 0; i < set->members.Count(); ++i)
            wireSetMember(*set, set->members(i));
    m_bottomBar->ValueChanged = [this] { bottomBar_ValueChanged(); };
    m_tbCatalinaStyle->Open = [this] { tbCatalinaStyle_Open(); };
    m_tbCatalinaStyle->Action = [this] { tbCatalinaStyle_Action(); };
    m_colorizePicker->colorChanged = [this] { colorizePicker_colorChanged(); };
    m_colorizeSwitch->Action = [this] { colorizeSwitch_Action(); };
    m_tbTransparent->Action = [this] { tbTransparent_Action(); };
    m_ImageWell1->Open = [this] { ImageWell1_Open(); };
    m_tbWindowShowTitle->Action = [this] { tbWindowShowTitle_Action(); };
    m_tbShowSeperator->Action = [this] { tbShowSeperator_Action(); };
    m_tbVisible->Action = [this] { tbVisible_Action(); };
    m_hasTabBar->Action = [this] { hasTabBar_Action(); };
    m_TextField1->TextChange = [this] { TextField1_TextChange(); };
    m_TBIisBordered->Open = [this] { TBIisBordered_Open(); };
    m_TBIisBordered->Action = [this] { TBIisBordered_Action(); };
    m_Toolbar11->Open = [this] { Toolbar11_Open(); };
    m_RendoToolbarDelegate1->itemForIdentifier = [this](rendo::String identifier, bool willBeInserted) {
        return RendoToolbarDelegate1_itemForIdentifier(identifier, willBeInserted);
    };
    m_editView->Open = [this] { editView_Open(); };
}

void toolbarPlayground::joinSet(OptionSet& set, const rendo::Ref<rendo::RadioButton>& member,
                                const rendo::Ref<rendo::GroupBox>& group) {
    set.members.addKeepingIndex(member);
    AddControl(member);
    member->setParent(group);
}

void toolbarPlayground::wireSetMember(const OptionSet& set, const rendo::Ref<rendo::RadioButton>& member) {
    rendo::AddHandler(member->Action, [this, action = set.action](rendo::Ref<rendo::Object> sender) {
        (this->*action)(rendo::Cast<rendo::RadioButton>(sender));
    });
}

template <class Member>
rendo::Ref<Member> toolbarPlayground::memberWithIndex(const OptionSet& set, std::int64_t index) const {
    for (std::int64_t i = 0; i < set.members.Count(); ++i)
        if (set.members(i)->Index() == index)
            return rendo::Cast<Member>(set.members(i));
    throw rendo::OutOfBoundsException("The control set \"" + set.members.Name().str() + "\" has no member " +
                                      std::to_string(index) + ".");
}

rendo::Ref<class toolbarPlayground::toolbarSize> toolbarPlayground::toolbarSize(std::int64_t index) const {
    return memberWithIndex<class toolbarSize>(m_toolbarSize, index);
}

rendo::Ref<class toolbarPlayground::tbStyle> toolbarPlayground::tbStyle(std::int64_t index) const {
    return memberWithIndex<class tbStyle>(m_tbStyle, index);
}

rendo::Ref<class toolbarPlayground::styleButton> toolbarPlayground::styleButton(std::int64_t index) const {
    return memberWithIndex<class styleButton>(m_styleButton, index);
}

// The member takes its template's Index, so a copy of "Unified Compact" sends the compact style.
template <class Member>
rendo::Ref<Member> toolbarPlayground::addRunTimeMember(
    const rendo::Ref<rendo::Window>& window, const toolbarPlaygroundSetMember::Template& design,
    OptionSet toolbarPlayground::*set, rendo::Ref<rendo::GroupBox> toolbarPlayground::*group) {
    auto member = rendo::New<Member>(design.index);
    member->applyTemplate(design);
    if (!window)
        throw rendo::NilObjectException("The member has no window.");
    auto playground = rendo::Cast<toolbarPlayground>(window);
    playground->wireSetMember(playground.get()->*set, member);
    playground->joinSet(playground.get()->*set, member, playground.get()->*group);
    return member;
}

rendo::Ref<class toolbarPlayground::toolbarSize>
toolbarPlayground::toolbarSize::addedTo(const rendo::Ref<rendo::Window>& window) {
    return addRunTimeMember<toolbarSize>(window, kToolbarSizeTemplate, &toolbarPlayground::m_toolbarSize,
                                         &toolbarPlayground::m_GroupBox3);
}

rendo::Ref<class toolbarPlayground::tbStyle>
toolbarPlayground::tbStyle::addedTo(const rendo::Ref<rendo::Window>& window) {
    return addRunTimeMember<tbStyle>(window, kTbStyleTemplate, &toolbarPlayground::m_tbStyle,
                                     &toolbarPlayground::m_GroupBox2);
}

rendo::Ref<class toolbarPlayground::styleButton>
toolbarPlayground::styleButton::addedTo(const rendo::Ref<rendo::Window>& window) {
    return addRunTimeMember<styleButton>(window, kStyleButtonTemplate, &toolbarPlayground::m_styleButton,
                                         &toolbarPlayground::m_GroupBox1);
}

void toolbarPlayground::onOpen() {
    updating = true;
    if (KIVO::operatingSystemIsAtLeastVersion(11, 0, 0)) {
        m_RendoToolbarDelegate1->insertItemWithItemIdentifier(demo::kSearchToolbarItemIdentifier,
                                                              kSearchItemPosition);
        readToolbarStyle();
    }
    readTabState();
    readSubtitle();
    if (KIVO::operatingSystemIsAtLeastVersion(11, 0, 0)) {
        m_warning->setVisible(false);
    } else {
        m_GroupBox1->setEnabled(false);
        m_TextField1->setEnabled(false);
    }
    vqNotificationCenter::listen(std::static_pointer_cast<toolbarPlayground>(shared_from_this()),
                                 { kFullColorIconsNotification });
    // The switch and the well host native views, which a disabled group box does not reach.
    for (const rendo::Ref<rendo::RectControl>& control :
         { rendo::Ref<rendo::RectControl>(m_tbColorGroup), rendo::Ref<rendo::RectControl>(m_colorizeSwitch),
           rendo::Ref<rendo::RectControl>(m_colorizePicker) })
        control->setEnabled(KIVO::operatingSystemisAtLeastBigSur);
    restoreTint();
    applyCatalinaStyleTitlebar();
    restoreBottomBar();
    takeSavedFrame();
    updating = false;
    rendo::Window::onOpen();
}

// A saved frame serves one opening only: the one after the older title bar was switched.
void toolbarPlayground::takeSavedFrame() {
    id window = nativeWindow();
    if (objc::send<BOOL>(window, "setFrameUsingName:force:"_sel, Foundation::NSString(kSavedFrameName), NO))
        objc::send<void>(reinterpret_cast<id>(NSClassFromString("NSWindow")), "removeFrameUsingName:"_sel,
                         Foundation::NSString(kSavedFrameName));
    else
        objc::send<void>(window, "setAnimationBehavior:"_sel, kToolbarPlaygroundDocumentWindowAnimation);
}

// The box follows tab bars shown or hidden by other means, without toggling anything back.
void toolbarPlayground::onActivate() {
    updating = true;
    m_hasTabBar->setValue(objc::send<id>(nativeWindow(), "tabbedWindows"_sel) != nil);
    updating = false;
    rendo::Window::onActivate();
}

void toolbarPlayground::updateToolbarIcons() {
    id toolbar = nativeToolbar();
    if (!toolbar) {
        rendo::System::DebugLog("toolbarPlayground.updateToolbarIcons Toolbar is NIL");
        return;
    }
    id items = objc::send<id>(toolbar, "items"_sel);
    const auto count = objc::send<NSUInteger>(items, "count"_sel);
    if (count < 1) {
        rendo::System::DebugLog("toolbarPlayground.updateToolbarIcons Toolbar item count is less than 1");
        return;
    }
    const bool fullColour = KIVO::fullColorToolbarIconsShouldUse(rendo::App());
    for (NSUInteger position = 1; position <= kItemImages.size() && position < count; ++position) {
        const ItemImage& image = kItemImages[position - 1];
        objc::send<void>(objc::send<id>(items, "objectAtIndex:"_sel, position), "setImage:"_sel,
                         fullColour ? AppKit::NSImageFromName(image.named)
                                    : symbolImage(image.symbol, image.description));
    }
}

void toolbarPlayground::notificationReceived(const rendo::String& name, const rendo::Variant&,
                                             const rendo::Variant&) {
    if (name == kFullColorIconsNotification)
        updateToolbarIcons();
}

void toolbarPlayground::reopen() {
    ::toolbarPlayground()->Show();
}

void toolbarPlayground::windowBackground_Paint(const rendo::Ref<rendo::Graphics>& g) {
    if (KIVO::pinstripesShouldDraw)
        KIVO::pinstripesForContentDraw(std::static_pointer_cast<rendo::Window>(shared_from_this()), g, 0);
}

void toolbarPlayground::ImageWell1_Open() {
    id well = objc::toId(m_ImageWell1->Handle());
    objc::send<void>(well, "setImageFrameStyle:"_sel, NSUInteger(0));
    objc::send<void>(well, "setImageScaling:"_sel, NSUInteger(3));
    objc::send<void>(well, "setImage:"_sel,
                     KIVO::operatingSystemIsAtLeastVersion(11, 0, 0) ? symbolImage("message.fill", "Note")
                                                                     : AppKit::NSImageForClassicIcon("note"));
}

void toolbarPlayground::Toolbar11_Open() {
    AppKit::NSToolbarSetNSView(nativeToolbar(), objc::toId(m_editView->Handle()), kViewItemPosition);
    m_Toolbar11->Item(kGeneralItemPosition)->setPressed(true);
    updateToolbarIcons();
}

void toolbarPlayground::editView_Open() {
    demo::setImageSegment(*m_editView, 0, "Make View - Use a template to make the icon",
                          AppKit::NSImageFromName("NSImageNameFlowViewTemplate"));
    demo::setImageSegment(
        *m_editView, 1, "Grid View - Shows the most common icons in a grid layout",
        AppKit::NSImageWithSymbolNameAndFallBack("square.grid.3x2", "Grid", "NSImageNameIconViewTemplate"));
}

std::int64_t toolbarPlayground::RendoToolbarDelegate1_itemForIdentifier(const rendo::String& identifier,
                                                                        bool) {
    if (identifier != demo::kSearchToolbarItemIdentifier)
        return 0;
    bridge::NSSearchToolbarItem item(identifier, "Search");
    item.setSearchField(m_NSSearchField1->NSSearchFieldHandle());
    return objc::toInteger(item.Handle());
}

id toolbarPlayground::nativeWindow() const {
    return objc::toId(Handle());
}

id toolbarPlayground::nativeToolbar() const {
    return objc::send<id>(nativeWindow(), "toolbar"_sel);
}

rendo::Ref<class toolbarPlayground> toolbarPlayground() {
    return demo::implicitInstance<class toolbarPlayground>();
}
