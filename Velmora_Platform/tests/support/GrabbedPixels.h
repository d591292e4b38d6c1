#pragma once

// For tests that compare grabs of an image view before and after drawing:
// whether two grabbed pixels differ enough to be something drawn (not the
// rounding of a scaled picture), whether a pixel may show the framework
// cursor standing at a point (an arrow reaches well below and right of its
// point, a ruler's mark around it; image pixels), and which pixel of the
// view's grab shows an image pixel.

#include <QGraphicsView>
#include <QPoint>
#include <QPointF>
#include <QRgb>

#include <cmath>
#include <cstdlib>

inline bool PixelsDiffer(QRgb a, QRgb b)
{
    return std::abs(qRed(a) - qRed(b)) + std::abs(qGreen(a) - qGreen(b)) + std::abs(qBlue(a) - qBlue(b)) > 60;
}

inline bool UnderCursor(QPointF pixel, QPointF cursor)
{
    const QPointF d = pixel - cursor;
    return d.x() > -12 && d.x() < 40 && d.y() > -12 && d.y() < 40;
}

// The pixel of the view's grab that shows image pixel (x, y): the one whose
// square holds the image pixel's middle. QGraphicsView::mapFromScene rounds
// to the nearest point instead, which at a scale that is no whole number
// can be the pixel below or right of it, showing the next image pixel (at
// 1.36 image row 96 shows on the view's row 191, and mapFromScene answers
// 192, which shows row 97).
inline QPoint GrabbedPixelOf(const QGraphicsView& view, QPointF pixel)
{
    const QPointF at = view.viewportTransform().map(pixel + QPointF(0.5, 0.5));
    return view.viewport()->mapTo(&view, QPoint(int(std::floor(at.x())), int(std::floor(at.y()))));
}
