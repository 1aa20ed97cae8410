// The yardstick for the demo's start-up against the same content: a plain Qt window, written as a
// Qt programmer would, that shows what the demo's first window shows, at its size and in its fonts
// (Inter at the demo's pixel sizes), for tools/measure-startup.sh to time beside the demo. The menu
// bar's five menus; a toolbar with the theme pop-up, the title and its subtitle, the four view
// segments and the search field; a sidebar with its search field and the 24 pages' rows under their
// two headings, each with its symbol from the icon theme and its "New" or "Updated" badge; and the
// start page, the application's icon at 192 pixels over its caption.

#include <QApplication>
#include <QButtonGroup>
#include <QComboBox>
#include <QHBoxLayout>
#include <QIcon>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMainWindow>
#include <QMenuBar>
#include <QPainter>
#include <QSplitter>
#include <QStyledItemDelegate>
#include <QToolBar>
#include <QToolButton>
#include <QVBoxLayout>

#include <array>

namespace {

constexpr int kBadgeRole = Qt::UserRole;

enum class Badge { none, added, updated };

struct Row {
    const char* caption;
    const char* icon; // nullptr for a heading
    Badge badge;
};

// The demo's sidebar, its symbols as the icon theme names them.
constexpr std::array<Row, 26> kRows { {
    { "Splash Screen", "weather-storm-symbolic", Badge::none },
    { "Information", "dialog-information-symbolic", Badge::updated },
    { "GUI", nullptr, Badge::none },
    { "Controls", "emblem-system-symbolic", Badge::updated },
    { "Cursors", "input-mouse-symbolic", Badge::added },
    { "Event Monitoring", "view-reveal-symbolic", Badge::added },
    { "Flex Views", "view-grid-symbolic", Badge::none },
    { "Graphics", "document-edit-symbolic", Badge::updated },
    { "Haptic Feedback", "audio-x-generic-symbolic", Badge::added },
    { "Icons", "image-x-generic-symbolic", Badge::updated },
    { "Labels", "preferences-desktop-font-symbolic", Badge::updated },
    { "Listboxes", "folder-symbolic", Badge::updated },
    { "Message Dialogs", "dialog-warning-symbolic", Badge::none },
    { "Notifications", "preferences-system-notifications-symbolic", Badge::none },
    { "Popover & HUD Window", "window-new-symbolic", Badge::added },
    { "Quicktime Player", "video-x-generic-symbolic", Badge::added },
    { "Source List", "sidebar-show-symbolic", Badge::updated },
    { "Stack Views", "folder-symbolic", Badge::none },
    { "Text Areas", "insert-text-symbolic", Badge::updated },
    { "Toolbars", "window-new-symbolic", Badge::none },
    { "Vibrancy", "emblem-favorite-symbolic", Badge::added },
    { "Functionality", nullptr, Badge::none },
    { "App Nap", "weather-clear-night-symbolic", Badge::none },
    { "AppleScript", "text-x-script-symbolic", Badge::none },
    { "Clipboard", "edit-paste-symbolic", Badge::added },
    { "Files", "x-office-document-symbolic", Badge::updated },
} };

QFont pixelFont(int pixels, QFont::Weight weight = QFont::Normal) {
    QFont font = QApplication::font();
    font.setPixelSize(pixels);
    font.setWeight(weight);
    return font;
}

// Draws a row's badge, a pill of its colour at the row's right end; the caption is elided before it.
class BadgeDelegate : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;

    void paint(QPainter* painter, const QStyleOptionViewItem& option,
               const QModelIndex& index) const override {
        const auto badge = Badge(index.data(kBadgeRole).toInt());
        if (badge == Badge::none) {
            QStyledItemDelegate::paint(painter, option, index);
            return;
        }
        const QString text = badge == Badge::added ? QStringLiteral("New") : QStringLiteral("Updated");
        const int width = QFontMetrics(m_font).horizontalAdvance(text) + 14;
        QStyleOptionViewItem caption(option);
        caption.rect.setRight(option.rect.right() - width - 8);
        QStyledItemDelegate::paint(painter, caption, index);
        const QRect pill(option.rect.right() - width - 4, option.rect.center().y() - 7, width, 14);
        painter->save();
        painter->setRenderHint(QPainter::Antialiasing);
        painter->setPen(Qt::NoPen);
        painter->setBrush(badge == Badge::added ? QColor(0x8E, 0xFA, 0x00) : QColor(0xFD, 0xC2, 0x09));
        painter->drawRoundedRect(pill, 7, 7);
        painter->setPen(Qt::black);
        painter->setFont(m_font);
        painter->drawText(pill, Qt::AlignCenter, text);
        painter->restore();
    }

    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override {
        return { QStyledItemDelegate::sizeHint(option, index).width(), 28 };
    }

private:
    QFont m_font { pixelFont(10, QFont::Bold) };
};

