#pragma once

// The window of the shared preview panel: a picture for images, the text for text files, and for
// anything else the file's icon with its name, kind, size and date. It opens centred on the screen
// of the application's active window, within its free area; Space, Escape, Command-W and the
// window's close button ask the panel to close it.

#include <QWidget>

#include <filesystem>
#include <functional>

class QLabel;
class QPlainTextEdit;
class QStackedLayout;

namespace cocoa::appkit {

class PreviewWindow : public QWidget {
public:
    explicit PreviewWindow(std::function<void()> closeRequested);

    // Shows and raises the window, placed on screen the first time.
    void present();
    void showItem(const std::filesystem::path& file, const QString& title);
    void showNothing();

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    void placeOnScreen();
    bool showImage(const QString& path);
    bool showText(const QString& path);
    void showFacts(const QString& path);

    QStackedLayout* m_pages;
    QLabel* m_image;
    QPlainTextEdit* m_text;
    QLabel* m_icon;
    QLabel* m_facts;
    QWidget* m_factsPage;
    std::function<void()> m_closeRequested;
    bool m_placed { false };
};

} // namespace cocoa::appkit
