// The kit's movie control on the platform's player: opening, loading the repository's small clips
// (a 40 x 16 movie, the same played slowly, a sound alone and a damaged movie), the readiness poll and its
// one movieReady, the forwarded settings, closing, the picture it paints, picture in picture and the
// desktop's now-playing controls (MPRIS on a private bus). No sound device is needed.

#include "kit/native/AVPlayerView.h"
#include "platform/cocoa/appkit/services/DBusSignalRelay.h"
#include "tests/kit/native/NativeTest.h"
#include "tests/support/Harness.h"
#include "tests/support/PrivateBus.h"
#include "tests/ui/WindowInput.h"

#include <QApplication>
#include <QDBusConnectionInterface>
#include <QDBusMetaType>
#include <QDBusPendingCall>

#include <algorithm>
#include <thread>

namespace kivo::test {

namespace {

rendo::Ref<rendo::FolderItem> clip(const char* name) {
    return rendo::New<rendo::FolderItem>((sourceRoot() / "tests/fixtures/movies" / name).string());
}

class AVPlayerViewTest : public NativeTest {
protected:
    AVPlayerViewTest() {
        player->movieReady = [this] { ++ready; };
        player->Open = [this] { ++opened; };
    }

    // Shows the window once the native view is made: the process's first player makes it once
    // AVKit's libraries are mapped, on a worker started at its first paint.
    void show() {
        NativeTest::show();
        ASSERT_TRUE(runUntil([&] { return player->AVPlayerViewInstance != 0; })) << "the native view is made";
    }

    // Loads and waits for the poll to end.
    bool loadAndSettle(const char* name) {
        rendo::String error;
        if (!player->loadMovie(clip(name), error))
            return false;
        return runUntil([&] { return !player->isPolling(); });
    }

    // The small picture-in-picture window on screen, if any.
    static QWidget* smallWindow() {
        for (QWidget* widget : QApplication::topLevelWidgets())
            if (widget->isVisible() && widget->windowFlags().testFlag(Qt::WindowStaysOnTopHint))
                return widget;
        return nullptr;
    }

    float rate() const { return objc::send<float>(objc::toId(player->player()), "rate"_sel); }

    // The floating panel's position bar: the part of its width filled.
    double positionShown(const QImage& picture) const {
        int filled = 0;
        for (int x = 50; x < 250; ++x)
            filled += pixel(picture, x, 162).lightness() > 240;
        return filled / 200.0;
    }

    // Which of the clip's four frames shows: each has its orange bar a fifth of the width further right.
    int frameShown(const QImage& picture) const {
        for (int frame = 0; frame < 4; ++frame)
            if (pixel(picture, 60 * frame + 30, 100).red() > 200)
                return frame;
        return -1;
    }

