// The AppKit module: cached accessors, user-default settings, colour and font fallbacks on older
// systems, toolbar item views, alerts from message dialogs (through the real sheet), boxes,
// cursors, label text and vibrancy.

#include "bridge/appkit/AppKit.h"
#include "bridge/core/OSVersionFlags.h"
#include "bridge/support/AttributedText.h"
#include "platform/cocoa/appkit/AppKitConstants.h"
#include "platform/cocoa/appkit/drawing/AppKitDrawing.h"
#include "platform/cocoa/appkit/panels/PanelDriver.h"
#include "platform/cocoa/foundation/system/Availability.h"
#include "platform/rendo/graphics/Picture.h"
#include "platform/rendo/graphics/RGBSurface.h"
#include "platform/rendo/ui/Canvas.h"
#include "tests/bridge/BridgeTest.h"

#include <QAbstractButton>
#include <QApplication>
#include <QMessageBox>

namespace kivo::test {
namespace {

using rendo::New;
using rendo::Ref;

id classObject(const char* name) {
    return reinterpret_cast<id>(NSClassFromString(name));
}

id standardDefaults() {
    return Foundation::NSUserDefaultsStandard();
}

// The OS-version flags as a test sets them, put back afterwards.
class ScopedSystemFlags {
public:
    ScopedSystemFlags(bool mojave, bool bigSur) {
        KIVO::operatingSystemisAtLeastMojave = mojave;
        KIVO::operatingSystemisAtLeastBigSur = bigSur;
    }
    ~ScopedSystemFlags() {
        KIVO::operatingSystemisAtLeastMojave = m_mojave;
        KIVO::operatingSystemisAtLeastBigSur = m_bigSur;
    }

private:
    bool m_mojave { KIVO::operatingSystemisAtLeastMojave };
    bool m_bigSur { KIVO::operatingSystemisAtLeastBigSur };
};

class AppKitModuleTest : public BridgeTest {
protected:
    ~AppKitModuleTest() override {
        cocoa::resetReportedOSVersion();
        for (const auto& window : m_windows)
            window->closeForQuit();
    }

