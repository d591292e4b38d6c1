#include "UMeasPresetSvrCreater.h"

#include "UMeasStudyDBService.h"
#include "UOBTableDBService.h"

UPresetService* UMeasPresetSvrCreater::CreateMeasStudyDBService(UObject* p_parent)
{
    return new UMeasStudyDBService(p_parent, UMeasStudyDBService::s_nObjectId, UMeasStudyDBService::s_nServiceType);
}

UPresetService* UMeasPresetSvrCreater::CreateOBTableDBService(UObject* p_parent)
{
    return new UOBTableDBService(p_parent, UOBTableDBService::s_nObjectId, UOBTableDBService::s_nServiceType);
}
