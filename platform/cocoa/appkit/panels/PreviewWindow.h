#pragma once

// The window of the shared preview panel: a picture for images, the text for text files, and for
// anything else the file's icon with its name, kind, size and date.

#include <QWidget>

#include <filesystem>

class QLabel;
class QPlainTextEdit;
class QStackedLayout;

namespace cocoa::appkit {

class PreviewWindow : public QWidget {
public:
    PreviewWindow();

    void showItem(const std::filesystem::path& file, const QString& title);
    void showNothing();

private:
    bool showImage(const QString& path);
    bool showText(const QString& path);
    void showFacts(const QString& path);

    QStackedLayout* m_pages;
    QLabel* m_image;
    QPlainTextEdit* m_text;
    QLabel* m_icon;
    QLabel* m_facts;
    QWidget* m_factsPage;
};

} // namespace cocoa::appkit
