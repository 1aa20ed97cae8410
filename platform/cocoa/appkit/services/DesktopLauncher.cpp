#include "platform/cocoa/appkit/services/DesktopLauncher.h"

#include "platform/cocoa/appkit/services/AppKitServices.h"

#include <QDesktopServices>
#include <QProcess>

namespace cocoa::services {

namespace {

ProgramStarter s_starter;
URLOpener s_opener;

} // namespace

bool startProgram(const QStringList& command) {
    if (command.isEmpty() || command.constFirst().isEmpty())
        return false;
    if (s_starter) {
        std::vector<std::string> words;
        for (const QString& word : command)
            words.push_back(word.toStdString());
        return s_starter(words);
    }
    return QProcess::startDetached(command.constFirst(), command.mid(1));
}

bool openURL(const QUrl& url) {
    if (!url.isValid() || url.isRelative())
        return false;
    if (s_opener)
        return s_opener(url.toString(QUrl::FullyEncoded).toStdString());
    return QDesktopServices::openUrl(url);
}

} // namespace cocoa::services

namespace cocoa {

void setProgramStarterForTesting(ProgramStarter starter) {
    services::s_starter = std::move(starter);
}

void setURLOpenerForTesting(URLOpener opener) {
    services::s_opener = std::move(opener);
}

} // namespace cocoa
