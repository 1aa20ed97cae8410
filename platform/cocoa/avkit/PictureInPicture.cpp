#include "platform/cocoa/avkit/PictureInPicture.h"

#include "platform/cocoa/avfoundation/AVPlayback.h"
#include "platform/cocoa/avkit/PlayerGlyphs.h"
#include "platform/objc/ObjC.h"

#include <QCloseEvent>
#include <QGuiApplication>
#include <QMouseEvent>
#include <QPainter>
#include <QScreen>

#include <utility>

namespace cocoa::avkit {

namespace {

// The picture fits this box; a movie without a picture gets it whole.
constexpr QSize kLargestPicture(320, 240);
constexpr int kScreenMargin = 20;
constexpr double kButton = 22;

QSize pictureWindowSize(id player) {
    const QSize natural = av::naturalSize(player);
    return natural.isEmpty() ? kLargestPicture : natural.scaled(kLargestPicture, Qt::KeepAspectRatio);
}

} // namespace

PictureInPicture::PictureInPicture(id player, QScreen* screen, std::function<void()> done)
    : QWidget(nullptr, Qt::Tool | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint)
    , m_player(Retained(player))
    , m_done(std::move(done)) {
    setAttribute(Qt::WA_OpaquePaintEvent);
    resize(pictureWindowSize(player));
    if (!screen)
        screen = QGuiApplication::primaryScreen();
    if (screen) {
        const QRect area = screen->availableGeometry();
        move(area.right() - width() - kScreenMargin, area.bottom() - height() - kScreenMargin);
    }
}

// The player is let go at once: the window itself goes only when the event loop next turns.
void PictureInPicture::dismiss() {
    m_done = nullptr;
    m_player = Retained();
    hide();
    deleteLater();
}

QRectF PictureInPicture::closeButton() const {
    return QRectF(6, 6, kButton, kButton);
}

QRectF PictureInPicture::backButton() const {
    return QRectF(width() - 6 - kButton, 6, kButton, kButton);
}

QRectF PictureInPicture::playButton() const {
    return QRectF(QPointF(width() / 2.0, height() / 2.0) - QPointF(kButton, kButton), QSizeF(44, 44));
}

void PictureInPicture::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.fillRect(rect(), Qt::black);
    const QImage picture = av::currentPicture(m_player.get());
    if (!picture.isNull()) {
        const QSize fitted = picture.size().scaled(size(), Qt::KeepAspectRatio);
        const QRect target(QPoint((width() - fitted.width()) / 2, (height() - fitted.height()) / 2), fitted);
        painter.setRenderHint(QPainter::SmoothPixmapTransform);
        painter.drawImage(target, picture);
    }
    painter.setRenderHint(QPainter::Antialiasing);
    QPainterPath circle;
    circle.addEllipse(playButton());
    painter.fillPath(circle, QColor(30, 30, 30, 160));
    drawGlyph(painter, closeButton(), closeGlyph());
    drawGlyph(painter, backButton(), pictureInPictureGlyph(true));
    drawGlyph(painter, playButton(), playGlyph(av::isPlaying(m_player.get())));
}

void PictureInPicture::mousePressEvent(QMouseEvent* event) {
    const QPointF at = event->position();
    if (event->button() != Qt::LeftButton)
        return;
    if (closeButton().contains(at) || backButton().contains(at)) {
        close();
        return;
    }
    if (playButton().contains(at)) {
        objc::send<void>(m_player.get(), av::isPlaying(m_player.get()) ? "pause"_sel : "play"_sel);
        update();
        return;
    }
    m_grip = event->position().toPoint();
}

void PictureInPicture::mouseMoveEvent(QMouseEvent* event) {
    if (m_grip)
        move(event->globalPosition().toPoint() - *m_grip);
}

void PictureInPicture::mouseReleaseEvent(QMouseEvent*) {
    m_grip.reset();
}

void PictureInPicture::closeEvent(QCloseEvent* event) {
    event->accept();
    if (auto done = std::exchange(m_done, nullptr))
        done();
}

} // namespace cocoa::avkit
