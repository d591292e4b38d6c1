#pragma once

#include "ZufGuiExport.h"

// The element and attribute names of a coordinate position template file.
class ZUF_GUI_EXPORT UTemplateFileConstants
{
public:
    static const char* const N_ROOT;
    static const char* const N_RECTTANGLES;
    static const char* const N_RECT;
    static const char* const A_NAME;
    static const char* const A_POSITION;
    static const char* const A_STANDARDSEAT;
};
