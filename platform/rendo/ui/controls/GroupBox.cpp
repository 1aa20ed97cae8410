#include "platform/rendo/ui/controls/GroupBox.h"

#include "platform/rendo/ui/controls/FusionStyle.h"
#include "platform/rendo/ui/controls/QtValues.h"

#include <QApplication>
#include <QPainter>
#include <QStyleOptionGroupBox>

namespace rendo {

void GroupBox::setCaption(String caption) {
    m_caption = std::move(caption);
    Invalidate();
}

void GroupBox::drawControl(QPainter& painter, const QRectF&) {
    QStyleOptionGroupBox option;
    option.rect = QRect(0, 0, Width(), Height());
    option.palette = QApplication::palette();
    option.state = Enabled() ? QStyle::State_Enabled : QStyle::State_None;
    option.text = detail::toQString(m_caption);
    option.textAlignment = Qt::AlignLeft;
    option.textColor = option.palette.color(QPalette::WindowText);
    option.subControls = QStyle::SC_GroupBoxFrame | QStyle::SC_GroupBoxLabel;
    option.lineWidth = 1;
    detail::fusionStyle()->drawComplexControl(QStyle::CC_GroupBox, &option, &painter);
}

} // namespace rendo
