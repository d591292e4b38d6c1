#pragma once

#include "GaugeworkExport.h"

class UObject;
class UPresetService;

// The entry through which a preset host creates the preset services of the
// measurement package.
class GAUGEWORK_EXPORT UMeasPresetSvrCreater
{
public:
    // The measurement preset service: object 2478, service type 4096.
    static UPresetService* CreateMeasStudyDBService(UObject* p_parent);
    // The OB table database service: object 2480, service type 4096.
    static UPresetService* CreateOBTableDBService(UObject* p_parent);
};
