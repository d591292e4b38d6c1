#pragma once

#include <QImage>
#include <QMap>
#include <QString>

// The handle pictures both sliders load once from the UI folder at
// construction; the caller owns the images.
class USliderImages
{
public:
    static QMap<QString, QImage*> Load();
};
