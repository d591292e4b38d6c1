#include "UMeasRegionMng.h"

bool UMeasRegionMng::IsOBAppRegion(int region)
{
    return region == MEAS_PACK_OBSTETRICS || (region >= MEAS_PACK_VET_OB_FIRST && region <= MEAS_PACK_VET_OB_LAST);
}
