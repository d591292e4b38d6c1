#pragma once

#include "VelmoraPlatformExport.h"

class QScreen;
class QString;

// A picture of the whole screen as a JPEG file. The screen shows a
// patient's images, so the file is the owner's alone from its first byte
// on, and it replaces an earlier one only once it is whole.
class VELMORA_PLATFORM_EXPORT UScreenShotFile
{
public:
    // The screen (the primary one when null) saved into `path`; false, with
    // nothing written, when the screen cannot be read or the file written.
    static bool Save(const QString& path, QScreen* screen = nullptr);
};
