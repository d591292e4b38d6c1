/*
 * Shows a fixed word while Tactyl is on.
 */
#include "UParamLabelUnfixedObjectTactyl.h"

#include "UException.h"
#include "UFinegrain2DParamArea.h"
#include "UFinegrainVMInfo.h"
#include "UFinegrainVelmoraParamPack.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <utility>

bool UParamLabelUnfixedObjectTactyl::Update()
{
    return (Area().mbBTactylOn) && UParamLabelUnfixedObject::Update();
}

const char* UParamLabelUnfixedObjectTactyl::FormatText(char* buffer)
{
    (void)buffer;
    // A literal is returned and the buffer stays unwritten, so callers must use the returned
    // pointer.
    return "Tactyl";
}
