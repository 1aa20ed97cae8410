#include "demo/pages/services/pageAppleScript.h"

#include "bridge/core/FoundationClasses.h"
#include "bridge/core/FoundationText.h"
#include "bridge/support/ObjCValues.h"
#include "bridge/support/SystemInfo.h"
#include "bridge/wrappers/NSAppleScript.h"
#include "kit/util/ViewHelpers.h"
#include "platform/rendo/core/NumberText.h"
#include "platform/rendo/core/TextFunctions.h"
#include "platform/rendo/dialogs/MessageDialog.h"
#include "platform/rendo/system/ShowURL.h"

#include <algorithm>

namespace {

constexpr int kScriptPageWidth = 600;
constexpr int kScriptPageHeight = 400;
constexpr int kSplitterTop = 196;
constexpr int kSplitterHeight = 28;
constexpr std::int64_t kSplitterResetCentre = 210;
// errAEEventNotPermitted: the user has not let this application send Apple events to the target.
constexpr std::int64_t kEventNotPermitted = -1743;

constexpr const char* kDefaultScript = "tell application \"DropDMG\"\n"
                                       "   get name of every configuration\n"
                                       "end tell";

rendo::String quoted(const rendo::String& text) {
    return "\"" + text + "\"";
}

rendo::Ref<rendo::PushButton> addBarButton(rendo::ContainerControl& page,
                                           const rendo::Ref<VqWindowSplitter>& bar, const char* name,
                                           const char* caption, int left, int width, std::int64_t tabIndex) {
    auto button = KIVO::makeNamedChild<rendo::PushButton>(name, left, kSplitterTop + 3, width, 20);
    button->setCaption(caption);
    KIVO::setLocks(*button, true, true, false, false);
    page.AddControl(button);
    button->setParent(bar);
    button->setTabIndex(tabIndex);
    return button;
}

rendo::Ref<rendo::TextArea> addScriptArea(rendo::ContainerControl& page, const char* name, int top,
                                          int height, bool bottomLocked, bool allowTabs) {
    auto area = KIVO::makeNamedChild<rendo::TextArea>(name, 20, top, kScriptPageWidth - 40, height);
    area->setMultiline(true);
    area->setStyled(true);
    area->setSpellChecking(true);
    area->setHasVerticalScrollbar(true);
    area->setHasBorder(true);
    area->setAllowTabs(allowTabs);
    KIVO::setLocks(*area, true, true, true, bottomLocked);
    page.AddControl(area);
    return area;
}

} // namespace

pageAppleScript::pageAppleScript() {
    setWidth(kScriptPageWidth);
    setHeight(kScriptPageHeight);
    setTransparent(true);
    CreateControls();
}

void pageAppleScript::CreateControls() {
    m_VqSplitter1 = KIVO::makeNamedChild<VqWindowSplitter>("VqSplitter1", 0, kSplitterTop, kScriptPageWidth,
                                                           kSplitterHeight);
    m_VqSplitter1->setDirection(VqWindowSplitter::directionValue::northSouth);
    m_VqSplitter1->style = VqWindowSplitter::splitterStyle::dimple;
    m_VqSplitter1->edge = VqWindowSplitter::splitterEdgeValue::center;
    m_VqSplitter1->minValue = 100;
    m_VqSplitter1->maxValue = 32000;
    m_VqSplitter1->setTabIndex(5);
    KIVO::setLocks(*m_VqSplitter1, true, true, true, false);
    AddControl(m_VqSplitter1);
    m_VqSplitter1->moving = [this] { VqSplitter1_moving(); };
    m_VqSplitter1->reset = [this] { VqSplitter1_reset(); };

    m_showPrivacyButton =
        addBarButton(*this, m_VqSplitter1, "showPrivacyButton", "Show Privacy", 204, 113, 0);
    m_resetButton = addBarButton(*this, m_VqSplitter1, "resetButton", "Reset", 112, 80, 1);
    m_executeButton = addBarButton(*this, m_VqSplitter1, "executeButton", "Execute!", 20, 80, 2);
    m_TextArea1 = addScriptArea(*this, "TextArea1", 20, kSplitterTop - 20, false, true);
    m_TextArea1->setText(kDefaultScript);
    m_TextArea1->setTabIndex(0);
    m_TextArea2 = addScriptArea(*this, "TextArea2", kSplitterTop + kSplitterHeight, 156, true, false);
    m_TextArea2->setTabIndex(1);

    m_showPrivacyButton->Action = [this] { showPrivacyButton_Action(); };
    m_resetButton->Action = [this] { resetButton_Action(); };
    m_executeButton->Action = [this] { executeButton_Action(); };
}

void pageAppleScript::onOpen() {
    m_VqSplitter1->setAutoSaveName("appleScriptTesterSplitter");
    ContainerControl::onOpen();
}

void pageAppleScript::AddMenuHandlers() {
    AddMenuHandler("FileClose", [this] { return _FileClose_Action(); });
}

