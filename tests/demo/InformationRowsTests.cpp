#include "tests/demo/DemoPageTest.h"

#include "bridge/support/SystemInfo.h"
#include "demo/mainwindow/titleLabel.h"
#include "demo/pages/information/SystemInfoRows.h"
#include "demo/pages/information/rpxCertificateRow.h"
#include "demo/pages/information/rpxHeaderRow.h"
#include "demo/pages/information/simpleRowEditableText.h"
#include "demo/pages/information/textRow.h"
#include "kit/stackview/VqStackView.h"
#include "tests/support/RenderWindow.h"

#include <gtest/gtest.h>

#include <QApplication>

namespace kivo::test {
namespace {

class InformationRowsTest : public DemoPageTest {
protected:
    InformationRowsTest() {
        // Rows arrive and change height at once.
        objc::send<void>(Foundation::NSUserDefaultsStandard(), "setBool:forKey:"_sel, BOOL(YES),
                         Foundation::NSString("animationDisabledForThisApplication"));
        window->setBounds(rendo::New<rendo::Rect>(100, 80, 420, 480));
        stack->setLeft(10);
        stack->setTop(10);
        stack->setHeight(440);
        stack->defaultRowHeight = 24;
        window->AddControl(stack);
    }
    ~InformationRowsTest() override {
        objc::send<void>(Foundation::NSUserDefaultsStandard(), "removeObjectForKey:"_sel,
                         Foundation::NSString("animationDisabledForThisApplication"));
    }

    void showAndLayOut() {
        window->Show();
        layOut();
    }
    void layOut() {
        ASSERT_TRUE(runUntil([&] { return stack->awaitingLayoutUpdate() == 0; }));
    }

    static id shownImage(const rpxIconRow& row) {
        return objc::send<id>(objc::toId(row.iconWell()->Handle()), "image"_sel);
    }

