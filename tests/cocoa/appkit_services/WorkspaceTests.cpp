#include "platform/cocoa/appkit/services/AppKitServices.h"
#include "platform/cocoa/appkit/services/DesktopEntries.h"
#include "platform/cocoa/appkit/services/IconImages.h"
#include "tests/cocoa/FoundationTest.h"
#include "tests/support/Harness.h"
#include "tests/support/PrivateBus.h"

#include <QApplication>
#include <QDBusConnection>
#include <QDBusVariant>
#include <QFileInfo>
#include <QMenu>

#include <atomic>
#include <condition_variable>
#include <filesystem>
#include <fstream>
#include <memory>
#include <mutex>
#include <optional>

namespace kivo::test {
namespace {

namespace fs = std::filesystem;

using Command = std::vector<std::string>;

id workspace() {
    return objc::send<id>(classNamed("NSWorkspace"), "sharedWorkspace"_sel);
}

id fileURL(const fs::path& path) {
    return objc::send<id>(classNamed("NSURL"), "fileURLWithPath:"_sel, ns(path.string()));
}

// Applications installed in data folders of the test's own (before the machine's), programs and
// URLs recorded instead of started, and no bus, so nothing of the desktop the tests run on is
// reached.
class Workspace : public FoundationTest {
protected:
    void SetUp() override {
        m_root = sandboxHome() / "xdg" / ::testing::UnitTest::GetInstance()->current_test_info()->name();
        for (const char* name : { "XDG_DATA_HOME", "XDG_DATA_DIRS" })
            m_saved.emplace_back(name,
                                 getenv(name) ? std::optional<std::string>(getenv(name)) : std::nullopt);
        setenv("XDG_DATA_HOME", (m_root / "home").c_str(), 1);
        // The machine's folders stay after the fixture's own: the MIME database is found through them.
        const char* shared = getenv("XDG_DATA_DIRS");
        setenv(
            "XDG_DATA_DIRS",
            ((m_root / "system").string() + ":" + (shared ? shared : "/usr/local/share:/usr/share")).c_str(),
            1);
        install("system", "org.example.Editor", "Name=Editor\nExec=editor --new %F\nMimeType=text/plain;\n");
        install("home", "org.example.Editor",
                "Name=Editor (mine)\nExec=editor --mine %F\nMimeType=text/plain;\n");
        install("system", "kde/viewer",
                "Name=Viewer\nExec=\"/opt/view er/viewer\" --open %u\nMimeType=text/plain;image/png;\n");
        install("system", "gone", "Name=Gone\nExec=gone %f\nHidden=true\nMimeType=text/plain;\n");
        cocoa::setProgramStarterForTesting([this](const Command& command) {
            m_started.push_back(command);
            return true;
        });
        cocoa::setURLOpenerForTesting([this](const std::string& url) {
            m_opened.push_back(url);
            return true;
        });
        m_noBus = QDBusConnection::connectToBus(QStringLiteral("unix:path=/nonexistent/bus"),
                                                QStringLiteral("kivo-no-bus"));
        cocoa::setServicesBusForTesting("kivo-no-bus");
    }

    void TearDown() override {
        for (const auto& [name, value] : m_saved)
            value ? setenv(name.c_str(), value->c_str(), 1) : unsetenv(name.c_str());
        cocoa::setProgramStarterForTesting(nullptr);
        cocoa::setURLOpenerForTesting(nullptr);
        cocoa::setServicesBusForTesting({});
        QDBusConnection::disconnectFromBus(QStringLiteral("kivo-no-bus"));
    }

    void install(const char* place, const std::string& id, const std::string& keys) {
        fs::path file = m_root / place / "applications" / (id + ".desktop");
        fs::create_directories(file.parent_path());
        std::ofstream(file) << "[Desktop Entry]\nType=Application\n"
                            << keys << "\n[Desktop Action New]\nName=Not this\n";
    }

    fs::path document(const char* name) {
        fs::create_directories(m_root / "docs");
        std::ofstream(m_root / "docs" / name) << "text";
        return m_root / "docs" / name;
    }

