#pragma once

// The toolbar playground: a tool window whose controls change its own toolbar and title bar while it
// is open (size mode, display mode, visibility, baseline separator, toolbar style, title, transparent
// title bar, tab bar, subtitle, bordered items, a tint behind the toolbar, a bottom border bar and
// the older title bar). The subtitle, the tint, the older title bar and the bottom bar are kept in
// the user defaults and put back by Open; the other options start afresh in every window.
//
// One window at most, reached through toolbarPlayground(). Before macOS 11 the style group, the
// subtitle field and the tint group are disabled, a warning shows, and no search item is added.
//
// Two guards keep code from acting as the user: `updating`, set while Open and Activate fill the
// controls (the tab-bar box then toggles nothing and the tint stores nothing), and the enabled state
// of the controls whose handlers act only while enabled (code disables them, sets them, enables them
// again). Main thread only.

#include "bridge/hooks/RendoToolbarDelegate.h"
#include "kit/controls/VqSwitch.h"
#include "kit/native/NSColorWell.h"
#include "kit/native/NSSearchField.h"
#include "kit/notifications/vqNotificationCenter.h"
#include "kit/windows/VqWallpaperConcealer.h"
#include "platform/rendo/ui/Canvas.h"
#include "platform/rendo/ui/ControlSet.h"
#include "platform/rendo/ui/Window.h"
#include "platform/rendo/ui/controls/CheckBox.h"
#include "platform/rendo/ui/controls/GroupBox.h"
#include "platform/rendo/ui/controls/ImageWell.h"
#include "platform/rendo/ui/controls/Label.h"
#include "platform/rendo/ui/controls/RadioButton.h"
#include "platform/rendo/ui/controls/SegmentedButton.h"
#include "platform/rendo/ui/controls/Slider.h"
#include "platform/rendo/ui/controls/TextField.h"
#include "platform/rendo/ui/toolbar/Toolbar.h"

#include <cstdint>

// The playground's toolbar: seven items, left to right a flexible space, "App", "General" (a toggle
// shown pressed), "Accounts" (a toggle), a flexible space, "View" (which takes the window's segmented
// control as its view) and a flexible space. The spaces carry the caption "Untitled".
class toolbarPlaygroundToolbar : public rendo::Toolbar {
public:
    toolbarPlaygroundToolbar();

    rendo::Ref<rendo::ToolbarButton> ToolItem5;
    rendo::Ref<rendo::ToolbarButton> ToolItem4;
    rendo::Ref<rendo::ToolbarButton> General;
    rendo::Ref<rendo::ToolbarButton> accounts;
    rendo::Ref<rendo::ToolbarButton> ToolItem2;
    rendo::Ref<rendo::ToolbarButton> ToolItem1;
    rendo::Ref<rendo::ToolbarButton> ToolItem3;
};

// A member of one of the playground's radio-button sets: its Index is the option's value.
class toolbarPlaygroundSetMember : public rendo::RadioButton {
public:
    // The design of the first member of a set in the layout, which a member made at run time copies.
    struct Template {
        const char* caption;
        int left;
        int top;
        int width;
        int height;
        bool value;
        std::int64_t index;
    };

    // Takes the design's caption, frame, selection and Index.
    void applyTemplate(const Template& design);

protected:
    explicit toolbarPlaygroundSetMember(std::int64_t index) { setIndex(index); }
};

class toolbarPlayground : public rendo::Window, public vqNotificationListener {
public:
    // The member classes of the three sets (size mode, display mode, window toolbar style). The
    // layout makes each member with its index; `addedTo` makes one more at run time from the set's
    // template (its caption, frame, group box, selection and Index), wires the window's handler of
    // the set and adds it to the window under the set's name. A window that is no playground raises
    // IllegalCastException (Nil: NilObjectException) and gets nothing.
    class toolbarSize;
    class tbStyle;
    class styleButton;

    toolbarPlayground();

    // True while Open and Activate put outside state into the controls.
    bool updating { false };

    // Sets the images of items 1 to 3: AppKit's named images when full-colour icons are to be used,
    // else symbols. Without a toolbar or items it logs why and changes nothing; missing items are
    // skipped.
    void updateToolbarIcons();
    // "VqApplicationUseFullColorIconsInsteadOfGrey" redoes the toolbar icons; other names do nothing.
    void notificationReceived(const rendo::String& name, const rendo::Variant& value,
                              const rendo::Variant& sender) override;
    // Shows the playground (the open one, else a new one).
    static void reopen();

