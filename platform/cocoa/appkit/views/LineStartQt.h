#pragma once

// One-line text fields on a QLineEdit (the framework's text field and combo box, the search field)
// show their text from the start while nobody edits them, as the platform's fields do.
//
// Qt's line keeps its insertion point where the last edit or setText left it, at the end, and scrolls
// its text to show it, so a field too narrow for its text showed the tail.

#include <QLineEdit>

class QContextMenuEvent;
class QFocusEvent;

namespace cocoa::appkit {

// A line whose insertion point goes to the start when the focus leaves it for another view. A window
// losing activation or a popup opening leaves the editing as it is. Its edit menu shows the menu
// bar's keys (EditMenuKeys.h).
class StartShowingLineEdit final : public QLineEdit {
public:
    using QLineEdit::QLineEdit;

protected:
    void focusOutEvent(QFocusEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;
};

// After code set the line's text: the insertion point goes to the start unless the line (or the
// widget it hands its focus to, a combo box) has its window's focus.
void showStartUnlessEdited(QLineEdit& line);

} // namespace cocoa::appkit
