#pragma once

#include "VelmoraPlatformExport.h"

#include <QString>

// Where an export of patient data goes before the user has chosen a folder:
// the user's documents folder, or the home folder when there is none; never
// the program's own folder, where the user would not look for it and which
// is no place for patient data.
class VELMORA_PLATFORM_EXPORT UExportFolder
{
public:
    static QString Default();
};
