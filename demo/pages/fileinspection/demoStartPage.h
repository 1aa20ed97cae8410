#pragma once

// The main window's start page, panel 0 of its page panel: the drop target over the page, the
// caption, the icon and the hidden file report, with their handlers and the layout that centres the
// column of icon, caption and report. The column lies in a document that scrolls where the page area
// is smaller than it (PageScrolling.h). An accepted drag previews its first file (256-point icon, name
// at 18 points, the report fading in); leaving or dropping restores the resting look. Drags without a
// file are refused silently, a volume or a link to one with the not-allowed cursor.

#include "demo/mainwindow/PageScrolling.h"
#include "platform/objc/Types.h"
#include "platform/rendo/core/Object.h"
#include "platform/rendo/core/String.h"

class demoWindow;
class VqScrollView;
class VqSplashScreenDragHelper;
namespace rendo {
class DragItem;
class FolderItem;
class ImageWell;
class Label;
class PagePanel;
class TextArea;
} // namespace rendo

class demoStartPage {
public:
    // Makes the window's controls 14 to 19 on panel 0 of its page panel.
    demoStartPage(demoWindow& window, const rendo::Ref<rendo::PagePanel>& pagePanel);
    demoStartPage(const demoStartPage&) = delete;
    demoStartPage& operator=(const demoStartPage&) = delete;
    void attachHandlers();

    const rendo::Ref<VqSplashScreenDragHelper>& VqSplashScreenDragHelper1() const {
        return m_VqSplashScreenDragHelper1;
    }
    const rendo::Ref<rendo::Label>& splashLabel() const { return m_splashLabel; }
    const rendo::Ref<rendo::ImageWell>& splashIcon() const { return m_splashIcon; }
    const rendo::Ref<rendo::TextArea>& splashInfo() const { return m_splashInfo; }
    const rendo::Ref<VqScrollView>& splashScroller() const { return m_splash.scroller; }

    // Sizes the caption and the file report to their texts and centres the column of icon, caption
    // and report in the page area, a third of the way down the free space and at least 20 points below
    // the top inset (the chrome over the panel's top). A page area smaller than the column with those
    // margins scrolls it. Does nothing before the report has a native view or while another panel is
    // shown.
    void updateLayout(int topInset);
    // Back to the page's top left, as the page starts when it is shown.
    void scrollToTopLeft();
    // Replaces splashInfo's text with the report on the file, appended to the text storage of `area`.
    void updateFileInfo(const rendo::Ref<rendo::FolderItem>& file, const rendo::Ref<rendo::TextArea>& area);

    void VqSplashScreenDragHelper1_Open();
    bool VqSplashScreenDragHelper1_DragEnter(const rendo::Ref<rendo::DragItem>& item, int action);
    bool VqSplashScreenDragHelper1_DragOver(const rendo::Ref<rendo::DragItem>& item, int x, int y,
                                            int action);
    void VqSplashScreenDragHelper1_DragEnded();
    void VqSplashScreenDragHelper1_DropObject(const rendo::Ref<rendo::DragItem>& item, int action);
    void splashIcon_Open();
    void splashInfo_Open();
    // Space toggles the preview panel; other keys go on to the text area.
    bool splashInfo_KeyDown(const rendo::String& key);

    // The caption, looked up under "demoWindow.kDefaultDropCaption" for the language ("" for the
    // user's), "Drag a file here for fun" by default.
    static rendo::String kDefaultDropCaption(const rendo::String& language);

private:
    void showSplashPreview(const rendo::Ref<rendo::FolderItem>& file);
    // The icon takes the image and size, growing or shrinking from its top; the caption keeps its
    // distance below it.
    void setSplashLook(id icon, int iconSize, const rendo::String& caption, double captionSize);

    demoWindow& m_window;
    rendo::Ref<rendo::PagePanel> m_PagePanel1;
    rendo::Ref<VqSplashScreenDragHelper> m_VqSplashScreenDragHelper1;
    demo::scrolledPanel m_splash;
    rendo::Ref<rendo::Label> m_splashLabel;
    rendo::Ref<rendo::ImageWell> m_splashIcon;
    rendo::Ref<rendo::TextArea> m_splashInfo;
};