    rendo::Ref<AVPlayerView> player = add<AVPlayerView>(0, 0, 300, 200);
    int ready = 0;
    int opened = 0;
};

} // namespace

TEST_F(AVPlayerViewTest, OpeningMakesTheNativeViewFillingTheCanvas) {
    EXPECT_EQ(player->AVPlayerViewInstance, 0);
    rendo::String error;
    EXPECT_FALSE(player->loadMovie(clip("odd-shape.avi"), error)) << "no native view before Open";
    EXPECT_EQ(error, "Unable to load the file \"odd-shape.avi\" as a movie");
    show();
    ASSERT_NE(player->AVPlayerViewInstance, 0);
    EXPECT_EQ(opened, 1);
    id view = objc::toId(player->AVPlayerViewInstance);
    EXPECT_EQ(objc::send<NSUInteger>(view, "autoresizingMask"_sel), 18u);
    EXPECT_TRUE(NSEqualRects(frameOf(view), NSMakeRect(0, 0, 300, 200)));
    EXPECT_EQ(player->movieFile(), nullptr);
    EXPECT_FALSE(player->IsEventImplemented("Paint"));
}

TEST_F(AVPlayerViewTest, AMovieIsReadyOncePerPollAndKeepsItsShape) {
    show();
    rendo::String error;
    ASSERT_TRUE(player->loadMovie(clip("sound-only.wav"), error)) << error.str();
    ASSERT_TRUE(player->loadMovie(clip("odd-shape.avi"), error)) << error.str();
    ASSERT_TRUE(runUntil([&] { return ready > 0; }));
    processEvents();
    EXPECT_EQ(ready, 1) << "two loads, one poll";
    EXPECT_FALSE(player->isPolling());
    EXPECT_TRUE(player->readyForDisplay());
    EXPECT_EQ(player->movieFile()->Name(), "odd-shape.avi");
    // 40 x 16 fitted into 300 x 200: 300 x 120, centred.
    const Foundation::NSRect video = player->videoBounds();
    EXPECT_DOUBLE_EQ(video.size.width, 300);
    EXPECT_DOUBLE_EQ(video.size.height, 120);
    EXPECT_DOUBLE_EQ(video.origin.y, 40);

    ASSERT_TRUE(loadAndSettle("sound-only.wav"));
    EXPECT_EQ(ready, 2) << "a later load, another movieReady";
    EXPECT_EQ(player->videoBounds().size.width, 0) << "sound has no picture";
}

TEST_F(AVPlayerViewTest, FilesItCannotTakeFailAtOnceAndADamagedMovieEndsThePoll) {
    show();
    const auto text = folder() / "notes.txt";
    std::ofstream(text) << "not a movie";
    rendo::String error;
    EXPECT_FALSE(player->loadMovie(rendo::New<rendo::FolderItem>(text.string()), error));
    EXPECT_EQ(error, "Unable to load the file \"notes.txt\" as a movie");
    EXPECT_FALSE(player->isPolling());
    EXPECT_THROW(player->loadMovie(nullptr, error), rendo::NilObjectException);

    error = "";
    ASSERT_TRUE(loadAndSettle("damaged.avi"));
    EXPECT_EQ(ready, 0) << "a movie that fails is never ready";
    EXPECT_EQ(error, "");
    EXPECT_FALSE(player->readyForDisplay());
}

TEST_F(AVPlayerViewTest, SettingsGoToTheNativeViewAndThePlayer) {
    player->setShowsSharingServiceButton(true);
    EXPECT_FALSE(player->showsSharingServiceButton()) << "lost before the native view exists";
    show();
    player->setControlsStyle(AVPlayerView::AVPlayerViewControlsStyle::Minimal);
    EXPECT_EQ(player->controlsStyle(), AVPlayerView::AVPlayerViewControlsStyle::Minimal);
    for (auto [set, get] : { std::pair { &AVPlayerView::setShowsSharingServiceButton,
                                         &AVPlayerView::showsSharingServiceButton },
                             std::pair { &AVPlayerView::setShowsFullScreenToggleButton,
                                         &AVPlayerView::showsFullScreenToggleButton },
                             std::pair { &AVPlayerView::setShowsFrameSteppingButtons,
                                         &AVPlayerView::showsFrameSteppingButtons },
                             std::pair { &AVPlayerView::setAllowsPictureInPicturePlayback,
                                         &AVPlayerView::allowsPictureInPicturePlayback } }) {
        ((*player).*set)(true);
        EXPECT_TRUE(((*player).*get)());
    }
    player->setVideoGravity("AVLayerVideoGravityResize");
    EXPECT_EQ(player->videoGravity(), "AVLayerVideoGravityResize");
    EXPECT_EQ(player->volume(), 0) << "no player yet";

    ASSERT_TRUE(loadAndSettle("odd-shape.avi"));
    player->setVolume(0.25);
    EXPECT_DOUBLE_EQ(player->volume(), 0.25);
    player->setMuted(true);
    EXPECT_TRUE(player->muted());
    EXPECT_DOUBLE_EQ(player->videoBounds().size.height, 200) << "stretched";
}

TEST_F(AVPlayerViewTest, ClosingStopsThePollAndLetsThePlayerGo) {
    show();
    rendo::String error;
    ASSERT_TRUE(player->loadMovie(clip("odd-shape.avi"), error));
    id nativePlayer = objc_retain(objc::toId(player->player()));
    player->play();
    window->close();
    EXPECT_FALSE(player->isPolling());
    EXPECT_EQ(player->AVPlayerViewInstance, 0);
    EXPECT_EQ(objc::send<float>(nativePlayer, "rate"_sel), 0.0f) << "paused";
    objc_release(nativePlayer);
    processEvents();
    EXPECT_EQ(ready, 0);
}

// The window's picture: the movie's first frame (blue with an orange bar) under floating controls.
TEST_F(AVPlayerViewTest, TheFirstFrameShowsUnderTheControls) {
    show();
    player->setControlsStyle(AVPlayerView::AVPlayerViewControlsStyle::Floating);
    ASSERT_TRUE(loadAndSettle("odd-shape.avi"));
    const QImage picture = renderWindow(window);
    const QColor field = pixel(picture, 150, 60);
    EXPECT_GT(field.blue(), 150) << "the movie's blue field";
    EXPECT_LT(field.red(), 60);
    const QColor bar = pixel(picture, 20, 100);
    EXPECT_GT(bar.red(), 200) << "the bar of the first frame, at the left";
    EXPECT_EQ(pixel(picture, 150, 10), QColor(Qt::black)) << "above the fitted picture";
    const QColor play = pixel(picture, 30, 162);
    EXPECT_GT(play.lightness(), 200) << "the play button of the floating panel";
}

// A program busy for over two seconds once slow.avi has loaded (one frame a second) still shows its first
// frame with an empty bar, and playing starts there: the bar moves on with the picture.
TEST_F(AVPlayerViewTest, ThePositionBarFollowsThePictureAfterABusyLoad) {
    show();
    player->setControlsStyle(AVPlayerView::AVPlayerViewControlsStyle::Floating);
    rendo::String error;
    ASSERT_TRUE(player->loadMovie(clip("slow.avi"), error)) << error.str();
    id item = objc::send<id>(objc::toId(player->player()), "currentItem"_sel);
    ASSERT_TRUE(runUntil([&] { return objc::send<NSInteger>(item, "status"_sel) == 1; })) << "loaded";
    std::this_thread::sleep_for(std::chrono::milliseconds(2500));
    ASSERT_TRUE(runUntil([&] { return !player->isPolling(); }));
    QImage picture = renderWindow(window);
    EXPECT_EQ(frameShown(picture), 0);
    EXPECT_EQ(positionShown(picture), 0);

    clickAt(window, QPoint(30, 162));
    ASSERT_TRUE(runUntil([&] {
        picture = renderWindow(window);
        return positionShown(picture) > 0;
    }));
    EXPECT_NEAR(positionShown(picture), frameShown(picture) / 4.0, 0.01) << "position over duration";
    EXPECT_LE(positionShown(picture), 0.5) << "shortly after the start";
}

// The floating panel's picture-in-picture button moves the picture into a small window above the
// others, which plays on as the view did; its own buttons, or the panel's again, bring it back, and
// closing the view's window closes it.
TEST_F(AVPlayerViewTest, PictureInPictureTakesThePictureAndGivesItBack) {
    show();
    player->setControlsStyle(AVPlayerView::AVPlayerViewControlsStyle::Floating);
    ASSERT_TRUE(loadAndSettle("slow.avi"));
    // The panel's buttons sit on y 162; from the right: sound at 269, then picture in picture.
    const QPoint pictureInPicture(243, 162);
    clickAt(window, pictureInPicture);
    EXPECT_EQ(smallWindow(), nullptr) << "not allowed yet";
    player->setAllowsPictureInPicturePlayback(true);
    // Without the button that spot lies on the position bar: the click went near the end, from where
    // the movie would stop before the checks below. Back to the bar's start.
    clickAt(window, QPoint(51, 162));

    clickAt(window, QPoint(30, 162));
    clickAt(window, pictureInPicture);
    QWidget* small = smallWindow();
    ASSERT_NE(small, nullptr);
    EXPECT_EQ(rate(), 1.0f) << "plays on in the small window";
    EXPECT_TRUE(small->windowFlags().testFlag(Qt::FramelessWindowHint));
    EXPECT_EQ(small->windowType(), Qt::Tool);
    EXPECT_EQ(small->size(), QSize(320, 128)) << "the movie's shape";
    const QColor field = small->grab().toImage().pixelColor(250, 100);
    EXPECT_GT(field.blue(), 150) << "the movie's blue field";
    const QImage view = renderWindow(window);
    EXPECT_LT(pixel(view, 150, 60).blue(), 60) << "the view no longer shows the picture";

    // The small window's middle button pauses; its close button gives the picture back, paused.
    QTest::mouseClick(small->windowHandle(), Qt::LeftButton, {}, QPoint(160, 64));
    EXPECT_EQ(rate(), 0.0f);
    QTest::mouseClick(small->windowHandle(), Qt::LeftButton, {}, QPoint(17, 17));
    processEvents();
    EXPECT_EQ(smallWindow(), nullptr);
    EXPECT_EQ(rate(), 0.0f);
    EXPECT_GT(pixel(renderWindow(window), 150, 60).blue(), 150) << "the picture is back";

    // Its button to return, then the panel's button both ways.
    clickAt(window, pictureInPicture);
    ASSERT_NE(smallWindow(), nullptr);
    QTest::mouseClick(smallWindow()->windowHandle(), Qt::LeftButton, {}, QPoint(303, 17));
    processEvents();
    EXPECT_EQ(smallWindow(), nullptr);
    clickAt(window, pictureInPicture);
    ASSERT_NE(smallWindow(), nullptr);
    clickAt(window, pictureInPicture);
    processEvents();
    EXPECT_EQ(smallWindow(), nullptr);

    clickAt(window, pictureInPicture);
    ASSERT_NE(smallWindow(), nullptr);
    window->close();
    processEvents();
    EXPECT_EQ(smallWindow(), nullptr) << "closed with the view";
}

namespace {

// The player as the desktop's media controls see it, on a bus of the test's own.
class NowPlayingTest : public AVPlayerViewTest {
protected:
    void SetUp() override {
        if (!m_bus.isRunning())
            GTEST_SKIP() << m_bus.failure().toStdString();
        m_relay.listen(m_client, QStringLiteral("/org/mpris/MediaPlayer2"),
                       QStringLiteral("org.freedesktop.DBus.Properties"),
                       QStringLiteral("PropertiesChanged"));
    }

