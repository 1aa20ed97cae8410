#include "platform/rendo/app/ApplicationStyle.h"
#include "tests/support/ImagePlugins.h"

#include <QApplication>
#include <QLineEdit>
#include <QMenuBar>
#include <QProxyStyle>
#include <QStyle>
#include <QStyleFactory>

#include <gtest/gtest.h>

#include <memory>

namespace kivo::test {

namespace {

QImage picture16(const QStyle& style, QStyle::StandardPixmap picture) {
    return style.standardIcon(picture).pixmap(QSize(16, 16), 1.0).toImage();
}

TEST(ApplicationStyleTest, MenuBarsAndClearButtonsReadTheirPicturesOnlyWhenDrawn) {
    ASSERT_FALSE(imagePluginsLoaded());
    const QString qtsChoice = QApplication::style()->name();
    rendo::useApplicationStyle();
    const auto* proxy = qobject_cast<QProxyStyle*>(QApplication::style());
    ASSERT_TRUE(proxy);
    EXPECT_EQ(proxy->baseStyle()->name(), qtsChoice);
    {
        QMenuBar bar;
        QLineEdit field;
        field.setClearButtonEnabled(true);
        bar.show();
        field.show();
        EXPECT_FALSE(imagePluginsLoaded());
    }
    // Drawn, the pictures are the pictures Qt's style gives.
    const std::unique_ptr<QStyle> plain(QStyleFactory::create(qtsChoice));
    for (QStyle::StandardPixmap picture :
         { QStyle::SP_ToolBarHorizontalExtensionButton, QStyle::SP_ToolBarVerticalExtensionButton,
           QStyle::SP_LineEditClearButton }) {
        const QImage drawn = picture16(*QApplication::style(), picture);
        EXPECT_FALSE(drawn.isNull());
        EXPECT_EQ(drawn, picture16(*plain, picture)) << picture;
    }
}

} // namespace

} // namespace kivo::test
