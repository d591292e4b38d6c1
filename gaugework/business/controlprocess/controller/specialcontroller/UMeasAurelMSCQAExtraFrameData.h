#pragma once

// The vessel quality-analysis processor's state as it travels with a saved
// frame: the processor fills one before a frame is saved, the QA controller
// writes it into its frame record and reads it back, and the processor
// takes a copy after the frame is restored. Copying copies every field.

#include <map>
#include <utility>
#include <vector>

struct UMeasAurelMSCQAExtraFrameData
{
    // A whole number: the processor keeps its smoothing level here.
    float modeValue = 1.0F;
    int secondValue = 0;
    // Channel (zero-based) to the visibility of its curve.
    std::map<int, bool> visibleMap;
    // Entries the processor measures again on restore: four coordinates each.
    std::map<int, std::vector<float>> rectMap;
    bool firstSwitch = false;
    bool secondSwitch = false;
    bool hiddenSwitch = false;
    std::vector<std::pair<int, int>> pairList;
    bool valid = false;
};
