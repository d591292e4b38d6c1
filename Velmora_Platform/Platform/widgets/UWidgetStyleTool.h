#pragma once

#include "VelmoraPlatformExport.h"

#include <QString>

class QWidget;

// What every styled widget of the kit reads from the environment
// configuration, and the rounded window mask they share.
class VELMORA_PLATFORM_EXPORT UWidgetStyleTool
{
public:
    // The UI_PATH location as configured (empty when absent).
    static QString UiLocation();
    // The UI_PATH location with every backslash turned into a slash, the
    // form style sheets and image loads take.
    static QString UiFolder();
    // The STANDARD_FONT location (empty when absent).
    static QString StandardFontFamily();
    // Makes the widget's visible region a rounded rectangle of its size with
    // both corner radii `radius` pixels.
    static void SetRoundedMask(QWidget* widget, int radius);
};
