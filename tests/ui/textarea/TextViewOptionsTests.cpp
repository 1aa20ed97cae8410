// The text view's options that act on input, through the window as a person uses them: the
// formatting bar's buttons, smart insert and delete on paste and deletion, completion of a typed
// word from the document's words, and images resized by their corner with image editing.

#include "tests/ui/textarea/TextAreaTest.h"

#include "tests/support/Harness.h"
#include "tests/support/PeakMemory.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QClipboard>
#include <QTest>
#include <QTextBlock>
#include <QTextImageFormat>
#include <QToolButton>

namespace kivo::test {

namespace {

class TextViewOptionsTest : public TextAreaTest {
protected:
    TextViewOptionsTest() {
        area->setWidth(300);
        area->setHeight(200);
        area->setStyled(true);
    }

    void setOption(const char* setter, bool on) {
        objc::send<void>(view(), sel_registerName(setter), BOOL(on));
    }
    // Where a point of the editor's viewport is in its window.
    QPoint inWindow(QPointF point) const {
        QWidget* viewport = editor()->viewport();
        return viewport->mapTo(viewport->window(), point.toPoint());
    }
    void clickBarButton(const char* name) {
        auto* button = editor()->findChild<QToolButton*>(QString::fromLatin1(name));
        ASSERT_TRUE(button && button->isVisible()) << name;
        QTest::mouseClick(qtWindow(window), Qt::LeftButton, {},
                          button->mapTo(button->window(), button->rect().center()));
    }
    QTextCharFormat formatAt(int position) const {
        QTextCursor cursor(editor()->document());
        cursor.setPosition(position);
        return cursor.charFormat();
    }
};

TEST_F(TextViewOptionsTest, TheFormattingBarStylesTheSelection) {
    area->setText("plain words");
    EXPECT_EQ(editor()->findChild<QToolButton*>("bold"), nullptr) << "no bar until asked for";
    setOption("setUsesInspectorBar:", true);
    activate(window);
    area->SetFocus();
    area->setSelStart(6);
    area->setSelLength(5);
    clickBarButton("bold");
    clickBarButton("italic");
    clickBarButton("alignCenter");
    EXPECT_EQ(formatAt(8).fontWeight(), QFont::Bold);
    EXPECT_TRUE(formatAt(8).fontItalic());
    EXPECT_NE(formatAt(3).fontWeight(), QFont::Bold);
    EXPECT_EQ(editor()->document()->firstBlock().blockFormat().alignment() & Qt::AlignHorizontal_Mask,
              Qt::AlignHCenter);
    EXPECT_EQ(window->Focus(), area) << "the bar keeps the focus in the text";
    area->setSelStart(8);
    area->setSelLength(0);
    EXPECT_TRUE(editor()->findChild<QToolButton*>("bold")->isChecked())
        << "it shows the format where the insertion point is";
    EXPECT_GT(editor()->viewport()->y(), 0) << "the text starts below the bar";
    setOption("setUsesInspectorBar:", false);
    EXPECT_FALSE(editor()->findChild<QToolButton*>("bold")->isVisible());
    EXPECT_EQ(editor()->viewport()->y(), 0);
}

// A word pasted at the end of another is set apart; a whole word deleted takes its doubled blank.
TEST_F(TextViewOptionsTest, SmartInsertAndDeleteMindTheBlanks) {
    struct Case {
        bool smart;
        const char* pasted;
        const char* deleted;
    };
    const Case cases[] = {
        { true, "hello big world", "hello world" },
        { false, "hellobig world", "hello  world" },
    };
    activate(window);
    area->SetFocus();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.smart);
        setOption("setSmartInsertDeleteEnabled:", c.smart);
        area->setText("hello world");
        QApplication::clipboard()->setText("big");
        area->setSelStart(5);
        press(window, Qt::Key_V, Qt::ControlModifier);
        EXPECT_EQ(area->Text().str(), c.pasted);
        area->setText("hello big world");
        area->setSelStart(6);
        area->setSelLength(3);
        press(window, Qt::Key_Backspace);
        EXPECT_EQ(area->Text().str(), c.deleted);
    }
    setOption("setSmartInsertDeleteEnabled:", true);
    area->setText("one two.");
    area->setSelStart(4);
    area->setSelLength(3);
    press(window, Qt::Key_Delete);
    EXPECT_EQ(area->Text().str(), "one.") << "no blank before the full stop";
    press(window, Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(area->Text().str(), "one two.") << "one step undoes both";
}

TEST_F(TextViewOptionsTest, CompletionOffersTheDocumentsWords) {
    area->setText("Lorem ipsum lorry ");
    area->setSelStart(18);
    const auto shownPopup = [] {
        return qobject_cast<QAbstractItemView*>(QApplication::activePopupWidget());
    };
    activate(window);
    area->SetFocus();
    type(window, "lo");
    processEvents();
    // Completion off: typing starts no pause that could offer anything later.
    EXPECT_EQ(editor()->findChild<QObject*>(QStringLiteral("WordCompletion")), nullptr);
    EXPECT_EQ(shownPopup(), nullptr) << "nothing offered while completion is off";
    setOption("setAutomaticTextCompletionEnabled:", true);
    type(window, "r");
    ASSERT_TRUE(runUntil([&] { return shownPopup() != nullptr; }));
    EXPECT_EQ(shownPopup()->model()->rowCount(), 2);
    press(window, Qt::Key_Down);
    press(window, Qt::Key_Return);
    EXPECT_EQ(area->Text().str(), "Lorem ipsum lorry lorry");
    EXPECT_EQ(shownPopup(), nullptr);
}

// The pause that offers completions over a megabyte holds no copy of its text (it searched one, 2 MB
// for a megabyte).
TEST_F(TextViewOptionsTest, CompletionOverALongTextCopiesNoneOfIt) {
#ifdef __SANITIZE_ADDRESS__
    GTEST_SKIP() << "the sanitizer's quarantine keeps every freed paragraph's text resident";
#endif
    std::string text;
    while (text.size() < (1 << 20))
        text += "Lorem ipsum dolor sit amet, lorry consectetur adipiscing elit.\n";
    area->setText(text);
    area->setSelStart(std::int64_t(text.size()));
    setOption("setAutomaticTextCompletionEnabled:", true);
    activate(window);
    area->SetFocus();
    type(window, "lo");
    resetPeakResident();
    const long before = peakResidentKilobytes();
    ASSERT_TRUE(runUntil([] { return qobject_cast<QAbstractItemView*>(QApplication::activePopupWidget()); }));
    const long grown = peakResidentKilobytes() - before;
    EXPECT_EQ(qobject_cast<QAbstractItemView*>(QApplication::activePopupWidget())->model()->rowCount(), 2);
    EXPECT_LT(grown, 1024) << "a copy of the text's 2 MB";
}

TEST_F(TextViewOptionsTest, AnImageIsResizedByItsCornerOnlyWithImageEditing) {
    QImage image(40, 30, QImage::Format_ARGB32);
    image.fill(Qt::darkGreen);
    QApplication::clipboard()->setImage(image);
    setOption("setImportsGraphics:", true);
    activate(window);
    area->SetFocus();
    press(window, Qt::Key_V, Qt::ControlModifier);
    type(window, " x");
    const auto dragCorner = [&] {
        const std::optional<QRectF> place =
            cocoa::appkit::imageRectAt(*cocoa::appkit::textEditorOf(view()), 0);
        ASSERT_TRUE(place);
        const QPoint corner = inWindow(place->bottomRight() - QPointF(1, 1));
        QTest::mousePress(qtWindow(window), Qt::LeftButton, {}, corner);
        QTest::mouseMove(qtWindow(window), corner + QPoint(10, 5));
        QTest::mouseMove(qtWindow(window), corner + QPoint(20, 10));
        QTest::mouseRelease(qtWindow(window), Qt::LeftButton, {}, corner + QPoint(20, 10));
    };
    dragCorner();
    EXPECT_LE(formatAt(1).toImageFormat().width(), 40) << "without image editing the corner is text";
    setOption("setAllowsImageEditing:", true);
    dragCorner();
    EXPECT_DOUBLE_EQ(formatAt(1).toImageFormat().width(), 60);
    EXPECT_DOUBLE_EQ(formatAt(1).toImageFormat().height(), 45);
    EXPECT_EQ(area->Text().str(), "\xef\xbf\xbc x");
}

} // namespace

} // namespace kivo::test
