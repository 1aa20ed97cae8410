#pragma once

// The framework's window. Its Handle is its RDOWindow, whose delegate is an RDOWindowController;
// its content view is a framework view that holds the controls' views.
//
// Coordinates are points from the main screen's top left, y downward. Left, Top, Width and Height
// are the content area's; Bounds is the outer frame, title bar included.
//
// Life: the window and its controls exist from construction (their Handles are valid). The first
// Show (or ShowModal, or Visible = True) opens it: the window joins the application's window list
// (App.Window(i), front-most first, following activation), which keeps it alive while it is open;
// then each control's Open in the order they were added (a container's controls before the
// container), then the window's Open. close() asks CancelClose(False) (quitting asks
// CancelClose(True)); a True answer keeps the window open. Otherwise the window's Close is raised,
// then each control's Close, and the window leaves the list.
//
// Every event is raised through its protected hook (onOpen, onPaint, ...), which a subclass
// overrides to handle the event itself (Event.h).
//
// Modal frame types (movable modal, modal dialog, sheet) show modally: Show and ShowModal return
// when the window closes or hides. A sheet shown with ShowModalWithin hangs from its parent.

#include "platform/cocoa/appkit/windows/WindowClient.h"
#include "platform/rendo/app/WindowBase.h"
#include "platform/rendo/core/Color.h"
#include "platform/rendo/core/Event.h"
#include "platform/rendo/dialogs/NativeWidgetHost.h"
#include "platform/rendo/menus/MenuHandlers.h"
#include "platform/rendo/ui/ControlParent.h"
#include "platform/rendo/ui/DropTypes.h"
#include "platform/rendo/ui/Rect.h"
#include "platform/rendo/ui/native/WindowOwner.h"

#include <memory>
#include <vector>

class QEventLoop;
class QMenuBar;
class QPainter;
class QRectF;

