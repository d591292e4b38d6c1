#pragma once

// Helpers of the widget tests: rendering a widget onto a known ground, and
// sending mouse events with exact global positions.

#include <QApplication>
#include <QImage>
#include <QMouseEvent>
#include <QWidget>

// The widget's own painting (children too) over an opaque ground of
// `ground`, so transparent parts read as that colour.
inline QImage RenderOver(QWidget& widget, QColor ground = Qt::white)
{
    QImage image(widget.size(), QImage::Format_RGB32);
    image.fill(ground);
    widget.render(&image, QPoint(), QRegion(), QWidget::DrawChildren);
    return image;
}

inline void SendMouse(QWidget& widget, QEvent::Type type, QPoint local, QPoint global, Qt::MouseButton button,
                      Qt::MouseButtons buttons)
{
    QMouseEvent event(type, local, global, button, buttons, Qt::NoModifier);
    QApplication::sendEvent(&widget, &event);
}

inline void SendPlain(QObject& target, QEvent::Type type)
{
    QEvent event(type);
    QApplication::sendEvent(&target, &event);
}
