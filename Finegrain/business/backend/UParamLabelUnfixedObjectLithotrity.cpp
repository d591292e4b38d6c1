/*
 * Shows the lithotrity depth in centimetres while lithotrity is on.
 */
#include "UParamLabelUnfixedObjectLithotrity.h"

#include "UException.h"
#include "UFinegrain2DParamArea.h"
#include "UFinegrainVMInfo.h"
#include "UFinegrainVelmoraParamPack.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <utility>

bool UParamLabelUnfixedObjectLithotrity::Update()
{
    return (Area().mbLithotrityOn) && UParamLabelUnfixedObject::Update();
}

const char* UParamLabelUnfixedObjectLithotrity::FormatText(char* buffer)
{
    // Rounds to whole millimetres before dividing by ten, so 123.6 becomes 124 and prints as
    // "D:12.4cm".
    std::snprintf(buffer, kTextBytes, "D:%.1fcm", double(float(std::lround(Area().mfLithotrityDepth)) / 10.0f));
    return buffer;
}
