/*
 * Keeps this label hidden, since Update answers false without asking the base class.
 */
#include "UParamLabelUnfixedObjectFuseRespModelingQF.h"

#include "UException.h"
#include "UFinegrain2DParamArea.h"
#include "UFinegrainVMInfo.h"
#include "UFinegrainVelmoraParamPack.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <utility>

bool UParamLabelUnfixedObjectFuseRespModelingQF::Update()
{
    return false; // never shown
}

const char* UParamLabelUnfixedObjectFuseRespModelingQF::FormatText(char* buffer)
{
    // The buffer goes back untouched, with whatever text it held.
    return buffer;
}
