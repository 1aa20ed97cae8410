#include "platform/rendo/core/Exceptions.h"
#include "platform/rendo/dialogs/MessageDialog.h"
#include "tests/rendo/dialogs/DialogTestSupport.h"

#include <gmock/gmock.h>
#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QFileDialog>
#include <QKeyEvent>
#include <QLabel>
#include <QMessageBox>
#include <QTextDocument>

namespace {

using kivo::test::ScopedDialogDriver;
using rendo::DialogAnswer;
using rendo::DialogButton;
using rendo::DialogRequest;
using rendo::MessageDialog;

// What a label shows, markup applied.
QString shownText(const QLabel& label) {
    if (label.textFormat() == Qt::PlainText || !Qt::mightBeRichText(label.text()))
        return label.text();
    QTextDocument document;
    document.setHtml(label.text());
    return document.toPlainText();
}

rendo::Ref<MessageDialog> askToSaveDialog() {
    auto dialog = rendo::New<MessageDialog>();
    dialog->setTitle("KIVO");
    dialog->setMessage("Do you wish to keep the document?");
    dialog->setExplanation("Changes will be lost.");
    dialog->setIconType(MessageDialog::IconTypes::Caution);
    dialog->ActionButton()->setCaption("Save");
    dialog->CancelButton()->setVisible(true);
    dialog->AlternateActionButton()->setVisible(true);
    return dialog;
}

TEST(MessageDialog, DriverSeesTheDialogAndItsAnswerIsTheButtonObject) {
    auto dialog = askToSaveDialog();
    DialogRequest seen;
    ScopedDialogDriver driver([&](const DialogRequest& request) {
        seen = request;
        return DialogAnswer { .button = DialogButton::Alternate };
    });
    EXPECT_EQ(dialog->ShowModal(), dialog->AlternateActionButton());
    EXPECT_EQ(seen.kind, rendo::DialogKind::Message);
    EXPECT_EQ(seen.title, "KIVO");
    EXPECT_EQ(seen.message, "Do you wish to keep the document?");
    EXPECT_EQ(seen.explanation, "Changes will be lost.");
    EXPECT_EQ(seen.iconType, 1);
    EXPECT_FALSE(seen.withinWindow);
    using Buttons = std::vector<std::pair<DialogButton, rendo::String>>;
    EXPECT_EQ(seen.buttons, (Buttons { { DialogButton::Action, "Save" },
                                       { DialogButton::Cancel, "Cancel" },
                                       { DialogButton::Alternate, "Don't Save" } }));
}

TEST(MessageDialog, DefaultsShowOnlyTheActionButton) {
    auto dialog = rendo::New<MessageDialog>();
    EXPECT_EQ(dialog->IconType(), MessageDialog::IconTypes::Note);
    DialogRequest seen;
    ScopedDialogDriver driver([&](const DialogRequest& request) {
        seen = request;
        return DialogAnswer { .button = DialogButton::Cancel };
    });
    using Buttons = std::vector<std::pair<DialogButton, rendo::String>>;
    EXPECT_THROW(dialog->ShowModal(), rendo::InvalidArgumentException); // the cancel button is hidden
    EXPECT_EQ(seen.buttons, (Buttons { { DialogButton::Action, "OK" } }));
    EXPECT_THROW(dialog->setIconType(static_cast<MessageDialog::IconTypes>(4)),
                 rendo::InvalidArgumentException);
}

TEST(MessageDialog, MsgBoxShowsItsTextWithOneButton) {
    DialogRequest seen;
    ScopedDialogDriver driver([&](const DialogRequest& request) {
        seen = request;
        return DialogAnswer { .button = DialogButton::Action };
    });
    rendo::MsgBox("There was a problem and your file \"a.rtfd\" wasn't saved.");
    EXPECT_EQ(seen.message, "There was a problem and your file \"a.rtfd\" wasn't saved.");
    EXPECT_EQ(seen.buttons.size(), 1u);
}

TEST(MessageDialog, ShowModalWithinNeedsAWindow) {
    auto dialog = askToSaveDialog();
    bool within = false;
    ScopedDialogDriver driver([&](const DialogRequest& request) {
        within = request.withinWindow;
        return DialogAnswer { .button = DialogButton::Action };
    });
    EXPECT_EQ(dialog->ShowModalWithin(rendo::New<kivo::test::TestWindow>()), dialog->ActionButton());
    EXPECT_TRUE(within);
    EXPECT_THROW(dialog->ShowModalWithin(nullptr), rendo::NilObjectException);
    EXPECT_THROW(dialog->ShowModalWithin(rendo::New<MessageDialog>()), rendo::UnsupportedOperationException);
}

// A real box, shown by the event loop and clicked like a person would.
TEST(MessageDialog, RealSheetIsAnsweredThroughTheEventLoop) {
    auto window = rendo::New<kivo::test::TestWindow>();
    auto dialog = askToSaveDialog();
    dialog->setMessage("<b>not bold</b>");
    dialog->setExplanation("<i>not italic</i>");
    QWidget* parentSeen = nullptr;
    Qt::WindowModality modality = Qt::NonModal;
    QStringList captions;
    QStringList texts;
    auto answer = kivo::test::whenModalShows<QMessageBox>([&](QMessageBox& box) {
        parentSeen = box.parentWidget();
        modality = box.windowModality();
        for (auto* button : box.buttons())
            captions << button->text();
        for (auto* label : box.findChildren<QLabel*>())
            if (label->isVisible() && !label->text().isEmpty())
                texts << shownText(*label);
        for (auto* button : box.buttons())
            if (button->text() == "Don't Save")
                button->click();
    });
    EXPECT_EQ(dialog->ShowModalWithin(window), dialog->AlternateActionButton());
    EXPECT_EQ(parentSeen, &window->widget());
    EXPECT_EQ(modality, Qt::WindowModal);
    captions.sort();
    EXPECT_EQ(captions, (QStringList { "Cancel", "Don't Save", "Save" }));
    EXPECT_EQ(texts, (QStringList { "<b>not bold</b>", "<i>not italic</i>" }));
}

TEST(MessageDialog, RealBoxClosedWithEscapeAnswersCancel) {
    auto dialog = askToSaveDialog();
    auto answer = kivo::test::whenModalShows<QMessageBox>([](QMessageBox& box) {
        QKeyEvent escape(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
        QCoreApplication::sendEvent(&box, &escape);
    });
    EXPECT_EQ(dialog->ShowModal(), dialog->CancelButton());
}

// A test waiting for a dialog fails at the wait's limit rather than hanging: the box that shows is
// not the dialog it awaits, or its answer leaves the box open. The box is rejected, so ShowModal
// returns.
TEST(MessageDialog, AWaitForADialogFailsAtItsLimitAndEndsTheBoxShown) {
    using namespace std::chrono_literals;
    struct Case {
        const char* name;
        std::function<std::unique_ptr<QTimer>()> wait;
        const char* failure;
    };
    const Case cases[] = {
        { "another dialog awaited",
          [] { return kivo::test::whenModalShows<QFileDialog>([](QFileDialog&) {}, 200ms); },
          "no QFileDialog showed after 200 ms" },
        { "the box left open",
          [] { return kivo::test::whenModalShows<QMessageBox>([](QMessageBox&) {}, 200ms); },
          "the answered QMessageBox was still open after 200 ms" },
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.name);
        auto dialog = askToSaveDialog();
        ::testing::TestPartResultArray failures;
        {
            const ::testing::ScopedFakeTestPartResultReporter intercepted(&failures);
            const auto wait = test.wait();
            dialog->ShowModal();
        }
        ASSERT_EQ(failures.size(), 1);
        EXPECT_THAT(failures.GetTestPartResult(0).message(), ::testing::HasSubstr(test.failure));
    }
}

} // namespace
