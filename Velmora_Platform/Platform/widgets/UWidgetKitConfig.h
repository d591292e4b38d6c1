#pragma once

#include "VelmoraPlatformExport.h"

#include <QString>

// What the widget kit reads of the environment configuration: the folder of
// the interface images (with forward slashes, ready to take a file name
// directly) and the family of the standard font. A missing location gives an
// empty text.
class VELMORA_PLATFORM_EXPORT UWidgetKitConfig
{
public:
    static QString UiFolder();
    static QString StandardFont();
    // The location as configured, separators untouched.
    static QString UiFolderAsConfigured();
};
