#include "UMeasPresetSvrCreater.h"

#include "UMeasStudyDBService.h"

UPresetService* UMeasPresetSvrCreater::CreateMeasStudyDBService(UObject* p_parent)
{
    return new UMeasStudyDBService(p_parent, UMeasStudyDBService::s_nObjectId, UMeasStudyDBService::s_nServiceType);
}
