#include "platform/cocoa/appkit/events/KeyCodes.h"

#include <QString>

#include <algorithm>
#include <iterator>

namespace cocoa {

namespace {

struct Key {
    int qtKey;
    unsigned short code;
    char16_t character;
};

constexpr Key kKeys[] = {
    { Qt::Key_A, 0x00, 0 },           { Qt::Key_S, 0x01, 0 },
    { Qt::Key_D, 0x02, 0 },           { Qt::Key_F, 0x03, 0 },
    { Qt::Key_H, 0x04, 0 },           { Qt::Key_G, 0x05, 0 },
    { Qt::Key_Z, 0x06, 0 },           { Qt::Key_X, 0x07, 0 },
    { Qt::Key_C, 0x08, 0 },           { Qt::Key_V, 0x09, 0 },
    { Qt::Key_B, 0x0B, 0 },           { Qt::Key_Q, 0x0C, 0 },
    { Qt::Key_W, 0x0D, 0 },           { Qt::Key_E, 0x0E, 0 },
    { Qt::Key_R, 0x0F, 0 },           { Qt::Key_Y, 0x10, 0 },
    { Qt::Key_T, 0x11, 0 },           { Qt::Key_1, 0x12, 0 },
    { Qt::Key_2, 0x13, 0 },           { Qt::Key_3, 0x14, 0 },
    { Qt::Key_4, 0x15, 0 },           { Qt::Key_6, 0x16, 0 },
    { Qt::Key_5, 0x17, 0 },           { Qt::Key_Equal, 0x18, 0 },
    { Qt::Key_9, 0x19, 0 },           { Qt::Key_7, 0x1A, 0 },
    { Qt::Key_Minus, 0x1B, 0 },       { Qt::Key_8, 0x1C, 0 },
    { Qt::Key_0, 0x1D, 0 },           { Qt::Key_BracketRight, 0x1E, 0 },
    { Qt::Key_O, 0x1F, 0 },           { Qt::Key_U, 0x20, 0 },
    { Qt::Key_BracketLeft, 0x21, 0 }, { Qt::Key_I, 0x22, 0 },
    { Qt::Key_P, 0x23, 0 },           { Qt::Key_Return, 0x24, 0x0D },
    { Qt::Key_L, 0x25, 0 },           { Qt::Key_J, 0x26, 0 },
    { Qt::Key_Apostrophe, 0x27, 0 },  { Qt::Key_K, 0x28, 0 },
    { Qt::Key_Semicolon, 0x29, 0 },   { Qt::Key_Backslash, 0x2A, 0 },
    { Qt::Key_Comma, 0x2B, 0 },       { Qt::Key_Slash, 0x2C, 0 },
    { Qt::Key_N, 0x2D, 0 },           { Qt::Key_M, 0x2E, 0 },
    { Qt::Key_Period, 0x2F, 0 },      { Qt::Key_Tab, 0x30, 0x09 },
    { Qt::Key_Backtab, 0x30, 0x19 },  { Qt::Key_Space, 0x31, 0 },
    { Qt::Key_QuoteLeft, 0x32, 0 },   { Qt::Key_Backspace, 0x33, 0x7F },
    { Qt::Key_Escape, 0x35, 0x1B },   { Qt::Key_Enter, 0x4C, 0x03 },
    { Qt::Key_F5, 0x60, 0xF708 },     { Qt::Key_F6, 0x61, 0xF709 },
    { Qt::Key_F7, 0x62, 0xF70A },     { Qt::Key_F3, 0x63, 0xF706 },
    { Qt::Key_F8, 0x64, 0xF70B },     { Qt::Key_F9, 0x65, 0xF70C },
    { Qt::Key_F11, 0x67, 0xF70E },    { Qt::Key_F10, 0x6D, 0xF70D },
    { Qt::Key_F12, 0x6F, 0xF70F },    { Qt::Key_Home, 0x73, 0xF729 },
    { Qt::Key_PageUp, 0x74, 0xF72C }, { Qt::Key_Delete, 0x75, 0xF728 },
    { Qt::Key_F4, 0x76, 0xF707 },     { Qt::Key_End, 0x77, 0xF72B },
    { Qt::Key_F2, 0x78, 0xF705 },     { Qt::Key_PageDown, 0x79, 0xF72D },
    { Qt::Key_F1, 0x7A, 0xF704 },     { Qt::Key_Left, 0x7B, 0xF702 },
    { Qt::Key_Right, 0x7C, 0xF703 },  { Qt::Key_Down, 0x7D, 0xF701 },
    { Qt::Key_Up, 0x7E, 0xF700 },     { Qt::Key_Control, 0x37, 0 },
    { Qt::Key_Shift, 0x38, 0 },       { Qt::Key_Alt, 0x3A, 0 },
    { Qt::Key_Meta, 0x3B, 0 },        { Qt::Key_CapsLock, 0x39, 0 },
};

const Key* find(int qtKey) {
    auto found = std::ranges::find(kKeys, qtKey, &Key::qtKey);
    return found == std::end(kKeys) ? nullptr : found;
}

} // namespace

unsigned short macKeyCode(int qtKey) {
    const Key* key = find(qtKey);
    return key ? key->code : 0xFFFF;
}

std::string specialKeyCharacters(int qtKey) {
    const Key* key = find(qtKey);
    if (!key || !key->character)
        return {};
    return QString(QChar(key->character)).toStdString();
}

} // namespace cocoa