    static QString service() {
        return QStringLiteral("org.mpris.MediaPlayer2.kivo.instance%1")
            .arg(QCoreApplication::applicationPid());
    }

    bool registered() { return m_client.interface()->isServiceRegistered(service()).value(); }

    // The player answers on this thread: the call is waited for with the events running.
    QDBusMessage call(const QString& interface, const QString& method, const QVariantList& arguments = {}) {
        QDBusMessage message = QDBusMessage::createMethodCall(
            service(), QStringLiteral("/org/mpris/MediaPlayer2"), interface, method);
        message.setArguments(arguments);
        QDBusPendingCall pending = m_client.asyncCall(message);
        runUntil([&] { return pending.isFinished(); });
        return pending.reply();
    }

    QVariant property(const QString& interface, const QString& name) {
        const QDBusMessage reply = call(QStringLiteral("org.freedesktop.DBus.Properties"),
                                        QStringLiteral("Get"), { interface, name });
        return reply.arguments().value(0).value<QDBusVariant>().variant();
    }
    QVariant playerProperty(const QString& name) {
        return property(QStringLiteral("org.mpris.MediaPlayer2.Player"), name);
    }

    // Whether a PropertiesChanged signal told of this playback status.
    bool signalled(const QString& status) {
        return runUntil([&] {
            return std::ranges::any_of(m_changes, [&](const QVariantMap& changes) {
                return changes.value(QStringLiteral("PlaybackStatus")) == status;
            });
        });
    }

