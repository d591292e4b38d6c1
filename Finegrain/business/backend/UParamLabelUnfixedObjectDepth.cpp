#include "UParamLabelUnfixedObjectDepth.h"

#include "UException.h"
#include "UFinegrain2DParamArea.h"
#include "UFinegrainVMInfo.h"
#include "UFinegrainVelmoraParamPack.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <utility>

const char* UParamLabelUnfixedObjectDepth::FormatText(char* buffer)
{
    // Millimetres to whole millimetres, shown as centimetres with one decimal.
    const float cm = float(int(Area().mfBDepth + 0.5f)) / 10.0f;
    std::snprintf(buffer, kTextBytes, "D%s%0.1f", Separator(), double(cm));
    return buffer;
}
