/*
 * Formats the contrast fraction of the VM info as a percentage label.
 */
#include "UParamLabelUnfixedObjectFinegrainContrast.h"

#include "UException.h"
#include "UFinegrain2DParamArea.h"
#include "UFinegrainVMInfo.h"
#include "UFinegrainVelmoraParamPack.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <utility>

const char* UParamLabelUnfixedObjectFinegrainContrast::FormatText(char* buffer)
{
    // The cast drops the fraction: 0.5 shows as 50% and 0.756 as 75%.
    std::snprintf(buffer, kTextBytes, "C%s%d%%", Separator(), int(VMInfo().Contrast * 100));
    return buffer;
}
