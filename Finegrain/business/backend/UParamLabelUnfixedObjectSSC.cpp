/*
 * Shows the fixed text "SSC" while the area's automatic adjustment flag is set.
 */
#include "UParamLabelUnfixedObjectSSC.h"

#include "UException.h"
#include "UFinegrain2DParamArea.h"
#include "UFinegrainVMInfo.h"
#include "UFinegrainVelmoraParamPack.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <utility>

bool UParamLabelUnfixedObjectSSC::Update()
{
    // With the flag off the base Update is not called.
    return (Area().mbFeTSIAutoAdujst) && UParamLabelUnfixedObject::Update();
}

const char* UParamLabelUnfixedObjectSSC::FormatText(char* buffer)
{
    std::snprintf(buffer, kTextBytes, "SSC");
    return buffer;
}
