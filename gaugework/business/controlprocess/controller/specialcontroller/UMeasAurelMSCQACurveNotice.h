#pragma once

// Published with message 26358 (wParam 9) by a QA controller: a new curve of
// its channel (kind 0; the receiver takes the record over) or a reset of the
// channel's curve (kind 1; the record stays with the sender).

#include "UMeasAurelMSCQACurveSrcData.h"

#include <cstdint>

struct UMeasAurelMSCQACurveNotice
{
    static constexpr int32_t kNewCurve = 0;
    static constexpr int32_t kResetCurve = 1;

    int32_t kind = kNewCurve;
    UMeasAurelMSCQACurveSrcData* pData = nullptr;
};
