#pragma once

// The desktop's list of recently used files, $XDG_DATA_HOME/recently-used.xbel, shared by every
// application: each bookmark names a file URL and the applications that used it (name, command,
// when, how often). An application's recent documents are the bookmarks that name it, newest first.
// Writing keeps every other application's bookmarks, replaces the file atomically (AtomicFile.h;
// mode 0600) and loses nothing but what the format itself does not hold.
//
// When the file cannot be written, the list lives on in memory for the rest of the run. Main
// thread only.

#include <QDateTime>
#include <QString>
#include <QStringList>

#include <vector>

namespace cocoa::services {

class RecentDocuments {
public:
    // `application` is the name this program signs its bookmarks with; `command` how to start it
    // on a file ("'kivo' %u").
    RecentDocuments(QString application, QString command);

    // Newest first, at most `limit`.
    QStringList urls(int limit);
    void add(const QString& url, const QString& mimeType);
    // Takes this application off every bookmark; bookmarks no other application names go.
    void clear();

    static QString defaultPath();

private:
    struct Use {
        QString application {};
        QString exec {};
        QDateTime modified {};
        int count { 1 };
    };
    struct Bookmark {
        QString href {};
        QDateTime added {}, modified {}, visited {};
        QString mimeType {};
        QStringList groups {};
        bool isPrivate { false };
        std::vector<Use> uses {};
    };

    std::vector<Bookmark> read() const;
    void write(const std::vector<Bookmark>& bookmarks);
    std::vector<Bookmark> load();
    QDateTime nextUseTime(const std::vector<Bookmark>& bookmarks) const;

    QString m_application;
    QString m_command;
    // What was last read or written; stands in for the file when writing it failed.
    std::vector<Bookmark> m_bookmarks;
    bool m_fileFailed { false };
};

} // namespace cocoa::services
