/*
 * Shows one of two Vantix settings, whichever is in use.
 */
#include "UParamLabelUnfixedObjectVantix.h"

#include "UException.h"
#include "UFinegrain2DParamArea.h"
#include "UFinegrainVMInfo.h"
#include "UFinegrainVelmoraParamPack.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <utility>

bool UParamLabelUnfixedObjectVantix::Update()
{
    return (Area().mnNewVantix != 0 || Area().mnVantix != 0) && UParamLabelUnfixedObject::Update();
}

const char* UParamLabelUnfixedObjectVantix::FormatText(char* buffer)
{
    const UFinegrain2DParamArea& a = Area();
    // The new setting wins when both are nonzero: 2 here and 3 in mnVantix give "Vantix+" with 2.
    // With both at zero nothing is written, and Update returns false.
    if (a.mnNewVantix != 0)
        std::snprintf(buffer, kTextBytes, "Vantix+%s%d", Separator(), int(a.mnNewVantix));
    else if (a.mnVantix != 0)
        std::snprintf(buffer, kTextBytes, "Vantix%s%d", Separator(), int(a.mnVantix));
    return buffer;
}
