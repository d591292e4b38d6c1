#pragma once

#include "ZufGuiExport.h"

// The layout-information integers of the tabs, page controls and tab bars:
// read at every use, or once per process and kept in the delegates'
// resettable store (so that test programs can start afresh).
class ZUF_GUI_EXPORT UPageLayoutKeys
{
public:
    // The key's value now; 0 when it is missing.
    static int Read(const char* key);
    // The key's value at its first use in the process.
    static int Once(const char* key);
};
