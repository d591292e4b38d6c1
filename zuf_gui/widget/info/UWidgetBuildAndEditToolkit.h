#pragma once

#include "ZufGuiExport.h"

class UWidgetBuildTool;
class UWidgetInfoTool;

// Process-wide access to the description tool and the build tool. Each is made on first use on
// the main task and lives until ReleaseResource.
class ZUF_GUI_EXPORT UWidgetBuildAndEditToolkit
{
public:
    static UWidgetInfoTool* GetWidgetInfoTool();
    static UWidgetBuildTool* GetWidgetBuildTool();
    // Deletes both tools; the next call makes a new one.
    static void ReleaseResource();

private:
    static UWidgetInfoTool* s_infoTool;
    static UWidgetBuildTool* s_buildTool;
};
