#pragma once

// What the checks over every page share: the table of the main window's pages by name, the two
// appearances they are seen in, and where a view shows in a rendered window.

#include "demo/mainwindow/demoPageID.h"
#include "platform/cocoa/appkit/views/NativeWidgets.h"
#include "platform/cocoa/foundation/NSGeometry.h"
#include "platform/objc/Types.h"
#include "tests/demo/DemoWindowTest.h"

#include <QImage>
#include <QRect>
#include <QTest>

class QWidget;

#include <gtest/gtest.h>

#include <array>
#include <memory>
#include <ostream>
#include <string>
#include <tuple>
#include <vector>

namespace kivo::test {

struct pageRow {
    const char* name;
    demoPageID page;
};
// A case's page by its caption in a test's output.
void PrintTo(const pageRow& row, std::ostream* out);

// Every page, as the sidebar lists it (its item rows, top to bottom): a new page joins the sidebar's
// table and every check here, and CTest's processes per page, follow.
extern const std::vector<pageRow> kEveryPage;

// The theme pop-up's named appearances, and "System" on a desktop that prefers dark.
enum class appearance { light, dark, vibrantLight, vibrantDark, systemDark };

// Every appearance a window can be seen in: the rows of the contrast checks.
inline constexpr std::array kEveryAppearance { appearance::light, appearance::dark, appearance::vibrantLight,
                                               appearance::vibrantDark, appearance::systemDark };

bool isDark(appearance look);

// The program as a person sees it in the case's appearance: the program's widget style, and for
// "System" a desktop that prefers dark (a private session bus whose settings portal answers
// color-scheme 1) while the case runs.
class ProgramLook {
public:
    explicit ProgramLook(appearance look);
    ~ProgramLook();

private:
    struct Desktop;
    std::unique_ptr<Desktop> m_desktop;
};

// A tool window as the demo opens it beside its main window; the window's Qt widget once it shows.
struct toolWindowRow {
    const char* name;
    QWidget* (*open)();
    // Dark by design whatever the appearance: the HUD, and the player's black picture.
    bool alwaysDark = false;
};

// Every tool window; a new one joins here.
extern const std::array<toolWindowRow, 5> kEveryToolWindow;

// The whole application in the named appearance (nil, the desktop's, for "System"); nil again.
void setApplicationAppearance(appearance look);
void resetApplicationAppearance();

// Runs the event loop until the window (a framework window's widget, or a panel's) is at rest: a
// pass of the loop finds nothing to deliver (no layout, paint or due timer), no kit animation runs
// or waits to play and no shown view of a framework window animates its frame, bounds or opacity or
// waits to be laid out. False when that never comes.
bool waitUntilSettled(QWidget* window);

// A check of one page of the main window in one appearance.
class EveryPageTest : public DemoWindowTest,
                      public ::testing::WithParamInterface<std::tuple<pageRow, appearance>> {
protected:
    // Chosen as a person does, in the window's theme pop-up: "System", "Aqua", "Dark Aqua", ...
    void chooseAppearance(appearance look) const { window->tbThemeSelector()->setListIndex(themeRow(look)); }
    static std::int64_t themeRow(appearance look);
    // The case's page in the case's appearance, once its first paints and animations settle.
    void showCase() const {
        const auto& [row, look] = GetParam();
        chooseAppearance(look);
        showPage(*window, row.page);
        EXPECT_TRUE(waitUntilSettled(cocoa::widgetOfWindow(objc::toId(window->Handle()))))
            << "the page comes to rest";
    }

    // Before the window: it takes the desktop's appearance as it opens.
    ProgramLook desktop { std::get<1>(GetParam()) };
    rendo::Ref<demoWindow> window = openWindow(true);
};

// A check of one tool window in one appearance; the desktop's appearance again after it.
class EveryToolWindowTest : public DemoWindowTest,
                            public ::testing::WithParamInterface<std::tuple<toolWindowRow, appearance>> {
protected:
    // Closes the panel the case opened, as a person closes it (a panel belongs to no window, which
    // the shell's end would close), and lets it go before the next case.
    ~EveryToolWindowTest() override;
    // Opens the case's window with the application in the case's appearance; its Qt widget once it
    // shows, or nullptr.
    QWidget* openInItsAppearance();

    ProgramLook desktop { std::get<1>(GetParam()) };
};

// "Text_Areas_dark", "Text_Areas_vibrant_light": a test name made of the page's name.
std::string caseName(const char* name, appearance look);

// The part of the view its superviews leave visible, in the picture of its window (scale 1, title
// bar included); empty when nothing of it shows or it is hidden.
QRect shownRect(id view, const QImage& picture);
// The same for a part of the view, in its coordinates.
QRect shownRect(id view, NSRect part, const QImage& picture);

// Whether the object is of that class or a subclass.
bool isKind(id object, const char* className);

// The view and every view under it, depth first, each before its subviews.
std::vector<id> viewTree(id view);

} // namespace kivo::test
