#include "kit/controls/VqFontSelector.h"

#include "bridge/core/FoundationClasses.h"
#include "bridge/core/FoundationText.h"
#include "bridge/support/AttributedText.h"
#include "kit/controls/ControlsSupport.h"
#include "platform/objc/ObjC.h"
#include "platform/rendo/system/LocalizedStrings.h"
#include "platform/rendo/system/System.h"

using KIVO::controls::appKitClass;

namespace {

constexpr const char* kToggleTag = "toggleFontMenu";
constexpr const char* kShowAllFontsKey = "VqFontMenu.showAllFonts";
constexpr const char* kVisibleFontsChanged = "VqFontMenu.changedWhichFontsAreVisible";
constexpr const char* kLocaleChanged = "NSCurrentLocaleDidChangeNotification";
// The size the locale's descriptors are made into fonts at, to ask their family.
constexpr double kDescriptorFontSize = 13;

bool s_showAllFonts = false;

id fontNamed(const rendo::String& name, double size) {
    return objc::send<id>(appKitClass("NSFont"), "fontWithName:size:"_sel, Foundation::NSString(name), size);
}

// What the rows are drawn at: the system font size, in the control text colour.
struct RowLook {
    double size;
    id color;
};

RowLook rowLook() {
    return { objc::send<double>(appKitClass("NSFont"), "systemFontSize"_sel),
             objc::send<id>(appKitClass("NSColor"), "controlTextColor"_sel) };
}

std::vector<rendo::String> stringsOf(id array) {
    std::vector<rendo::String> texts;
    const NSUInteger count = array ? objc::send<NSUInteger>(array, "count"_sel) : 0;
    texts.reserve(count);
    for (NSUInteger i = 0; i < count; ++i)
        texts.push_back(Foundation::textOf(objc::send<id>(array, "objectAtIndex:"_sel, i)));
    return texts;
}

// Sets the flag for as long as it lives, then puts back what it was.
class UpdatingScope {
public:
    explicit UpdatingScope(bool& flag)
        : m_flag(flag)
        , m_before(std::exchange(flag, true)) {}
    ~UpdatingScope() { m_flag = m_before; }

private:
    bool& m_flag;
    bool m_before;
};

} // namespace

VqFontSelector::VqFontSelector()
    : m_fontFamily(rendo::New<rendo::PopupMenu>())
    , m_fontVariation(rendo::New<rendo::PopupMenu>()) {
    Open.keep();
    Close.keep();
    setWidth(280);
    setHeight(52);
    setTransparent(true);
    struct Child {
        const rendo::Ref<rendo::PopupMenu>& menu;
        const char* name;
        int top;
    };
    for (const Child& child :
         { Child { m_fontFamily, "fontFamily", 0 }, Child { m_fontVariation, "fontVariation", 32 } }) {
        child.menu->setName(child.name);
        child.menu->setLeft(0);
        child.menu->setTop(child.top);
        child.menu->setWidth(280);
        child.menu->setHeight(20);
        child.menu->setLockRight(true);
        AddControl(child.menu);
    }
    rendo::AddHandler(m_fontFamily->Open, [this] { fontFamily_Open(); });
    rendo::AddHandler(m_fontFamily->MouseDown, [this](int x, int y) { return fontFamily_MouseDown(x, y); });
    rendo::AddHandler(m_fontFamily->Change, [this] { fontFamily_Change(); });
    rendo::AddHandler(m_fontVariation->Change, [this] { fontVariation_Change(); });
}

rendo::String VqFontSelector::kCaptionShowLessFonts(const rendo::String& languageCode) {
    return rendo::System::GetLocalizedString("VqFontSelector.kCaptionShowLessFonts", "Show Less Fonts",
                                             languageCode);
}

rendo::String VqFontSelector::kCaptionShowMoreFonts(const rendo::String& languageCode) {
    return rendo::System::GetLocalizedString("VqFontSelector.kCaptionShowMoreFonts", "Show More Fonts",
                                             languageCode);
}

rendo::String VqFontSelector::kSystemFont(const rendo::String& languageCode) {
    return rendo::System::GetLocalizedString("VqFontSelector.kSystemFont", "System Font", languageCode);
}

