#pragma once

// A text area in a framework window whose text view writes and reads RTFD packages in the test's own
// folder, and the text a saved package holds, read from its TXT.rtf apart from the view's reader.

#include "tests/ui/FrameworkTest.h"

#include "platform/cocoa/appkit/text/TextEditor.h"
#include "platform/cocoa/appkit/text/TextView.h"
#include "platform/cocoa/foundation/NSString.h"
#include "platform/rendo/ui/textarea/TextArea.h"
#include "tests/support/Harness.h"

#include <QBuffer>
#include <QImage>
#include <QString>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>

#include <cctype>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace kivo::test {

// The characters of a TXT.rtf as our writer writes it: paragraph ends as "\n", line breaks as
// U+2028, an attachment as U+FFFC; the tables, field instructions and attachment names left out.
inline QString textOfRtf(const std::string& rtf) {
    QString text;
    std::vector<bool> skipped { false };
    for (std::size_t at = 0; at < rtf.size();) {
        const char c = rtf[at++];
        if (c == '{') {
            skipped.push_back(skipped.back());
        } else if (c == '}') {
            if (skipped.size() > 1)
                skipped.pop_back();
        } else if (c != '\\') {
            if (c != '\n' && c != '\r' && !skipped.back())
                text += QChar(uchar(c));
        } else if (at < rtf.size() && !std::isalpha(uchar(rtf[at]))) {
            const char symbol = rtf[at++];
            if (symbol == '*')
                skipped.back() = true;
            else if (symbol == '\'') {
                const int code = std::stoi(rtf.substr(at, 2), nullptr, 16);
                at += 2;
                if (!skipped.back())
                    text += code == 0xac ? QChar(0xfffc) : QChar(code);
            } else if (!skipped.back()) {
                text += symbol == '\n' ? QChar(u'\n') : QChar(uchar(symbol));
            }
        } else {
            std::string word;
            while (at < rtf.size() && std::isalpha(uchar(rtf[at])))
                word += rtf[at++];
            std::string number;
            while (at < rtf.size() && (std::isdigit(uchar(rtf[at])) || (number.empty() && rtf[at] == '-')))
                number += rtf[at++];
            if (at < rtf.size() && rtf[at] == ' ')
                ++at;
            if (word == "fonttbl" || word == "colortbl" || word == "NeXTGraphic")
                skipped.back() = true;
            else if (skipped.back())
                continue;
            else if (word == "u") {
                text += QChar(char16_t(std::stoi(number)));
                ++at; // the fallback character
            } else if (word == "par")
                text += u'\n';
            else if (word == "line")
                text += QChar::LineSeparator;
            else if (word == "tab")
                text += u'\t';
        }
    }
    return text;
}

class RTFDTest : public FrameworkTest {
protected:
    RTFDTest() {
        area->setWidth(300);
        area->setHeight(200);
        window->AddControl(area);
        std::filesystem::create_directories(folder);
    }

    id view() const { return objc::send<id>(objc::toId(area->Handle()), "documentView"_sel); }
    cocoa::appkit::TextEditor& editor() const { return *cocoa::appkit::textEditorOf(view()); }
    bool write(const std::filesystem::path& path) const {
        return objc::send<BOOL>(view(), "writeRTFDToFile:atomically:"_sel, cocoa::makeNSString(path.string()),
                                YES);
    }
    bool read(const std::filesystem::path& path) const {
        return objc::send<BOOL>(view(), "readRTFDFromFile:"_sel, cocoa::makeNSString(path.string()));
    }
    QTextCharFormat formatAt(int position) const {
        QTextCursor cursor(editor().document());
        cursor.setPosition(position + 1);
        return cursor.charFormat();
    }
    // The pictures of the text's attachments, in order (attachments side by side that share their
    // picture are one fragment of the text).
    std::vector<QImage> images() const {
        std::vector<QImage> found;
        QTextDocument& document = *editor().document();
        for (QTextBlock block = document.begin(); block.isValid(); block = block.next())
            for (auto it = block.begin(); !it.atEnd(); ++it)
                if (const QTextCharFormat format = it.fragment().charFormat(); format.isImageFormat())
                    found.insert(
                        found.end(), std::size_t(it.fragment().length()),
                        document.resource(QTextDocument::ImageResource, QUrl(format.toImageFormat().name()))
                            .value<QImage>());
        return found;
    }
    int imageCount() const { return int(images().size()); }
    // The text of a saved package.
    static QString savedText(const std::filesystem::path& package) {
        std::ifstream in(package / "TXT.rtf", std::ios::binary);
        return textOfRtf(std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()));
    }
    // The text as saving writes it, from a package saved now.
    QString savedCharacters() const {
        const std::filesystem::path package = folder / "savedCharacters.rtfd";
        if (!write(package))
            return QStringLiteral("(not saved)");
        return savedText(package);
    }
    // A package in the test's folder holding `rtf` as its text.
    std::filesystem::path packageWith(const std::string& name, const std::string& rtf) const {
        const std::filesystem::path package = folder / (name + ".rtfd");
        std::filesystem::create_directories(package);
        std::ofstream(package / "TXT.rtf", std::ios::binary) << rtf;
        return package;
    }
    static QByteArray png(QColor color, QSize size = { 8, 6 }) {
        QImage image(size, QImage::Format_ARGB32);
        image.fill(color);
        QByteArray data;
        QBuffer buffer(&data);
        buffer.open(QIODevice::WriteOnly);
        image.save(&buffer, "PNG");
        return data;
    }

    // A fresh folder for each run of a test: a repeated run (--gtest_repeat) finds none of what the
    // one before it made.
    static std::filesystem::path freshFolder() {
        static int runs = 0;
        return sandboxHome() / "rtfd" /
               (::testing::UnitTest::GetInstance()->current_test_info()->name() +
                ("." + std::to_string(++runs)));
    }

    rendo::Ref<rendo::Window> window = makeFrameworkWindow();
    rendo::Ref<rendo::TextArea> area = rendo::New<rendo::TextArea>();
    std::filesystem::path folder = freshFolder();
};

} // namespace kivo::test
