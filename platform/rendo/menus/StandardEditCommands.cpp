#include "platform/rendo/menus/StandardEditCommands.h"

#include "platform/cocoa/appkit/text/TextEditor.h"

#include <QApplication>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTextEdit>

#include <algorithm>
#include <array>
#include <optional>
#include <string_view>

namespace rendo::StandardEditCommands {

namespace {

enum class Command { Undo, Redo, Cut, Copy, Paste, Clear, SelectAll };

struct Entry {
    std::string_view itemName;
    Command command;
};

constexpr std::array kCommands {
    Entry { "EditUndo", Command::Undo },
    Entry { "EditRedo", Command::Redo },
    Entry { "EditCut", Command::Cut },
    Entry { "EditCopy", Command::Copy },
    Entry { "EditPaste", Command::Paste },
    Entry { "EditClear", Command::Clear },
    Entry { "EditSelectAll", Command::SelectAll },
};

const Entry* find(const String& itemName) {
    auto found =
        std::ranges::find_if(kCommands, [&](const Entry& entry) { return itemName == entry.itemName; });
    return found == kCommands.end() ? nullptr : &*found;
}

// The three kinds of text field, seen through one set of questions.
struct TextField {
    bool readOnly;
    bool hasSelection;
    bool undoAvailable;
    bool redoAvailable;
};

template <typename Edit> TextField describeDocumentEdit(const Edit& edit) {
    return { edit.isReadOnly(), edit.textCursor().hasSelection(), edit.document()->isUndoAvailable(),
             edit.document()->isRedoAvailable() };
}

std::optional<TextField> describe(QWidget* widget) {
    if (auto* line = qobject_cast<QLineEdit*>(widget))
        return TextField { line->isReadOnly(), line->hasSelectedText(), line->isUndoAvailable(),
                           line->isRedoAvailable() };
    if (auto* text = qobject_cast<QTextEdit*>(widget))
        return describeDocumentEdit(*text);
    if (auto* plain = qobject_cast<QPlainTextEdit*>(widget))
        return describeDocumentEdit(*plain);
    return std::nullopt;
}

bool allowed(Command command, const TextField& field) {
    switch (command) {
    case Command::Undo:
        return !field.readOnly && field.undoAvailable;
    case Command::Redo:
        return !field.readOnly && field.redoAvailable;
    case Command::Cut:
    case Command::Clear:
        return !field.readOnly && field.hasSelection;
    case Command::Copy:
        return field.hasSelection;
    case Command::Paste:
        return !field.readOnly;
    case Command::SelectAll:
        return true;
    }
    return false;
}

void removeSelection(QWidget* widget) {
    if (auto* line = qobject_cast<QLineEdit*>(widget))
        line->del();
    else if (auto* text = qobject_cast<QTextEdit*>(widget))
        text->textCursor().removeSelectedText();
    else if (auto* plain = qobject_cast<QPlainTextEdit*>(widget))
        plain->textCursor().removeSelectedText();
}

void run(Command command, QWidget* widget) {
    // A text view's undo steps are its own, bounded by what they change.
    if (auto* editor = dynamic_cast<cocoa::appkit::TextEditor*>(widget);
        editor && (command == Command::Undo || command == Command::Redo)) {
        editor->replayStep(command == Command::Undo);
        return;
    }
    // Every kind of field has these as slots of the same names.
    static constexpr std::array kSlots { "undo", "redo", "cut", "copy", "paste", "", "selectAll" };
    if (command == Command::Clear)
        removeSelection(widget);
    else
        QMetaObject::invokeMethod(widget, kSlots[static_cast<std::size_t>(command)]);
}

} // namespace

bool canPerform(const String& itemName) {
    const Entry* entry = find(itemName);
    if (!entry)
        return false;
    auto field = describe(QApplication::focusWidget());
    return field && allowed(entry->command, *field);
}

bool perform(const String& itemName) {
    if (!canPerform(itemName))
        return false;
    run(find(itemName)->command, QApplication::focusWidget());
    return true;
}

} // namespace rendo::StandardEditCommands
