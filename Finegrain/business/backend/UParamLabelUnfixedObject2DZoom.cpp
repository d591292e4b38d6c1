#include "UParamLabelUnfixedObject2DZoom.h"

#include "UException.h"
#include "UFinegrain2DParamArea.h"
#include "UFinegrainVMInfo.h"
#include "UFinegrainVelmoraParamPack.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <utility>

bool UParamLabelUnfixedObject2DZoom::Update()
{
    return (std::fabs(Area().mfUserZoomScale - 1.0f) > 0.001f) && UParamLabelUnfixedObject::Update();
}

const char* UParamLabelUnfixedObject2DZoom::FormatText(char* buffer)
{
    std::snprintf(buffer, kTextBytes, "Z%s%.2f", Separator(), double(Area().mfUserZoomScale));
    return buffer;
}
