/*
 * Formats the echo boost label into a shared static array, so the returned pointer, not the
 * caller's buffer, holds the text.
 */
#include "UParamLabelUnfixedObjectEchoBoost.h"

#include "UException.h"
#include "UFinegrain2DParamArea.h"
#include "UFinegrainVMInfo.h"
#include "UFinegrainVelmoraParamPack.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <utility>

bool UParamLabelUnfixedObjectEchoBoost::Update()
{
    return (Area().mbIsEchoBoostOn) && UParamLabelUnfixedObject::Update();
}

const char* UParamLabelUnfixedObjectEchoBoost::FormatText(char* buffer)
{
    (void)buffer;
    // One text area for every EchoBoost label of the process.
    static char s_text[kTextBytes];
    // Clears the last text so that a selection of 0 or below gives an empty label.
    s_text[0] = '\0';
    if (Area().mnEchoBoostAlgrithmSelected > 0)
        std::snprintf(s_text, kTextBytes, "Echo Boost %d", Area().mnEchoBoostAlgrithmSelected);
    return s_text;
}
