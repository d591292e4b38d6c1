#include "UParamLabelUnfixedObjectBDynamicRange.h"

#include "UException.h"
#include "UFinegrain2DParamArea.h"
#include "UFinegrainVMInfo.h"
#include "UFinegrainVelmoraParamPack.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <utility>

const char* UParamLabelUnfixedObjectBDynamicRange::FormatText(char* buffer)
{
    const UFinegrain2DParamArea& a = Area();
    if (a.mnDynamicRangeCount > 0 && a.mnCurDynamicLevel >= 0 &&
        a.mnCurDynamicLevel < UFinegrain2DParamArea::kDynamicRangeCount)
        std::snprintf(buffer, kTextBytes, "DR%s%d", Separator(), a.mDynamicRange[a.mnCurDynamicLevel]);
    return buffer;
}
