#pragma once

// Keys as AppKit names them: the virtual key code of the key's position on an ANSI keyboard, and
// the character AppKit gives keys that type none (arrows, function keys: the function-key range
// from U+F700; Return, Tab, Escape and Delete their control characters).

#include <string>

namespace cocoa {

// 0xFFFF for a key with no AppKit code.
unsigned short macKeyCode(int qtKey);
// "" for keys that type text of their own.
std::string specialKeyCharacters(int qtKey);

} // namespace cocoa
