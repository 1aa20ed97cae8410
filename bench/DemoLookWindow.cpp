// The yardstick for the demo's start-up against the same content: a plain Qt window, written leanly as
// a careful Qt programmer would, that draws what the demo's first window draws, at its size and in its
// fonts (Inter at the demo's pixel sizes), for tools/measure-startup.sh to time beside the demo. A
// title band with the three window buttons, the theme pop-up, the title and its subtitle, the four
// view segments and the search field; the menu bar's five menus; a grey sidebar with its search field
// and the 24 pages' rows under their two headings (bench/DemoLookRows.h), each with its symbol tinted
// in the accent colour, the selected row on a rounded grey ground, and the "New" and "Updated" badges
// with their shadows; and the start page, the application's icon at 192 pixels over its caption.
//
// Every picture is drawn here or rendered from its SVG file by QSvgRenderer, once: no image format
// plug-in and no icon engine is loaded, as none is needed to show this window.

#include "bench/DemoLookRows.h"

#include <QApplication>
#include <QButtonGroup>
#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenuBar>
#include <QPainter>
#include <QPixmapCache>
#include <QProxyStyle>
#include <QSvgRenderer>
#include <QToolButton>
#include <QVBoxLayout>

#include <algorithm>
#include <array>

namespace {

using kivo::bench::kLookRows;
using kivo::bench::LookBadge;
using kivo::bench::LookRow;

constexpr int kRowRole = Qt::UserRole;
constexpr int kRowHeight = 28;
constexpr int kSymbolSide = 20;
const QColor kAccent(41, 120, 171);
// The demo's menu bar, pop-up and search fields draw in the desktop's default 12-pixel font, its rows
// and captions in 13 pixels.
constexpr int kControlPixels = 12;
const QColor kSidebarGround(234, 234, 234);
const QColor kPageGround(239, 239, 239);

QFont pixelFont(int pixels, QFont::Weight weight = QFont::Normal) {
    QFont font = QApplication::font();
    font.setPixelSize(pixels);
    font.setWeight(weight);
    return font;
}

QImage transparentImage(QSize size) {
    QImage image(size, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    return image;
}

// An SVG file drawn at `side` pixels; `tint` colours what it draws, keeping its shades of opacity,
// so a symbol's lighter parts stay lighter (the two tones).
QPixmap svgPicture(const QString& file, int side, const QColor& tint = {}) {
    QImage image = transparentImage(QSize(side, side));
    QSvgRenderer svg(file);
    QPainter painter(&image);
    svg.render(&painter);
    if (tint.isValid()) {
        painter.setCompositionMode(QPainter::CompositionMode_SourceIn);
        painter.fillRect(image.rect(), tint);
    }
    painter.end();
    return QPixmap::fromImage(image);
}

// Rows share symbols (the folder, the window) and both search fields show the magnifier: each is
// rendered once.
QPixmap symbol(const char* within, const QColor& tint) {
    const QString key = QLatin1StringView(within) + tint.name();
    QPixmap picture;
    if (!QPixmapCache::find(key, &picture)) {
        picture = svgPicture(kivo::bench::lookSymbolFile(within), kSymbolSide, tint);
        QPixmapCache::insert(key, picture);
    }
    return picture;
}

// The alpha of `image` spread by a box blur of `radius`, twice over (near enough to a Gaussian).
QImage blurred(const QImage& image, int radius) {
    QImage alpha = image.convertToFormat(QImage::Format_Alpha8);
    for (int pass = 0; pass < 4; ++pass) {
        const bool rows = pass % 2 == 0;
        QImage out = alpha;
        const int lines = rows ? alpha.height() : alpha.width();
        const int length = rows ? alpha.width() : alpha.height();
        for (int line = 0; line < lines; ++line) {
            for (int at = 0; at < length; ++at) {
                int sum = 0;
                for (int k = std::max(0, at - radius); k <= std::min(length - 1, at + radius); ++k)
                    sum += rows ? alpha.constScanLine(line)[k] : alpha.constScanLine(k)[line];
                uchar& target = rows ? out.scanLine(line)[at] : out.scanLine(at)[line];
                target = uchar(sum / (2 * radius + 1));
            }
        }
        alpha = out;
    }
    return alpha;
}

// A badge: its text in small bold black on a pill of its colour, over a soft shadow below it.
QPixmap badgePicture(const QString& text, const QColor& colour) {
    const QFont font = pixelFont(10, QFont::Bold);
    const QRect pill(3, 2, QFontMetrics(font).horizontalAdvance(text) + 14, 16);
    const QSize size(pill.right() + 4, pill.bottom() + 5);
    QImage shape = transparentImage(size);
    QPainter painter(&shape);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    painter.setBrush(Qt::black);
    painter.drawRoundedRect(pill.translated(0, 1), 8, 8);
    painter.end();
    QImage badge = transparentImage(size);
    painter.begin(&badge);
    painter.setOpacity(0.35);
    painter.drawImage(0, 0, blurred(shape, 1));
    painter.setOpacity(1);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    painter.setBrush(colour);
    painter.drawRoundedRect(pill, 8, 8);
    painter.setPen(Qt::black);
    painter.setFont(font);
    painter.drawText(pill, Qt::AlignCenter, text);
    painter.end();
    return QPixmap::fromImage(badge);
}

// Qt's own style with drawn pictures for the two it would read from files: the menu bar's overflow
// button and a search field's clear button.
class LeanStyle : public QProxyStyle {
public:
    QIcon standardIcon(StandardPixmap which, const QStyleOption* option,
                       const QWidget* widget) const override {
        if (which == SP_ToolBarHorizontalExtensionButton)
            return drawnIcon([](QPainter& painter) {
                painter.drawPolyline(QPolygonF({ { 4, 4 }, { 8, 8 }, { 4, 12 } }));
                painter.drawPolyline(QPolygonF({ { 9, 4 }, { 13, 8 }, { 9, 12 } }));
            });
        if (which == SP_LineEditClearButton)
            return drawnIcon([](QPainter& painter) {
                painter.drawLine(QPointF(4, 4), QPointF(12, 12));
                painter.drawLine(QPointF(12, 4), QPointF(4, 12));
            });
        return QProxyStyle::standardIcon(which, option, widget);
    }

private:
    template <class Draw> static QIcon drawnIcon(Draw draw) {
        QPixmap picture(16, 16);
        picture.fill(Qt::transparent);
        QPainter painter(&picture);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setPen(QPen(QColor(80, 80, 80), 1.5));
        draw(painter);
        painter.end();
        return QIcon(picture);
    }
};

// Draws a sidebar row: a heading in small bold grey, or an item's tinted symbol, caption and badge,
// the selected item on a rounded grey ground. A symbol is made when its row is first drawn, as the
// demo's list makes it: the rows below the fold cost the first paint nothing.
class SidebarDelegate : public QAbstractItemDelegate {
public:
    using QAbstractItemDelegate::QAbstractItemDelegate;

    void paint(QPainter* painter, const QStyleOptionViewItem& option,
               const QModelIndex& index) const override {
        const auto row = std::size_t(index.data(kRowRole).toInt());
        const LookRow& look = kLookRows[row];
        const QRect area = option.rect;
        if (!look.symbol) {
            painter->setFont(m_headingFont);
            painter->setPen(QColor(94, 94, 94));
            painter->drawText(area.adjusted(18, 0, 0, -4), Qt::AlignLeft | Qt::AlignBottom,
                              QString::fromUtf8(look.caption));
            return;
        }
        if (option.state & QStyle::State_Selected) {
            painter->setRenderHint(QPainter::Antialiasing);
            painter->setPen(Qt::NoPen);
            painter->setBrush(QColor(222, 222, 222));
            painter->drawRoundedRect(QRectF(area.left() + 12, area.top() + 1, 181, 26), 6, 6);
        }
        QPixmap& picture = m_symbols[row];
        if (picture.isNull())
            picture = symbol(look.symbol, kAccent);
        painter->drawPixmap(area.left() + 22, area.top() + 4, picture);
        int captionRight = area.left() + 193;
        if (look.badge != LookBadge::none) {
            const QPixmap& badge = look.badge == LookBadge::added ? m_added : m_updated;
            const int left = area.left() + 193 - badge.width();
            painter->drawPixmap(left, area.top() + (kRowHeight - badge.height()) / 2 + 1, badge);
            captionRight = left - 2;
        }
        painter->setFont(option.font);
        painter->setPen(Qt::black);
        const QRect caption(area.left() + 42, area.top(), captionRight - area.left() - 44, kRowHeight);
        painter->drawText(
            caption, Qt::AlignLeft | Qt::AlignVCenter,
            option.fontMetrics.elidedText(QString::fromUtf8(look.caption), Qt::ElideRight, caption.width()));
    }

    QSize sizeHint(const QStyleOptionViewItem&, const QModelIndex&) const override {
        return { 0, kRowHeight };
    }

private:
    QFont m_headingFont { pixelFont(11, QFont::Bold) };
    mutable std::array<QPixmap, kLookRows.size()> m_symbols;
    QPixmap m_added { badgePicture(QStringLiteral("New"), QColor(0x8E, 0xFA, 0x00)) };
    QPixmap m_updated { badgePicture(QStringLiteral("Updated"), QColor(0xFD, 0xC2, 0x09)) };
};

QLineEdit* searchField(QWidget* parent, const QString& placeholder) {
    auto* field = new QLineEdit(parent);
    field->setFont(pixelFont(kControlPixels));
    field->setPlaceholderText(placeholder);
    field->setClearButtonEnabled(true);
    field->addAction(QIcon(symbol("scalable/actions/edit-find-symbolic.svg", kAccent)),
                     QLineEdit::LeadingPosition);
    return field;
}

QListWidget* sidebarList(QWidget* parent) {
    auto* list = new QListWidget(parent);
    list->setFrameShape(QFrame::NoFrame);
    list->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    list->setUniformItemSizes(true);
    list->setItemDelegate(new SidebarDelegate(list));
    QPalette palette = list->palette();
    palette.setColor(QPalette::Base, kSidebarGround);
    list->setPalette(palette);
    for (std::size_t row = 0; row < kLookRows.size(); ++row) {
        auto* item = new QListWidgetItem(list);
        item->setData(kRowRole, int(row));
        if (!kLookRows[row].symbol)
            item->setFlags(Qt::NoItemFlags);
    }
    list->setCurrentRow(0);
    return list;
}

QWidget* sidebar(QWidget* parent) {
    auto* side = new QWidget(parent);
    side->setFixedWidth(221);
    side->setAutoFillBackground(true);
    QPalette palette = side->palette();
    palette.setColor(QPalette::Window, kSidebarGround);
    side->setPalette(palette);
    auto* layout = new QVBoxLayout(side);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    auto* search = searchField(side, QString());
    search->setFixedWidth(182);
    layout->addWidget(search, 0, Qt::AlignHCenter);
    layout->addSpacing(18);
    layout->addWidget(sidebarList(side));
    return side;
}

// The start page: the application's icon at 192 pixels over its caption, on the page's ground.
class StartPage : public QWidget {
public:
    using QWidget::QWidget;

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter painter(this);
        painter.fillRect(rect(), kPageGround);
        painter.drawPixmap((width() - 192) / 2, 69, m_icon);
        painter.setFont(m_captionFont);
        painter.setPen(Qt::black);
        painter.drawText(QRect(0, 270, width(), 24), Qt::AlignCenter,
                         QStringLiteral("Drag a file here for fun"));
    }

private:
    QPixmap m_icon { svgPicture(QStringLiteral(KIVO_APP_ICON), 192) };
    QFont m_captionFont { pixelFont(15) };
};

// The band above the menu bar: the window buttons on the left, then the toolbar's items.
class TitleBand : public QWidget {
public:
    explicit TitleBand(QWidget* parent)
        : QWidget(parent) {
        setFixedHeight(50);
        auto* layout = new QHBoxLayout(this);
        layout->setContentsMargins(225, 14, 4, 13);
        layout->setSpacing(10);
        auto* theme = new QComboBox(this);
        theme->addItems({ QStringLiteral("System"), QStringLiteral("Aqua"), QStringLiteral("Dark Aqua") });
        theme->setFont(pixelFont(kControlPixels));
        theme->setFixedWidth(100);
        layout->addWidget(theme);
        layout->addWidget(title());
        layout->addStretch(1);
        addViewSegments(*layout);
        auto* search = searchField(this, QStringLiteral("Search"));
        search->setFixedWidth(120);
        layout->addWidget(search);
    }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter painter(this);
        painter.fillRect(rect(), QColor(233, 233, 233));
        painter.setRenderHint(QPainter::Antialiasing);
        const std::array<QColor, 3> buttons { QColor(255, 95, 87), QColor(254, 188, 46),
                                              QColor(40, 200, 64) };
        for (std::size_t index = 0; index < buttons.size(); ++index) {
            painter.setPen(QPen(buttons[index].darker(108), 1));
            painter.setBrush(buttons[index]);
            painter.drawEllipse(QRectF(8.5 + 20 * int(index), 20.5, 11, 11));
        }
    }

private:
    QWidget* title() {
        auto* box = new QWidget(this);
        auto* layout = new QVBoxLayout(box);
        layout->setContentsMargins(0, 0, 0, 0);
        layout->setSpacing(0);
        auto* name = new QLabel(QStringLiteral("KIVO Demo Project"), box);
        name->setFont(pixelFont(13, QFont::DemiBold));
        auto* version = new QLabel(QStringLiteral("1.0 (1)"), box);
        version->setFont(pixelFont(11));
        QPalette grey = version->palette();
        grey.setColor(QPalette::WindowText, QColor(118, 118, 118));
        version->setPalette(grey);
        layout->addWidget(name);
        layout->addWidget(version);
        return box;
    }

