#include "platform/rendo/system/ShowURL.h"

#include "platform/rendo/core/Exceptions.h"
#include "platform/rendo/system/System.h"

#include <QDesktopServices>
#include <QUrl>

#include <mutex>
#include <utility>

namespace rendo {

namespace {

std::mutex s_openerLock;
URLOpener s_opener;

} // namespace

URLOpener setURLOpener(URLOpener opener) {
    std::lock_guard lock(s_openerLock);
    return std::exchange(s_opener, std::move(opener));
}

bool ShowURL(const String& url) {
    const QUrl parsed(QString::fromStdString(url.str()), QUrl::StrictMode);
    if (!parsed.isValid() || parsed.isRelative())
        throw InvalidArgumentException("ShowURL needs an absolute URL, not \"" + url.str() + "\".");
    URLOpener opener;
    {
        std::lock_guard lock(s_openerLock);
        opener = s_opener;
    }
    const bool opened = opener ? opener(url) : QDesktopServices::openUrl(parsed);
    if (!opened)
        System::DebugLog("ShowURL the desktop could not open " + url.str());
    return opened;
}

} // namespace rendo
