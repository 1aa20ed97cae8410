// A menu bar's height as the window's chrome takes it: from the style's metrics and the font's line,
// equal to what the bar's own size hint gives, for every font installed and the styles Qt has.

#include "platform/cocoa/appkit/windows/MenuBarHeight.h"

#include <gtest/gtest.h>

#include <QFontDatabase>
#include <QMenuBar>
#include <QPixmap>
#include <QStyle>
#include <QStyleFactory>

#include <memory>
#include <vector>

namespace {

struct Titles {
    const char* name;
    std::vector<QString> titles;
};

// The demo's titles and others in one line of a Latin font; then titles laid out some other way: in
// another script, with a character from another face, on two lines.
const std::vector<Titles> kOneLineTitles {
    { "the demo's", { "KIVO", "File", "Edit", "View", "Window", "Help" } },
    { "accented, with mnemonics and punctuation",
      { "&File", QStringLiteral("\u00c9dition"), QStringLiteral("Fen\u00eatre \u2013 \u00c4"),
        QStringLiteral("Help\u2026"), "gyp" } },
};
const std::vector<Titles> kOtherTitles {
    { "Japanese", { "File", QStringLiteral("\u30d5\u30a1\u30a4\u30eb") } },
    { "a symbol from another face", { "File", QStringLiteral("\u2318 Edit \u2708") } },
    { "two lines", { "File", "Edit\nMore" } },
};

std::vector<QFont> installedFonts() {
    std::vector<QFont> fonts;
    for (const QString& family : QFontDatabase::families())
        for (const double points : { 7.0, 9.5, 13.0, 16.25, 31.0 })
            for (const QFont::Weight weight : { QFont::Normal, QFont::Bold }) {
                QFont font(family);
                font.setPointSizeF(points);
                font.setWeight(weight);
                fonts.push_back(font);
            }
    return fonts;
}

class MenuBarHeightTest : public ::testing::Test {
protected:
    QMenuBar& barWith(const std::vector<QString>& titles) {
        m_window = std::make_unique<QWidget>();
        auto* bar = new QMenuBar(m_window.get());
        for (const QString& title : titles)
            bar->addMenu(title);
        return *bar;
    }

    // Every installed font in each of Qt's styles.
    void expectSizeHintsHeight(const Titles& titles) {
        for (const QString& key : QStyleFactory::keys()) {
            std::unique_ptr<QStyle> style(QStyleFactory::create(key));
            QMenuBar& bar = barWith(titles.titles);
            bar.setStyle(style.get());
            for (const QFont& font : installedFonts()) {
                bar.setFont(font);
                ASSERT_EQ(cocoa::appkit::menuBarHeight(bar), bar.sizeHint().height())
                    << titles.name << " titles, " << key.toStdString() << ", "
                    << font.toString().toStdString();
            }
        }
    }

    std::unique_ptr<QWidget> m_window;
};

TEST_F(MenuBarHeightTest, TitlesInOneLineOfTheFontGiveTheSizeHintsHeight) {
    for (const Titles& titles : kOneLineTitles)
        expectSizeHintsHeight(titles);
}

TEST_F(MenuBarHeightTest, TitlesLaidOutOtherwiseGiveTheSizeHintsHeight) {
    for (const Titles& titles : kOtherTitles)
        expectSizeHintsHeight(titles);
}

TEST_F(MenuBarHeightTest, BarsOfOtherItemsGiveTheSizeHintsHeight) {
    const auto expectSizeHint = [](const QMenuBar& bar, const char* what) {
        EXPECT_EQ(cocoa::appkit::menuBarHeight(bar), bar.sizeHint().height()) << what;
    };
    QMenuBar& empty = barWith({});
    expectSizeHint(empty, "no menus");
    empty.addSeparator();
    expectSizeHint(empty, "a separator alone");

    QMenuBar& hidden = barWith({ "File", "Edit" });
    hidden.actions().first()->setVisible(false);
    expectSizeHint(hidden, "a hidden menu");

    QMenuBar& untitled = barWith({ "File" });
    untitled.addMenu(QString());
    expectSizeHint(untitled, "an untitled menu");

    QMenuBar& icon = barWith({ "File" });
    QPixmap picture(40, 40);
    picture.fill(Qt::red);
    icon.addMenu(QIcon(picture), "Pictures");
    expectSizeHint(icon, "a menu with an icon");

    QMenuBar& corner = barWith({ "File" });
    auto* button = new QWidget(&corner);
    button->setMinimumHeight(60);
    corner.setCornerWidget(button, Qt::TopRightCorner);
    expectSizeHint(corner, "a corner widget");

    QMenuBar& styled = barWith({ "File", "Edit" });
    styled.setStyleSheet("QMenuBar::item { padding: 9px 4px; }");
    expectSizeHint(styled, "a style sheet");
}

// The height is kept between measures: each change to what it depends on, made after a measure,
// gives the bar's new height.
TEST_F(MenuBarHeightTest, ChangesAfterAMeasureGiveTheNewHeight) {
    QMenuBar& bar = barWith({ "File", "Edit" });
    const auto expectSizeHintAfter = [&bar](const char* what, const auto& change) {
        cocoa::appkit::menuBarHeight(bar);
        change();
        EXPECT_EQ(cocoa::appkit::menuBarHeight(bar), bar.sizeHint().height()) << what;
    };
    expectSizeHintAfter("a title on two lines", [&] { bar.actions().last()->setText("Edit\nMore"); });
    expectSizeHintAfter("a title on one line again", [&] { bar.actions().last()->setText("Edit"); });
    expectSizeHintAfter("a larger font", [&] {
        QFont font = bar.font();
        font.setPointSizeF(31);
        bar.setFont(font);
    });
    expectSizeHintAfter("a larger font on the parent", [&] {
        bar.setFont(QFont());
        QFont font = m_window->font();
        font.setPointSizeF(24);
        m_window->setFont(font);
    });
    expectSizeHintAfter("a menu with an icon", [&] {
        QPixmap picture(40, 40);
        picture.fill(Qt::red);
        bar.addMenu(QIcon(picture), "Pictures");
    });
    expectSizeHintAfter("the menu with the icon gone", [&] { bar.removeAction(bar.actions().last()); });
    std::unique_ptr<QStyle> style(QStyleFactory::create("Windows"));
    expectSizeHintAfter("another style", [&] { bar.setStyle(style.get()); });
}

} // namespace
