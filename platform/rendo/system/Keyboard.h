#pragma once

// The framework's keyboard object: which keys are held at the moment of asking, not as of an
// event. On Linux Command is the Control key, Option is Alt and Control is Meta (the Super key).
//
// Modifier keys are read from the desktop, once for the questions asked between two turns of the
// event loop (cocoa::appkit::heldModifiers). Other keys are tracked from the key events the
// application receives, starting with the first call to any of these functions, and forgotten when
// the application loses the keyboard; so AsyncKeyDown knows only keys pressed in the application.
// Main thread only.

#include <optional>
#include <vector>

namespace rendo::Keyboard {

bool AsyncCommandKey();
bool AsyncOptionKey();
bool AsyncShiftKey();
bool AsyncControlKey();
// Whether the key with the framework's key code is held: the virtual code of the key's position on
// an ANSI keyboard (0x00 "A", 0x31 Space, 0x35 Escape, 0x37 Command, 0x7B Left arrow, ...).
// Unknown codes answer False.
bool AsyncKeyDown(int keyCode);

// The state tests put in place of the real keyboard.
struct State {
    bool command { false };
    bool option { false };
    bool shift { false };
    bool control { false };
    // Key codes held besides the modifiers.
    std::vector<int> keys;
};

// While set, every question above is answered from `state`; std::nullopt returns to the keyboard.
void setStateForTesting(std::optional<State> state);

} // namespace rendo::Keyboard
