#include "platform/rendo/menus/Shortcut.h"

#include "platform/rendo/core/Exceptions.h"

#include <QList>
#include <QString>

#include <algorithm>
#include <array>
#include <cctype>
#include <string_view>

namespace rendo {

namespace {

struct ModifierName {
    std::string_view name;
    KeyShortcut::Modifier modifier;
};

constexpr std::array kModifierNames {
    ModifierName { "cmd", KeyShortcut::Command },     ModifierName { "command", KeyShortcut::Command },
    ModifierName { "option", KeyShortcut::Option },   ModifierName { "opt", KeyShortcut::Option },
    ModifierName { "alt", KeyShortcut::Option },      ModifierName { "ctrl", KeyShortcut::Control },
    ModifierName { "control", KeyShortcut::Control }, ModifierName { "shift", KeyShortcut::Shift },
};

struct NamedKey {
    std::string_view name;
    int qtKey;
    // The character AppKit uses for the key in a key equivalent.
    char32_t appKitCharacter;
};

constexpr int kFunctionKeys = 20;
constexpr char32_t kAppKitF1 = 0xF704;

constexpr std::array kNamedKeys {
    NamedKey { "Space", Qt::Key_Space, U' ' },
    NamedKey { "Tab", Qt::Key_Tab, U'\t' },
    NamedKey { "Return", Qt::Key_Return, U'\r' },
    NamedKey { "Enter", Qt::Key_Enter, 0x03 },
    NamedKey { "Escape", Qt::Key_Escape, 0x1B },
    NamedKey { "Backspace", Qt::Key_Backspace, 0x08 },
    NamedKey { "ForwardDelete", Qt::Key_Delete, 0xF728 },
    NamedKey { "Up", Qt::Key_Up, 0xF700 },
    NamedKey { "Down", Qt::Key_Down, 0xF701 },
    NamedKey { "Left", Qt::Key_Left, 0xF702 },
    NamedKey { "Right", Qt::Key_Right, 0xF703 },
    NamedKey { "Home", Qt::Key_Home, 0xF729 },
    NamedKey { "End", Qt::Key_End, 0xF72B },
    NamedKey { "PageUp", Qt::Key_PageUp, 0xF72C },
    NamedKey { "PageDown", Qt::Key_PageDown, 0xF72D },
};

struct KeyAlias {
    std::string_view alias;
    std::string_view name;
};

// The Mac's Delete key is the PC's Backspace.
constexpr std::array kKeyAliases { KeyAlias { "Esc", "Escape" }, KeyAlias { "Delete", "Backspace" } };

bool equalsIgnoringCase(std::string_view left, std::string_view right) {
    return std::ranges::equal(left, right, [](char a, char b) {
        return std::tolower(static_cast<unsigned char>(a)) == std::tolower(static_cast<unsigned char>(b));
    });
}

const ModifierName* findModifier(std::string_view token) {
    auto found = std::ranges::find_if(
        kModifierNames, [&](const ModifierName& entry) { return equalsIgnoringCase(entry.name, token); });
    return found == kModifierNames.end() ? nullptr : &*found;
}

const NamedKey* findNamedKey(std::string_view name) {
    auto alias = std::ranges::find_if(
        kKeyAliases, [&](const KeyAlias& entry) { return equalsIgnoringCase(entry.alias, name); });
    if (alias != kKeyAliases.end())
        name = alias->name;
    auto found = std::ranges::find_if(
        kNamedKeys, [&](const NamedKey& entry) { return equalsIgnoringCase(entry.name, name); });
    return found == kNamedKeys.end() ? nullptr : &*found;
}

// 1 to 20 for "F1" to "F20", else 0.
int functionKeyNumber(std::string_view name) {
    if (name.size() < 2 || name.size() > 3 || (name[0] != 'F' && name[0] != 'f'))
        return 0;
    int number = 0;
    for (char c : name.substr(1)) {
        if (!std::isdigit(static_cast<unsigned char>(c)))
            return 0;
        number = number * 10 + (c - '0');
    }
    return number >= 1 && number <= kFunctionKeys ? number : 0;
}

std::string utf8(char32_t character) {
    return QString::fromUcs4(&character, 1).toStdString();
}

[[noreturn]] void raiseInvalid(const String& text, const std::string& why) {
    throw InvalidArgumentException("The shortcut \"" + text.str() + "\" is not valid: " + why + ".");
}

// The canonical spelling of a key: upper case for a letter, the listed name for a named key.
std::string canonicalKey(const String& text, std::string_view key) {
    if (key.empty())
        raiseInvalid(text, "it names no key");
    if (int number = functionKeyNumber(key))
        return "F" + std::to_string(number);
    if (const NamedKey* named = findNamedKey(key))
        return std::string(named->name);
    const QString character = QString::fromUtf8(key.data(), static_cast<qsizetype>(key.size()));
    if (character.toUcs4().size() != 1 || !character.at(0).isPrint() || character.at(0).isSpace())
        raiseInvalid(text, "\"" + std::string(key) + "\" is not a key");
    return character.toUpper().toStdString();
}

char32_t keyCharacter(const std::string& key) {
    return QString::fromStdString(key).toUcs4().value(0);
}

} // namespace

KeyShortcut ParseShortcut(const String& text) {
    const std::string whole = text.str();
    std::string_view rest = whole;
    while (!rest.empty() && std::isspace(static_cast<unsigned char>(rest.front())))
        rest.remove_prefix(1);
    while (!rest.empty() && std::isspace(static_cast<unsigned char>(rest.back())))
        rest.remove_suffix(1);
    KeyShortcut shortcut;
    if (rest.empty())
        return shortcut;
    // A separator at position 0 belongs to the key ("Cmd++", "Cmd+-").
    for (auto separator = rest.find_first_of("+-", 1); separator != std::string_view::npos;
         separator = rest.find_first_of("+-", 1)) {
        const ModifierName* modifier = findModifier(rest.substr(0, separator));
        if (!modifier)
            break;
        shortcut.modifiers |= modifier->modifier;
        rest.remove_prefix(separator + 1);
    }
    if (findModifier(rest))
        raiseInvalid(text, "it names no key after its modifiers");
    shortcut.key = canonicalKey(text, rest);
    return shortcut;
}

int KeyShortcut::qtKeyCombination() const {
    if (isEmpty())
        return 0;
    int qtKey = 0;
    if (int number = functionKeyNumber(key))
        qtKey = Qt::Key_F1 + number - 1;
    else if (const NamedKey* named = findNamedKey(key))
        qtKey = named->qtKey;
    else
        qtKey = static_cast<int>(keyCharacter(key));
    int combination = qtKey;
    if (modifiers & Command)
        combination |= Qt::ControlModifier;
    if (modifiers & Option)
        combination |= Qt::AltModifier;
    if (modifiers & Control)
        combination |= Qt::MetaModifier;
    if (modifiers & Shift)
        combination |= Qt::ShiftModifier;
    return combination;
}

std::string KeyShortcut::keyEquivalent() const {
    if (isEmpty())
        return {};
    if (int number = functionKeyNumber(key))
        return utf8(kAppKitF1 + static_cast<char32_t>(number - 1));
    if (const NamedKey* named = findNamedKey(key))
        return utf8(named->appKitCharacter);
    return QString::fromStdString(key).toLower().toStdString();
}

unsigned long KeyShortcut::keyEquivalentModifierMask() const {
    unsigned long mask = 0;
    if (modifiers & Shift)
        mask |= 1UL << 17;
    if (modifiers & Control)
        mask |= 1UL << 18;
    if (modifiers & Option)
        mask |= 1UL << 19;
    if (modifiers & Command)
        mask |= 1UL << 20;
    return mask;
}

} // namespace rendo
