#pragma once

// The URLs handed to the desktop's opener while it lives; none reaches the desktop.

#include "platform/rendo/system/ShowURL.h"

#include <string>
#include <vector>

namespace kivo::test {

class OpenedURLs {
public:
    OpenedURLs()
        : m_previous(rendo::setURLOpener([this](const rendo::String& url) {
            urls.push_back(url.str());
            return true;
        })) {}
    ~OpenedURLs() { rendo::setURLOpener(std::move(m_previous)); }
    OpenedURLs(const OpenedURLs&) = delete;
    OpenedURLs& operator=(const OpenedURLs&) = delete;

    std::vector<std::string> urls;

private:
    rendo::URLOpener m_previous;
};

} // namespace kivo::test