QLineEdit* searchField(QWidget* parent, const QString& placeholder) {
    auto* field = new QLineEdit(parent);
    field->setPlaceholderText(placeholder);
    field->setClearButtonEnabled(true);
    field->addAction(QIcon::fromTheme(QStringLiteral("edit-find-symbolic")), QLineEdit::LeadingPosition);
    return field;
}

void addRows(QListWidget& list) {
    for (const Row& row : kRows) {
        auto* item = new QListWidgetItem(QString::fromUtf8(row.caption), &list);
        if (!row.icon) {
            item->setFlags(Qt::NoItemFlags);
            item->setFont(pixelFont(11, QFont::Bold));
            continue;
        }
        item->setIcon(QIcon::fromTheme(QString::fromLatin1(row.icon)));
        item->setData(kBadgeRole, int(row.badge));
    }
}

QWidget* sidebar(QWidget* parent) {
    auto* side = new QWidget(parent);
    auto* layout = new QVBoxLayout(side);
    layout->addWidget(searchField(side, QString()));
    auto* list = new QListWidget(side);
    list->setIconSize(QSize(20, 20));
    list->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    list->setTextElideMode(Qt::ElideRight);
    list->setItemDelegate(new BadgeDelegate(list));
    addRows(*list);
    list->setCurrentRow(0);
    layout->addWidget(list);
    return side;
}

QWidget* startPage(QWidget* parent) {
    auto* page = new QWidget(parent);
    auto* layout = new QVBoxLayout(page);
    auto* icon = new QLabel(page);
    icon->setPixmap(QIcon(QStringLiteral(KIVO_APP_ICON)).pixmap(192, 192));
    auto* caption = new QLabel(QStringLiteral("Drag a file here for fun"), page);
    caption->setFont(pixelFont(15));
    layout->addStretch(1);
    layout->addWidget(icon, 0, Qt::AlignHCenter);
    layout->addWidget(caption, 0, Qt::AlignHCenter);
    layout->addStretch(2);
    return page;
}

QWidget* title(QWidget* parent) {
    auto* box = new QWidget(parent);
    auto* layout = new QVBoxLayout(box);
    layout->setContentsMargins(8, 0, 8, 0);
    layout->setSpacing(0);
    auto* name = new QLabel(QStringLiteral("KIVO Demo Project"), box);
    name->setFont(pixelFont(13, QFont::DemiBold));
    auto* version = new QLabel(QStringLiteral("1.0 (1)"), box);
    version->setFont(pixelFont(11));
    layout->addWidget(name);
    layout->addWidget(version);
    return box;
}

void addViewSegments(QToolBar& toolbar) {
    auto* group = new QButtonGroup(&toolbar);
    for (const char* icon :
         { "view-paged-symbolic", "view-grid-symbolic", "view-list-symbolic", "view-dual-symbolic" }) {
        auto* segment = new QToolButton(&toolbar);
        segment->setIcon(QIcon::fromTheme(QString::fromLatin1(icon)));
        segment->setCheckable(true);
        group->addButton(segment);
        toolbar.addWidget(segment);
    }
    group->buttons().constFirst()->setChecked(true);
}

void fillToolbar(QToolBar& toolbar) {
    toolbar.setMovable(false);
    auto* theme = new QComboBox(&toolbar);
    theme->addItems({ QStringLiteral("System"), QStringLiteral("Aqua"), QStringLiteral("Dark Aqua") });
    toolbar.addWidget(theme);
    toolbar.addWidget(title(&toolbar));
    auto* space = new QWidget(&toolbar);
    space->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
    toolbar.addWidget(space);
    addViewSegments(toolbar);
    toolbar.addWidget(searchField(&toolbar, QStringLiteral("Search")));
}

void fillMenuBar(QMenuBar& bar) {
    bar.setFont(pixelFont(12));
    for (const char* menu : { "&File", "&Edit", "&View", "&Window", "&Help" })
        bar.addMenu(QString::fromLatin1(menu));
}

} // namespace

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    QFont font(QStringLiteral("Inter"));
    font.setPixelSize(13);
    QApplication::setFont(font);
    if (QIcon::themeName().isEmpty() || QIcon::themeName() == QLatin1StringView("hicolor"))
        QIcon::setThemeName(QStringLiteral("Adwaita"));

    QMainWindow window;
    window.setWindowTitle(QStringLiteral("KIVO Demo Project"));
    fillMenuBar(*window.menuBar());
    fillToolbar(*window.addToolBar(QStringLiteral("Toolbar")));
    auto* split = new QSplitter(&window);
    split->addWidget(sidebar(split));
    split->addWidget(startPage(split));
    split->setSizes({ 210, 590 });
    window.setCentralWidget(split);
    window.resize(800, 672);
    window.show();
    return app.exec();
}
