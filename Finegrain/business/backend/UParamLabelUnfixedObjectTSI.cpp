/*
 * Writes the area's number after the fixed prefix "SSI ", without the Separator() that many
 * sibling labels use.
 */
#include "UParamLabelUnfixedObjectTSI.h"

#include "UException.h"
#include "UFinegrain2DParamArea.h"
#include "UFinegrainVMInfo.h"
#include "UFinegrainVelmoraParamPack.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <utility>

const char* UParamLabelUnfixedObjectTSI::FormatText(char* buffer)
{
    std::snprintf(buffer, kTextBytes, "SSI %d", Area().mnTSI);
    return buffer;
}