    fs::path m_root;
    std::vector<std::pair<std::string, std::optional<std::string>>> m_saved;
    std::vector<Command> m_started;
    std::vector<std::string> m_opened;
    QDBusConnection m_noBus { QString() };
};

TEST_F(Workspace, ApplicationsAreFoundByTheirDesktopFileId) {
    auto pathFor = [](const char* identifier) {
        return text(objc::send<id>(
            objc::send<id>(workspace(), "URLForApplicationWithBundleIdentifier:"_sel, ns(identifier)),
            "path"_sel));
    };
    EXPECT_EQ(pathFor("org.example.editor"),
              (m_root / "home/applications/org.example.Editor.desktop").string())
        << "the user's entry hides the system's";
    EXPECT_EQ(pathFor("kde-viewer"), (m_root / "system/applications/kde/viewer.desktop").string());
    EXPECT_EQ(pathFor("gone"), "");
}

// The system names a few Mac applications by bundle identifier; the desktop's application doing the
// same work stands in.
TEST_F(Workspace, MacApplicationsAreTheirDesktopCounterparts) {
    auto pathFor = [](const char* identifier) {
        return text(objc::send<id>(
            objc::send<id>(workspace(), "URLForApplicationWithBundleIdentifier:"_sel, ns(identifier)),
            "path"_sel));
    };
    install("system", "org.example.Player", "Name=Player\nExec=player %U\nMimeType=video/mp4;\n");
    install("system", "org.example.Shells",
            "Name=Shells\nExec=shells %F\nMimeType=application/x-shellscript;\n");
    install("system", "xfce4-appfinder", "Name=Finder\nExec=xfce4-appfinder\n");
    const std::string applications = (m_root / "system/applications/").string();
    EXPECT_EQ(pathFor("com.apple.QuickTimePlayerX"), applications + "org.example.Player.desktop");
    EXPECT_EQ(pathFor("com.apple.ScriptEditor2"), applications + "org.example.Shells.desktop");
    EXPECT_EQ(pathFor("com.apple.launchpad.launcher"), applications + "xfce4-appfinder.desktop");
    EXPECT_EQ(pathFor("com.apple.Safari"), "");
    EXPECT_FALSE(objc::send<id>(workspace(), "iconForFile:"_sel, ns(pathFor("com.apple.QuickTimePlayerX"))) ==
                 nil);
}

TEST_F(Workspace, ExecLinesBecomeArgumentVectors) {
    auto entry = [](const char* exec) {
        return cocoa::services::DesktopEntry { "id", "/x.desktop", "Name", "icon", exec, {} };
    };
    struct Case {
        const char* exec;
        QStringList items;
        std::vector<QStringList> commands;
    } cases[] = {
        { "edit %F", { "/a b", "/c;d" }, { { "edit", "/a b", "/c;d" } } },
        { "view %f", { "/a", "/b" }, { { "view", "/a" }, { "view", "/b" } } },
        { "open %u", { "/a b" }, { { "open", "file:///a%20b" } } },
        { "\"/opt/my app/run\" --x=\"q\\\"uote\" %U %i %%",
          { "https://e.com" },
          { { "/opt/my app/run", "--x=q\"uote", "https://e.com", "--icon", "icon", "%" } } },
        { "sh -c \"echo %f\"", { "/a" }, { { "sh", "-c", "echo %f" } } },
        { "broken \"quote", { "/a" }, {} },
    };
    for (const Case& c : cases)
        EXPECT_EQ(cocoa::services::commandsFor(entry(c.exec), c.items), c.commands) << c.exec;
}

TEST_F(Workspace, SharingServicesOpenItemsWithTheirApplications) {
    fs::path odd = document("a b; $(reboot).txt");
    id items = cocoa::makeNSArray({ fileURL(odd), fileURL(document("second.txt")) });
    id services = objc::send<id>(classNamed("NSSharingService"), "sharingServicesForItems:"_sel, items);
    ASSERT_GE(objc::send<NSUInteger>(services, "count"_sel), 2u) << "ours first, then any the machine has";
    id editor = objc::send<id>(services, "objectAtIndex:"_sel, NSUInteger(0));
    id viewer = objc::send<id>(services, "objectAtIndex:"_sel, NSUInteger(1));
    EXPECT_EQ(text(objc::send<id>(editor, "title"_sel)), "Editor (mine)");
    EXPECT_EQ(text(objc::send<id>(viewer, "title"_sel)), "Viewer");

    objc::send<void>(editor, "performWithItems:"_sel, items);
    objc::send<void>(viewer, "performWithItems:"_sel, items);
    ASSERT_EQ(m_started.size(), 3u);
    EXPECT_EQ(m_started[0],
              (Command { "editor", "--mine", odd.string(), (m_root / "docs/second.txt").string() }));
    EXPECT_EQ(m_started[1][0], "/opt/view er/viewer");
    EXPECT_EQ(m_started[1][2], "file://" + (m_root / "docs").string() + "/a%20b;%20$(reboot).txt");

    id image = cocoa::makeNSArray({ fileURL(m_root / "docs" / "picture.png") });
    std::ofstream(m_root / "docs" / "picture.png") << "\x89PNG\r\n\x1a\n";
    EXPECT_FALSE(objc::send<BOOL>(editor, "canPerformWithItems:"_sel, image));
    EXPECT_TRUE(objc::send<BOOL>(viewer, "canPerformWithItems:"_sel, image));
    EXPECT_FALSE(objc::send<BOOL>(viewer, "canPerformWithItems:"_sel, cocoa::makeNSArray({ ns("text") })));
}

TEST_F(Workspace, PickerOffersTheServicesAndPerformsTheChosenOne) {
    static std::vector<std::string> chosen;
    static Class delegateClass =
        objc::ClassBuilder("TestSharingPickerDelegate", "NSObject")
            .method("sharingServicePicker:didChooseSharingService:",
                    [](id, SEL, id, id service) {
                        chosen.push_back(service ? text(objc::send<id>(service, "title"_sel)) : "nil");
                    })
            .registerClass();
    chosen.clear();
    id items = cocoa::makeNSArray({ fileURL(document("shared.txt")) });
    id picker = objc_autorelease(objc::send<id>(
        objc::send<id>(classNamed("NSSharingServicePicker"), "alloc"_sel), "initWithItems:"_sel, items));
    cocoa::Retained delegate = cocoa::Retained::adopt(
        objc::send<id>(objc::send<id>(reinterpret_cast<id>(delegateClass), "alloc"_sel), "init"_sel));
    objc::send<void>(picker, "setDelegate:"_sel, delegate.get());
    id view = objc_autorelease(objc::send<id>(objc::send<id>(classNamed("NSView"), "alloc"_sel),
                                              "initWithFrame:"_sel, NSMakeRect(0, 0, 100, 20)));

    auto menu = [&] {
        objc::send<void>(picker, "showRelativeToRect:ofView:preferredEdge:"_sel, NSMakeRect(0, 0, 20, 20),
                         view, NSUInteger(1));
        return qobject_cast<QMenu*>(QApplication::activePopupWidget());
    };
    QMenu* shown = menu();
    ASSERT_NE(shown, nullptr);
    QList<QAction*> actions = shown->actions();
    ASSERT_GE(actions.size(), 2);
    EXPECT_EQ(actions[1]->text(), QStringLiteral("Viewer"));
    actions[1]->trigger();
    shown->close();
    processEvents();
    ASSERT_EQ(m_started.size(), 1u);
    EXPECT_EQ(m_started[0][0], "/opt/view er/viewer");

    shown = menu();
    ASSERT_NE(shown, nullptr);
    shown->close();
    ASSERT_TRUE(runUntil([] { return chosen.size() == 2; }));
    EXPECT_EQ(chosen, (std::vector<std::string> { "Viewer", "nil" }));
}

TEST_F(Workspace, OpeningAndRevealingFallBackToTheDesktopHandler) {
    fs::path file = document("shown.txt");
    EXPECT_TRUE(objc::send<BOOL>(workspace(), "openFile:"_sel, ns(file.string())));
    EXPECT_FALSE(objc::send<BOOL>(workspace(), "openFile:"_sel, ns((m_root / "missing.txt").string())));
    EXPECT_TRUE(objc::send<BOOL>(
        workspace(), "openURL:"_sel,
        objc::send<id>(classNamed("NSURL"), "URLWithString:"_sel, ns("https://example.com/a?b=c"))));
    objc::send<void>(workspace(), "activateFileViewerSelectingURLs:"_sel,
                     cocoa::makeNSArray({ fileURL(file) }));
    EXPECT_TRUE(
        objc::send<BOOL>(workspace(), "openFile:withApplication:"_sel, ns(file.string()), ns("Viewer")));

    EXPECT_EQ(m_opened, (std::vector<std::string> { "file://" + file.string(), "https://example.com/a?b=c",
                                                    "file://" + (m_root / "docs").string() }));
    ASSERT_EQ(m_started.size(), 1u);
    EXPECT_EQ(m_started[0][0], "/opt/view er/viewer");
}

TEST_F(Workspace, AccessibilityOptionsAreOffWithoutADesktop) {
    for (const char* option :
         { "accessibilityDisplayShouldReduceMotion", "accessibilityDisplayShouldIncreaseContrast",
           "accessibilityDisplayShouldReduceTransparency", "accessibilityDisplayShouldInvertColors" })
        EXPECT_FALSE(objc::send<BOOL>(workspace(), option)) << option;
    EXPECT_EQ(objc::send<id>(workspace(), "desktopImageURLForScreen:"_sel, nil), nil);
}

using Icons = FoundationTest;

// Icons of the machine's own theme, so outside the fixture's data folders.
TEST_F(Icons, ComeFromTheIconThemeForFilesAndTypes) {
    if (cocoa::services::iconForType(QStringLiteral("'fold'")).isNull())
        GTEST_SKIP() << "no icon theme is installed (Debian package adwaita-icon-theme)";
    fs::path folder = sandboxHome() / "icons";
    fs::create_directories(folder);
    fs::path text = folder / "readme.txt";
    std::ofstream(text) << "text";
    for (const QIcon& icon : { cocoa::services::iconForPath(QString::fromStdString(folder.string())),
                               cocoa::services::iconForPath(QString::fromStdString(text.string())),
                               cocoa::services::iconForPath(QStringLiteral("/nonexistent/file")),
                               cocoa::services::iconForType(QStringLiteral("txt")),
                               cocoa::services::iconForType(QStringLiteral("public.folder")) })
        EXPECT_FALSE(icon.isNull());
    for (id image : { objc::send<id>(workspace(), "iconForFile:"_sel, ns(text.string())),
                      objc::send<id>(workspace(), "iconForFile:"_sel, ns(folder.string())),
                      objc::send<id>(workspace(), "iconForFileType:"_sel, ns("'fold'")) }) {
        ASSERT_TRUE(isKindOf(image, "NSImage"));
        NSSize size = objc::send<NSSize>(image, "size"_sel);
        EXPECT_EQ(size.width, 32);
        EXPECT_EQ(size.height, 32);
    }
}

// The demo's bundle names its icon without the file's extension; its windows carry that icon drawn
// at each size a window manager asks for, never the desktop's generic program icon.
TEST_F(Icons, TheWindowIconIsTheBundlesIconAtEverySize) {
    const fs::path program = sourceRoot() / "demo" / "program";
    const fs::path contents = sandboxHome() / "Demo.app" / "Contents";
    fs::remove_all(contents.parent_path()); // a repeat copies the files again
    fs::create_directories(contents / "Resources");
    fs::copy_file(program / "Info.plist", contents / "Info.plist");
    fs::copy_file(program / "Resources" / "AppIcon.svg", contents / "Resources" / "AppIcon.svg");
    const QIcon drawn(QString::fromStdString((program / "Resources" / "AppIcon.svg").string()));

    const QIcon icon = cocoa::services::windowIcon(
        cocoa::services::bundleIcon(QString::fromStdString(contents.parent_path().string())));
    const QList<QSize> sizes = icon.availableSizes();
    for (int side : { 16, 22, 24, 32, 48, 64, 128, 256 }) {
        const QSize size(side, side);
        EXPECT_TRUE(sizes.contains(size)) << side;
        EXPECT_EQ(icon.pixmap(size, 1.0).toImage(), drawn.pixmap(size, 1.0).toImage()) << side;
    }
    EXPECT_TRUE(cocoa::services::windowIcon(QIcon()).isNull());
}

// The desktop's file manager and settings portal, played by services on a private bus.
class DesktopServices : public FoundationTest {
protected:
    void SetUp() override {
        if (!m_bus.isRunning())
            GTEST_SKIP() << m_bus.failure().toStdString();
    }

