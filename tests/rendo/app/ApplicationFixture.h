#pragma once

// A fresh application object registered for one test, with a log of what the program's handlers
// were asked, and windows that answer menus and quitting as a test tells them.

#include "platform/rendo/app/Application.h"
#include "platform/rendo/app/WindowBase.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <utility>
#include <vector>

namespace kivo::test {

class FakeWindow : public rendo::WindowBase {
public:
    FakeWindow(std::string name, std::vector<std::string>& log)
        : m_name(std::move(name))
        , m_log(log) {}

    void enableMenuItems() override {
        m_log.push_back(m_name + ".EnableMenuItems");
        if (onEnableMenuItems)
            onEnableMenuItems();
    }
    bool hasMenuHandler(const rendo::String& itemName) const override { return find(itemName) != nullptr; }
    bool handleMenuItem(const rendo::String& itemName) override {
        auto* handler = find(itemName);
        if (!handler)
            return false;
        m_log.push_back(m_name + "." + itemName.str());
        return (*handler)();
    }
    bool closeForQuit() override {
        m_log.push_back(m_name + ".closeForQuit");
        return !refusesToClose;
    }

    std::vector<std::pair<rendo::String, std::function<bool()>>> menuHandlers;
    std::function<void()> onEnableMenuItems;
    bool refusesToClose { false };

private:
    const std::function<bool()>* find(const rendo::String& itemName) const {
        for (const auto& [name, handler] : menuHandlers)
            if (name == itemName)
                return &handler;
        return nullptr;
    }

    std::string m_name;
    std::vector<std::string>& m_log;
};

class ApplicationTest : public ::testing::Test {
protected:
    ApplicationTest() { rendo::Application::registerInstance(app); }
    ~ApplicationTest() override { rendo::Application::registerInstance(nullptr); }

    rendo::Ref<FakeWindow> openWindow(const std::string& name) {
        auto window = rendo::New<FakeWindow>(name, log);
        app->registerWindow(window);
        return window;
    }

    rendo::Ref<rendo::Application> app = rendo::New<rendo::Application>();
    std::vector<std::string> log;
};

} // namespace kivo::test
