#include "demo/pages/appearance/sourceListSideBarOptions.h"

#include "bridge/core/FoundationClasses.h"
#include "bridge/support/SystemInfo.h"
#include "demo/mainwindow/demoWindow.h"
#include "kit/native/VqSidebar.h"
#include "kit/util/ViewHelpers.h"
#include "platform/cocoa/foundation/NSString.h"
#include "platform/objc/ObjC.h"
#include "platform/rendo/app/Application.h"
#include "platform/rendo/dialogs/MessageDialog.h"

namespace {

constexpr int kSidebarOptionsWidth = 270;
constexpr int kSidebarOptionsHeight = 129;
constexpr const char* kPartialToolbarDisabledKey = "VqPartialToolieDisable";

bool partialToolbarDisabled() {
    return objc::send<BOOL>(Foundation::NSUserDefaultsStandard(), "boolForKey:"_sel,
                            cocoa::makeNSString(kPartialToolbarDisabledKey));
}

} // namespace

sourceListSideBarOptions::sourceListSideBarOptions() {
    setWidth(kSidebarOptionsWidth);
    setHeight(kSidebarOptionsHeight);
    setTransparent(true);
    CreateControls();
}

rendo::Ref<rendo::CheckBox> sourceListSideBarOptions::addBox(const char* name, int top, int tabIndex,
                                                             const char* caption) {
    auto box = KIVO::makeNamedChild<rendo::CheckBox>(name, 20, top, 230, 20);
    box->setCaption(caption);
    box->setTabIndex(tabIndex);
    AddControl(box);
    box->setParent(m_sourceListOptionGroup);
    return box;
}

void sourceListSideBarOptions::CreateControls() {
    m_sourceListOptionGroup = KIVO::makeNamedChild<rendo::GroupBox>(
        "sourceListOptionGroup", 0, 0, kSidebarOptionsWidth, kSidebarOptionsHeight);
    m_sourceListOptionGroup->setCaption("Sidebar");
    KIVO::setLocks(*m_sourceListOptionGroup, true, true, true, true);
    AddControl(m_sourceListOptionGroup);
    m_CheckBox1 = addBox("CheckBox1", 25, 7, "Use Full Height Sidebar");
    m_CheckBox2 = addBox("CheckBox2", 57, 8, "Use Mac OS X Sidebar color");
    m_CheckBox3 = addBox("CheckBox3", 89, 9, "Use Vibrancy");
    m_CheckBox1->Open = [this] { showQuietly(m_CheckBox1, !partialToolbarDisabled()); };
    m_CheckBox2->Open = [this] { showQuietly(m_CheckBox2, VqSidebar::tintSidebar()); };
    m_CheckBox3->Open = [this] { showQuietly(m_CheckBox3, mainWindow()->sidebar()->useVibrancy()); };
    m_CheckBox1->Action = [this] { CheckBox1_Action(); };
    m_CheckBox2->Action = [this] { CheckBox2_Action(); };
    m_CheckBox3->Action = [this] { CheckBox3_Action(); };
}

void sourceListSideBarOptions::showQuietly(const rendo::Ref<rendo::CheckBox>& box, bool value) {
    box->setEnabled(false);
    box->setValue(value);
    box->setEnabled(true);
}

rendo::Ref<demoWindow> sourceListSideBarOptions::mainWindow() const {
    return rendo::Cast<demoWindow>(m_CheckBox1->TrueWindow());
}

// Main windows read the setting as their toolbar opens, so it waits for the next one.
void sourceListSideBarOptions::CheckBox1_Action() {
    if (!m_CheckBox1->Enabled())
        return;
    objc::send<void>(Foundation::NSUserDefaultsStandard(), "setBool:forKey:"_sel, BOOL(!m_CheckBox1->Value()),
                     cocoa::makeNSString(kPartialToolbarDisabledKey));
    rendo::MsgBox(KIVO::infoLocalizedAppName(rendo::App()) + " needs to be re-launched" + rendo::EndOfLine() +
                  rendo::EndOfLine() + "For this option to take effect, please re-launch the application.");
}

void sourceListSideBarOptions::CheckBox2_Action() {
    if (m_CheckBox2->Enabled())
        VqSidebar::setTintSidebar(m_CheckBox2->Value());
}

void sourceListSideBarOptions::CheckBox3_Action() {
    if (m_CheckBox3->Enabled())
        mainWindow()->sidebar()->setUseVibrancy(m_CheckBox3->Value());
}