    PrivateBus m_bus;
};

void announceSetting(QDBusConnection from, const QString& space, const QString& key, const QVariant& value) {
    QDBusMessage changed = QDBusMessage::createSignal(QStringLiteral("/org/freedesktop/portal/desktop"),
                                                      QStringLiteral("org.freedesktop.portal.Settings"),
                                                      QStringLiteral("SettingChanged"));
    changed << space << key << QVariant::fromValue(QDBusVariant(value));
    from.send(changed);
}

// A portal answering each read with `answer(key)` (none when invalid) as Read answers: a variant
// inside a variant.
FakeService& servePortal(PrivateBus& bus, std::function<QVariant(const QString& key)> answer) {
    return bus.serve(
        QStringLiteral("org.freedesktop.portal.Desktop"), QStringLiteral("/org/freedesktop/portal/desktop"),
        [answer = std::move(answer)](const QDBusMessage& call) -> QVariantList {
            const QVariant value = answer(call.arguments().value(1).toString());
            if (!value.isValid())
                return {};
            return { QVariant::fromValue(QDBusVariant(QVariant::fromValue(QDBusVariant(value)))) };
        });
}

bool isMotionReduced() {
    return objc::send<BOOL>(workspace(), "accessibilityDisplayShouldReduceMotion"_sel);
}

NSInteger preferredScrollerStyle() {
    return objc::send<NSInteger>(reinterpret_cast<id>(objc_getClass("NSScroller")),
                                 "preferredScrollerStyle"_sel);
}

// The program subscribes to the portal's announcements, and asks the bus who owns the portal,
// before it reads a setting, all on one connection: once that has reached the bus, what the portal
// announces is heard. An announcement sent sooner could reach the bus before the subscription and
// be lost.
void followPortal(PrivateBus& bus) {
    preferredScrollerStyle();
    bus.flushServicesConnection();
}

id application() {
    return objc::send<id>(reinterpret_cast<id>(objc_getClass("NSApplication")), "sharedApplication"_sel);
}

std::string shownAppearance(id object) {
    return cocoa::toStdString(objc::send<id>(objc::send<id>(object, "effectiveAppearance"_sel), "name"_sel));
}

// Holds the portal's answers until the test lets them go; shared, as the service may still be
// called after the test's body.
struct AnswerGate {
    std::mutex lock;
    std::condition_variable opened;
    bool isOpen = false;

