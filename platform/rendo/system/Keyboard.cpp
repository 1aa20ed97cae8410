#include "platform/rendo/system/Keyboard.h"

#include <QCoreApplication>
#include <QEvent>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QObject>
#include <QPointer>

#include <algorithm>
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

struct KeyCode {
    int qtKey;
    int code;
};

// Qt's keys by the framework's codes. Letters and digits keep their Qt key whatever the shift state;
// modifier codes are answered from the modifier state instead.
constexpr KeyCode kKeyCodes[] = {
    { Qt::Key_A, 0x00 },      { Qt::Key_S, 0x01 },         { Qt::Key_D, 0x02 },
    { Qt::Key_F, 0x03 },      { Qt::Key_H, 0x04 },         { Qt::Key_G, 0x05 },
    { Qt::Key_Z, 0x06 },      { Qt::Key_X, 0x07 },         { Qt::Key_C, 0x08 },
    { Qt::Key_V, 0x09 },      { Qt::Key_B, 0x0B },         { Qt::Key_Q, 0x0C },
    { Qt::Key_W, 0x0D },      { Qt::Key_E, 0x0E },         { Qt::Key_R, 0x0F },
    { Qt::Key_Y, 0x10 },      { Qt::Key_T, 0x11 },         { Qt::Key_1, 0x12 },
    { Qt::Key_2, 0x13 },      { Qt::Key_3, 0x14 },         { Qt::Key_4, 0x15 },
    { Qt::Key_6, 0x16 },      { Qt::Key_5, 0x17 },         { Qt::Key_Equal, 0x18 },
    { Qt::Key_9, 0x19 },      { Qt::Key_7, 0x1A },         { Qt::Key_Minus, 0x1B },
    { Qt::Key_8, 0x1C },      { Qt::Key_0, 0x1D },         { Qt::Key_BracketRight, 0x1E },
    { Qt::Key_O, 0x1F },      { Qt::Key_U, 0x20 },         { Qt::Key_BracketLeft, 0x21 },
    { Qt::Key_I, 0x22 },      { Qt::Key_P, 0x23 },         { Qt::Key_Return, 0x24 },
    { Qt::Key_L, 0x25 },      { Qt::Key_J, 0x26 },         { Qt::Key_Apostrophe, 0x27 },
    { Qt::Key_K, 0x28 },      { Qt::Key_Semicolon, 0x29 }, { Qt::Key_Backslash, 0x2A },
    { Qt::Key_Comma, 0x2B },  { Qt::Key_Slash, 0x2C },     { Qt::Key_N, 0x2D },
    { Qt::Key_M, 0x2E },      { Qt::Key_Period, 0x2F },    { Qt::Key_Tab, 0x30 },
    { Qt::Key_Space, 0x31 },  { Qt::Key_QuoteLeft, 0x32 }, { Qt::Key_Backspace, 0x33 },
    { Qt::Key_Escape, 0x35 }, { Qt::Key_Enter, 0x4C },     { Qt::Key_F5, 0x60 },
    { Qt::Key_F6, 0x61 },     { Qt::Key_F7, 0x62 },        { Qt::Key_F3, 0x63 },
    { Qt::Key_F8, 0x64 },     { Qt::Key_F9, 0x65 },        { Qt::Key_F11, 0x67 },
    { Qt::Key_F10, 0x6D },    { Qt::Key_F12, 0x6F },       { Qt::Key_Home, 0x73 },
    { Qt::Key_PageUp, 0x74 }, { Qt::Key_Delete, 0x75 },    { Qt::Key_F4, 0x76 },
    { Qt::Key_End, 0x77 },    { Qt::Key_F2, 0x78 },        { Qt::Key_PageDown, 0x79 },
    { Qt::Key_F1, 0x7A },     { Qt::Key_Left, 0x7B },      { Qt::Key_Right, 0x7C },
    { Qt::Key_Down, 0x7D },   { Qt::Key_Up, 0x7E },
};

std::optional<int> codeOfQtKey(int qtKey) {
    auto found = std::find_if(std::begin(kKeyCodes), std::end(kKeyCodes),
                              [qtKey](const KeyCode& entry) { return entry.qtKey == qtKey; });
    return found == std::end(kKeyCodes) ? std::nullopt : std::optional(found->code);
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
    return qobject_cast<QGuiApplication*>(QCoreApplication::instance()) &&
           QGuiApplication::queryKeyboardModifiers().testFlag(modifier);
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
