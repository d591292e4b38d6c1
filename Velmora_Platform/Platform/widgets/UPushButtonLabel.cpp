#include "UPushButtonLabel.h"

#include <QMouseEvent>

UPushButtonLabel::UPushButtonLabel(QWidget* parent) : QLabel(parent) {}

void UPushButtonLabel::mousePressEvent(QMouseEvent* event)
{
    if (event->button() == Qt::LeftButton)
        emit clicked();
}
