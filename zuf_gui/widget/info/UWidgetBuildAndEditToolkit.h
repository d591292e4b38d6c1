#pragma once

#include "ZufGuiExport.h"

class UWidgetInfoTool;

// Process-wide access to the description tool. It is made on first use on
// the main task and lives until ReleaseResource.
class ZUF_GUI_EXPORT UWidgetBuildAndEditToolkit
{
public:
    static UWidgetInfoTool* GetWidgetInfoTool();
    // Deletes the tool; the next call makes a new one.
    static void ReleaseResource();

private:
    static UWidgetInfoTool* s_infoTool;
};