void VqFontSelector::onOpen() {
    vqNotificationCenter::listen(std::dynamic_pointer_cast<VqFontSelector>(shared_from_this()),
                                 { kVisibleFontsChanged, kLocaleChanged });
    s_showAllFonts = objc::send<BOOL>(Foundation::NSUserDefaults_standard(), "boolForKey:"_sel,
                                      Foundation::NSString(kShowAllFontsKey));
}

void VqFontSelector::onClose() {
    vqNotificationCenter::stopListening(std::dynamic_pointer_cast<VqFontSelector>(shared_from_this()));
}

rendo::String VqFontSelector::systemFontName() {
    return Foundation::textOf(objc::send<id>(
        objc::send<id>(appKitClass("NSFont"), "systemFontOfSize:"_sel, rowLook().size), "fontName"_sel));
}

bool VqFontSelector::showAllFonts() {
    return s_showAllFonts;
}

void VqFontSelector::setShowAllFonts(bool all) {
    s_showAllFonts = all;
    objc::send<void>(Foundation::NSUserDefaults_standard(), "setBool:forKey:"_sel, BOOL(all),
                     Foundation::NSString(kShowAllFontsKey));
    vqNotificationCenter::send(kVisibleFontsChanged, all, rendo::Variant());
}

void VqFontSelector::notificationReceived(const rendo::String& name, const rendo::Variant&,
                                          const rendo::Variant&) {
    if (name == kVisibleFontsChanged || name == kLocaleChanged)
        m_menuNeedsBuilding = true;
}

rendo::String VqFontSelector::fontName() const {
    const std::int64_t family = m_fontFamily->ListIndex();
    if (family < 0 || m_fontFamily->RowTag(family).StringValue() == kToggleTag)
        return {};
    const std::int64_t face = m_fontVariation->ListIndex();
    return face < 0 ? rendo::String() : m_fontVariation->RowTag(face).StringValue();
}

std::vector<rendo::String> VqFontSelector::familyNames() {
    if (s_showAllFonts)
        return stringsOf(objc::send<id>(objc::send<id>(appKitClass("NSFontManager"), "sharedFontManager"_sel),
                                        "availableFontFamilies"_sel));
    id collection = objc::send<id>(appKitClass("NSFontCollection"), "fontCollectionWithLocale:"_sel,
                                   objc::send<id>(appKitClass("NSLocale"), "currentLocale"_sel));
    id descriptors = objc::send<id>(collection, "matchingDescriptors"_sel);
    std::vector<rendo::String> names;
    const NSUInteger count = descriptors ? objc::send<NSUInteger>(descriptors, "count"_sel) : 0;
    for (NSUInteger i = 0; i < count; ++i) {
        id font = objc::send<id>(appKitClass("NSFont"), "fontWithDescriptor:size:"_sel,
                                 objc::send<id>(descriptors, "objectAtIndex:"_sel, i), kDescriptorFontSize);
        rendo::String family = Foundation::textOf(objc::send<id>(font, "familyName"_sel));
        // Only neighbours are merged: the collection's order is kept, unsorted.
        if (names.empty() || names.back() != family)
            names.push_back(std::move(family));
    }
    return names;
}

void VqFontSelector::styleRow(rendo::PopupMenu& menu, std::int64_t row, const rendo::String& text, id font) {
    if (!font)
        return;
    id title = KIVO::NSAttributedString(text, font, rowLook().color, nil);
    if (!title)
        return;
    id item = objc::send<id>(objc::toId(menu.Handle()), "itemAtIndex:"_sel, NSInteger(row));
    objc::send<void>(item, "setAttributedTitle:"_sel, title);
}

void VqFontSelector::rebuildMenu() {
    rendo::System::DebugLog("VqFontSelector.rebuildMenu");
    m_fontFamily->DeleteAllRows();
    m_fontFamily->AddRow(s_showAllFonts ? kCaptionShowLessFonts() : kCaptionShowMoreFonts());
    m_fontFamily->setRowTag(0, rendo::String(kToggleTag));
    m_fontFamily->AddSeparator();
    const RowLook look = rowLook();
    for (const rendo::String& family : familyNames()) {
        const std::int64_t row = m_fontFamily->ListCount();
        m_fontFamily->AddRow(family);
        m_fontFamily->setRowTag(row, family);
        styleRow(*m_fontFamily, row, family, fontNamed(family, look.size));
    }
}

