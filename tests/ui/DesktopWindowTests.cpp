// The framework's windows as the desktop sees them: an X server (Xvfb) with a window manager (openbox)
// shows the probe program's window, and the X tools read it as a task bar does and act on it as the
// user does through the window manager (xprop, xdotool, wmctrl).

#include "tests/support/Harness.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QProcess>
#include <QStandardPaths>
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <vector>

namespace kivo::test {

namespace {

// A loaded machine may take seconds to start a server or a sanitized program.
constexpr auto kDesktopWait = std::chrono::seconds(60);

// An X server of its own with a window manager, for one test.
class XDesktop {
public:
    XDesktop() {
        for (const char* tool : { "Xvfb", "openbox", "xprop", "xdotool", "wmctrl" })
            if (QStandardPaths::findExecutable(QString::fromLatin1(tool)).isEmpty()) {
                m_failure = QStringLiteral("%1 is not installed").arg(QString::fromLatin1(tool));
                return;
            }
        // Xvfb writes the display's number once it takes connections.
        m_server.start(QStringLiteral("Xvfb"),
                       { QStringLiteral("-displayfd"), QStringLiteral("1"), QStringLiteral("-nolisten"),
                         QStringLiteral("tcp"), QStringLiteral("-screen"), QStringLiteral("0"),
                         QStringLiteral("1024x768x24") });
        if (!runUntil([this] { return m_server.canReadLine(); }, kDesktopWait)) {
            m_failure = QStringLiteral("Xvfb did not start");
            return;
        }
        m_display = QStringLiteral(":") + QString::fromLatin1(m_server.readLine().trimmed());
        m_manager.setProcessEnvironment(environment());
        // Openbox names itself on the root window before it handles map requests: a window shown in
        // between was never mapped. The command it runs once started marks the desktop ready. With
        // several displays starting at once, a manager now and then ends at once: it is started again.
        for (int attempt = 0; attempt < 3 && !isManaged(); ++attempt) {
            m_manager.start(
                QStringLiteral("openbox"),
                { QStringLiteral("--sm-disable"), QStringLiteral("--startup"),
                  QStringLiteral("xprop -root -f KIVO_DESKTOP_READY 8s -set KIVO_DESKTOP_READY yes") });
            runUntil([this] { return isManaged() || m_manager.state() == QProcess::NotRunning; },
                     kDesktopWait);
        }
        if (!isManaged())
            m_failure = QStringLiteral("openbox did not start");
    }

    ~XDesktop() {
        for (QProcess* process : { &m_manager, &m_server }) {
            process->terminate();
            process->waitForFinished();
        }
    }

    bool isRunning() const { return m_failure.isEmpty(); }
    const QString& failure() const { return m_failure; }

    // Programs run on this display, and Qt's on its X server.
    QProcessEnvironment environment() const {
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert(QStringLiteral("DISPLAY"), m_display);
        environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("xcb"));
        environment.remove(QStringLiteral("WAYLAND_DISPLAY"));
        return environment;
    }

    // A program under test on this display, with `extra` set too. Its own leaks are not under test
    // here; those of Qt's X plugin would end it badly.
    QProcessEnvironment programEnvironment(const QProcessEnvironment& extra) const {
        QProcessEnvironment environment = this->environment();
        environment.insert(QStringLiteral("ASAN_OPTIONS"), QStringLiteral("detect_leaks=0"));
        for (const QString& key : extra.keys())
            environment.insert(key, extra.value(key));
        return environment;
    }

    // Runs an X tool to its end; its standard output.
    QString run(const QString& program, const QStringList& arguments) const {
        QProcess process;
        process.setProcessEnvironment(environment());
        process.start(program, arguments);
        process.waitForFinished();
        return QString::fromUtf8(process.readAllStandardOutput());
    }

