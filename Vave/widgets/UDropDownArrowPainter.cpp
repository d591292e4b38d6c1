/*
 * Draws an image scaled to the widget's width; a QPainter on a widget needs the call to come from
 * its paintEvent.
 */
#include "UDropDownArrowPainter.h"

#include "UWidgetStyleTool.h"

#include <QPainter>
#include <QPixmap>
#include <QWidget>

QString PaintDropDownArrow(QWidget* widget, const QString& image, QRectF& target)
{
    const QString path = UWidgetStyleTool::UiFolder() + image;
    QPainter painter(widget);
    painter.setRenderHints(QPainter::Antialiasing | QPainter::SmoothPixmapTransform);
    target = QRectF(0, 5, widget->width(), widget->width() - 5);
    // The empty source rectangle stands for the whole pixmap.
    painter.drawPixmap(target, QPixmap(path), QRectF());
    return path;
}
