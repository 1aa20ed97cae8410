#include "demo/pages/services/pageNotifications.h"

#include "bridge/appkit/ThemeColors.h"
#include "kit/util/ViewHelpers.h"
#include "platform/rendo/dialogs/MessageDialog.h"

namespace {

constexpr int kNotificationsWidth = 500;
constexpr int kNotificationsHeight = 208;
constexpr int kLabelWidth = 70;
constexpr int kFieldLeft = 96;
constexpr int kNotificationsFieldWidth = 385;

template <class C>
rendo::Ref<C> addInBox(pageNotifications& page, const rendo::Ref<rendo::GroupBox>& box, const char* name,
                       int left, int top, int width, int height) {
    auto control = KIVO::makeNamedChild<C>(name, left, top, width, height);
    KIVO::setLocks(*control, true, true, false, false);
    page.AddControl(control);
    control->setParent(box);
    return control;
}

class pageNotificationsDelegate final : public userNotifications::userNotificationsDelegate {
public:
    explicit pageNotificationsDelegate(pageNotifications& page)
        : m_page(page) {}
    bool UserNotification_shouldPresent(const rendo::Ref<bridge::userNotification>& note) override {
        return m_page.UserNotification_shouldPresent(note);
    }
    void UserNotification_didActivateNotification(const rendo::Ref<bridge::userNotification>& note) override {
        m_page.UserNotification_didActivateNotification(note);
    }

private:
    // The page owns this object and unregisters it when it closes.
    pageNotifications& m_page;
};

rendo::String buttonReport(const rendo::String& button, const rendo::String& title) {
    return "Clicked the \"" + button + "\" button on " + title;
}

} // namespace

pageNotifications::pageNotifications() {
    setWidth(kNotificationsWidth);
    setHeight(kNotificationsHeight);
    setTransparent(true);
    CreateControls();
}

void pageNotifications::CreateControls() {
    m_GroupBox1 =
        KIVO::makeNamedChild<rendo::GroupBox>("GroupBox1", 0, 0, kNotificationsWidth, kNotificationsHeight);
    m_GroupBox1->setCaption("Notifications");
    KIVO::setLocks(*m_GroupBox1, true, true, true, true);
    AddControl(m_GroupBox1);

    const struct {
        const char* labelName;
        const char* caption;
        const char* fieldName;
        const char* text;
        const char* hint;
        rendo::Ref<rendo::TextField>* field;
    } rows[] = {
        { "Label1", "Title", "TextField1", "Glowmere update now available", "", &m_TextField1 },
        { "Label2", "Sub Title", "TextField2", "", "Sub Title", &m_TextField2 },
        { "Label3", "Text", "TextField3", "Version 2.2.3 is ready for downloading and installing.",
          "Informative Text", &m_TextField3 },
    };
    int top = 32;
    for (const auto& row : rows) {
        auto label = addInBox<rendo::Label>(*this, m_GroupBox1, row.labelName, 20, top + 2, kLabelWidth, 20);
        label->setText(row.caption);
        label->setTextAlignment(rendo::TextAlignments::Right);
        *row.field = addInBox<rendo::TextField>(*this, m_GroupBox1, row.fieldName, kFieldLeft, top,
                                                kNotificationsFieldWidth, 22);
        (*row.field)->setText(row.text);
        (*row.field)->setHint(row.hint);
        top += 32;
    }
    m_CheckBox1 = addInBox<rendo::CheckBox>(*this, m_GroupBox1, "CheckBox1", 20, top + 1, 200, 20);
    m_CheckBox1->setCaption("hasActionButton");
    m_CheckBox1->setValue(true);
    m_TextField4 = addInBox<rendo::TextField>(*this, m_GroupBox1, "TextField4", 235, top, 120, 22);
    m_TextField4->setText("Update \u25BC");
    m_TextField4->setHint("Action Caption");
    m_TextField5 = addInBox<rendo::TextField>(*this, m_GroupBox1, "TextField5", 361, top, 120, 22);
    m_TextField5->setText("Later");
    top += 32;
    m_CheckBox2 = addInBox<rendo::CheckBox>(*this, m_GroupBox1, "CheckBox2", 40, top + 1, 180, 20);
    m_CheckBox2->setCaption("Has Action Menu");
    m_CheckBox2->setValue(true);
    m_PushButton1 = addInBox<rendo::PushButton>(*this, m_GroupBox1, "PushButton1", 401, top, 80, 20);
    m_PushButton1->setCaption("Send");
    m_PushButton1->Action = [this] { PushButton1_Action(); };
}

void pageNotifications::PushButton1_Action() {
    auto note = rendo::New<bridge::userNotification>();
    note->setTitle(m_TextField1->Text());
    note->setSubtitle(m_TextField2->Text());
    note->setInformativeText(m_TextField3->Text());
    if (m_CheckBox1->Value()) {
        note->setHasActionButton(true);
        note->setActionButtonTitle(m_TextField4->Text());
        note->setOtherButtonTitle(m_TextField5->Text());
        if (m_CheckBox2->Value())
            note->setAdditionalActions({ rendo::New<rendo::Pair>("updateNow", "Update Now"),
                                         rendo::New<rendo::Pair>("ignore", "Ignore Version") });
    }
    note->deliverNotification();
    // Without a notification service the notification is delivered but never shows.
    if (!note->isPresented())
        rendo::MsgBox("The notification \"" + note->title() +
                      "\" could not be shown: this desktop has no notification service.");
}

void pageNotifications::onOpen() {
    m_delegate = rendo::New<pageNotificationsDelegate>(*this);
    userNotifications::registerDelegate(m_delegate);
    VqFlexViewItem::onOpen();
}

void pageNotifications::onClose() {
    if (auto delegate = std::exchange(m_delegate, nullptr))
        userNotifications::unregisterDelegate(delegate);
    VqFlexViewItem::onClose();
}

void pageNotifications::onPaint(rendo::Ref<rendo::Graphics> g, std::vector<rendo::Ref<rendo::Rect>> areas) {
    if (macOSThemeColors::needsUpdating)
        macOSThemeColors::updateColors();
    VqFlexViewItem::onPaint(std::move(g), std::move(areas));
}

bool pageNotifications::UserNotification_shouldPresent(const rendo::Ref<bridge::userNotification>&) {
    return true;
}

void pageNotifications::UserNotification_didActivateNotification(
    const rendo::Ref<bridge::userNotification>& note) {
    const rendo::String title = note->title();
    switch (note->activationType()) {
    case bridge::NSUserNotificationActivationType::none:
        return rendo::MsgBox("Clicked on None " + title);
    case bridge::NSUserNotificationActivationType::contentsClicked:
        note->removeFromDisplay();
        return rendo::MsgBox("Clicked on the content of " + title);
    case bridge::NSUserNotificationActivationType::actionButtonClicked:
        return rendo::MsgBox(buttonReport(note->actionButtonTitle(), title));
    case bridge::NSUserNotificationActivationType::replied:
        return rendo::MsgBox("Replied to " + title);
    case bridge::NSUserNotificationActivationType::additionalActionClicked: {
        const auto action = note->additionalActivationAction();
        return rendo::MsgBox(buttonReport(action ? action->Left().StringValue() : rendo::String(), title));
    }
    }
}