bool pageAppleScript::_FileClose_Action() {
    close();
    return true;
}

// The script area ends at the bar's top, the result area starts at its bottom and keeps its own
// bottom edge; a bar dragged below that leaves the result area no height at all.
void pageAppleScript::VqSplitter1_moving() {
    m_TextArea1->setHeight(std::max<std::int64_t>(0, m_VqSplitter1->Top() - m_TextArea1->Top()));
    const auto barBottom = std::int64_t(KIVO::bottom(m_VqSplitter1));
    m_TextArea2->setHeight(std::max<std::int64_t>(0, std::int64_t(KIVO::bottom(m_TextArea2)) - barBottom));
    m_TextArea2->setTop(barBottom);
}

void pageAppleScript::VqSplitter1_reset() {
    m_VqSplitter1->setCenterY(kSplitterResetCentre);
}

// Without a handler for the settings link the button would do nothing at all.
void pageAppleScript::showPrivacyButton_Action() {
    if (!rendo::ShowURL(kPrivacyURL))
        rendo::MsgBox("The Privacy settings could not be shown: no application on this desktop opens \"" +
                      rendo::String(kPrivacyURL) + "\".");
}

void pageAppleScript::executeButton_Action() {
    auto script = rendo::New<bridge::NSAppleScript>(m_TextArea1->Text());
    id error = nil;
    if (auto result = script->execute(error))
        reportResult(result);
    else
        reportError(error);
}

void pageAppleScript::appendResult(const rendo::String& text) {
    m_TextArea2->setSelStart(rendo::Len(m_TextArea2->Text()));
    m_TextArea2->setSelLength(0);
    m_TextArea2->setSelText(text);
}

void pageAppleScript::reportResult(const rendo::Ref<bridge::NSAppleEventDescriptor>& result) {
    const rendo::String type = result->descriptorType();
    const std::int64_t count = result->numberOfItems();
    m_TextArea2->setText("Type: " + quoted(type) + " count: " + rendo::Str(count) + rendo::EndOfLine() +
                         rendo::EndOfLine());
    if (type != "list") {
        appendResult(result->stringValue());
        return;
    }
    for (std::int64_t index = 1; index <= count; ++index) {
        const auto item = result->descriptorAtIndex(index);
        appendResult(rendo::Format(double(index), "000") + " " + quoted(item->stringValue()) +
                     " type: " + quoted(item->descriptorType()) + "." + rendo::EndOfLine());
    }
}

void pageAppleScript::reportError(id error) {
    if (error && objc::send<BOOL>(error, "isKindOfClass:"_sel, Foundation::NSDictionaryClass())) {
        const rendo::Variant number = KIVO::RendoValue(
            objc::send<id>(error, "objectForKey:"_sel, Foundation::NSString("NSAppleScriptErrorNumber")));
        if (number.IntegerValue() == kEventNotPermitted) {
            rendo::MsgBox(
                "This application is not approved to do some Apple script with the current target." +
                rendo::EndOfLine() + rendo::EndOfLine() +
                "Please approve it, by selecting the target checkbox in the \"Automation\" section of "
                "the \"Privacy\" tab on the \"Security & Privacy\" Preference pane, within the System "
                "Preferences.");
            rendo::ShowURL(kPrivacyURL);
        }
    }
    const rendo::String description =
        error ? Foundation::textOf(objc::send<id>(error, "description"_sel)) : "";
    m_TextArea2->setText("Error:" + rendo::EndOfLine() + description);
}

void pageAppleScript::resetButton_Action() {
    rendo::String command = "tccutil reset AppleEvents";
    if (KIVO::operatingSystemIsAtLeastVersion(10, 15, 0)) {
        id bundle = objc::send<id>(reinterpret_cast<id>(Foundation::NSBundleClass()), "mainBundle"_sel);
        command += " " + Foundation::textOf(objc::send<id>(bundle, "bundleIdentifier"_sel));
    } else {
        auto confirm = rendo::New<rendo::MessageDialog>();
        confirm->setMessage("Are you sure you want to reset Apple Events for every application?");
        confirm->setExplanation(
            "The only way to reset Apple Events for an application on macOS 10.14, is to wipe "
            "out the entire Apple Events for every single application.");
        confirm->ActionButton()->setCaption("Wipe ALL Apple Events");
        confirm->CancelButton()->setVisible(true);
        if (confirm->ShowModalWithin(shared_from_this()) == confirm->CancelButton())
            return;
    }
    auto script = bridge::NSAppleScript::shellScriptWithAuthorization(command, "");
    id error = nil;
    if (auto result = script->execute(error)) {
        m_TextArea2->setText(result->stringValue());
        return;
    }
    const id message =
        error ? objc::send<id>(error, "objectForKey:"_sel, Foundation::NSString("NSAppleScriptErrorMessage"))
              : nil;
    rendo::MsgBox("There was error resetting the TCC settings." + rendo::EndOfLine() + rendo::EndOfLine() +
                  KIVO::RendoValue(message).StringValue());
}
