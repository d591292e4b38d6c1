#pragma once

#include <QRectF>
#include <QString>

class QWidget;

// What both drop-down arrows paint: the interface image named `image` (in
// the UI folder) into (0, 5, width, width - 5), smoothly. Returns the image's
// path and sets `target` to the rectangle.
QString PaintDropDownArrow(QWidget* widget, const QString& image, QRectF& target);
