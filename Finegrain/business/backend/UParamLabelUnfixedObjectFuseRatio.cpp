/*
 * Keeps this label hidden: its Update skips the base update altogether.
 */
#include "UParamLabelUnfixedObjectFuseRatio.h"

#include "UException.h"
#include "UFinegrain2DParamArea.h"
#include "UFinegrainVMInfo.h"
#include "UFinegrainVelmoraParamPack.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <utility>

bool UParamLabelUnfixedObjectFuseRatio::Update()
{
    return false; // never shown
}

const char* UParamLabelUnfixedObjectFuseRatio::FormatText(char* buffer)
{
    // Nothing is written, so the buffer keeps the caller's content.
    return buffer;
}
