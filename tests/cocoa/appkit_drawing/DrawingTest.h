#pragma once

// Shared helpers of the AppKit drawing tests: colours and text by name, and a 40 x 40 bitmap that is the
// current graphics context while a test runs.

#include "platform/cocoa/appkit/drawing/AppKitDrawing.h"
#include "platform/cocoa/appkit/drawing/DrawingQt.h"
#include "tests/cocoa/FoundationTest.h"
#include "tests/cocoa/graphics/GraphicsTest.h"

#include <QApplication>
#include <QPalette>

#include <optional>

namespace kivo::test {

inline id nsString(const char* text) {
    return cocoa::makeNSString(text);
}

inline id rgbColor(CGFloat red, CGFloat green, CGFloat blue, CGFloat alpha = 1) {
    return objc::send<id>(classNamed("NSColor"), "colorWithCalibratedRed:green:blue:alpha:"_sel, red, green,
                          blue, alpha);
}

// A transparent RGBA bitmap context of 40 x 40 pixels, y up, current for the test's life.
class AppKitDrawingTest : public GraphicsTest {
protected:
    AppKitDrawingTest()
        : m_context(rgbaContext(40, 40))
        , m_scope(std::in_place, m_context.get(), false) {}

    CGContextRef cg() const { return m_context.get(); }
    // Pixel (x, y) counted from the bottom left, as the context's user space is.
    QColor pixel(int x, int y) const { return pixelAt(m_context.get(), x, 39 - y); }

    ContextPtr m_context;
    std::optional<cocoa::GraphicsContextScope> m_scope;
};

// Installs a palette on the application for as long as it lives.
class PaletteScope {
public:
    explicit PaletteScope(const QPalette& palette)
        : m_saved(QApplication::palette()) {
        QApplication::setPalette(palette);
    }
    ~PaletteScope() { QApplication::setPalette(m_saved); }

private:
    QPalette m_saved;
};

inline QPalette darkPalette() {
    QPalette palette;
    palette.setColor(QPalette::Window, QColor(40, 40, 40));
    palette.setColor(QPalette::WindowText, QColor(235, 235, 235));
    palette.setColor(QPalette::Base, QColor(30, 30, 30));
    palette.setColor(QPalette::AlternateBase, QColor(50, 50, 50));
    palette.setColor(QPalette::Text, QColor(250, 250, 250));
    palette.setColor(QPalette::Highlight, QColor(10, 100, 220));
    return palette;
}

} // namespace kivo::test