namespace rendo {

class Application;
class ContainerControl;
class DragItem;
class Graphics;
class MenuBar;
class Picture;
class RectControl;

enum class FrameTypes {
    Document = 0,
    MovableModal = 1,
    ModalDialog = 2,
    Floating = 3,
    PlainBox = 4,
    ShadowedBox = 5,
    Rounded = 6,
    GlobalFloating = 7,
    Sheet = 8,
    Metal = 9,
    ModelessDialog = 11,
};

// Where a window first shows when nothing placed it.
enum class DefaultLocations {
    Default = 0,
    ParentWindow = 1,
    MainScreen = 2,
    ParentWindowScreen = 3,
    Stagger = 4
};

class Window : public Object,
               public ControlParent,
               public WindowBase,
               public NativeWidgetHost,
               private native::WindowOwner,
               private cocoa::WindowClient {
public:
    Event<void(), Window> Open { this, "Open" };
    Event<void(), Window> Close { this, "Close" };
    // True keeps the window open; the argument says whether the application is quitting.
    Event<bool(bool appQuitting), Window> CancelClose { this, "CancelClose" };
    Event<void(), Window> Activate { this, "Activate" };
    Event<void(), Window> Deactivate { this, "Deactivate" };
    Event<void(), Window> Moved { this, "Moved" };
    // After a size change made by code, and when the user ends resizing.
    Event<void(), Window> Resized { this, "Resized" };
    // While the user resizes.
    Event<void(), Window> Resizing { this, "Resizing" };
    Event<void(), Window> Minimize { this, "Minimize" };
    Event<void(), Window> Maximize { this, "Maximize" };
    Event<void(), Window> Restore { this, "Restore" };
    Event<void(Ref<Graphics> g, std::vector<Ref<Rect>> areas), Window> Paint { this, "Paint" };
    Event<bool(int x, int y), Window> MouseDown { this, "MouseDown" };
    Event<void(int x, int y), Window> MouseDrag { this, "MouseDrag" };
    Event<void(int x, int y), Window> MouseUp { this, "MouseUp" };
    Event<void(int x, int y), Window> MouseMove { this, "MouseMove" };
    // The pointer came into the window's frame or left it; moving between the content, the title bar
    // and the controls is no crossing.
    Event<void(), Window> MouseEnter { this, "MouseEnter" };
    Event<void(), Window> MouseExit { this, "MouseExit" };
    Event<bool(int x, int y, int deltaX, int deltaY), Window> MouseWheel { this, "MouseWheel" };
    Event<bool(String key), Window> KeyDown { this, "KeyDown" };
    Event<void(String key), Window> KeyUp { this, "KeyUp" };
    Event<void(Ref<DragItem> item, int action), Window> DropObject { this, "DropObject" };
    Event<void(), Window> EnableMenuItems { this, "EnableMenuItems" };

    explicit Window(FrameTypes type = FrameTypes::Document);
    ~Window() override;

    std::int64_t Handle() const;
    FrameTypes Type() const { return m_type; }

    String Title() const;
    void setTitle(const String& title);

    // The content area.
    int Left() const;
    void setLeft(int left);
    int Top() const;
    void setTop(int top);
    int Width() const;
    void setWidth(int width);
    int Height() const;
    void setHeight(int height);
    // The outer frame. NilObjectException for Nil.
    Ref<Rect> Bounds() const;
    void setBounds(const Ref<Rect>& bounds);

    int MinimumWidth() const { return m_minimum.width; }
    void setMinimumWidth(int width);
    int MinimumHeight() const { return m_minimum.height; }
    void setMinimumHeight(int height);
    int MaximumWidth() const { return m_maximum.width; }
    void setMaximumWidth(int width);
    int MaximumHeight() const { return m_maximum.height; }
    void setMaximumHeight(int height);

    bool Resizeable() const;
    void setResizeable(bool resizeable);
    bool HasCloseButton() const;
    void setHasCloseButton(bool has);
    bool HasMinimizeButton() const;
    void setHasMinimizeButton(bool has);
    bool HasMaximizeButton() const { return m_hasMaximizeButton; }
    void setHasMaximizeButton(bool has);
    bool HasFullScreenButton() const;
    void setHasFullScreenButton(bool has);
    bool FullScreen() const;
    void setFullScreen(bool fullScreen);
    // The edited mark.
    bool ContentsChanged() const;
    void setContentsChanged(bool changed);
    DefaultLocations DefaultLocation() const { return m_defaultLocation; }
    void setDefaultLocation(DefaultLocations location) { m_defaultLocation = location; }
    // Every window here composes its controls and has no window definition procedure; both settings
    // are kept for the code that reads them back.
    bool Composite() const { return m_composite; }
    void setComposite(bool composite) { m_composite = composite; }
    std::int64_t MacProcID() const { return m_macProcID; }
    void setMacProcID(std::int64_t procID) { m_macProcID = procID; }
    // Whether the window shows its MenuBar across its top.
    bool MenuBarVisible() const { return m_menuBarVisible; }
    void setMenuBarVisible(bool visible);
    // BackgroundColor fills the content only while HasBackgroundColor is True; otherwise the window
    // has the background of its appearance.
    bool HasBackgroundColor() const { return m_hasBackgroundColor; }
    void setHasBackgroundColor(bool has);
    Color BackgroundColor() const { return m_backgroundColor; }
    void setBackgroundColor(Color color);

    bool Visible() const;
    void setVisible(bool visible);
    void Show();
    // Opens the window as Show does (it joins the application's list, its controls and it raise
    // Open) without showing it: a window designed invisible, whose content serves elsewhere.
    void openWithoutShowing() { openIfNeeded(); }
    void ShowModal();
    // As a sheet of `parent` for a sheet window, else as ShowModal. NilObjectException for Nil.
    void ShowModalWithin(const Ref<Window>& parent);
    void Hide();
    // The framework's Close, Minimize and Maximize methods; C++ cannot give a method the name of an
    // event. Maximize is AppKit's zoom: a zoomed window goes back to the size the user gave it.
    void close();
    void minimize();
    void maximize();
    // Whether close() has closed the window; a closed window cannot be shown again.
    bool isClosed() const { return m_closed; }

    Ref<rendo::MenuBar> MenuBar() const { return m_menuBar; }
    void setMenuBar(Ref<rendo::MenuBar> menuBar);
    // The control with the keyboard focus; Nil when none. Setting Nil takes the focus from it.
    Ref<RectControl> Focus() const;
    void setFocus(const Ref<RectControl>& control);

    // A transparent bitmap of width × height points at the window's backing scale (its pixels and
    // resolution), for drawing that is cached and later shown in the window.
    // InvalidArgumentException for a size below 1 × 1.
    Ref<Picture> BitmapForCaching(int width, int height) const;

    // The kinds of drops the window's content takes (DropTypes.h).
    void AcceptFileDrop(const String& fileType);
    void AcceptTextDrop();
    void AcceptRawDataDrop(const String& type);

    // Menu handlers of the window, by item name (MenuHandlers.h).
    void AddMenuHandler(const String& itemName, std::function<bool()> handler) {
        m_menuHandlers.add(itemName, std::move(handler));
    }
    void RemoveMenuHandler(const String& itemName) { m_menuHandlers.remove(itemName); }

    // ControlParent
    Ref<rendo::Window> TrueWindow() const override;
    id controlsView() const override { return m_contentView; }
    Object& parentObject() override { return *this; }
    bool isParentOpen() const override { return m_opened && !m_closed; }
    bool isParentClosed() const override { return m_closed; }

    // WindowBase
    bool closeForQuit() override;
    // The containers that hold the focus, innermost first, then the window itself.
    void enableMenuItems() override;
    bool hasMenuHandler(const String& itemName) const override;
    bool handleMenuItem(const String& itemName) override;

    // NativeWidgetHost
    QWidget* nativeWidget() const override;

protected:
    virtual void onOpen() { Open.raise(); }
    virtual void onClose() { Close.raise(); }
    virtual bool onCancelClose(bool appQuitting) { return CancelClose.raise(appQuitting); }
    virtual void onActivate() { Activate.raise(); }
    virtual void onDeactivate() { Deactivate.raise(); }
    virtual void onMoved() { Moved.raise(); }
    virtual void onResized() { Resized.raise(); }
    virtual void onResizing() { Resizing.raise(); }
    virtual void onMinimize() { Minimize.raise(); }
    virtual void onMaximize() { Maximize.raise(); }
    virtual void onRestore() { Restore.raise(); }
    virtual void onPaint(Ref<Graphics> g, std::vector<Ref<Rect>> areas) {
        Paint.raise(std::move(g), std::move(areas));
    }
    virtual bool onMouseDown(int x, int y) { return MouseDown.raise(x, y); }
    virtual void onMouseDrag(int x, int y) { MouseDrag.raise(x, y); }
    virtual void onMouseUp(int x, int y) { MouseUp.raise(x, y); }
    virtual void onMouseMove(int x, int y) { MouseMove.raise(x, y); }
    virtual void onMouseEnter() { MouseEnter.raise(); }
    virtual void onMouseExit() { MouseExit.raise(); }
    virtual bool onMouseWheel(int x, int y, int deltaX, int deltaY) {
        return MouseWheel.raise(x, y, deltaX, deltaY);
    }
    virtual bool onKeyDown(String key) { return KeyDown.raise(std::move(key)); }
    virtual void onKeyUp(String key) { KeyUp.raise(std::move(key)); }
    virtual void onDropObject(Ref<DragItem> item, int action) { DropObject.raise(std::move(item), action); }
    virtual void onEnableMenuItems() { EnableMenuItems.raise(); }

private:
    struct Size {
        int width;
        int height;
    };

    // What the content view receives, raised through the hooks above (defined in Window.cpp).
    class ContentViewEvents;
    // Draws the content: the background, then Paint.
    void paintContent(QPainter& painter, const QRectF& area);

    // WindowOwner
    bool ownerShouldClose() override { return !onCancelClose(false); }
    bool ownerKeyDown(const String& key) override { return onKeyDown(key); }
    bool ownerCanBecomeMain() const override;
    void ownerSettleKeyViewLoop() override { settleKeyViewLoop(); }
    void ownerRecalculateKeyViewLoop() override { recalculateKeyViewLoop(); }
    // WindowClient
    void windowChanged(cocoa::WindowChange change) override;

    void openIfNeeded();
    void placeFirstTime();
    void runModalLoop();
    void finishClose();
    void closed();
    void setStyleBit(NSUInteger bit, bool on);
    void applySizeLimits();
    void applyBackgroundColor();
    void showMenuBar();
    void answerApplicationMenuBar(Application& application);
    QRectF contentRect() const;
    void setContentRect(const QRectF& rect);
    Ref<RectControl> controlWithView(const ControlParent& parent, id view) const;
    // The containers the focused control lies in, innermost first (a focused container included).
    std::vector<Ref<ContainerControl>> focusContainers() const;

    FrameTypes m_type;
    id m_window;
    std::unique_ptr<ContentViewEvents> m_contentViewEvents;
    id m_contentView;
    Ref<rendo::MenuBar> m_menuBar;
    QMenuBar* m_qmenuBar { nullptr };
    MenuHandlers m_menuHandlers;
    DropTypes m_dropTypes;
    Size m_minimum { 64, 64 };
    Size m_maximum { 32000, 32000 };
    DefaultLocations m_defaultLocation { DefaultLocations::Default };
    Color m_backgroundColor { Color::fromValue(0x00FFFFFF) };
    std::int64_t m_macProcID { 0 };
    bool m_composite { false };
    bool m_menuBarVisible { true };
    bool m_hasBackgroundColor { false };
    bool m_hasMaximizeButton { true };
    bool m_placed { false };
    // Placed by its outer frame (Bounds) rather than by its content (Left, Top).
    bool m_placedByFrame { false };
    bool m_opened { false };
    bool m_closed { false };
    QEventLoop* m_modalLoop { nullptr };
};

} // namespace rendo