    // What xprop reports of one property of a window: the text after "=", or "" when it is not set.
    QString property(const QString& window, const QString& name) const {
        const QString line = run(QStringLiteral("xprop"), { QStringLiteral("-id"), window, name }).trimmed();
        const qsizetype equals = line.indexOf(QStringLiteral(" = "));
        return equals < 0 ? QString() : line.mid(equals + 3);
    }

    // The images of a window's _NET_WM_ICON, read whole (xprop cuts long properties short by default).
    std::vector<QImage> iconImages(const QString& window) const {
        const QString line =
            run(QStringLiteral("xprop"),
                { QStringLiteral("-len"), QStringLiteral("100000000"), QStringLiteral("-id"), window,
                  QStringLiteral("-notype"), QStringLiteral("-f"), QStringLiteral("_NET_WM_ICON"),
                  QStringLiteral("32c"), QStringLiteral("_NET_WM_ICON") });
        const QStringList values = line.section(u'=', 1).split(u',', Qt::SkipEmptyParts);
        std::vector<QImage> images;
        for (qsizetype at = 0; at + 2 <= values.size();) {
            const int width = values[at].trimmed().toInt();
            const int height = values[at + 1].trimmed().toInt();
            at += 2;
            if (width <= 0 || height <= 0 || at + qsizetype(width) * height > values.size())
                break;
            QImage image(width, height, QImage::Format_ARGB32);
            for (int i = 0; i < width * height; ++i)
                image.setPixel(i % width, i / width, values[at + i].trimmed().toUInt());
            at += qsizetype(width) * height;
            images.push_back(image);
        }
        return images;
    }

private:
    bool isManaged() const {
        return run(QStringLiteral("xprop"), { QStringLiteral("-root"), QStringLiteral("KIVO_DESKTOP_READY") })
            .contains(QStringLiteral("\"yes\""));
    }

    QProcess m_server;
    QProcess m_manager;
    QString m_display;
    QString m_failure;
};

// The probe program (tests/desktop-probe) showing one framework window on the desktop.
class Probe {
public:
    // A busy X server now and then refuses a connection (Qt's X plugin then ends the program at
    // once): a probe that ended so is started again, three times at most, rather than waited for.
    Probe(const XDesktop& desktop, const QStringList& arguments, const QProcessEnvironment& extra = {}) {
        m_process.setProcessEnvironment(desktop.programEnvironment(extra));
        for (int attempt = 0; attempt < 3 && m_window.isEmpty(); ++attempt) {
            m_errors.clear();
            m_process.start(QCoreApplication::applicationDirPath() + QStringLiteral("/kivo-desktop-probe"),
                            arguments);
            m_window = next(QStringLiteral("shown ")).mid(6);
            if (!m_errors.contains("could not connect to display"))
                break;
            m_process.waitForFinished();
        }
    }

    ~Probe() {
        if (m_process.state() == QProcess::NotRunning)
            return;
        m_process.kill();
        m_process.waitForFinished();
    }

    // The X window id, "" when the window never showed.
    const QString& window() const { return m_window; }

    // The next line of the probe's, once it starts with `prefix`; lines before it are skipped. ""
    // when none comes or the probe ends first. What the probe writes to its standard error is passed
    // on to the test's.
    QString next(const QString& prefix) {
        QString found;
        runUntil(
            [&] {
                passOnErrors();
                while (m_process.canReadLine()) {
                    const QString line = QString::fromUtf8(m_process.readLine()).trimmed();
                    m_lines.push_back(line);
                    if (line.startsWith(prefix)) {
                        found = line;
                        return true;
                    }
                }
                return m_process.state() == QProcess::NotRunning;
            },
            kDesktopWait);
        return found;
    }

    // The probe's answer to a command.
    QString ask(const QString& command, const QString& answerPrefix) {
        m_process.write((command + u'\n').toUtf8());
        return next(answerPrefix);
    }

    bool finished() {
        return runUntil([this] { return m_process.state() == QProcess::NotRunning; }, kDesktopWait) &&
               m_process.exitStatus() == QProcess::NormalExit && m_process.exitCode() == 0;
    }