    const rendo::Ref<rendo::Canvas>& windowBackground() const { return m_windowBackground; }
    const rendo::Ref<rendo::Slider>& bottomBar() const { return m_bottomBar; }
    const rendo::Ref<rendo::CheckBox>& tbCatalinaStyle() const { return m_tbCatalinaStyle; }
    const rendo::Ref<rendo::GroupBox>& tbColorGroup() const { return m_tbColorGroup; }
    const rendo::Ref<KIVO::NSColorWell>& colorizePicker() const { return m_colorizePicker; }
    const rendo::Ref<VqSwitch>& colorizeSwitch() const { return m_colorizeSwitch; }
    const rendo::Ref<rendo::CheckBox>& tbTransparent() const { return m_tbTransparent; }
    const rendo::Ref<rendo::Canvas>& warning() const { return m_warning; }
    const rendo::Ref<rendo::ImageWell>& ImageWell1() const { return m_ImageWell1; }
    const rendo::Ref<rendo::Label>& Label1() const { return m_Label1; }
    const rendo::Ref<rendo::CheckBox>& tbWindowShowTitle() const { return m_tbWindowShowTitle; }
    const rendo::Ref<rendo::GroupBox>& GroupBox3() const { return m_GroupBox3; }
    const rendo::Ref<rendo::CheckBox>& tbShowSeperator() const { return m_tbShowSeperator; }
    const rendo::Ref<rendo::CheckBox>& tbVisible() const { return m_tbVisible; }
    const rendo::Ref<rendo::GroupBox>& GroupBox2() const { return m_GroupBox2; }
    const rendo::Ref<rendo::GroupBox>& GroupBox1() const { return m_GroupBox1; }
    const rendo::Ref<rendo::CheckBox>& hasTabBar() const { return m_hasTabBar; }
    const rendo::Ref<rendo::TextField>& TextField1() const { return m_TextField1; }
    const rendo::Ref<rendo::CheckBox>& TBIisBordered() const { return m_TBIisBordered; }
    const rendo::Ref<toolbarPlaygroundToolbar>& Toolbar11() const { return m_Toolbar11; }
    const rendo::Ref<KIVO::NSSearchField>& NSSearchField1() const { return m_NSSearchField1; }
    const rendo::Ref<bridge::RendoToolbarDelegate>& RendoToolbarDelegate1() const {
        return m_RendoToolbarDelegate1;
    }
    const rendo::Ref<rendo::SegmentedButton>& editView() const { return m_editView; }
    const rendo::Ref<VqWallpaperConcealer>& VqWC() const { return m_VqWC; }
    // The first member of the set with that Index; OutOfBoundsException for none.
    rendo::Ref<class toolbarSize> toolbarSize(std::int64_t index) const;
    rendo::Ref<class tbStyle> tbStyle(std::int64_t index) const;
    rendo::Ref<class styleButton> styleButton(std::int64_t index) const;

    // The sets' Action handlers: the button's Index is the value sent. A button of another set
    // raises IllegalCastException.
    void toolbarSize_Action(const rendo::Ref<rendo::RadioButton>& button);
    void tbStyle_Action(const rendo::Ref<rendo::RadioButton>& button);
    void styleButton_Action(const rendo::Ref<rendo::RadioButton>& button);

    // The toolbar delegate's item for the search identifier (the main window's): a new search item
    // holding NSSearchField1; 0 for any other identifier.
    std::int64_t RendoToolbarDelegate1_itemForIdentifier(const rendo::String& identifier,
                                                         bool willBeInserted);

protected:
    void onOpen() override;
    void onActivate() override;

private:
    // The saved frame that hands the window's place to its replacement (the older title bar's cycle).
    static constexpr const char* kSavedFrameName = "toolbarPlayground";

    // One radio-button set: its members (as the window made or added them) and its handler.
    struct OptionSet {
        rendo::ControlSet<rendo::RadioButton> members;
        void (toolbarPlayground::*action)(const rendo::Ref<rendo::RadioButton>&);
    };

    template <class Member>
    static rendo::Ref<Member> addRunTimeMember(const rendo::Ref<rendo::Window>& window,
                                               const toolbarPlaygroundSetMember::Template& design,
                                               OptionSet toolbarPlayground::*set,
                                               rendo::Ref<rendo::GroupBox> toolbarPlayground::*group);
    // Makes the member the set's (keeping its Index) and a control of the window inside the group.
    void joinSet(OptionSet& set, const rendo::Ref<rendo::RadioButton>& member,
                 const rendo::Ref<rendo::GroupBox>& group);
    // Adds the set's handler to the member's Action.
    void wireSetMember(const OptionSet& set, const rendo::Ref<rendo::RadioButton>& member);
    template <class Member>
    rendo::Ref<Member> memberWithIndex(const OptionSet& set, std::int64_t index) const;

