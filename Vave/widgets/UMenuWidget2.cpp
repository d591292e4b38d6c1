/*
 * Paints a drop-down arrow picked by the activated flag, and keeps the string the painter returns
 * for GetImagePath.
 */
#include "UMenuWidget2.h"

#include "UDropDownArrowPainter.h"

UMenuWidget2::UMenuWidget2(QWidget* parent) : QWidget(parent)
{
    setStyleSheet("background:black;");
}

void UMenuWidget2::paintEvent(QPaintEvent* event)
{
    QWidget::paintEvent(event);
    m_strImage = PaintDropDownArrow(
        this, m_bActivated ? "DropDownMenuButton2_Activated.png" : "DropDownMenuButton2_Normal.png", m_rectImage);
}
