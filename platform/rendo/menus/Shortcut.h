#pragma once

// Keyboard shortcuts of menu items, written as the framework writes them: modifier names joined to
// the key by "+" or "-", in any order and letter case ("Cmd+Shift+S", "option-command-W",
// "Ctrl-Cmd-F", "alt-shift-command-M"). The key is one character or a key name (F1 to F20, Space,
// Tab, Return, Enter, Escape, Backspace, Delete, ForwardDelete, Left, Right, Up, Down, Home, End,
// PageUp, PageDown). The Mac modifiers land on a PC keyboard as everywhere on this platform:
//
// | written                  | Mac key | Qt modifier | AppKit modifier mask bit             |
// |--------------------------|---------|-------------|--------------------------------------|
// | Cmd, Command             | Command | Control     | NSEventModifierFlagCommand (1 << 20) |
// | Option, Opt, Alt         | Option  | Alt         | NSEventModifierFlagOption (1 << 19)  |
// | Ctrl, Control            | Control | Meta        | NSEventModifierFlagControl (1 << 18) |
// | Shift                    | Shift   | Shift       | NSEventModifierFlagShift (1 << 17)   |
//
// So Command-F (Control+F) and Control-Command-F (Control+Meta+F) stay two shortcuts.

#include "platform/rendo/core/String.h"

#include <cstdint>
#include <string>

namespace rendo {

struct KeyShortcut {
    enum Modifier : unsigned { Command = 1, Option = 2, Control = 4, Shift = 8 };

    // Modifier bits.
    unsigned modifiers { 0 };
    // The key: an upper-case letter, another character, or a key name as listed above.
    std::string key;

    bool isEmpty() const { return key.empty(); }
    // Qt's key combination: a Qt::Key value or-ed with Qt's modifier bits; 0 when empty.
    int qtKeyCombination() const;
    // AppKit's key equivalent (a lower-case letter, the character, or the function-key character)
    // and modifier mask.
    std::string keyEquivalent() const;
    unsigned long keyEquivalentModifierMask() const;

    friend bool operator==(const KeyShortcut&, const KeyShortcut&) = default;
};

// Reads a shortcut text; the empty text is no shortcut. InvalidArgumentException names the text
// when a key or a modifier is unknown or the key is missing.
KeyShortcut ParseShortcut(const String& text);

} // namespace rendo
