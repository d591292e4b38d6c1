/*
 * Formats the displayed frame rate as a whole number.
 */
#include "UParamLabelUnfixedObjectFrameRate.h"

#include "UException.h"
#include "UFinegrain2DParamArea.h"
#include "UFinegrainVMInfo.h"
#include "UFinegrainVelmoraParamPack.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <utility>

const char* UParamLabelUnfixedObjectFrameRate::FormatText(char* buffer)
{
    // Adding 0.5 rounds positive rates, and the floor is 1: 29.6 shows as 30, 0.2 as 1.
    std::snprintf(buffer, kTextBytes, "FR%s%d", Separator(), std::max(1, int(Area().mfFrameRateDisplay + 0.5f)));
    return buffer;
}
