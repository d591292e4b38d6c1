/*
 * Formats the raybend value, with the label dropped while that value is 0.
 */
#include "UParamLabelUnfixedObjectRaybend.h"

#include "UException.h"
#include "UFinegrain2DParamArea.h"
#include "UFinegrainVMInfo.h"
#include "UFinegrainVelmoraParamPack.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <utility>

bool UParamLabelUnfixedObjectRaybend::Update()
{
    // The test comes first, so at 0 the base Update does not run at all.
    return (Area().mnRaybend != 0) && UParamLabelUnfixedObject::Update();
}

const char* UParamLabelUnfixedObjectRaybend::FormatText(char* buffer)
{
    std::snprintf(buffer, kTextBytes, "Raybend%s%d", Separator(), Area().mnRaybend);
    return buffer;
}