    void CreateControls();
    void createOptionSets();
    void createCheckBoxes();
    void createTintAndBar();
    void createWarning();
    void createToolbarControls();
    void attachHandlers();

    // Open's read-backs, in its order.
    void readToolbarStyle();
    void readTabState();
    void readSubtitle();
    void restoreTint();
    void applyCatalinaStyleTitlebar();
    void restoreBottomBar();
    void takeSavedFrame();

    void windowBackground_Paint(const rendo::Ref<rendo::Graphics>& g);
    void ImageWell1_Open();
    void Toolbar11_Open();
    void editView_Open();

    void bottomBar_ValueChanged();
    void tbCatalinaStyle_Open();
    void tbCatalinaStyle_Action();
    void colorizePicker_colorChanged();
    void colorizeSwitch_Action();
    void tbTransparent_Action();
    void tbWindowShowTitle_Action();
    void tbShowSeperator_Action();
    void tbVisible_Action();
    void hasTabBar_Action();
    void TextField1_TextChange();
    void TBIisBordered_Open();
    void TBIisBordered_Action();

    id nativeWindow() const;
    id nativeToolbar() const;

    rendo::Ref<rendo::Canvas> m_windowBackground;
    rendo::Ref<rendo::GroupBox> m_GroupBox1;
    rendo::Ref<rendo::GroupBox> m_GroupBox2;
    rendo::Ref<rendo::GroupBox> m_GroupBox3;
    OptionSet m_styleButton { rendo::ControlSet<rendo::RadioButton>("styleButton"),
                              &toolbarPlayground::styleButton_Action };
    OptionSet m_tbStyle { rendo::ControlSet<rendo::RadioButton>("tbStyle"),
                          &toolbarPlayground::tbStyle_Action };
    OptionSet m_toolbarSize { rendo::ControlSet<rendo::RadioButton>("toolbarSize"),
                              &toolbarPlayground::toolbarSize_Action };
    rendo::Ref<rendo::CheckBox> m_tbVisible;
    rendo::Ref<rendo::CheckBox> m_tbShowSeperator;
    rendo::Ref<rendo::CheckBox> m_hasTabBar;
    rendo::Ref<rendo::TextField> m_TextField1;
    rendo::Ref<rendo::CheckBox> m_tbWindowShowTitle;
    rendo::Ref<rendo::CheckBox> m_tbTransparent;
    rendo::Ref<rendo::GroupBox> m_tbColorGroup;
    rendo::Ref<VqSwitch> m_colorizeSwitch;
    rendo::Ref<KIVO::NSColorWell> m_colorizePicker;
    rendo::Ref<rendo::CheckBox> m_tbCatalinaStyle;
    rendo::Ref<rendo::Slider> m_bottomBar;
    rendo::Ref<rendo::CheckBox> m_TBIisBordered;
    rendo::Ref<rendo::Canvas> m_warning;
    rendo::Ref<rendo::ImageWell> m_ImageWell1;
    rendo::Ref<rendo::Label> m_Label1;
    rendo::Ref<toolbarPlaygroundToolbar> m_Toolbar11;
    rendo::Ref<KIVO::NSSearchField> m_NSSearchField1;
    rendo::Ref<rendo::SegmentedButton> m_editView;
    rendo::Ref<bridge::RendoToolbarDelegate> m_RendoToolbarDelegate1;
    rendo::Ref<VqWallpaperConcealer> m_VqWC;
};

class toolbarPlayground::toolbarSize final : public toolbarPlaygroundSetMember {
public:
    explicit toolbarSize(std::int64_t index)
        : toolbarPlaygroundSetMember(index) {}
    static rendo::Ref<toolbarSize> addedTo(const rendo::Ref<rendo::Window>& window);
};

class toolbarPlayground::tbStyle final : public toolbarPlaygroundSetMember {
public:
    explicit tbStyle(std::int64_t index)
        : toolbarPlaygroundSetMember(index) {}
    static rendo::Ref<tbStyle> addedTo(const rendo::Ref<rendo::Window>& window);
};

class toolbarPlayground::styleButton final : public toolbarPlaygroundSetMember {
public:
    explicit styleButton(std::int64_t index)
        : toolbarPlaygroundSetMember(index) {}
    static rendo::Ref<styleButton> addedTo(const rendo::Ref<rendo::Window>& window);
};

// The open toolbar playground, or a new one (the framework's implicit instance).
rendo::Ref<class toolbarPlayground> toolbarPlayground();
