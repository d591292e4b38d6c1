/*
 * Loads the slider pictures into a map keyed by bare file name and fills plain shapes on a painter
 * the caller has already begun.
 */
#include "USliderSupport.h"

#include "UWidgetStyleTool.h"

#include <QPainter>
#include <QPainterPath>

QMap<QString, QImage*> USliderSupport::LoadImages()
{
    const QString folder = UWidgetStyleTool::UiFolder();
    QMap<QString, QImage*> images;
    for (const char* name :
         {"Player_Button_Schedule_Float.png", "Player_Button_Schedule_Normal.png", "ImageButton_Slide2_Normal.png"})
        images.insert(QString::fromLatin1(name), new QImage(folder + QString::fromLatin1(name)));
    return images;
}

void USliderSupport::FillEllipse(QRect rect, QColor colour, QPainter* painter)
{
    painter->save();
    painter->setRenderHint(QPainter::Antialiasing, true);
    painter->setPen(Qt::NoPen);
    painter->setBrush(colour);
    painter->drawEllipse(rect);
    painter->restore();
}

void USliderSupport::FillPolygon(const QPolygon& polygon, QColor colour, QPainter* painter)
{
    QPainterPath path;
    path.addPolygon(polygon);
    path.closeSubpath();
    // fillPath takes its own brush and uses no pen, so the painter's state needs no saving here;
    // smoothing follows the hint the caller set.
    painter->fillPath(path, QBrush(colour, Qt::SolidPattern));
}

void USliderSupport::FillRoundRectangle(QRect rect, QColor colour, QPainter* painter)
{
    painter->save();
    painter->setPen(Qt::NoPen);
    painter->setBrush(colour);
    // RelativeSize reads 45 as a percentage of half the side: a 100 x 20 rectangle gets corner
    // radii of 22.5 and 4.5.
    painter->drawRoundedRect(rect, 45, 45, Qt::RelativeSize);
    painter->restore();
}
