/*
 * Paints the arrow image that m_bEnabled selects, on a black style, and keeps the image's path and
 * rectangle.
 */
#include "UMenuWidget.h"

#include "UDropDownArrowPainter.h"

UMenuWidget::UMenuWidget(QWidget* parent) : QWidget(parent)
{
    setStyleSheet("background:black;");
}

void UMenuWidget::paintEvent(QPaintEvent* event)
{
    QWidget::paintEvent(event);
    m_strImage = PaintDropDownArrow(
        this, m_bEnabled ? "DropDownMenuButton2_Activated.png" : "DropDownMenuButton2_Invalid.png", m_rectImage);
}
