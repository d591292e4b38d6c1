/*
 * Formats the opacity fraction of the VM info as a percentage label.
 */
#include "UParamLabelUnfixedObjectFinegrainOpacity.h"

#include "UException.h"
#include "UFinegrain2DParamArea.h"
#include "UFinegrainVMInfo.h"
#include "UFinegrainVelmoraParamPack.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <utility>

const char* UParamLabelUnfixedObjectFinegrainOpacity::FormatText(char* buffer)
{
    // The cast cuts rather than rounds: 0.25 shows as 25% and 0.508 as 50%.
    std::snprintf(buffer, kTextBytes, "O%s%d%%", Separator(), int(VMInfo().Opacity * 100));
    return buffer;
}