    void open() {
        std::lock_guard guard(lock);
        isOpen = true;
        opened.notify_all();
    }
    void wait() {
        std::unique_lock held(lock);
        opened.wait(held, [this] { return isOpen; });
    }
};

// A portal still starting with the desktop (or hung) answers late: the launch was held two seconds
// for each setting and then kept the defaults for good. The settings start at their defaults and
// take the answers when they come.
TEST_F(DesktopServices, ALatePortalHoldsNothingAndItsAnswersStillCount) {
    auto gate = std::make_shared<AnswerGate>();
    servePortal(m_bus, [gate](const QString& key) {
        gate->wait();
        return key == u"reduced-motion"      ? QVariant(1u)
               : key == u"overlay-scrolling" ? QVariant(true)
                                             : QVariant();
    });
    EXPECT_FALSE(isMotionReduced());
    EXPECT_EQ(preferredScrollerStyle(), 0);

    gate->open();
    EXPECT_TRUE(runUntil([] { return isMotionReduced() && preferredScrollerStyle() == 1; }));
}

// Each announcement made the launch read every setting again, so a portal announcing often kept the
// main thread waiting; an announcement carries its value and changes only the setting it names.
TEST_F(DesktopServices, AnAnnouncementChangesOnlyTheSettingItNames) {
    std::atomic<unsigned> reduced = 1;
    FakeService& portal = servePortal(m_bus, [&](const QString& key) {
        return key == u"reduced-motion" ? QVariant(unsigned(reduced)) : QVariant();
    });
    ASSERT_TRUE(runUntil(isMotionReduced));

    // Read again, the portal would now say otherwise.
    reduced = 0;
    announceSetting(portal.connection(), QStringLiteral("org.gnome.desktop.interface"),
                    QStringLiteral("overlay-scrolling"), true);
    ASSERT_TRUE(runUntil([] { return preferredScrollerStyle() == 1; }));
    EXPECT_TRUE(isMotionReduced());
}

TEST_F(DesktopServices, FileManagerSelectsTheFiles) {
    FakeService& fileManager = m_bus.serve(QStringLiteral("org.freedesktop.FileManager1"),
                                           QStringLiteral("/org/freedesktop/FileManager1"),
                                           [](const QDBusMessage&) { return QVariantList(); });
    id urls = cocoa::makeNSArray({ fileURL("/tmp/a b.txt"), fileURL("/tmp/c.txt") });

    objc::send<void>(workspace(), "activateFileViewerSelectingURLs:"_sel, urls);

    // The call goes out without waiting for an answer; wait for it to arrive.
    ASSERT_TRUE(runUntil([&] { return !fileManager.callsTo(QStringLiteral("ShowItems")).empty(); }));
    ASSERT_EQ(fileManager.callsTo(QStringLiteral("ShowItems")).size(), 1u);
    EXPECT_EQ(fileManager.callsTo(QStringLiteral("ShowItems"))[0].arguments().value(0).toStringList(),
              (QStringList { "file:///tmp/a%20b.txt", "file:///tmp/c.txt" }));
}

TEST_F(DesktopServices, PortalSettingsAndTheirChangesReachTheWorkspace) {
    FakeService& portal = servePortal(
        m_bus, [](const QString& key) { return key == u"reduced-motion" ? QVariant(0u) : QVariant(); });
    int changes = 0;
    id center = objc::send<id>(workspace(), "notificationCenter"_sel);
    id observer = objc::send<id>(center, "addObserverForName:object:queue:usingBlock:"_sel,
                                 ns("NSWorkspaceAccessibilityDisplayOptionsDidChangeNotification"), nil, nil,
                                 objc_autorelease(objc::makeBlock<void, id>([&](id) { ++changes; })));
    EXPECT_FALSE(isMotionReduced());
    followPortal(m_bus);

    auto announce = [](QDBusConnection from) {
        announceSetting(from, QStringLiteral("org.freedesktop.appearance"), QStringLiteral("reduced-motion"),
                        1u);
    };
    QDBusConnection impostor = m_bus.connect();
    announce(impostor);
    m_bus.flush(impostor);
    EXPECT_EQ(changes, 0) << "only the portal's own announcement counts";
    EXPECT_FALSE(isMotionReduced());

    announce(portal.connection());
    ASSERT_TRUE(runUntil([&] { return changes > 0; }));
    EXPECT_TRUE(isMotionReduced());
    objc::send<void>(center, "removeObserver:"_sel, observer);
}

// Scroll bars follow the desktop's overlay-scrolling setting; a change is announced on the default
// centre.
TEST_F(DesktopServices, ThePreferredScrollerStyleFollowsTheDesktop) {
    FakeService& portal = servePortal(
        m_bus, [](const QString& key) { return key == u"overlay-scrolling" ? QVariant(false) : QVariant(); });
    int changes = 0;
    id center =
        objc::send<id>(reinterpret_cast<id>(objc_getClass("NSNotificationCenter")), "defaultCenter"_sel);
    id observer = objc::send<id>(center, "addObserverForName:object:queue:usingBlock:"_sel,
                                 ns("NSPreferredScrollerStyleDidChangeNotification"), nil, nil,
                                 objc_autorelease(objc::makeBlock<void, id>([&](id) { ++changes; })));
    EXPECT_EQ(preferredScrollerStyle(), 0);
    followPortal(m_bus);

    announceSetting(portal.connection(), QStringLiteral("org.gnome.desktop.interface"),
                    QStringLiteral("overlay-scrolling"), true);
    ASSERT_TRUE(runUntil([&] { return changes > 0; }));
    EXPECT_EQ(changes, 1);
    EXPECT_EQ(preferredScrollerStyle(), 1);
    objc::send<void>(center, "removeObserver:"_sel, observer);
}

// With no appearance of its own the application takes the desktop's light or dark preference, and
// follows it when the portal announces a change; a window made then draws in it.
TEST_F(DesktopServices, TheApplicationsAppearanceFollowsTheDesktopsColourScheme) {
    FakeService& portal = servePortal(
        m_bus, [](const QString& key) { return key == u"color-scheme" ? QVariant(2u) : QVariant(); });
    ASSERT_EQ(objc::send<id>(application(), "appearance"_sel), nil);
    EXPECT_EQ(shownAppearance(application()), "NSAppearanceNameAqua");
    followPortal(m_bus);

    announceSetting(portal.connection(), QStringLiteral("org.freedesktop.appearance"),
                    QStringLiteral("color-scheme"), 1u);
    ASSERT_TRUE(runUntil([&] { return shownAppearance(application()) == "NSAppearanceNameDarkAqua"; }));
    id window = objc::send<id>(objc::send<id>(reinterpret_cast<id>(objc_getClass("NSWindow")), "alloc"_sel),
                               "initWithContentRect:styleMask:backing:defer:"_sel, NSMakeRect(0, 0, 100, 100),
                               NSUInteger(1), NSUInteger(2), NO);
    EXPECT_EQ(shownAppearance(window), "NSAppearanceNameDarkAqua");
    objc::send<void>(window, "close"_sel);
    objc_release(window);
}

// Counts the events of a type the main thread handles, for `receiver` alone where one is named (each
// theme change the application is sent restyles every window).
class EventCounter final : public QObject {
public:
    explicit EventCounter(QEvent::Type type, QObject* receiver = nullptr)
        : m_type(type)
        , m_receiver(receiver) {
        QCoreApplication::instance()->installEventFilter(this);
    }
    int count() const { return m_count; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        m_count += (!m_receiver || watched == m_receiver) && event->type() == m_type;
        return false;
    }

private:
    QEvent::Type m_type;
    QObject* m_receiver;
    int m_count = 0;
};

// A desktop flipping its colour scheme thousands of times a second stalled the main thread for
// seconds: each announcement asked the bus who owns the portal and waited for the answer, and each
// flip restyled every window. The owner is known from the bus's answer and signals, taken in the
// order the bus sent them with the announcements: the burst comes right behind the answer, and the
// portal quits right after it, before the program handles any of it. The announcements count all
// the same, and the whole burst costs one theme change, however the thread that screens them is
// scheduled (handed over in two parts, it cost two under load).
TEST_F(DesktopServices, ABurstOfAnnouncementsCostsOneThemeChangeAndNoLookUp) {
    FakeService& portal = servePortal(m_bus, [](const QString&) { return QVariant(); });
    EXPECT_EQ(shownAppearance(application()), "NSAppearanceNameAqua");
    followPortal(m_bus);
    const EventCounter themeChanges(QEvent::ThemeChange, QCoreApplication::instance());

    for (int flip = 0; flip < 1000; ++flip)
        announceSetting(portal.connection(), QStringLiteral("org.freedesktop.appearance"),
                        QStringLiteral("color-scheme"), flip % 2 == 0 ? 2u : 1u);
    portal.connection().unregisterService(QStringLiteral("org.freedesktop.portal.Desktop"));
    m_bus.flush(portal.connection());

    ASSERT_TRUE(runUntil([&] { return themeChanges.count() > 0; }));
    processEvents();
    EXPECT_EQ(themeChanges.count(), 1);
    EXPECT_EQ(shownAppearance(application()), "NSAppearanceNameDarkAqua");
}

// A flood of 64 KB wallpapers, refused by their size, stalled the main thread for up to 239 ms: each
// reached it before it was refused. An announcement the client refuses goes no further than the
// relay's own thread, and the main thread handles nothing for it. Two floods: values one character
// past the longest taken, which pin the bound's edge, and fewer of the 64 KB values the fault was
// found with (the bus carries every byte in small reads: 1,000 of them took up to 20 s on two busy
// cores). Each ends with a change of the colour scheme, which comes only after the whole flood.
TEST_F(DesktopServices, RefusedAnnouncementsNeverReachTheMainThread) {
    constexpr qsizetype kLongestURI = 16 * 1024;
    const struct {
        const char* name;
        qsizetype length;
        int count;
        uint scheme;
        const char* appearance;
    } floods[] = {
        { "one character past the bound", kLongestURI + 1, 1000, 1u, "NSAppearanceNameDarkAqua" },
        { "64 KB", 64 * 1024, 250, 2u, "NSAppearanceNameAqua" },
    };
    FakeService& portal = servePortal(m_bus, [](const QString&) { return QVariant(); });
    followPortal(m_bus);
    const QString prefix = QStringLiteral("file:///");
    for (const auto& flood : floods) {
        SCOPED_TRACE(flood.name);
        const EventCounter calls(QEvent::MetaCall);
        const QString longURI = prefix + QString(flood.length - prefix.size(), u'a');
        for (int i = 0; i < flood.count; ++i)
            announceSetting(portal.connection(), QStringLiteral("org.gnome.desktop.background"),
                            QStringLiteral("picture-uri"), longURI);
        announceSetting(portal.connection(), QStringLiteral("org.freedesktop.appearance"),
                        QStringLiteral("color-scheme"), flood.scheme);
        ASSERT_TRUE(runUntil([&] { return shownAppearance(application()) == flood.appearance; }));
        EXPECT_LT(calls.count(), flood.count / 10) << "the refused announcements reached the main thread";
    }
}

// Reads went out without starting a portal and nobody watched the portal's name, so a portal that
// came up after the program (started on demand, or late with the desktop) was never read.
TEST_F(DesktopServices, APortalThatStartsAfterTheProgramIsRead) {
    // The program's subscription to the portal's name reaches the bus before the portal starts.
    followPortal(m_bus);
    EXPECT_EQ(preferredScrollerStyle(), 0);

    servePortal(m_bus, [](const QString& key) {
        return key == u"color-scheme"        ? QVariant(1u)
               : key == u"overlay-scrolling" ? QVariant(true)
                                             : QVariant();
    });
    EXPECT_TRUE(runUntil([] {
        return preferredScrollerStyle() == 1 && shownAppearance(application()) == "NSAppearanceNameDarkAqua";
    }));
}

// Each setting is taken only in the type the portal documents for it, read or announced: the string
// "1", true or a uint64 were read as a dark scheme, and a megabyte of bytes became the wallpaper.
TEST_F(DesktopServices, SettingsOfAnotherTypeAreRefused) {
    struct Case {
        const char* space;
        const char* key;
        QVariant value;
    };
    const QString longURI = QStringLiteral("file:///") + QString(100 * 1024, u'a');
    const std::vector<Case> cases = {
        { "org.freedesktop.appearance", "color-scheme", QStringLiteral("1") },
        { "org.freedesktop.appearance", "color-scheme", true },
        { "org.freedesktop.appearance", "color-scheme", QVariant::fromValue(quint64(1) << 32 | 1) },
        { "org.freedesktop.appearance", "color-scheme", 1 },
        { "org.freedesktop.appearance", "reduced-motion", true },
        { "org.freedesktop.appearance", "contrast", QStringLiteral("1") },
        { "org.gnome.desktop.a11y.interface", "high-contrast", 1u },
        { "org.gnome.desktop.interface", "enable-animations", 0u },
        { "org.gnome.desktop.interface", "overlay-scrolling", QStringLiteral("true") },
        { "org.gnome.desktop.background", "picture-uri", QByteArray(1024 * 1024, 'a') },
        { "org.gnome.desktop.background", "picture-uri", longURI },
    };
    // Each read is answered with the first wrong value of its setting.
    FakeService& portal = servePortal(m_bus, [&](const QString& key) {
        for (const Case& c : cases)
            if (key == QLatin1String(c.key))
                return c.value;
        return QVariant();
    });
    auto expectDefaults = [](const char* when) {
        EXPECT_FALSE(isMotionReduced()) << when;
        EXPECT_FALSE(objc::send<BOOL>(workspace(), "accessibilityDisplayShouldIncreaseContrast"_sel)) << when;
        EXPECT_EQ(preferredScrollerStyle(), 0) << when;
        EXPECT_EQ(shownAppearance(application()), "NSAppearanceNameAqua") << when;
        EXPECT_EQ(objc::send<id>(workspace(), "desktopImageURLForScreen:"_sel, nil), nil) << when;
    };
    followPortal(m_bus);
    ASSERT_TRUE(runUntil([&] { return portal.callsTo(QStringLiteral("Read")).size() == 7; }));
    m_bus.flush(portal.connection());
    expectDefaults("read");

    for (const Case& c : cases)
        announceSetting(portal.connection(), QLatin1String(c.space), QLatin1String(c.key), c.value);
    m_bus.flush(portal.connection());
    expectDefaults("announced");

    announceSetting(portal.connection(), QStringLiteral("org.freedesktop.appearance"),
                    QStringLiteral("color-scheme"), 1u);
    EXPECT_TRUE(runUntil([] { return shownAppearance(application()) == "NSAppearanceNameDarkAqua"; }))
        << "the right type is taken";
}

} // namespace
} // namespace kivo::test
