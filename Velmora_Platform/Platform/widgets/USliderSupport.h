#pragma once

#include <QColor>
#include <QImage>
#include <QMap>
#include <QPolygon>
#include <QRect>
#include <QString>

class QPainter;

// What both sliders share: the handle pictures, loaded once from the UI
// folder at construction (the caller owns the images), and the fills their
// painting is made of.
class USliderSupport
{
public:
    static QMap<QString, QImage*> LoadImages();

    // Antialiased fill of the ellipse inscribed in the rectangle.
    static void FillEllipse(QRect rect, QColor colour, QPainter* painter);
    // Solid fill of the polygon as a painter path.
    static void FillPolygon(const QPolygon& polygon, QColor colour, QPainter* painter);
    // Rounded rectangle, roundness 45 in both directions.
    static void FillRoundRectangle(QRect rect, QColor colour, QPainter* painter);
};
