#include "platform/rendo/system/Keyboard.h"

#include "platform/cocoa/appkit/events/KeyCodes.h"
#include "platform/cocoa/appkit/events/QtEventTranslation.h"

#include <QCoreApplication>
#include <QEvent>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QObject>
#include <QPointer>

#include <optional>
#include <set>
#include <utility>

namespace rendo::Keyboard {

namespace {

enum ModifierCode {
    kCommand = 0x37,
    kShift = 0x38,
    kOption = 0x3A,
    kControl = 0x3B,
    kRightCommand = 0x36,
    kRightShift = 0x3C,
    kRightOption = 0x3D,
    kRightControl = 0x3E,
};

// The framework's code of a Qt key: AppKit's virtual key code. Letters and digits keep their Qt key
// whatever the shift state; modifier codes are answered from the modifier state instead.
std::optional<int> codeOfQtKey(int qtKey) {
    const unsigned short code = cocoa::macKeyCode(qtKey);
    return code == 0xFFFF ? std::nullopt : std::optional<int>(code);
}

// Records key presses and releases of the whole application.
class KeyTracker final : public QObject {
public:
    using QObject::QObject;

    bool isDown(int code) const { return m_down.contains(code); }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        switch (event->type()) {
        case QEvent::KeyPress:
        case QEvent::KeyRelease:
            record(*static_cast<QKeyEvent*>(event));
            break;
        case QEvent::ApplicationStateChange:
            // Releases made while another application has the keyboard never reach us.
            if (QGuiApplication::applicationState() != Qt::ApplicationActive)
                m_down.clear();
            break;
        default:
            break;
        }
        return QObject::eventFilter(watched, event);
    }

private:
    void record(const QKeyEvent& event) {
        auto code = codeOfQtKey(event.key());
        if (!code)
            return;
        if (event.type() == QEvent::KeyPress)
            m_down.insert(*code);
        else if (!event.isAutoRepeat())
            m_down.erase(*code);
    }

    std::set<int> m_down;
};

std::optional<State> s_testState;

const KeyTracker* tracker() {
    static QPointer<KeyTracker> s_tracker;
    auto* application = QCoreApplication::instance();
    if (!s_tracker && application) {
        s_tracker = new KeyTracker(application);
        application->installEventFilter(s_tracker);
    }
    return s_tracker;
}

bool modifierHeld(bool State::*field, Qt::KeyboardModifier modifier) {
    tracker();
    if (s_testState)
        return (*s_testState).*field;
    return cocoa::appkit::heldModifiers().testFlag(modifier);
}

} // namespace

bool AsyncCommandKey() {
    return modifierHeld(&State::command, Qt::ControlModifier);
}

bool AsyncOptionKey() {
    return modifierHeld(&State::option, Qt::AltModifier);
}

bool AsyncShiftKey() {
    return modifierHeld(&State::shift, Qt::ShiftModifier);
}

bool AsyncControlKey() {
    return modifierHeld(&State::control, Qt::MetaModifier);
}

bool AsyncKeyDown(int keyCode) {
    switch (keyCode) {
    case kCommand:
    case kRightCommand:
        return AsyncCommandKey();
    case kShift:
    case kRightShift:
        return AsyncShiftKey();
    case kOption:
    case kRightOption:
        return AsyncOptionKey();
    case kControl:
    case kRightControl:
        return AsyncControlKey();
    default:
        break;
    }
    const KeyTracker* keys = tracker();
    if (s_testState)
        return std::ranges::find(s_testState->keys, keyCode) != s_testState->keys.end();
    return keys && keys->isDown(keyCode);
}

void setStateForTesting(std::optional<State> state) {
    s_testState = std::move(state);
}

} // namespace rendo::Keyboard
