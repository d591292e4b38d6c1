#pragma once

// Starts a measurement study or item by its unique name from the programs'
// own buttons and menus: the measurement manager is asked to start the
// study, or to finish the current measurement and start the item with the
// ruler given.

#include "VelmoraPlatformExport.h"

#include "UMeasCodes.h"

#include <string>

class QWidget;

class VELMORA_PLATFORM_EXPORT UMeasItemStarter
{
public:
    static void StartMeasItem(const std::string& str_unique_name, RULER_TYPE e_ruler_type);
    // StartMeasItem for a button the user pressed: a name the definitions
    // lack starts nothing, and why (the setting, the file and the name) is
    // logged and told in a few words, whole, in a warning box over the
    // parent, which does not wait for its answer (one box at a time). False
    // when nothing was started.
    static bool StartFromButton(QWidget* p_parent, const std::string& str_unique_name, RULER_TYPE e_ruler_type);
};
