#include "platform/rendo/app/ApplicationStyle.h"

#include "platform/rendo/ui/controls/BoundaryStyle.h"

#include <QApplication>
#include <QIconEngine>
#include <QPointer>
#include <QStyleOption>

#include <algorithm>
#include <functional>
#include <optional>

namespace rendo {

namespace {

constexpr QStyle::StandardPixmap kDeferredPictures[] = { QStyle::SP_ToolBarHorizontalExtensionButton,
                                                         QStyle::SP_ToolBarVerticalExtensionButton,
                                                         QStyle::SP_LineEditClearButton };

// An icon made when first drawn or measured; until then it is taken to be there.
class DeferredIconEngine final : public QIconEngine {
public:
    explicit DeferredIconEngine(std::function<QIcon()> make)
        : m_make(std::move(make)) {}

    void paint(QPainter* painter, const QRect& rect, QIcon::Mode mode, QIcon::State state) override {
        icon().paint(painter, rect, Qt::AlignCenter, mode, state);
    }
    QPixmap pixmap(const QSize& size, QIcon::Mode mode, QIcon::State state) override {
        return icon().pixmap(size, mode, state);
    }
    QSize actualSize(const QSize& size, QIcon::Mode mode, QIcon::State state) override {
        return icon().actualSize(size, mode, state);
    }
    QList<QSize> availableSizes(QIcon::Mode mode, QIcon::State state) override {
        return icon().availableSizes(mode, state);
    }
    QString key() const override { return QStringLiteral("KivoDeferredIcon"); }
    QIconEngine* clone() const override { return new DeferredIconEngine(*this); }

private:
    const QIcon& icon() {
        if (!m_icon)
            m_icon = m_make();
        return *m_icon;
    }

    std::function<QIcon()> m_make;
    std::optional<QIcon> m_icon;
};

class ApplicationStyle final : public detail::BoundaryStyle {
public:
    using BoundaryStyle::BoundaryStyle;

    QIcon standardIcon(StandardPixmap picture, const QStyleOption* option,
                       const QWidget* widget) const override {
        if (std::ranges::find(kDeferredPictures, picture) == std::end(kDeferredPictures))
            return BoundaryStyle::standardIcon(picture, option, widget);
        // The direction is taken now: the widget may be gone when the picture is first drawn.
        const Qt::LayoutDirection direction = option   ? option->direction
                                              : widget ? widget->layoutDirection()
                                                       : QGuiApplication::layoutDirection();
        return QIcon(new DeferredIconEngine([base = QPointer<QStyle>(baseStyle()), picture, direction] {
            if (!base)
                return QIcon();
            QStyleOption directed;
            directed.direction = direction;
            return base->standardIcon(picture, &directed);
        }));
    }
};

} // namespace

void useApplicationStyle() {
    if (qobject_cast<QApplication*>(QCoreApplication::instance()))
        QApplication::setStyle(new ApplicationStyle(QApplication::style()->name()));
}

} // namespace rendo