    void addViewSegments(QHBoxLayout& layout) {
        auto* segments = new QHBoxLayout;
        segments->setSpacing(0);
        auto* group = new QButtonGroup(this);
        constexpr std::array<std::pair<const char*, int>, 4> kSegments { {
            { "scalable/actions/view-paged-symbolic.svg", 45 },
            { "scalable/actions/view-grid-symbolic.svg", 38 },
            { "scalable/actions/view-list-symbolic.svg", 36 },
            { "scalable/actions/view-dual-symbolic.svg", 66 },
        } };
        for (const auto& [file, width] : kSegments) {
            auto* segment = new QToolButton(this);
            segment->setIcon(QIcon(symbol(file, Qt::black)));
            segment->setCheckable(true);
            segment->setFixedWidth(width);
            group->addButton(segment);
            segments->addWidget(segment);
        }
        group->buttons().constFirst()->setChecked(true);
        layout.addLayout(segments);
    }
};

QMenuBar* menuBar(QWidget* parent) {
    auto* bar = new QMenuBar(parent);
    bar->setFont(pixelFont(kControlPixels));
    for (const char* menu : { "&File", "&Edit", "&View", "&Window", "&Help" })
        bar->addMenu(QString::fromLatin1(menu));
    return bar;
}

} // namespace

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    QApplication::setStyle(new LeanStyle);
    QFont font(QStringLiteral("Inter"));
    font.setPixelSize(13);
    QApplication::setFont(font);

    // Frameless, as the demo's window is: it draws its own title band and window buttons.
    QWidget window(nullptr, Qt::Window | Qt::FramelessWindowHint);
    window.setWindowTitle(QStringLiteral("KIVO Demo Project"));
    window.setAutoFillBackground(true);
    QPalette palette = window.palette();
    palette.setColor(QPalette::Window, kPageGround);
    window.setPalette(palette);
    auto* layout = new QVBoxLayout(&window);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(new TitleBand(&window));
    layout->addWidget(menuBar(&window));
    auto* body = new QHBoxLayout;
    body->setSpacing(0);
    body->addWidget(sidebar(&window));
    body->addWidget(new StartPage(&window), 1);
    layout->addLayout(body, 1);
    window.resize(800, 672);
    window.show();
    return app.exec();
}
