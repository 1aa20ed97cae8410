#include "platform/rendo/core/Exceptions.h"
#include "platform/rendo/menus/Shortcut.h"

#include <QKeySequence>
#include <gtest/gtest.h>

namespace rendo {
namespace {

struct ShortcutCase {
    const char* text;
    // Qt's portable text of the key combination: Command is Ctrl, Option Alt, Control Meta.
    const char* qt;
    const char* keyEquivalent;
    unsigned long mask;
};

constexpr unsigned long kShift = 1UL << 17, kControl = 1UL << 18, kOption = 1UL << 19, kCommand = 1UL << 20;

// Every form the menus of the application write.
const ShortcutCase kCases[] = {
    { "Cmd+N", "Ctrl+N", "n", kCommand },
    { "Cmd+Shift+S", "Ctrl+Shift+S", "s", kCommand | kShift },
    { "Cmd+Shift+Option+S", "Ctrl+Alt+Shift+S", "s", kCommand | kShift | kOption },
    { "Cmd+,", "Ctrl+,", ",", kCommand },
    { "Cmd+]", "Ctrl+]", "]", kCommand },
    { "Cmd+[", "Ctrl+[", "[", kCommand },
    { "Cmd+Option+W", "Ctrl+Alt+W", "w", kCommand | kOption },
    { "option-command-W", "Ctrl+Alt+W", "w", kCommand | kOption },
    { "Ctrl-Cmd-F", "Meta+Ctrl+F", "f", kCommand | kControl },
    { "command-M", "Ctrl+M", "m", kCommand },
    { "command-shift-M", "Ctrl+Shift+M", "m", kCommand | kShift },
    { "alt-shift-command-M", "Ctrl+Alt+Shift+M", "m", kCommand | kOption | kShift },
    { "Cmd+-", "Ctrl+-", "-", kCommand },
    { "Cmd++", "Ctrl++", "+", kCommand },
    { "Cmd+F5", "Ctrl+F5", "\xEF\x9C\x88", kCommand },
    { "Cmd+Delete", "Ctrl+Backspace", "\x08", kCommand },
    { " cmd+shift+z ", "Ctrl+Shift+Z", "z", kCommand | kShift },
};

TEST(Shortcut, MapsEveryFormOntoQtAndAppKit) {
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.text);
        const KeyShortcut shortcut = ParseShortcut(c.text);
        EXPECT_EQ(
            QKeySequence(shortcut.qtKeyCombination()).toString(QKeySequence::PortableText).toStdString(),
            c.qt);
        EXPECT_EQ(shortcut.keyEquivalent(), c.keyEquivalent);
        EXPECT_EQ(shortcut.keyEquivalentModifierMask(), c.mask);
    }
}

TEST(Shortcut, CommandFAndControlCommandFStayDistinct) {
    EXPECT_NE(ParseShortcut("Cmd+F").qtKeyCombination(), ParseShortcut("Ctrl-Cmd-F").qtKeyCombination());
    EXPECT_EQ(ParseShortcut("option-command-W"), ParseShortcut("Cmd+Option+W"));
}

TEST(Shortcut, EmptyTextIsNoShortcut) {
    EXPECT_TRUE(ParseShortcut("").isEmpty());
    EXPECT_EQ(ParseShortcut("  ").qtKeyCombination(), 0);
}

TEST(Shortcut, RefusesTextsThatNameNoKey) {
    for (const char* text : { "Cmd+", "Cmd+Shift", "Cmd+Banana", "Hyper+K", "Cmd+F99" }) {
        SCOPED_TRACE(text);
        EXPECT_THROW(ParseShortcut(text), InvalidArgumentException);
    }
}

} // namespace
} // namespace rendo
