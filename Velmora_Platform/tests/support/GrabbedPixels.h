#pragma once

// For tests that compare grabs of an image view before and after drawing:
// whether two grabbed pixels differ enough to be something drawn (not the
// rounding of a scaled picture), and whether a pixel may show the
// framework cursor standing at a point (an arrow reaches well below and
// right of its point, a ruler's mark around it; image pixels).

#include <QPointF>
#include <QRgb>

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