    Ref<rendo::Window> shownWindow() {
        auto window = New<rendo::Window>();
        m_windows.push_back(window);
        window->Show();
        return window;
    }

private:
    std::vector<Ref<rendo::Window>> m_windows;
};

TEST_F(AppKitModuleTest, AccessorsAnswerTheirClassAndKeepIt) {
    const struct {
        Class (*accessor)();
        const char* name;
    } rows[] = {
        { AppKit::NSAppearanceClass, "NSAppearance" },
        { AppKit::NSCursorClass, "NSCursor" },
        { AppKit::NSFontClass, "NSFont" },
        { AppKit::NSWindowClass, "NSWindow" },
        { AppKit::NSSharingServiceClass, "NSSharingService" },
        { AppKit::NSAnimationContextClass, "NSAnimationContext" },
        { AppKit::NSRunningApplicationClass, "NSRunningApplication" },
        { AppKit::NSBezierPathClass, "NSBezierPath" },
        { AppKit::NSEventClass, "NSEvent" },
        { AppKit::NSHapticFeedbackManager_Class, "NSHapticFeedbackManager" },
        { AppKit::NSFontManagerClass, "NSFontManager" },
        { AppKit::NSFontCollectionClass, "NSFontCollection" },
    };
    for (const auto& row : rows) {
        EXPECT_NE(row.accessor(), nullptr) << row.name;
        EXPECT_EQ(row.accessor(), NSClassFromString(row.name)) << row.name;
    }
    id shared = AppKit::NSDocumentControllerSharedDocumentController();
    EXPECT_NE(shared, nil);
    EXPECT_EQ(AppKit::NSDocumentControllerSharedDocumentController(), shared);
    EXPECT_EQ(shared, objc::send<id>(classObject("NSDocumentController"), "sharedDocumentController"_sel));
}

TEST_F(AppKitModuleTest, AMissingClassStaysNilEvenOnceItExists) {
    static int s_runs = 0; // a class name new to the process in every run
    const std::string name = "VqAppKitModuleLateClass" + std::to_string(++s_runs);
    AppKit::CachedClass late(name.c_str());
    EXPECT_EQ(late.get(), nullptr);
    objc::ClassBuilder(name.c_str(), "NSObject").registerClass();
    ASSERT_NE(NSClassFromString(name.c_str()), nullptr);
    EXPECT_EQ(late.get(), nullptr);
}

TEST_F(AppKitModuleTest, SettingsFollowTheUserDefaults) {
    id quit = ns("NSQuitAlwaysKeepsWindows");
    id close = ns("NSCloseAlwaysConfirmsChanges");
    objc::send<void>(standardDefaults(), "removeObjectForKey:"_sel, quit);
    objc::send<void>(standardDefaults(), "removeObjectForKey:"_sel, close);
    // Absent: the sharing-service system's default, and no confirmation.
    EXPECT_TRUE(AppKit::NSQuitAlwaysKeepsWindows());
    EXPECT_FALSE(AppKit::NSCloseAlwaysConfirmsChanges());
    objc::send<void>(standardDefaults(), "setBool:forKey:"_sel, NO, quit);
    objc::send<void>(standardDefaults(), "setBool:forKey:"_sel, YES, close);
    EXPECT_FALSE(AppKit::NSQuitAlwaysKeepsWindows());
    EXPECT_TRUE(AppKit::NSCloseAlwaysConfirmsChanges());
    objc::send<void>(standardDefaults(), "setBool:forKey:"_sel, YES, quit);
    EXPECT_TRUE(AppKit::NSQuitAlwaysKeepsWindows());
    objc::send<void>(standardDefaults(), "removeObjectForKey:"_sel, quit);
    objc::send<void>(standardDefaults(), "removeObjectForKey:"_sel, close);
}

std::string colorName(id color) {
    return text(objc::send<id>(color, "colorNameComponent"_sel));
}

// Each colour function decides once per process, on its first call, so each test below is the
// first caller of the functions it checks.
TEST_F(AppKitModuleTest, ColoursFallBackOnAnOlderSystemForTheWholeProcess) {
    cocoa::setReportedOSVersion(10, 12);
    EXPECT_EQ(colorName(AppKit::NSColor_selectedContentBackgroundColor()), "alternateSelectedControlColor");
    EXPECT_EQ(objc::send<NSUInteger>(AppKit::NSColor_alternatingContentBackgroundColors(), "count"_sel), 2u);
    cocoa::setReportedOSVersion(11, 0);
    EXPECT_EQ(colorName(AppKit::NSColor_selectedContentBackgroundColor()), "alternateSelectedControlColor");
}

TEST_F(AppKitModuleTest, ColoursTakeTheCurrentNameWhereNSColorAnswersIt) {
    EXPECT_EQ(colorName(AppKit::NSColor_unemphasizedSelectedContentBackgroundColor()),
              "unemphasizedSelectedContentBackgroundColor");
    cocoa::setReportedOSVersion(10, 12);
    EXPECT_EQ(colorName(AppKit::NSColor_unemphasizedSelectedContentBackgroundColor()),
              "unemphasizedSelectedContentBackgroundColor");
}

TEST_F(AppKitModuleTest, FontWeightsAndSystemFontNames) {
    EXPECT_EQ(AppKit::NSFontWeight("NSFontWeightBold"), NSFontWeightBold);
    EXPECT_EQ(AppKit::NSFontWeight("NSFontWeightNoSuchWeight"), 0.0);
    id bold = objc::send<id>(classObject("NSFont"), "monospacedDigitSystemFontOfSize:weight:"_sel, 13.0,
                             double(NSFontWeightBold));
    EXPECT_EQ(AppKit::NSFontSystemFontName("NSFontWeightBold", 13, true).str(),
              text(objc::send<id>(bold, "fontName"_sel)));
    EXPECT_EQ(AppKit::NSFontSystemFontName("NSFontWeightBold", 13, false).str(),
              text(objc::send<id>(bold, "fontName"_sel)));
    // Without weighted system fonts: the regular system font, whatever was asked.
    cocoa::setReportedOSVersion(10, 10);
    id regular = objc::send<id>(classObject("NSFont"), "systemFontOfSize:"_sel, 13.0);
    EXPECT_EQ(AppKit::NSFontSystemFontName("NSFontWeightBold", 20, true).str(),
              text(objc::send<id>(regular, "fontName"_sel)));
    EXPECT_NE(text(objc::send<id>(regular, "fontName"_sel)), text(objc::send<id>(bold, "fontName"_sel)));
}

// A toolbar of two standard items, owned by the caller.
id toolbarOfTwoItems() {
    id toolbar = objc::send<id>(objc::send<id>(classObject("NSToolbar"), "alloc"_sel),
                                "initWithIdentifier:"_sel, ns("AppKitTests"));
    for (NSInteger index : { 0, 1 })
        objc::send<void>(toolbar, "insertItemWithItemIdentifier:atIndex:"_sel, ns("NSToolbarSpaceItem"),
                         index);
    return toolbar;
}

id newView(const char* className, double width, double height) {
    return objc::send<id>(objc::send<id>(classObject(className), "alloc"_sel), "initWithFrame:"_sel,
                          NSMakeRect(0, 0, width, height));
}

id itemAt(id toolbar, NSUInteger index) {
    return objc::send<id>(objc::send<id>(toolbar, "items"_sel), "objectAtIndex:"_sel, index);
}

bool menuFormHidden(id item) {
    return objc::send<BOOL>(objc::send<id>(item, "menuFormRepresentation"_sel), "isHidden"_sel);
}

TEST_F(AppKitModuleTest, ToolbarItemsTakeTheViewWithRoomAround) {
    ScopedSystemFlags bigSur(true, true);
    id toolbar = toolbarOfTwoItems();
    id segmented = newView("NSSegmentedControl", 100, 22);
    id plain = newView("NSView", 150, 22);
    AppKit::NSToolbarSetNSView(toolbar, segmented, 0);
    AppKit::NSToolbarSetNSView(toolbar, plain, 1);
    EXPECT_EQ(objc::send<id>(itemAt(toolbar, 0), "view"_sel), segmented);
    EXPECT_TRUE(NSEqualSizes(objc::send<NSSize>(itemAt(toolbar, 0), "minSize"_sel), NSMakeSize(105, 24)));
    EXPECT_TRUE(NSEqualSizes(objc::send<NSSize>(itemAt(toolbar, 0), "maxSize"_sel), NSMakeSize(105, 24)));
    EXPECT_TRUE(menuFormHidden(itemAt(toolbar, 0)));
    EXPECT_FALSE(menuFormHidden(itemAt(toolbar, 1)));
    for (id object : { toolbar, segmented, plain })
        objc_release(object);
}

TEST_F(AppKitModuleTest, BeforeBigSurASegmentedControlKeepsItsMenuForm) {
    ScopedSystemFlags catalina(true, false);
    id toolbar = toolbarOfTwoItems();
    id segmented = newView("NSSegmentedControl", 100, 22);
    AppKit::NSToolbarSetNSView(toolbar, segmented, 1);
    EXPECT_FALSE(menuFormHidden(itemAt(toolbar, 1)));
    objc_release(toolbar);
    objc_release(segmented);
}

TEST_F(AppKitModuleTest, AnIndexOutsideTheItemsRaisesAndChangesNothing) {
    id toolbar = toolbarOfTwoItems();
    id view = newView("NSView", 10, 10);
    for (std::int64_t index : { std::int64_t(2), std::int64_t(-1), std::int64_t(1) << 40 }) {
        try {
            AppKit::NSToolbarSetNSView(toolbar, view, index);
            ADD_FAILURE() << "no exception for index " << index;
        } catch (const objc::Exception& error) {
            EXPECT_EQ(error.name(), objc::kRangeException);
            EXPECT_NE(error.reason().find("index " + std::to_string(index)), std::string::npos)
                << error.reason();
        }
    }
    EXPECT_THROW(AppKit::NSToolbarSetNSView(nil, view, 0), objc::Exception);
    for (NSUInteger index : { 0u, 1u })
        EXPECT_EQ(objc::send<id>(itemAt(toolbar, index), "view"_sel), nil);
    objc_release(toolbar);
    objc_release(view);
}

struct AlertButtonRow {
    std::string title;
    bool hidden;
};

std::vector<AlertButtonRow> buttonsOf(id alert) {
    std::vector<AlertButtonRow> rows;
    id buttons = objc::send<id>(alert, "buttons"_sel);
    for (NSUInteger i = 0; i < objc::send<NSUInteger>(buttons, "count"_sel); ++i) {
        id button = objc::send<id>(buttons, "objectAtIndex:"_sel, i);
        rows.push_back(
            { text(objc::send<id>(button, "title"_sel)), bool(objc::send<BOOL>(button, "isHidden"_sel)) });
    }
    return rows;
}

TEST_F(AppKitModuleTest, AlertsCarryTheDialogsTextsAndAllThreeButtons) {
    auto dialog = New<rendo::MessageDialog>();
    dialog->setMessage("Save changes?");
    dialog->setExplanation("Your changes will be lost.");
    dialog->ActionButton()->setCaption("Save");
    dialog->AlternateActionButton()->setCaption("Don't Save");
    dialog->AlternateActionButton()->setVisible(true);
    id alert = AppKit::NSAlert_fromMessageDialog(dialog);
    EXPECT_EQ(text(objc::send<id>(alert, "messageText"_sel)), "Save changes?");
    EXPECT_EQ(text(objc::send<id>(alert, "informativeText"_sel)), "Your changes will be lost.");
    const auto buttons = buttonsOf(alert);
    ASSERT_EQ(buttons.size(), 3u);
    EXPECT_EQ(buttons[0].title, "Save");
    EXPECT_FALSE(buttons[0].hidden);
    EXPECT_EQ(buttons[1].title, "Cancel");
    EXPECT_TRUE(buttons[1].hidden);
    EXPECT_EQ(buttons[2].title, "Don't Save");
    EXPECT_FALSE(buttons[2].hidden);
    // The hidden cancel button still holds its place: the third answers 1002.
    cocoa::setPanelDriverForTesting(
        [](const cocoa::PanelRequest&) { return cocoa::PanelAnswer { .response = 1002 }; });
    EXPECT_EQ(objc::send<NSInteger>(alert, "runModal"_sel), 1002);
    cocoa::setPanelDriverForTesting({});
    EXPECT_THROW(AppKit::NSAlert_fromMessageDialog(nullptr), rendo::NilObjectException);
}

TEST_F(AppKitModuleTest, AlertStyleFollowsTheIcon) {
    using Icon = rendo::MessageDialog::IconTypes;
    const struct {
        Icon icon;
        NSInteger style;
    } rows[] = {
        { Icon::Caution, 2 }, { Icon::Note, 1 }, { Icon::Stop, 0 }, { Icon::Question, 0 }, { Icon::None, 0 }
    };
    for (const auto& row : rows) {
        auto dialog = New<rendo::MessageDialog>();
        dialog->setIconType(row.icon);
        EXPECT_EQ(objc::send<NSInteger>(AppKit::NSAlert_fromMessageDialog(dialog), "alertStyle"_sel),
                  row.style)
            << int(row.icon);
    }
}

// Records the responses it is handed.
class ResponseRecorder : public rendo::Object {
public:
    void record(AppKit::NSModalResponse response) { responses.push_back(response); }
    std::vector<AppKit::NSModalResponse> responses;
};

QAbstractButton* buttonTitled(QMessageBox& box, const QString& title) {
    for (QAbstractButton* button : box.buttons())
        if (button->text() == title)
            return button;
    return nullptr;
}

TEST_F(AppKitModuleTest, TheSheetHandsItsResponseToTheHandlerOnce) {
    auto window = shownWindow();
    auto dialog = New<rendo::MessageDialog>();
    dialog->setMessage("Discard?");
    dialog->CancelButton()->setVisible(true);
    auto recorder = New<ResponseRecorder>();
    std::weak_ptr<ResponseRecorder> alive = recorder;
    AppKit::NSAlert_beginSheetModalForWindow(
        AppKit::NSAlert_fromMessageDialog(dialog), window,
        AppKit::NSAlert_completionHandler::Bind(recorder, &ResponseRecorder::record));
    QMessageBox* box = nullptr;
    ASSERT_TRUE(
        runUntil([&] { return (box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())); }));
    EXPECT_EQ(box->windowModality(), Qt::WindowModal);
    ASSERT_NE(buttonTitled(*box, "Cancel"), nullptr);
    buttonTitled(*box, "Cancel")->click();
    ASSERT_TRUE(runUntil([&] { return !recorder->responses.empty(); }));
    processEvents();
    EXPECT_EQ(recorder->responses, std::vector { AppKit::NSModalResponse::SecondButton });
    EXPECT_EQ(AppKit::buttonForNSModalResponse(dialog, recorder->responses.front()), dialog->CancelButton());
    // Once answered, AppKit lets go of the handler.
    recorder.reset();
    EXPECT_TRUE(alive.expired());
}

TEST_F(AppKitModuleTest, SheetsRefuseANilWindowOrHandler) {
    auto dialog = New<rendo::MessageDialog>();
    id alert = AppKit::NSAlert_fromMessageDialog(dialog);
    auto recorder = New<ResponseRecorder>();
    auto handler = AppKit::NSAlert_completionHandler::Bind(recorder, &ResponseRecorder::record);
    EXPECT_THROW(AppKit::NSAlert_beginSheetModalForWindow(alert, nullptr, handler),
                 rendo::NilObjectException);
    EXPECT_THROW(AppKit::NSAlert_beginSheetModalForWindow(alert, shownWindow(), {}),
                 rendo::NilObjectException);
}

TEST_F(AppKitModuleTest, ResponsesMapToTheDialogsButtons) {
    auto dialog = New<rendo::MessageDialog>();
    const struct {
        std::int64_t response;
        Ref<rendo::MessageDialogButton> button;
    } rows[] = {
        { 1000, dialog->ActionButton() },
        { 1001, dialog->CancelButton() },
        { 1002, dialog->AlternateActionButton() },
        { 0, nullptr },
        { 1, nullptr },
        { 1003, nullptr },
    };
    for (const auto& row : rows)
        EXPECT_EQ(AppKit::buttonForNSModalResponse(dialog, AppKit::NSModalResponse(row.response)), row.button)
            << row.response;
    // Other responses never touch the dialog.
    EXPECT_EQ(AppKit::buttonForNSModalResponse(nullptr, AppKit::NSModalResponse(0)), nullptr);
}

TEST_F(AppKitModuleTest, BoxesAreBorderlessCustomAndOwnedByTheCaller) {
    id red = objc::send<id>(AppKit::NSColorClass, "redColor"_sel);
    for (auto make : { &AppKit::NSBoxCreate, &AppKit::NSBox_create }) {
        id box = make(NSMakeRect(1, 2, 30, 40), NSViewWidthSizable | NSViewMinYMargin, red);
        EXPECT_TRUE(isKindOf(box, "NSBox"));
        EXPECT_EQ(retainCount(box), 1u);
        EXPECT_TRUE(NSEqualRects(objc::send<NSRect>(box, "frame"_sel), NSMakeRect(1, 2, 30, 40)));
        EXPECT_EQ(objc::send<NSUInteger>(box, "autoresizingMask"_sel),
                  NSUInteger(NSViewWidthSizable | NSViewMinYMargin));
        EXPECT_TRUE(objc::send<BOOL>(box, "wantsLayer"_sel));
        EXPECT_EQ(objc::send<NSInteger>(box, "boxType"_sel), 4);
        EXPECT_EQ(objc::send<double>(box, "borderWidth"_sel), 0.0);
        EXPECT_EQ(objc::send<id>(box, "fillColor"_sel), red);
        objc_release(box);
    }
    id unfilled = AppKit::NSBoxCreate(NSMakeRect(0, 0, 5, 5), 0, nil);
    EXPECT_EQ(objc::send<id>(unfilled, "fillColor"_sel), nil);
    objc_release(unfilled);
}

TEST_F(AppKitModuleTest, CursorsKeepTheirImageAtTwoResolutionsAndTheirHotSpot) {
    id image = objc::send<id>(objc::send<id>(classObject("NSImage"), "alloc"_sel), "initWithSize:"_sel,
                              NSMakeSize(16.5, 16.5));
    objc::send<void>(image, "lockFocus"_sel);
    objc::send<void>(objc::send<id>(AppKit::NSColorClass, "redColor"_sel), "set"_sel);
    NSRectFill(NSMakeRect(0, 0, 16.5, 16.5));
    objc::send<void>(image, "unlockFocus"_sel);
    id cursor = objc::send<id>(objc::send<id>(classObject("NSCursor"), "alloc"_sel),
                               "initWithImage:hotSpot:"_sel, image, NSMakePoint(7.9, 3.2));
    auto mouseCursor = AppKit::rendoCursorFromNSCursor(cursor);
    const auto& picture = mouseCursor->CursorPicture();
    ASSERT_NE(picture, nullptr);
    EXPECT_EQ(picture->Width(), 16);
    EXPECT_EQ(picture->Height(), 16);
    ASSERT_EQ(picture->ImageCount(), 2);
    EXPECT_EQ(picture->IndexedImage(0)->Width(), 16);
    EXPECT_EQ(picture->IndexedImage(1)->Width(), 33);
    EXPECT_EQ(picture->IndexedImage(1)->Height(), 33);
    EXPECT_EQ(mouseCursor->HotSpotX(), 7);
    EXPECT_EQ(mouseCursor->HotSpotY(), 3);
    // The image fills the double-size bitmap, not its first quarter.
    EXPECT_EQ(picture->IndexedImage(1)->RGBSurface()->Pixel(30, 30), rendo::RGB(255, 0, 0));
    EXPECT_EQ(picture->IndexedImage(0)->RGBSurface()->Pixel(14, 14), rendo::RGB(255, 0, 0));
    objc_release(cursor);
    objc_release(image);
}

// The attributed text the label's cell was last given.
id shownText(const Ref<rendo::Label>& label) {
    return objc::send<id>(objc::send<id>(objc::toId(label->Handle()), "cell"_sel),
                          "attributedStringValue"_sel);
}

id attributeOf(id attributed, const char* name) {
    return objc::send<id>(attributed, "attribute:atIndex:effectiveRange:"_sel, ns(name), NSUInteger(0),
                          static_cast<NSRange*>(nullptr));
}

TEST_F(AppKitModuleTest, LabelsTakeTheirAlignmentAsAParagraphStyle) {
    using Align = rendo::TextAlignments;
    const struct {
        Align alignment;
        NSInteger native; // -1: no paragraph style
    } rows[] = { { Align::Left, -1 }, { Align::Center, 2 }, { Align::Right, 1 }, { Align::Default, 4 } };
    id red = objc::send<id>(AppKit::NSColorClass, "redColor"_sel);
    for (const auto& row : rows) {
        auto label = New<rendo::Label>();
        label->setText("Hello");
        label->setTextAlignment(row.alignment);
        AppKit::setTextNSColor(label, red);
        id shown = shownText(label);
        ASSERT_NE(shown, nil);
        EXPECT_EQ(text(objc::send<id>(shown, "string"_sel)), "Hello");
        EXPECT_EQ(attributeOf(shown, "NSColor"), red);
        id style = attributeOf(shown, "NSParagraphStyle");
        if (row.native < 0)
            EXPECT_EQ(style, nil);
        else
            EXPECT_EQ(objc::send<NSInteger>(style, "alignment"_sel), row.native) << int(row.alignment);
    }
}

TEST_F(AppKitModuleTest, LabelFontsFollowNameSizeAndBoldness) {
    const double small = objc::send<double>(classObject("NSFont"), "smallSystemFontSize"_sel);
    const std::string named = text(
        objc::send<id>(objc::send<id>(classObject("NSFont"), "systemFontOfSize:"_sel, 13.0), "fontName"_sel));
    const struct {
        std::string fontName;
        double size;
        bool bold;
        id expected;
    } rows[] = {
        // "SmallSystem" at size 0 takes the small system size; "System" hands 0 to AppKit unchanged.
        { "SmallSystem", 0, false,
          objc::send<id>(classObject("NSFont"), "systemFontOfSize:weight:"_sel, small,
                         double(NSFontWeightRegular)) },
        { "System", 0, false,
          objc::send<id>(classObject("NSFont"), "systemFontOfSize:weight:"_sel, 0.0,
                         double(NSFontWeightRegular)) },
        { "System", 17, true,
          objc::send<id>(classObject("NSFont"), "systemFontOfSize:weight:"_sel, 17.0,
                         double(NSFontWeightBold)) },
        // Any other name is a font name; the weight does not apply.
        { named, 15, true, objc::send<id>(classObject("NSFont"), "fontWithName:size:"_sel, ns(named), 15.0) },
    };
    for (const auto& row : rows) {
        auto label = New<rendo::Label>();
        label->setText("Text");
        label->setFontName(row.fontName);
        label->setFontSize(row.size);
        label->setBold(row.bold);
        AppKit::setTextNSColor(label, nil);
        id font = attributeOf(shownText(label), "NSFont");
        EXPECT_TRUE(objc::send<BOOL>(font, "isEqual:"_sel, row.expected))
            << row.fontName << " " << row.size << ": " << text(objc::send<id>(font, "description"_sel));
        EXPECT_EQ(attributeOf(shownText(label), "NSColor"), nil);
    }
    EXPECT_THROW(AppKit::setTextNSColor(nullptr, nil), rendo::NilObjectException);
}

TEST_F(AppKitModuleTest, UseNSFontDefaultsToTheLabelColour) {
    auto label = New<rendo::Label>();
    label->setText("Plain");
    id font = objc::send<id>(classObject("NSFont"), "systemFontOfSize:"_sel, 21.0);
    AppKit::useNSFont(label, font, nil);
    id shown = shownText(label);
    EXPECT_EQ(attributeOf(shown, "NSFont"), font);
    EXPECT_EQ(colorName(attributeOf(shown, "NSColor")), "labelColor");
    // Without a font there is no text; the cell is given nil.
    AppKit::useNSFont(label, nil, nil);
    EXPECT_EQ(shownText(label), nil);
    EXPECT_THROW(AppKit::useNSFont(nullptr, font, nil), rendo::NilObjectException);
}

TEST_F(AppKitModuleTest, AttributedTextHoldsOnlyTheAttributesGiven) {
    id font = objc::send<id>(classObject("NSFont"), "systemFontOfSize:"_sel, 12.0);
    id plain = KIVO::NSAttributedString("Plain", font, nil, nil);
    EXPECT_EQ(text(objc::send<id>(plain, "string"_sel)), "Plain");
    EXPECT_EQ(attributeOf(plain, "NSFont"), font);
    EXPECT_EQ(attributeOf(plain, "NSColor"), nil);
    EXPECT_EQ(attributeOf(plain, "NSParagraphStyle"), nil);
    EXPECT_EQ(objc::send<NSUInteger>(KIVO::NSAttributedString("", font, nil, nil), "length"_sel), 0u);
    // A text that gives no characters, even as UTF-8, gives no attributed text.
    EXPECT_EQ(KIVO::NSAttributedString(rendo::String(std::string("\0x", 2)), font, nil, nil), nil);
    EXPECT_EQ(KIVO::NSAttributedString("No font", nil, nil, nil), nil);
    EXPECT_EQ(logLines(), std::vector<std::string> { "KIVO.NSAttributedString inNSFont = nil" });
}

TEST_F(AppKitModuleTest, VibrancyOfControlsAndContainers) {
    auto canvas = New<rendo::Canvas>();
    auto container = New<rendo::ContainerControl>();
    id vibrant = objc::send<id>(classObject("NSAppearance"), "appearanceNamed:"_sel,
                                ns("NSAppearanceNameVibrantDark"));
    for (id view : { objc::toId(canvas->Handle()), objc::toId(container->Handle()) })
        objc::send<void>(view, "setAppearance:"_sel, vibrant);
    {
        ScopedSystemFlags mojave(true, false);
        EXPECT_TRUE(AppKit::isVibrant(canvas));
        EXPECT_TRUE(AppKit::isVibrant(container));
    }
    {
        // Before 10.14 a control is never vibrant; a container still asks.
        ScopedSystemFlags highSierra(false, false);
        EXPECT_FALSE(AppKit::isVibrant(canvas));
        EXPECT_TRUE(AppKit::isVibrant(container));
    }
    EXPECT_FALSE(AppKit::allowsVibrancy(canvas));
    AppKit::setAllowsVibrancy(canvas, true);
    EXPECT_TRUE(AppKit::allowsVibrancy(canvas));
    EXPECT_TRUE(objc::send<BOOL>(objc::toId(canvas->Handle()), "allowsVibrancy"_sel));
    AppKit::setAllowsVibrancy(canvas, false);
    EXPECT_FALSE(AppKit::allowsVibrancy(canvas));
    // A plain control's view has no vibrancy setter: the runtime refuses the send.
    EXPECT_THROW(AppKit::setAllowsVibrancy(New<rendo::Label>(), true), objc::Exception);
    EXPECT_THROW(AppKit::isVibrant(Ref<rendo::RectControl>()), rendo::NilObjectException);
}

} // namespace
} // namespace kivo::test
