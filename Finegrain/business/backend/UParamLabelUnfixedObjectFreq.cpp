/*
 * Formats the frequency label from a name that is already text; snprintf cuts it if it exceeds
 * kTextBytes.
 */
#include "UParamLabelUnfixedObjectFreq.h"

#include "UException.h"
#include "UFinegrain2DParamArea.h"
#include "UFinegrainVMInfo.h"
#include "UFinegrainVelmoraParamPack.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <utility>

const char* UParamLabelUnfixedObjectFreq::FormatText(char* buffer)
{
    std::snprintf(buffer, kTextBytes, "F%s%s", Separator(), Area().msBProbeFrqName.c_str());
    return buffer;
}
