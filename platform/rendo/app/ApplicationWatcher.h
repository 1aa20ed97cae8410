#pragma once

// Turns Qt's application-wide news into the registered application's events: activation
// (Activate, Deactivate) and palette or theme changes (AppearanceChanged, raised once per change
// however many windows report it). Internal to the application object.

#include <memory>

namespace rendo {

class ApplicationWatcher {
public:
    virtual ~ApplicationWatcher() = default;
    // Nil when there is no Qt application to watch.
    static std::unique_ptr<ApplicationWatcher> make();

protected:
    enum class News { Activated, Deactivated, AppearanceChanged };
    // Raises the matching event of the registered application, if any, reporting its exceptions.
    static void tellApplication(News news);
};

} // namespace rendo
