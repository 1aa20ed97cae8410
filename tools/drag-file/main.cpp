// kivo-drag-file [--at X,Y] PATH...: a small window that drags the files as a file manager does
// (their URLs, offering copy, move and link) when pressed, so another program's drop target can be
// tried from outside on a real display. Prints "ready X Y" with the window's centre on the screen
// once it shows, then "ended ACTION" (copy, move, link or none) after each drag.

#include <QApplication>
#include <QDrag>
#include <QFileInfo>
#include <QMimeData>
#include <QMouseEvent>
#include <QTimer>
#include <QUrl>
#include <QWidget>

#include <cstdio>

namespace {

const char* actionName(Qt::DropAction action) {
    switch (action) {
    case Qt::CopyAction:
        return "copy";
    case Qt::MoveAction:
        return "move";
    case Qt::LinkAction:
        return "link";
    default:
        return "none";
    }
}

class FileSource final : public QWidget {
public:
    explicit FileSource(QList<QUrl> urls)
        : m_urls(std::move(urls)) {
        setWindowTitle(QStringLiteral("Files to drag"));
        setFixedSize(120, 80);
    }

protected:
    void mousePressEvent(QMouseEvent* event) override {
        if (event->button() != Qt::LeftButton)
            return;
        auto* data = new QMimeData;
        data->setUrls(m_urls);
        auto* drag = new QDrag(this);
        drag->setMimeData(data);
        const Qt::DropAction action =
            drag->exec(Qt::CopyAction | Qt::MoveAction | Qt::LinkAction, Qt::CopyAction);
        std::printf("ended %s\n", actionName(action));
        std::fflush(stdout);
    }

private:
    QList<QUrl> m_urls;
};

} // namespace

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    QStringList arguments = QCoreApplication::arguments().mid(1);
    QPoint at(20, 20);
    if (arguments.size() >= 2 && arguments.front() == QStringLiteral("--at")) {
        const QStringList xy = arguments.at(1).split(u',');
        if (xy.size() == 2)
            at = QPoint(xy.at(0).toInt(), xy.at(1).toInt());
        arguments = arguments.mid(2);
    }
    QList<QUrl> urls;
    for (const QString& path : arguments)
        urls.push_back(QUrl::fromLocalFile(QFileInfo(path).absoluteFilePath()));
    if (urls.isEmpty()) {
        std::fprintf(stderr, "usage: kivo-drag-file [--at X,Y] PATH...\n");
        return 2;
    }
    FileSource source(urls);
    source.move(at);
    source.show();
    QTimer::singleShot(0, &source, [&source] {
        const QPoint centre = source.mapToGlobal(source.rect().center());
        std::printf("ready %d %d\n", centre.x(), centre.y());
        std::fflush(stdout);
    });
    return app.exec();
}
