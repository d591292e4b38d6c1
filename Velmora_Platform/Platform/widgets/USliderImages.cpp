/*
 * Builds a new map of file name to heap image on each call, so callers never share pictures and
 * each deletes its own set.
 */
#include "USliderImages.h"

#include "UWidgetStyleTool.h"

QMap<QString, QImage*> USliderImages::Load()
{
    const QString folder = UWidgetStyleTool::UiFolder();
    QMap<QString, QImage*> images;
    for (const char* name :
         {"Player_Button_Schedule_Float.png", "Player_Button_Schedule_Normal.png", "ImageButton_Slide2_Normal.png"})
        images.insert(QString::fromLatin1(name), new QImage(folder + QString::fromLatin1(name)));
    return images;
}
