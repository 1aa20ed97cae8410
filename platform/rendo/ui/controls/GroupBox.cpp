#include "platform/rendo/ui/controls/GroupBox.h"

#include "platform/rendo/ui/controls/FusionStyle.h"
#include "platform/rendo/ui/controls/QtValues.h"

#include <QPainter>
#include <QStyleOptionGroupBox>
#include <QWidget>

namespace rendo {

void GroupBox::setCaption(String caption) {
    m_caption = std::move(caption);
    Invalidate();
}

void GroupBox::drawControl(QPainter& painter, const QRectF&) {
    QStyleOptionGroupBox option;
    option.rect = QRect(0, 0, Width(), Height());
    option.palette = nativeWidget()->palette();
    option.state = Enabled() ? QStyle::State_Enabled : QStyle::State_None;
    option.text = detail::toQString(m_caption);
    option.textAlignment = Qt::AlignLeft;
    option.textColor = option.palette.color(QPalette::WindowText);
    option.subControls = QStyle::SC_GroupBoxFrame | QStyle::SC_GroupBoxLabel;
    option.lineWidth = 1;
    detail::fusionStyle()->drawComplexControl(QStyle::CC_GroupBox, &option, &painter);
}

} // namespace rendo