void VqFontSelector::fontFamily_Open() {
    rendo::Control::onOpen();
}

bool VqFontSelector::fontFamily_MouseDown(int, int) {
    m_lastSelectedFont = m_fontFamily->ListIndex() >= 0 ? fontName() : rendo::String();
    if (m_menuNeedsBuilding) {
        UpdatingScope updating(m_updating);
        rebuildMenu();
        if (!m_lastSelectedFont.IsEmpty())
            setFontName(m_lastSelectedFont);
        m_menuNeedsBuilding = false;
    }
    return false;
}

void VqFontSelector::fontFamily_Change() {
    const std::int64_t row = m_fontFamily->ListIndex();
    if (row >= 0 && m_fontFamily->RowTag(row).StringValue() == kToggleTag) {
        setShowAllFonts(!s_showAllFonts);
        if (!m_lastSelectedFont.IsEmpty()) {
            UpdatingScope updating(m_updating);
            setFontName(m_lastSelectedFont);
        }
        return;
    }
    listMembers(m_fontFamily->Text());
}

void VqFontSelector::listMembers(const rendo::String& family) {
    id members = objc::send<id>(objc::send<id>(appKitClass("NSFontManager"), "sharedFontManager"_sel),
                                "availableMembersOfFontFamily:"_sel, Foundation::NSString(family));
    const RowLook look = rowLook();
    {
        // Emptying the list moves its choice, which is no pick of the user's.
        UpdatingScope updating(m_updating);
        m_fontVariation->DeleteAllRows();
    }
    const NSUInteger count = members ? objc::send<NSUInteger>(members, "count"_sel) : 0;
    for (NSUInteger i = 0; i < count; ++i) {
        id member = objc::send<id>(members, "objectAtIndex:"_sel, i);
        const rendo::String postScriptName =
            Foundation::textOf(objc::send<id>(member, "objectAtIndex:"_sel, NSUInteger(0)));
        const rendo::String face =
            Foundation::textOf(objc::send<id>(member, "objectAtIndex:"_sel, NSUInteger(1)));
        m_fontVariation->AddRow(face);
        m_fontVariation->setRowTag(std::int64_t(i), postScriptName);
        if (id font = fontNamed(postScriptName, look.size))
            styleRow(*m_fontVariation, std::int64_t(i), face, font);
        else
            rendo::System::DebugLog("VqFontSelector.fontFamily.Change Unable to obtain a NSFont for \"" +
                                    postScriptName + "\".");
    }
    if (count > 0)
        m_fontVariation->setListIndex(0);
    m_fontVariation->setEnabled(count >= 2);
}

void VqFontSelector::fontVariation_Change() {
    if (!m_updating)
        onChanged();
}

void VqFontSelector::setFontName(const rendo::String& name) {
    // The text area's selector is told the font at the insertion point at every keystroke: the
    // selected face already shows it.
    if (name.IsEmpty() || name == fontName())
        return;
    UpdatingScope updating(m_updating);
    id font = fontNamed(name, 0);
    if (!font) {
        onFontNotFound(name);
        return;
    }
    const rendo::String family = Foundation::textOf(objc::send<id>(font, "familyName"_sel));
    std::int64_t familyRow = -1;
    for (std::int64_t row = 0; row < m_fontFamily->ListCount() && familyRow < 0; ++row)
        if (m_fontFamily->List(row) == family)
            familyRow = row;
    if (familyRow < 0) {
        familyRow = m_fontFamily->ListCount();
        m_fontFamily->AddRow(family);
        m_fontFamily->setRowTag(familyRow, family);
    }
    m_fontFamily->setListIndex(familyRow);
    std::int64_t faceRow = -1;
    for (std::int64_t row = 0; row < m_fontVariation->ListCount() && faceRow < 0; ++row)
        if (m_fontVariation->RowTag(row).StringValue() == name)
            faceRow = row;
    if (faceRow >= 0)
        m_fontVariation->setListIndex(faceRow);
    else
        rendo::System::DebugLog("VqFontSelector.fontName.Set variation not found \"" + name + "\".");
    if (m_menuNeedsBuilding)
        styleRow(*m_fontFamily, familyRow, family, fontNamed(family, rowLook().size));
}
