#pragma once

// Starts a measurement study or item by its unique name from the programs'
// own buttons and menus: the measurement manager is asked to start the
// study, or to finish the current measurement and start the item with the
// ruler given.

#include "VelmoraPlatformExport.h"

#include "UMeasCodes.h"

#include <string>

class VELMORA_PLATFORM_EXPORT UMeasItemStarter
{
public:
    static void StartMeasItem(const std::string& str_unique_name, RULER_TYPE e_ruler_type);
};
