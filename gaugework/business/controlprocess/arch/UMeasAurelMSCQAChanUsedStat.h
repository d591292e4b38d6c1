#pragma once

// The channels of one group of QA items: which controller holds which
// channel for which item, and where the next search for a free channel
// starts.

#include <cstdint>
#include <unordered_map>
#include <unordered_set>
#include <vector>

class UStepController;

// The highest QA channel; channels are 1 to 8.
inline constexpr int32_t gMeasAurelMSCQAMaxChanelIndex = 8;

struct UMeasAurelMSCQAChanUsedStat
{
    using ChanMap = std::unordered_map<int32_t, UStepController*>;

    std::unordered_set<int32_t> itemIds;
    // One more than the channel taken or freed last; 9 wraps to 1.
    int32_t nextChan = 2;
    // Index 0 is channel 1. The controllers are borrowed.
    std::vector<ChanMap> chanObjMapList = std::vector<ChanMap>(gMeasAurelMSCQAMaxChanelIndex);
};