    rendo::Ref<bridge::NSImage> fullColor = bridge::NSImage::withName("NSComputer");
    rendo::Ref<bridge::NSImage> singleColor = bridge::NSImage::withName("NSActionTemplate");
    rendo::Ref<rendo::Window> window = makeFrameworkWindow();
    rendo::Ref<VqStackView> stack = rendo::New<VqStackView>();
};

// The header and the certificate rows show the full-colour icon before macOS 11 whatever the user
// chose, and from 11 on follow the choice as it is announced.
TEST_F(InformationRowsTest, IconsFollowTheFullColourRuleAndItsAnnouncement) {
    auto header = rendo::New<rpxHeaderRow>("Certificates", fullColor, singleColor);
    auto certificate = rendo::New<rpxCertificateRow>(fullColor, singleColor);
    stack->append(header, false);
    stack->append(certificate, false);
    showAndLayOut();
    EXPECT_EQ(header->captionLabel()->Text(), "Certificates");

    struct Case {
        const char* name;
        bool bigSur;
        bool fullColorChosen;
        bool fullColorShown;
    };
    const Case cases[] = {
        { "before 11, grey chosen", false, false, true },
        { "before 11, colour chosen", false, true, true },
        { "from 11, colour chosen", true, true, true },
        { "from 11, grey chosen", true, false, false },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        KIVO::operatingSystemisAtLeastBigSur = c.bigSur;
        KIVO::setFullColorIconsUsersChoice(app, c.fullColorChosen);
        const id expected = c.fullColorShown ? fullColor->Handle() : singleColor->Handle();
        ASSERT_TRUE(runUntil([&] { return shownImage(*header) == expected; }));
        EXPECT_EQ(shownImage(*certificate), expected);
    }
}

// A closed row no longer listens: the announcement after its Close changes nothing.
TEST_F(InformationRowsTest, AClosedRowStopsFollowingTheChoice) {
    KIVO::operatingSystemisAtLeastBigSur = true;
    auto header = rendo::New<rpxHeaderRow>("Gone", fullColor, singleColor);
    stack->append(header, false);
    showAndLayOut();
    ASSERT_EQ(shownImage(*header), singleColor->Handle());
    stack->remove(header, true);
    KIVO::setFullColorIconsUsersChoice(app, true);
    processEvents();
    EXPECT_EQ(shownImage(*header), singleColor->Handle());
}

// A certificate row starts collapsed; its triangle opens and closes it, the stack view remembers the
// state under the row's identifier, and a row appended later arrives in the remembered state.
TEST_F(InformationRowsTest, TheCertificateTriangleOpensAndClosesTheRow) {
    auto certificate = rendo::New<rpxCertificateRow>(fullColor, singleColor);
    EXPECT_TRUE(certificate->collapsed());
    stack->append(certificate, false);
    certificate->identifier = "svdemoItem0";
    showAndLayOut();
    EXPECT_EQ(certificate->Height(), rpxCertificateRow::kCollapsedHeight);
    EXPECT_FALSE(certificate->disclosure()->Value());

    clickInside(certificate->disclosure());
    layOut();
    EXPECT_FALSE(certificate->collapsed());
    EXPECT_TRUE(certificate->disclosure()->Value());
    EXPECT_EQ(certificate->Height(), rpxCertificateRow::kExpandedHeight);
    EXPECT_FALSE(stack->collapsed()->Value("svdemoItem0").BooleanValue());

    clickInside(certificate->disclosure());
    layOut();
    EXPECT_TRUE(certificate->collapsed());
    EXPECT_EQ(certificate->Height(), rpxCertificateRow::kCollapsedHeight);

    clickInside(certificate->disclosure());
    layOut();
    auto again = rendo::New<rpxCertificateRow>(fullColor, singleColor);
    again->identifier = "svdemoItem0";
    stack->append(again, false);
    layOut();
    EXPECT_FALSE(again->collapsed());
    EXPECT_TRUE(again->disclosure()->Value());
    EXPECT_EQ(again->Height(), rpxCertificateRow::kExpandedHeight);
}

// The editable row grows with each line typed and shrinks back when the text goes.
TEST_F(InformationRowsTest, TheEditableRowGrowsWithItsText) {
    auto editable = rendo::New<simpleRowEditableText>();
    stack->append(editable, false);
    showAndLayOut();
    EXPECT_EQ(editable->Height(), simpleRowEditableText::kMinimumHeight);

    editable->value()->SetFocus();
    type(window, "one");
    for (int line = 0; line < 3; ++line) {
        press(window, Qt::Key_Return);
        type(window, "more");
    }
    layOut();
    EXPECT_EQ(editable->value()->Text(), "one\nmore\nmore\nmore");
    const int grown = editable->Height();
    EXPECT_GT(grown, simpleRowEditableText::kMinimumHeight + 30);
    EXPECT_EQ(grown, editable->heightForText());
    EXPECT_EQ(editable->value()->Height(), grown - 8);

    editable->value()->setText("");
    layOut();
    EXPECT_EQ(editable->Height(), simpleRowEditableText::kMinimumHeight);
}

// Remove asks first: Cancel keeps the row, Remove takes it out of the stack view.
TEST_F(InformationRowsTest, RemovingTheEditableRowIsConfirmedInThePopover) {
    auto editable = rendo::New<simpleRowEditableText>();
    stack->append(rendo::New<textRow>("Kept", "row"), false);
    stack->append(editable, false);
    showAndLayOut();

    clickInside(editable->removeButton());
    ASSERT_TRUE(editable->confirmation());
    ASSERT_TRUE(runUntil([] { return QApplication::activePopupWidget() != nullptr; }));
    clickInside(editable->confirmation()->cancelButton());
    ASSERT_TRUE(runUntil([&] { return !editable->confirmation(); }));
    processEvents();
    EXPECT_EQ(stack->count, 2);

    clickInside(editable->removeButton());
    ASSERT_TRUE(editable->confirmation());
    ASSERT_TRUE(runUntil([] { return QApplication::activePopupWidget() != nullptr; }));
    clickInside(editable->confirmation()->deleteButton());
    ASSERT_TRUE(runUntil([&] { return stack->count == 1; }));
    EXPECT_EQ(stack->itemIndex(editable), -1);
}

// The page's rows are appended after what the list holds, in display order, and not embedded.
TEST_F(InformationRowsTest, TheSystemInformationRowsAreAppendedNotEmbedded) {
    auto earlier = rendo::New<textRow>("Earlier", "row");
    std::vector<rendo::Ref<VqStackViewItem>> rows { earlier };
    information::appendSystemInfoRows(rows);
    ASSERT_EQ(rows.size(), 6u);
    EXPECT_EQ(rows[0], earlier);
    for (const auto& row : rows)
        EXPECT_FALSE(row->Window());

    auto captionOf = [](const rendo::Ref<VqStackViewItem>& row) {
        return rendo::Cast<rpxHeaderRow>(row)->captionLabel()->Text().str();
    };
    auto fact = [](const rendo::Ref<VqStackViewItem>& row) {
        auto text = rendo::Cast<textRow>(row);
        return text->captionLabel()->Text().str() + " " + text->valueLabel()->Text().str();
    };
    EXPECT_EQ(captionOf(rows[1]), "Application");
    EXPECT_EQ(fact(rows[2]), "Name: " + KIVO::infoLocalizedAppName(app).str());
    EXPECT_EQ(fact(rows[3]), "Version: " + KIVO::infoVersionString(app).str());
    EXPECT_EQ(captionOf(rows[4]), "System");
    EXPECT_EQ(fact(rows[5]), "Version: " + KIVO::infoOSVersion(app).str());

    // Every header shows an image by either rule.
    for (bool bigSur : { false, true }) {
        KIVO::operatingSystemisAtLeastBigSur = bigSur;
        for (int index : { 1, 4 })
            EXPECT_TRUE(rendo::Cast<rpxHeaderRow>(rows[std::size_t(index)])->shownIcon());
    }
}

} // namespace
} // namespace kivo::test