    // Every line the probe printed so far.
    const std::vector<QString>& lines() const { return m_lines; }

private:
    void passOnErrors() {
        const QByteArray errors = m_process.readAllStandardError();
        std::fwrite(errors.constData(), 1, std::size_t(errors.size()), stderr);
        m_errors += errors;
    }

    QProcess m_process;
    QString m_window;
    QByteArray m_errors;
    std::vector<QString> m_lines;
};

class DesktopWindows : public ::testing::Test {
protected:
    void SetUp() override {
        if (!m_desktop.isRunning())
            GTEST_SKIP() << m_desktop.failure().toStdString();
    }

    std::unique_ptr<Probe> show(const QStringList& arguments, const QProcessEnvironment& extra = {}) {
        auto probe = std::make_unique<Probe>(m_desktop, arguments, extra);
        EXPECT_FALSE(probe->window().isEmpty()) << "the probe's window never showed";
        return probe;
    }

    // Waits until the window's property reads `expected`, and answers what it last read.
    QString propertyOnceItIs(const Probe& probe, const QString& name, const QString& expected) {
        QString value;
        runUntil(
            [&] {
                value = m_desktop.property(probe.window(), name);
                return value == expected;
            },
            kDesktopWait);
        return value;
    }

    XDesktop m_desktop;
};

TEST_F(DesktopWindows, TheTitleIsTheWindowsNameForTheDesktop) {
    auto probe = show({ QStringLiteral("--title"), QStringLiteral("KivoProbe") });
    EXPECT_EQ(m_desktop.property(probe->window(), QStringLiteral("WM_NAME")),
              QStringLiteral("\"KivoProbe\""));
    EXPECT_EQ(m_desktop.property(probe->window(), QStringLiteral("_NET_WM_NAME")),
              QStringLiteral("\"KivoProbe\""));

    // A title changed while the window shows, with text Qt would take for a modified mark.
    EXPECT_EQ(probe->ask(QStringLiteral("title Draft [*] 2"), QStringLiteral("titled")),
              QStringLiteral("titled"));
    EXPECT_EQ(propertyOnceItIs(*probe, QStringLiteral("_NET_WM_NAME"), QStringLiteral("\"Draft [*] 2\"")),
              QStringLiteral("\"Draft [*] 2\""));
    EXPECT_EQ(m_desktop.property(probe->window(), QStringLiteral("WM_NAME")),
              QStringLiteral("\"Draft [*] 2\""));
}

TEST_F(DesktopWindows, AnUntitledDocumentWindowIsNamedAfterItsFile) {
    auto probe = show({ QStringLiteral("--file"), QStringLiteral("/tmp/kivo-probe/Quarterly Report.txt") });
    EXPECT_EQ(m_desktop.property(probe->window(), QStringLiteral("_NET_WM_NAME")),
              QStringLiteral("\"Quarterly Report.txt\""));
    EXPECT_EQ(m_desktop.property(probe->window(), QStringLiteral("WM_NAME")),
              QStringLiteral("\"Quarterly Report.txt\""));
}

TEST_F(DesktopWindows, TheBundleNamesTheDesktopEntryAndGivesTheIcon) {
    const QString bundle = QString::fromStdString((sandboxHome() / "Probe.app").string());
    ASSERT_TRUE(QDir().mkpath(bundle + QStringLiteral("/Contents/Resources")));
    QImage icon(32, 32, QImage::Format_ARGB32);
    icon.fill(Qt::red);
    ASSERT_TRUE(icon.save(bundle + QStringLiteral("/Contents/Resources/probe.png")));
    QFile plist(bundle + QStringLiteral("/Contents/Info.plist"));
    ASSERT_TRUE(plist.open(QIODevice::WriteOnly));
    plist.write(R"(<?xml version="1.0" encoding="UTF-8"?>
<plist version="1.0"><dict>
<key>CFBundleIdentifier</key><string>com.example.kivoprobe</string>
<key>CFBundleName</key><string>KivoProbe</string>
<key>CFBundleIconFile</key><string>probe</string>
</dict></plist>
)");
    plist.close();
    QProcessEnvironment extra;
    extra.insert(QStringLiteral("KIVO_BUNDLE"), bundle);

    auto probe = show({ QStringLiteral("--title"), QStringLiteral("Window") }, extra);
    EXPECT_TRUE(m_desktop.property(probe->window(), QStringLiteral("WM_CLASS"))
                    .endsWith(QStringLiteral("\"KivoProbe\"")));
    for (const QString& hint :
         { QStringLiteral("_GTK_APPLICATION_ID"), QStringLiteral("_KDE_NET_WM_DESKTOP_FILE") })
        EXPECT_EQ(m_desktop.property(probe->window(), hint), QStringLiteral("\"com.example.kivoprobe\""))
            << hint.toStdString();
    // Named without its extension, as the demo's bundle names its icon; one image for each size the
    // window manager may draw, up to the largest, each the bundle's picture.
    const auto icons = m_desktop.iconImages(probe->window());
    for (int side : { 16, 22, 24, 32, 48, 64, 128, 256 }) {
        const auto found = std::find_if(icons.begin(), icons.end(),
                                        [side](const QImage& image) { return image.width() == side; });
        ASSERT_NE(found, icons.end()) << side;
        EXPECT_EQ(found->height(), side);
        EXPECT_EQ(found->pixel(side / 2, side / 2), qRgb(255, 0, 0)) << side;
    }
}

// A global monitor hears the clicks made elsewhere on the display (xdotool makes them through XTest,
// far from the probe's window, which the window manager places at the top left), and none after its
// removal: a click then is missing when the next monitor hears the one after it.
TEST_F(DesktopWindows, AGlobalMonitorHearsClicksElsewhereUntilItIsRemoved) {
    auto probe = show({ QStringLiteral("--title"), QStringLiteral("KivoProbe") });
    const auto clickAt = [&](const char* x) {
        m_desktop.run(QStringLiteral("xdotool"),
                      { QStringLiteral("mousemove"), QString::fromLatin1(x), QStringLiteral("740"),
                        QStringLiteral("click"), QStringLiteral("1") });
    };
    ASSERT_EQ(probe->ask(QStringLiteral("monitor"), QStringLiteral("monitor")), QStringLiteral("monitoring"));
    clickAt("1000");
    EXPECT_TRUE(probe->next(QStringLiteral("global ")).startsWith(QStringLiteral("global 1 1000 ")))
        << "the press";
    EXPECT_TRUE(probe->next(QStringLiteral("global ")).startsWith(QStringLiteral("global 2 1000 ")))
        << "the release";

    ASSERT_EQ(probe->ask(QStringLiteral("unmonitor"), QStringLiteral("unmonitored")),
              QStringLiteral("unmonitored"));
    clickAt("990");
    ASSERT_EQ(probe->ask(QStringLiteral("monitor"), QStringLiteral("monitor")), QStringLiteral("monitoring"));
    clickAt("980");
    EXPECT_TRUE(probe->next(QStringLiteral("global ")).startsWith(QStringLiteral("global 1 980 ")));
}

// A global monitor of moves hears the pointer moved elsewhere on the display, to a place (as XTest, a
// warp or a tablet moves it, for which X sends no raw motion) and by a distance, and dragged with the
// left button held. The screen is 768 high: y counts up from its bottom.
TEST_F(DesktopWindows, AGlobalMonitorHearsThePointerMoveElsewhere) {
    auto probe = show({ QStringLiteral("--title"), QStringLiteral("KivoProbe") });
    const auto xdotool = [&](const QStringList& arguments) {
        m_desktop.run(QStringLiteral("xdotool"), arguments);
    };
    xdotool({ QStringLiteral("mousemove"), QStringLiteral("1000"), QStringLiteral("700") });
    ASSERT_EQ(probe->ask(QStringLiteral("monitor moves"), QStringLiteral("monitor")),
              QStringLiteral("monitoring"));
    xdotool({ QStringLiteral("mousemove"), QStringLiteral("990"), QStringLiteral("710") });
    EXPECT_EQ(probe->next(QStringLiteral("global ")), QStringLiteral("global 5 990 58"));
    xdotool({ QStringLiteral("mousemove_relative"), QStringLiteral("--"), QStringLiteral("-20"),
              QStringLiteral("10") });
    EXPECT_EQ(probe->next(QStringLiteral("global ")), QStringLiteral("global 5 970 48"));
    xdotool({ QStringLiteral("mousedown"), QStringLiteral("1") });
    xdotool({ QStringLiteral("mousemove"), QStringLiteral("1000"), QStringLiteral("740") });
    xdotool({ QStringLiteral("mouseup"), QStringLiteral("1") });
    EXPECT_EQ(probe->next(QStringLiteral("global ")), QStringLiteral("global 6 1000 28"));
    // A drag quicker than the poll is still a drag.
    xdotool({ QStringLiteral("mousedown"), QStringLiteral("1"), QStringLiteral("mousemove"),
              QStringLiteral("1010"), QStringLiteral("740"), QStringLiteral("mouseup"),
              QStringLiteral("1") });
    EXPECT_EQ(probe->next(QStringLiteral("global ")), QStringLiteral("global 6 1010 28"));
}

// Where a window lies on the X screen, as the server has it.
QRect windowGeometry(const XDesktop& desktop, const QString& window) {
    QRect rect;
    for (const QString& line : desktop
                                   .run(QStringLiteral("xdotool"), { QStringLiteral("getwindowgeometry"),
                                                                     QStringLiteral("--shell"), window })
                                   .split(u'\n')) {
        const QString value = line.section(u'=', 1);
        if (line.startsWith(QStringLiteral("X=")))
            rect.moveLeft(value.toInt());
        else if (line.startsWith(QStringLiteral("Y=")))
            rect.moveTop(value.toInt());
        else if (line.startsWith(QStringLiteral("WIDTH=")))
            rect.setWidth(value.toInt());
        else if (line.startsWith(QStringLiteral("HEIGHT=")))
            rect.setHeight(value.toInt());
    }
    return rect;
}

// The popup's outline in an image of it: the pixels that differ from the bubble's fill at its
// centre. Without a compositor the popup is opaque, the window's colour around the bubble too.
std::vector<QPoint> outline(const QImage& image) {
    const int fill = qGray(image.pixel(image.rect().center()));
    std::vector<QPoint> marks;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (std::abs(qGray(image.pixel(x, y)) - fill) > 8)
                marks.push_back({ x, y });
    return marks;
}

// A popover shown at each edge of a button in a window that is not flipped lies on that side of the
// button, touching it without covering it, and the outline's point nearest the button is the arrow's
// tip, narrow and within the button's span, while its far side is the bubble's long edge. Escape
// closes it.
TEST_F(DesktopWindows, APopoverLiesOnItsEdgeOfTheButtonWithTheArrowPointingAtIt) {
    auto probe = show({ QStringLiteral("--title"), QStringLiteral("KivoProbe") });
    const struct {
        int edge;
        const char* name;
        bool vertical;   // above or below the button
        bool towardsEnd; // the button lies towards the popup's right or bottom
    } edges[] = { { 0, "left", false, true },
                  { 1, "below", true, false },
                  { 2, "right", false, false },
                  { 3, "above", true, true } };
    for (const auto& edge : edges) {
        SCOPED_TRACE(edge.name);
        const QStringList answer =
            probe->ask(QStringLiteral("popover %1").arg(edge.edge), QStringLiteral("popover ")).split(u' ');
        ASSERT_EQ(answer.size(), 6);
        const QRect button(answer[2].toInt(), answer[3].toInt(), answer[4].toInt(), answer[5].toInt());
        const QRect popup = windowGeometry(m_desktop, answer[1]);
        ASSERT_FALSE(popup.isEmpty());
        EXPECT_FALSE(popup.intersects(button)) << "covers the button";
        if (edge.vertical)
            EXPECT_EQ(edge.towardsEnd ? popup.bottom() + 1 : popup.top() - 1,
                      edge.towardsEnd ? button.top() : button.bottom());
        else
            EXPECT_EQ(edge.towardsEnd ? popup.right() + 1 : popup.left() - 1,
                      edge.towardsEnd ? button.left() : button.right());

        const QString path = QString::fromStdString((sandboxHome() / "popup.png").string());
        ASSERT_EQ(probe->ask(QStringLiteral("grab ") + path, QStringLiteral("grabbed")),
                  QStringLiteral("grabbed"));
        const QImage image(path);
        ASSERT_EQ(image.size(), popup.size());
        const std::vector<QPoint> marks = outline(image);
        ASSERT_FALSE(marks.empty());
        // Across the popup's depth (y above or below, x beside), the line nearest the button and the
        // one furthest from it.
        const auto depth = [&](QPoint point) { return edge.vertical ? point.y() : point.x(); };
        const auto along = [&](QPoint point) { return edge.vertical ? point.x() : point.y(); };
        const auto [least, most] = std::ranges::minmax(marks, {}, depth);
        const int nearest = depth(edge.towardsEnd ? most : least);
        const int furthest = depth(edge.towardsEnd ? least : most);
        const auto spanAt = [&](int line) {
            int first = INT_MAX;
            int last = INT_MIN;
            for (const QPoint& mark : marks)
                if (depth(mark) == line) {
                    first = std::min(first, along(mark));
                    last = std::max(last, along(mark));
                }
            return std::pair(first, last);
        };
        const auto [tipFirst, tipLast] = spanAt(nearest);
        const int length = edge.vertical ? popup.width() : popup.height();
        EXPECT_LT(tipLast - tipFirst, 6) << "the line nearest the button is the arrow's tip";
        const int tip = (tipFirst + tipLast) / 2 + (edge.vertical ? popup.left() : popup.top());
        EXPECT_GE(tip, edge.vertical ? button.left() : button.top());
        EXPECT_LE(tip, edge.vertical ? button.right() : button.bottom());
        const auto [backFirst, backLast] = spanAt(furthest);
        EXPECT_GT(backLast - backFirst, length / 2) << "the far line is the bubble's edge";
    }
    // Escape typed on the display closes the transient popover.
    m_desktop.run(QStringLiteral("xdotool"), { QStringLiteral("key"), QStringLiteral("Escape") });
    EXPECT_TRUE(runUntil(
        [&] {
            return probe->ask(QStringLiteral("popover?"), QStringLiteral("popover ")) ==
                   QStringLiteral("popover closed");
        },
        kDesktopWait));
}

TEST_F(DesktopWindows, MinimiseZoomAndFullScreenThroughTheWindowManagerKeepTheWindowsState) {
    auto probe = show({ QStringLiteral("--title"), QStringLiteral("KivoProbe") });
    const QString window = probe->window();
    const QString stateLine = QStringLiteral("state ");

    m_desktop.run(QStringLiteral("xdotool"), { QStringLiteral("windowminimize"), window });
    EXPECT_EQ(probe->next(QStringLiteral("Minimize")), QStringLiteral("Minimize"));
    EXPECT_EQ(probe->ask(QStringLiteral("state"), stateLine),
              QStringLiteral("state minimized=1 zoomed=0 fullscreen=0 visible=0"));

    m_desktop.run(QStringLiteral("wmctrl"), { QStringLiteral("-i"), QStringLiteral("-a"), window });
    EXPECT_EQ(probe->next(QStringLiteral("Restore")), QStringLiteral("Restore"));
    EXPECT_EQ(probe->ask(QStringLiteral("state"), stateLine),
              QStringLiteral("state minimized=0 zoomed=0 fullscreen=0 visible=1"));

    const QStringList maximised { QStringLiteral("-i"), QStringLiteral("-r"), window, QStringLiteral("-b"),
                                  QStringLiteral("add,maximized_vert,maximized_horz") };
    m_desktop.run(QStringLiteral("wmctrl"), maximised);
    EXPECT_EQ(probe->next(QStringLiteral("Maximize")), QStringLiteral("Maximize"));
    EXPECT_EQ(probe->ask(QStringLiteral("state"), stateLine),
              QStringLiteral("state minimized=0 zoomed=1 fullscreen=0 visible=1"));

    m_desktop.run(QStringLiteral("wmctrl"),
                  { QStringLiteral("-i"), QStringLiteral("-r"), window, QStringLiteral("-b"),
                    QStringLiteral("remove,maximized_vert,maximized_horz") });
    EXPECT_EQ(probe->next(QStringLiteral("Restore")), QStringLiteral("Restore"));
    EXPECT_EQ(probe->ask(QStringLiteral("state"), stateLine),
              QStringLiteral("state minimized=0 zoomed=0 fullscreen=0 visible=1"));

    // Full screen has no event of its own: the window's state shows it.
    for (const char* change : { "add,fullscreen", "remove,fullscreen" }) {
        m_desktop.run(QStringLiteral("wmctrl"), { QStringLiteral("-i"), QStringLiteral("-r"), window,
                                                  QStringLiteral("-b"), QString::fromLatin1(change) });
        const QString expected = QStringLiteral("state minimized=0 zoomed=0 fullscreen=%1 visible=1")
                                     .arg(QString::fromLatin1(change).startsWith(u'a') ? 1 : 0);
        QString state;
        runUntil(
            [&] {
                state = probe->ask(QStringLiteral("state"), stateLine);
                return state == expected;
            },
            kDesktopWait);
        EXPECT_EQ(state, expected) << change;
    }
}

// The window manager is told the content's aspect ratio, with the title bar above the content as the
// base size left out of it; a zero ratio clears it.
TEST_F(DesktopWindows, TheWindowManagerIsToldTheContentsAspectRatio) {
    auto probe = show({});
    const auto hintsOnceThey = [&](auto holds) {
        QString read;
        runUntil(
            [&] {
                read = m_desktop.run(QStringLiteral("xprop"), { QStringLiteral("-id"), probe->window(),
                                                                QStringLiteral("WM_NORMAL_HINTS") });
                return holds(read);
            },
            kDesktopWait);
        return read;
    };
    const QString ratio = QStringLiteral("maximum aspect ratio: 5/2");
    EXPECT_EQ(probe->ask(QStringLiteral("aspect 2.5 1"), QStringLiteral("aspect set")), "aspect set");
    QString read = hintsOnceThey([&](const QString& text) { return text.contains(ratio); });
    EXPECT_TRUE(read.contains(QStringLiteral("minimum aspect ratio: 5/2"))) << read.toStdString();
    EXPECT_TRUE(read.contains(ratio)) << read.toStdString();
    EXPECT_TRUE(read.contains(QStringLiteral("base size: 0 by 28"))) << read.toStdString();
    EXPECT_EQ(probe->ask(QStringLiteral("aspect 0 0"), QStringLiteral("aspect set")), "aspect set");
    read = hintsOnceThey([](const QString& text) { return !text.contains(QStringLiteral("aspect ratio")); });
    EXPECT_FALSE(read.contains(QStringLiteral("aspect ratio"))) << read.toStdString();
}

// Qt writes the whole of the size hints again when the window's limits or size change: the ratio is
// written back into them each time.
TEST_F(DesktopWindows, TheAspectRatioOutlivesQtRewritingTheSizeHints) {
    auto probe = show({});
    const auto hints = [&] {
        return m_desktop.run(QStringLiteral("xprop"),
                             { QStringLiteral("-id"), probe->window(), QStringLiteral("WM_NORMAL_HINTS") });
    };
    const QString ratio = QStringLiteral("maximum aspect ratio: 5/2");
    EXPECT_EQ(probe->ask(QStringLiteral("aspect 2.5 1"), QStringLiteral("aspect set")), "aspect set");
    EXPECT_TRUE(runUntil([&] { return hints().contains(ratio); }, kDesktopWait));
    const struct {
        const char* command;
        const char* answer;
        const char* shows;
    } changes[] = {
        { "minimum 250 120", "minimum set", "minimum size: 250 by " },
        { "size 500 200", "size set", "size: 500 by " },
    };
    for (const auto& change : changes) {
        EXPECT_EQ(probe->ask(QString::fromLatin1(change.command), QString::fromLatin1(change.answer)),
                  QString::fromLatin1(change.answer));
        // Qt's hints arrive first, then the ratio again: wait for both, and the ratio stays.
        QString read;
        runUntil(
            [&] {
                read = hints();
                return read.contains(QString::fromLatin1(change.shows)) && read.contains(ratio);
            },
            kDesktopWait);
        EXPECT_TRUE(read.contains(QString::fromLatin1(change.shows))) << change.command << read.toStdString();
        EXPECT_TRUE(read.contains(ratio)) << change.command << read.toStdString();
        EXPECT_TRUE(read.contains(QStringLiteral("base size: 0 by 28"))) << read.toStdString();
    }
}

TEST_F(DesktopWindows, ClosingThroughTheWindowManagerAsksTheWindowFirst) {
    auto probe =
        show({ QStringLiteral("--title"), QStringLiteral("KivoProbe"), QStringLiteral("--refuse-close") });
    const QStringList close { QStringLiteral("-i"), QStringLiteral("-c"), probe->window() };

    m_desktop.run(QStringLiteral("wmctrl"), close);
    EXPECT_EQ(probe->next(QStringLiteral("CancelClose")), QStringLiteral("CancelClose"));
    EXPECT_EQ(probe->ask(QStringLiteral("state"), QStringLiteral("state ")),
              QStringLiteral("state minimized=0 zoomed=0 fullscreen=0 visible=1"));

    m_desktop.run(QStringLiteral("wmctrl"), close);
    EXPECT_EQ(probe->next(QStringLiteral("Close")), QStringLiteral("Close"));
    EXPECT_TRUE(probe->finished());
    EXPECT_EQ(std::count(probe->lines().begin(), probe->lines().end(), QStringLiteral("CancelClose")), 2);
}

// A click on the window's edge that lets go at once leaves the window its size, and the next click
// elsewhere too: the window manager, asked to resize at the press, took the pointer only after the
// quick release and resized the window to wherever the next click came.
TEST_F(DesktopWindows, AQuickClickOnTheEdgeResizesNothing) {
    auto probe = show({ QStringLiteral("--title"), QStringLiteral("KivoProbe") });
    const QString window = probe->window();
    const auto xdotool = [&](const QStringList& arguments) {
        m_desktop.run(QStringLiteral("xdotool"), arguments);
    };
    const QRect before = windowGeometry(m_desktop, window);
    ASSERT_FALSE(before.isEmpty());

    const QString middle = QString::number(before.center().x());
    xdotool({ QStringLiteral("mousemove"), middle, QString::number(before.bottom() - 1),
              QStringLiteral("click"), QStringLiteral("1") });
    xdotool({ QStringLiteral("mousemove"), QStringLiteral("5"), QStringLiteral("5"), QStringLiteral("click"),
              QStringLiteral("1") });
    // The manager handles the clicks before a move asked after them.
    const QPoint moved = before.topLeft() + QPoint(30, 20);
    xdotool({ QStringLiteral("windowmove"), window, QString::number(moved.x()), QString::number(moved.y()) });
    QRect after;
    ASSERT_TRUE(runUntil(
        [&] {
            after = windowGeometry(m_desktop, window);
            return after.topLeft() != before.topLeft();
        },
        kDesktopWait));
    EXPECT_EQ(after.size(), before.size());
}

} // namespace

} // namespace kivo::test
