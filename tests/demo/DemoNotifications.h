#pragma once

// Records what the notification centre delivers to the main window's tests, under the names asked
// for, in order.

#include "kit/notifications/vqNotificationCenter.h"

#include <vector>

namespace kivo::test {

class DemoNotifications : public rendo::Object, public vqNotificationListener {
public:
    struct Delivery {
        rendo::String name;
        rendo::Variant value;
        rendo::Variant sender;
    };

    static rendo::Ref<DemoNotifications> listening(std::initializer_list<rendo::String> names) {
        auto recorder = rendo::New<DemoNotifications>();
        vqNotificationCenter::listen(recorder, names);
        return recorder;
    }

    void notificationReceived(const rendo::String& name, const rendo::Variant& value,
                              const rendo::Variant& sender) override {
        received.push_back({ name, value, sender });
    }

    std::vector<Delivery> received;
};

} // namespace kivo::test
