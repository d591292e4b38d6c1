#pragma once

// A QA controller's channel request, sent synchronously to the QA message
// processor (object 2496) with message 26680 and the record's address: ask
// for a free channel (kind 0; the processor writes the answer into the
// channel), claim the given channel (1) or release it (2).

#include <cstdint>

class UStepController;

struct UMeasAurelMSCQAChanRequest
{
    static constexpr int32_t kAlloc = 0;
    static constexpr int32_t kUse = 1;
    static constexpr int32_t kRelease = 2;

    int32_t kind = kAlloc;
    int32_t measItemId = -1;
    int32_t chanIndex = -1;
    UStepController* pController = nullptr;
};
