#include "platform/cocoa/appkit/panels/PreviewWindow.h"

#include "platform/cocoa/imageio/ImageIndex.h"

#include <QApplication>
#include <QCloseEvent>
#include <QDateTime>
#include <QFile>
#include <QFileIconProvider>
#include <QFileInfo>
#include <QImageReader>
#include <QLabel>
#include <QLocale>
#include <QMimeDatabase>
#include <QPlainTextEdit>
#include <QScreen>
#include <QShortcut>
#include <QStackedLayout>
#include <QVBoxLayout>

namespace cocoa::appkit {

namespace {

// Enough text to read; a preview never loads a whole large file.
constexpr qint64 kTextLimit = 256 * 1024;
constexpr int kIconSize = 128;

QString factsOf(const QFileInfo& info) {
    const QString kind = QMimeDatabase().mimeTypeForFile(info).comment();
    const QString size = info.isDir() ? QString() : QLocale().formattedDataSize(info.size());
    return QStringList { info.fileName(), kind, size,
                         QLocale().toString(info.lastModified(), QLocale::LongFormat) }
        .join('\n')
        .trimmed();
}

} // namespace

PreviewWindow::PreviewWindow(std::function<void()> closeRequested)
    : m_pages(new QStackedLayout(this))
    , m_image(new QLabel)
    , m_text(new QPlainTextEdit)
    , m_icon(new QLabel)
    , m_facts(new QLabel)
    , m_factsPage(new QWidget)
    , m_closeRequested(std::move(closeRequested)) {
    setObjectName("previewWindow");
    m_image->setObjectName("previewImage");
    m_text->setObjectName("previewText");
    m_facts->setObjectName("previewFacts");
    m_image->setAlignment(Qt::AlignCenter);
    m_text->setReadOnly(true);
    auto* factsLayout = new QVBoxLayout(m_factsPage);
    factsLayout->addWidget(m_icon, 0, Qt::AlignHCenter);
    factsLayout->addWidget(m_facts, 0, Qt::AlignHCenter);
    m_pages->addWidget(m_image);
    m_pages->addWidget(m_text);
    m_pages->addWidget(m_factsPage);
    resize(640, 480);
    // The panel's own keys (Ctrl+W standing for Command-W) win over the text page, which would page
    // down on Space.
    for (const QKeySequence& keys :
         { QKeySequence(Qt::Key_Space), QKeySequence(Qt::Key_Escape), QKeySequence(Qt::CTRL | Qt::Key_W) }) {
        auto* shortcut = new QShortcut(keys, this);
        connect(shortcut, &QShortcut::activated, this, [this] { m_closeRequested(); });
    }
}

void PreviewWindow::present() {
    if (!m_placed)
        placeOnScreen();
    show();
    raise();
}

// Where the platform would place a new window it may land partly off screen; the panel opens in the
// middle of the active window's screen instead, no larger than its free area.
void PreviewWindow::placeOnScreen() {
    QWidget* active = QApplication::activeWindow();
    QScreen* screen = active ? active->screen() : QGuiApplication::primaryScreen();
    if (!screen)
        return;
    const QRect area = screen->availableGeometry();
    resize(size().boundedTo(area.size()));
    move(area.center() - QPoint(width() / 2, height() / 2));
    m_placed = true;
}

void PreviewWindow::closeEvent(QCloseEvent* event) {
    event->ignore();
    m_closeRequested();
}

void PreviewWindow::showItem(const std::filesystem::path& file, const QString& title) {
    const QString path = QString::fromStdString(file.string());
    setWindowTitle(title.isEmpty() ? QFileInfo(path).fileName() : title);
    if (!showImage(path) && !showText(path))
        showFacts(path);
}

void PreviewWindow::showNothing() {
    setWindowTitle(QString());
    m_icon->clear();
    m_facts->clear();
    m_pages->setCurrentWidget(m_factsPage);
}

// An image larger than the window is read at the window's size where its reader can scale while
// decoding; one whose reader cannot is decoded whole only within kMostPixelsDecodedForScreen, and
// past it the preview shows the file's facts.
bool PreviewWindow::showImage(const QString& path) {
    QImageReader reader(path);
    if (!reader.canRead())
        return false;
    const QSize full = reader.size();
    if (full.isValid() && !size().isEmpty() && (full.width() > width() || full.height() > height())) {
        if (reader.supportsOption(QImageIOHandler::ScaledSize))
            reader.setScaledSize(full.scaled(size(), Qt::KeepAspectRatio).expandedTo(QSize(1, 1)));
        else if (qint64(full.width()) * full.height() > imageio::kMostPixelsDecodedForScreen)
            return false;
    }
    const QImage image = reader.read();
    if (image.isNull())
        return false;
    const QSize fit = image.size().boundedTo(size());
    m_image->setPixmap(QPixmap::fromImage(image.scaled(fit, Qt::KeepAspectRatio, Qt::SmoothTransformation)));
    m_pages->setCurrentWidget(m_image);
    return true;
}

bool PreviewWindow::showText(const QString& path) {
    if (!QMimeDatabase().mimeTypeForFile(path).inherits("text/plain"))
        return false;
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return false;
    m_text->setPlainText(QString::fromUtf8(file.read(kTextLimit)));
    m_pages->setCurrentWidget(m_text);
    return true;
}

void PreviewWindow::showFacts(const QString& path) {
    const QFileInfo info(path);
    m_icon->setPixmap(QFileIconProvider().icon(info).pixmap(kIconSize));
    m_facts->setText(info.exists() ? factsOf(info) : info.fileName() + "\n" + QObject::tr("No such file"));
    m_pages->setCurrentWidget(m_factsPage);
}

} // namespace cocoa::appkit