    PrivateBus m_bus;
    QDBusConnection m_client = m_bus.connect();
    std::vector<QVariantMap> m_changes;
    cocoa::services::DBusSignalRelay m_relay { [this](const QDBusMessage& signal) {
        if (signal.arguments().value(0) == QStringLiteral("org.mpris.MediaPlayer2.Player"))
            m_changes.push_back(qdbus_cast<QVariantMap>(signal.arguments().value(1)));
    } };
};

} // namespace

TEST_F(NowPlayingTest, TheDesktopSeesThePlayerAndControlsIt) {
    show();
    EXPECT_FALSE(registered()) << "no player yet";
    {
        // The player is the view's alone, so it goes with the view.
        objc::AutoreleasePool pool;
        ASSERT_TRUE(loadAndSettle("slow.avi"));
    }
    ASSERT_TRUE(registered());
    player->setUpdatesNowPlayingInfoCenter(false);
    EXPECT_FALSE(registered()) << "the view keeps its player back";
    player->setUpdatesNowPlayingInfoCenter(true);
    ASSERT_TRUE(registered());
    EXPECT_FALSE(
        property(QStringLiteral("org.mpris.MediaPlayer2"), QStringLiteral("Identity")).toString().isEmpty());
    EXPECT_EQ(playerProperty(QStringLiteral("PlaybackStatus")), QStringLiteral("Paused"));
    const auto metadata = qdbus_cast<QVariantMap>(playerProperty(QStringLiteral("Metadata")));
    EXPECT_EQ(metadata.value(QStringLiteral("xesam:title")), QStringLiteral("slow.avi"));
    EXPECT_EQ(metadata.value(QStringLiteral("mpris:length")).toLongLong(), 4'000'000) << "microseconds";

    player->play();
    EXPECT_TRUE(signalled(QStringLiteral("Playing")));
    EXPECT_EQ(playerProperty(QStringLiteral("PlaybackStatus")), QStringLiteral("Playing"));
    EXPECT_EQ(call(QStringLiteral("org.mpris.MediaPlayer2.Player"), QStringLiteral("PlayPause")).type(),
              QDBusMessage::ReplyMessage);
    EXPECT_EQ(rate(), 0.0f) << "paused from the desktop";
    EXPECT_TRUE(signalled(QStringLiteral("Paused")));
    EXPECT_EQ(playerProperty(QStringLiteral("PlaybackStatus")), QStringLiteral("Paused"));
    call(QStringLiteral("org.mpris.MediaPlayer2.Player"), QStringLiteral("Play"));
    EXPECT_EQ(rate(), 1.0f);
    call(QStringLiteral("org.mpris.MediaPlayer2.Player"), QStringLiteral("Stop"));
    EXPECT_EQ(rate(), 0.0f);
    EXPECT_EQ(playerProperty(QStringLiteral("PlaybackStatus")), QStringLiteral("Stopped"));

    window->close();
    processEvents();
    EXPECT_TRUE(runUntil([&] { return !registered(); })) << "gone with the last player";
}

} // namespace kivo::test
