#pragma once

#include "UPrintDefs.h"
#include "ZufBaseExport.h"

// Print settings the GUI toolkit's page painter reads while it prints: the
// picture adjustment and two modes, all off until set.
class ZUF_BASE_EXPORT UIFPrintPara
{
public:
    static void SetImageParam(const ImagePrintPara& param) { s_Param = param; }
    static void SetPrintSaveInkMode(bool on) { s_bPrintSaveInkMode = on; }
    static void SetPrintTextEnhancementMode(bool on) { s_bPrintTextEnhancementMode = on; }

    static ImagePrintPara s_Param;
    static bool s_bPrintSaveInkMode;
    static bool s_bPrintTextEnhancementMode;

    UIFPrintPara() = delete;
};
