#include "UPushButtonMenuWidget.h"

#include "UWidgetStyleTool.h"

#include <QPainter>
#include <QPixmap>

#include <algorithm>

const QString UPushButtonMenuWidget::RectangleBtn_Icon = "%1DropDownMenuButton3_Normal.png";

UPushButtonMenuWidget::UPushButtonMenuWidget(QWidget* parent) : QFrame(parent)
{
    setStyleSheet("UPushButtonMenuWidget{background:transparent;}");
}

void UPushButtonMenuWidget::paintEvent(QPaintEvent* event)
{
    QFrame::paintEvent(event);
    QPainter painter(this);
    painter.setRenderHints(QPainter::Antialiasing | QPainter::SmoothPixmapTransform);
    const int side = std::min(height(), 16);
    const QPixmap mark(RectangleBtn_Icon.arg(UWidgetStyleTool::UiFolder()));
    painter.drawPixmap(QRect(width() - side, height() - side, side, side), mark);
}
