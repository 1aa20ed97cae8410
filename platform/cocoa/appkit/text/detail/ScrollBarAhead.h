#pragma once

// An editor's vertical scroll bar shown before Qt lays out a change that will need it, and hidden
// before Qt lays out a change that leaves a text the sight holds. Qt's editor lays a change out at
// the width it has, then finds the text taller than its sight, shows the bar, and lays the whole text
// out again at the narrower width: a long paste or the undo of a long cut shaped every letter twice.
// When a change puts in more paragraphs than the sight has room left for lines (each paragraph a
// line at least), the bar is shown as the change is told, before its layout, so the text is laid out
// once, at the width it keeps. A guess that proves wrong (lines smaller than the text's font) hides
// the bar again as Qt would, after laying out a text that fits in the sight.
// The mirror: a change that leaves a short text (the undo of a long paste over the whole text) was
// laid out beside the bar, then again at the full width once Qt hid it. When a change takes out more
// than the sight holds and the text left is reckoned to fit it at the full width, the bar is hidden
// as the change is told; a wrong guess shows it again as Qt would.

#include <QObject>
#include <QtGlobal>

class QTextEdit;

namespace cocoa::appkit {

class ScrollBarAhead final : public QObject {
public:
    explicit ScrollBarAhead(QTextEdit& editor);

private:
    void contentsChange(int from, int removed, int added);
    bool followsWidth() const;
    bool willOverflow(int from, int added) const;
    bool willFit(int removed) const;
    // Sets `policy` for a moment, which shows or hides the bar at once, and Qt's again.
    void passThrough(Qt::ScrollBarPolicy policy);

    QTextEdit& m_editor;
    // The text's height as its layout last told it.
    qreal m_height { 0 };
};

} // namespace cocoa::appkit
