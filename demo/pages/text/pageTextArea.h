#pragma once

// pageTextArea: the text areas page. A text area on the left; on the right a scrolling column of the
// text view's options, the border of the scroll view around it, the find style, RTFD export and
// import, and a button that appends a tab-aligned report on the application.
//
// The options it changes are kept in the settings record, a JSON object the main window owns and
// hands to every new page: it holds only the options whose value differs from what the page's own
// fresh text view reported as each control opened (defaultSettings). Keys:
//
// | key                                          | JSON    | option                            |
// |----------------------------------------------|---------|-----------------------------------|
// | "inspectorBar"                               | boolean | formatting bar above the text     |
// | "linkDetection"                              | boolean | addresses become links            |
// | "drawsBackground"                            | boolean | the scroll view draws a background |
// | "DashSubstitution", "QuoteSubstitution",     | boolean | the automatic substitutions       |
// | "TextReplacement", "SmartInsertDelete"       |         |                                   |
// | "spellChecking"                              | boolean | spelling correction               |
// | "importsGraphics", "imageEditing"            | boolean | images pasted, resized            |
// | "textCompletion"                             | boolean | completion (where answered)       |
// | "usesAdaptiveColorMappingForDarkAppearance"  | boolean | dark colour mapping (10.14 on)    |
// | "borderType"                                 | integer | 0 none, 1 line, 2 bezel, 3 groove |
//
// Keys the page does not know are kept; an option the text view lacks never touches its key.

#include "kit/controls/VqFontSelector.h"
#include "kit/native/RestyledControls.h"
#include "kit/native/VqScrollView.h"
#include "platform/rendo/core/JSONItem.h"
#include "platform/rendo/files/FolderItem.h"
#include "platform/rendo/ui/Canvas.h"
#include "platform/rendo/ui/ContainerControl.h"
#include "platform/rendo/ui/ControlSet.h"
#include "platform/rendo/ui/controls/Label.h"
#include "platform/rendo/ui/controls/PopupMenu.h"
#include "platform/rendo/ui/controls/PushButton.h"
#include "platform/rendo/ui/controls/RadioButton.h"
#include "platform/rendo/ui/textarea/TextArea.h"

class titleLabel;

class pageTextArea : public rendo::ContainerControl {
public:
    pageTextArea();

    // The record itself, not a copy: the main window's taSettings (NilObjectException for Nil on set).
    // Setting it logs it, and on an embedded page applies its keys to the controls at once.
    const rendo::Ref<rendo::JSONItem>& settings() const { return msettings; }
    void setSettings(const rendo::Ref<rendo::JSONItem>& settings);
    // What each option's control read from the fresh text view as it opened; Nil before.
    rendo::Ref<rendo::JSONItem> defaultSettings;

    const rendo::Ref<rendo::TextArea>& TextArea1() const { return m_textArea; }
    const rendo::Ref<VqScrollView>& VqScrollView1() const { return m_scrollView; }
    const rendo::Ref<rendo::Canvas>& findOptionsPanel() const { return m_panel; }
    const rendo::Ref<VqFontSelector>& VqFontSelector1() const { return m_fontSelector; }
    const rendo::Ref<rendo::PopupMenu>& borderType() const { return m_borderType; }
    const rendo::Ref<rendo::PushButton>& PushButton1() const { return m_findButton; }
    const rendo::Ref<rendo::PushButton>& rtfdExport() const { return m_rtfdExport; }
    const rendo::Ref<rendo::PushButton>& rtfdImport() const { return m_rtfdImport; }
    const rendo::Ref<rendo::PushButton>& tabAlignedAdd() const { return m_tabAlignedAdd; }
    const rendo::Ref<VqCheckBox>& taControls(std::int64_t index) const { return m_taControls(index); }
    const rendo::Ref<rendo::RadioButton>& findStyle(std::int64_t index) const { return m_findStyle(index); }

    // Appends the report on `file` to the end of the area's text (see FileReport.h).
    void updateFileInfo(const rendo::Ref<rendo::FolderItem>& file, const rendo::Ref<rendo::TextArea>& area);

protected:
    void AddMenuHandlers() override;
    void onEnableMenuItems() override;
    void onOpen() override;

private:
    void createControls();
    void createOptionsPanel();
    void connectHandlers();

    void taControls_Open(std::int64_t index);
    void taControls_Action(std::int64_t index);
    void borderType_Open();
    void borderType_Change();
    void applyRecord();
    // Writes `value` under `key`, or removes the key when it is the default.
    void keepMinimal(const rendo::String& key, const rendo::Variant& value);
    id textView() const;
    id scrollView() const;

    void PushButton1_Action();
    void findStyle_Action();
    void TextArea1_Open();
    void TextArea1_SelChange();
    void VqFontSelector1_changed();
    bool _EditAddLink_Action();
    void rtfdExport_Action();
    void rtfdImport_Action();
    void tabAlignedAdd_Action();

    bool updating { false };
    rendo::Ref<rendo::JSONItem> msettings;
    rendo::ControlSet<VqCheckBox> m_taControls { "taControls" };
    rendo::ControlSet<rendo::RadioButton> m_findStyle { "findStyle" };
    rendo::Ref<rendo::TextArea> m_textArea;
    rendo::Ref<VqScrollView> m_scrollView;
    rendo::Ref<rendo::Canvas> m_panel;
    rendo::Ref<VqFontSelector> m_fontSelector;
    rendo::Ref<rendo::PopupMenu> m_borderType;
    rendo::Ref<rendo::PushButton> m_findButton;
    rendo::Ref<rendo::PushButton> m_rtfdExport;
    rendo::Ref<rendo::PushButton> m_rtfdImport;
    rendo::Ref<rendo::PushButton> m_tabAlignedAdd;
};
