#pragma once

// What the recording stand-in of the vessel analysis plug-in noted: the
// test reads it through the library's export "RecordedAnalysisCalls" while
// the library is loaded.

#include "IFinegrainAnalysis.h"

#include <vector>

struct RecordedAnalysisCallsData {
    int factoryCalls = 0;
    int objects = 0;
    int destroyed = 0;
    int setParams = 0;
    FinegrainQAParams params{};
    int distance = 0;
    int smoothable = 0;
    bool smoothAnswer = true;
    float length = 0.0f;
    std::vector<float> samples;
    int density = 0;
    int ratio = 0;
    std::vector<float> values;
    std::vector<float> valuesB;
    int32_t reservedOnEntry = 0;
    int32_t reservedAOnEntry = 0;
    int32_t reservedBOnEntry = 0;
};

extern "C" {
using RecordedAnalysisCallsFunc = RecordedAnalysisCallsData* (*)();
}
