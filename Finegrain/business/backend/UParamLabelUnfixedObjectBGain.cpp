#include "UParamLabelUnfixedObjectBGain.h"

#include "UException.h"
#include "UFinegrain2DParamArea.h"
#include "UFinegrainVMInfo.h"
#include "UFinegrainVelmoraParamPack.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <utility>

const char* UParamLabelUnfixedObjectBGain::FormatText(char* buffer)
{
    std::snprintf(buffer, kTextBytes, "G%s%d%s", Separator(), Area().mnBGain, "");
    return buffer;
}
