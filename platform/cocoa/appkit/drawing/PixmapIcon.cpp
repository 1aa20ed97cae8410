#include "platform/cocoa/appkit/drawing/PixmapIcon.h"

#include <QApplication>
#include <QIconEngine>
#include <QPainter>
#include <QStyle>
#include <QStyleOption>

namespace cocoa::drawing {

namespace {

class PixmapIconEngine final : public QIconEngine {
public:
    explicit PixmapIconEngine(QPixmap pixmap)
        : m_pixmap(std::move(pixmap)) {}

    void paint(QPainter* painter, const QRect& rect, QIcon::Mode mode, QIcon::State state) override {
        const qreal ratio = painter->device() ? painter->device()->devicePixelRatio() : 1;
        QPixmap shown = pixmap(rect.size() * ratio, mode, state);
        shown.setDevicePixelRatio(ratio);
        const QSize size = shown.deviceIndependentSize().toSize();
        painter->drawPixmap(QRect(QPoint(), size).translated(rect.center() - QRect(QPoint(), size).center()),
                            shown);
    }

    // The pixmap, scaled down to fit `size` (device pixels) and dimmed as the style dims a mode; the
    // last one made is kept, as a control asks again for what it shows.
    QPixmap pixmap(const QSize& size, QIcon::Mode mode, QIcon::State state) override {
        const QSize fitted = actualSize(size, mode, state);
        if (m_last.isNull() || m_last.size() != fitted || m_lastMode != mode)
            m_last = made(fitted, mode);
        m_lastMode = mode;
        return m_last;
    }

    QSize actualSize(const QSize& size, QIcon::Mode, QIcon::State) override {
        QSize natural = m_pixmap.size();
        if (natural.width() > size.width() || natural.height() > size.height())
            natural.scale(size, Qt::KeepAspectRatio);
        return natural;
    }

    QList<QSize> availableSizes(QIcon::Mode, QIcon::State) override { return { m_pixmap.size() }; }
    bool isNull() override { return m_pixmap.isNull(); }
    QString key() const override { return QStringLiteral("KivoPixmapIcon"); }
    QIconEngine* clone() const override { return new PixmapIconEngine(m_pixmap); }

private:
    QPixmap made(const QSize& size, QIcon::Mode mode) const {
        QPixmap scaled = size == m_pixmap.size()
                             ? m_pixmap
                             : m_pixmap.scaled(size, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
        if (mode == QIcon::Normal || mode == QIcon::Active ||
            !qobject_cast<QApplication*>(QCoreApplication::instance()))
            return scaled;
        QStyleOption option;
        option.palette = QApplication::palette();
        return QApplication::style()->generatedIconPixmap(mode, scaled, &option);
    }

    QPixmap m_pixmap;
    QPixmap m_last;
    QIcon::Mode m_lastMode { QIcon::Normal };
};

} // namespace

QIcon pixmapIcon(const QPixmap& pixmap) {
    return pixmap.isNull() ? QIcon() : QIcon(new PixmapIconEngine(pixmap));
}

} // namespace cocoa::drawing
