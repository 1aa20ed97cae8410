// The playback module's engine: Qt's media player on its FFmpeg back end, its picture arriving in a
// QVideoSink (AVPlayback.h tells what a player shows and when).

#include "platform/cocoa/avfoundation/PlaybackEngine.h"

#include <QAudioDevice>
#include <QAudioOutput>
#include <QCoreApplication>
#include <QMediaDevices>
#include <QMediaFormat>
#include <QMediaMetaData>
#include <QMediaPlayer>
#include <QPluginLoader>
#include <QVideoFrame>
#include <QVideoSink>

#include <algorithm>

namespace cocoa::av {

namespace {

// The back end Qt Multimedia loads unless the environment names another.
constexpr const char* kDefaultBackend = "ffmpeg";

// GStreamer's decoders are not part of the platform; FFmpeg's are.
// A picture is converted on the processor: for its first conversion Qt Multimedia would otherwise
// make an OpenGL context that the main thread keeps for good, which under software rendering keeps
// LLVM's JIT (some 60 MB resident) and eight render threads long after the last player closed.
void chooseBackend() {
    static const bool chosen = [] {
        if (qEnvironmentVariableIsEmpty("QT_MEDIA_BACKEND"))
            qputenv("QT_MEDIA_BACKEND", kDefaultBackend);
        QCoreApplication::setAttribute(Qt::AA_ForceRasterWidgets);
        return true;
    }();
    (void)chosen;
}

class QtPlayback final : public PlaybackEngine {
public:
    QtPlayback(const QUrl& url, std::function<void()> changed)
        : m_changed(std::move(changed)) {
        chooseBackend();
        // A missing sound device would stall the back end's clock: without one, only the picture plays.
        if (!QMediaDevices::audioOutputs().isEmpty())
            m_player.setAudioOutput(&m_audio);
        m_player.setVideoSink(&m_sink);
        QObject::connect(&m_sink, &QVideoSink::videoFrameChanged, &m_sink,
                         [this](const QVideoFrame& frame) { pictureArrived(frame); });
        QObject::connect(&m_player, &QMediaPlayer::mediaStatusChanged, &m_player,
                         [this](QMediaPlayer::MediaStatus status) { statusChanged(status); });
        QObject::connect(&m_player, &QMediaPlayer::errorOccurred, &m_player,
                         [this](QMediaPlayer::Error error, const QString&) {
                             if (error != QMediaPlayer::NoError)
                                 fail();
                         });
        m_player.setSource(url);
    }

    void play() override {
        m_wantsToPlay = true;
        m_prerolling = false;
        m_holdingFirstPicture = false;
        m_audio.setMuted(m_muted);
        if (!m_failed)
            m_player.play();
        m_changed();
    }
    void pause() override {
        m_wantsToPlay = false;
        m_player.pause();
        m_changed();
    }
    bool isPlaying() const override {
        return m_wantsToPlay && m_player.playbackState() == QMediaPlayer::PlayingState;
    }
    float volume() const override { return m_audio.volume(); }
    void setVolume(float volume) override { m_audio.setVolume(volume); }
    bool muted() const override { return m_muted; }
    void setMuted(bool muted) override {
        m_muted = muted;
        if (!m_prerolling)
            m_audio.setMuted(muted);
    }

    const QImage& picture() override {
        if (m_convertedSerial != m_serial) {
            m_picture = m_frame.toImage();
            m_convertedSerial = m_serial;
        }
        return m_picture;
    }
    std::uint64_t serial() const override { return m_serial; }
    QSize naturalSize() const override { return m_hasVideo ? m_naturalSize : QSize(); }
    bool isLoaded() const override { return m_loaded; }
    bool isReady() const override { return m_serial > 0 || (m_loaded && !m_hasVideo && m_player.hasAudio()); }
    bool hasFailed() const override { return m_failed; }
    std::int64_t position() const override { return m_player.position(); }
    std::int64_t duration() const override { return m_player.duration(); }
    void seek(std::int64_t milliseconds) override {
        m_holdingFirstPicture = false;
        m_player.setPosition(milliseconds);
    }
    void stepFrames(int count) override {
        pause();
        const double rate = m_player.metaData().value(QMediaMetaData::VideoFrameRate).toDouble();
        const std::int64_t frame = rate > 0 ? std::int64_t(1000 / rate) : 40;
        seek(std::clamp<std::int64_t>(position() + count * frame, 0, std::max<std::int64_t>(0, duration())));
    }

private:
    void statusChanged(QMediaPlayer::MediaStatus status) {
        if (status == QMediaPlayer::InvalidMedia)
            return fail();
        if (status == QMediaPlayer::LoadedMedia && !m_loaded) {
            m_loaded = true;
            m_hasVideo = m_player.hasVideo();
            if (!m_hasVideo && !m_player.hasAudio())
                return fail();
            m_naturalSize = m_player.metaData().value(QMediaMetaData::Resolution).toSize();
            if (m_hasVideo && !m_wantsToPlay) {
                // Plays silently to its first frame, which then stays shown.
                m_prerolling = true;
                m_audio.setMuted(true);
                m_player.play();
            }
        }
        m_changed();
    }
    void pictureArrived(const QVideoFrame& frame) {
        if (!frame.isValid() || m_holdingFirstPicture)
            return;
        m_frame = frame;
        ++m_serial;
        if (m_naturalSize.isEmpty())
            m_naturalSize = frame.size();
        if (m_prerolling)
            endPreroll();
        m_changed();
    }
    // Frames arrive queued: while this thread was busy the back end may have played on past the first
    // one. Back to its start, so playback begins where the picture and the position bar say, and the
    // later frames already on their way are not shown.
    void endPreroll() {
        m_prerolling = false;
        m_player.pause();
        m_player.setPosition(0);
        m_holdingFirstPicture = true;
        m_audio.setMuted(m_muted);
    }
    void fail() {
        m_failed = true;
        m_prerolling = false;
        m_player.stop();
        m_changed();
    }

    std::function<void()> m_changed;
    QVideoFrame m_frame;
    QImage m_picture;
    std::uint64_t m_serial { 0 };
    std::uint64_t m_convertedSerial { 0 };
    QSize m_naturalSize;
    bool m_loaded { false };
    bool m_hasVideo { false };
    bool m_failed { false };
    bool m_prerolling { false };
    // The preroll's picture stays until playing or seeking moves on.
    bool m_holdingFirstPicture { false };
    bool m_wantsToPlay { false };
    bool m_muted { false };
    QAudioOutput m_audio;
    QVideoSink m_sink;
    QMediaPlayer m_player;
};

} // namespace

PlaybackEngine* kivoMakePlaybackEngine(const QUrl& url, std::function<void()> changed) {
    return new QtPlayback(url, std::move(changed));
}

// Qt's own load of the plugin, when the first player or format question makes the back end, then
// finds it mapped. Reads the environment only: chooseBackend, which names the back end, changes
// nothing a worker may not.
bool kivoMapPlaybackLibraries() {
    const QString named = qEnvironmentVariable("QT_MEDIA_BACKEND");
    const QString backend = named.isEmpty() ? QString::fromLatin1(kDefaultBackend) : named;
    QPluginLoader plugin(QStringLiteral("multimedia/%1mediaplugin").arg(backend));
    return plugin.load();
}

bool kivoPlaybackDecodes() {
    chooseBackend();
    return !QMediaFormat().supportedFileFormats(QMediaFormat::Decode).isEmpty();
}

} // namespace cocoa::av
