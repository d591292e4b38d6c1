#pragma once

#include <cstdint>
#include <string>

class UDataTree;
class UFile;

// The 2-D imaging parameters of an exam that its parameter labels show,
// read from the pack's sub-tree "m2DParamArea" (each under its field name)
// and, for the dynamic range table, from the pack's companion file.
struct UFinegrain2DParamArea {
    static constexpr int kDynamicRangeCount = 255;

    std::int8_t mnVantix = 0;
    std::int8_t mnNewVantix = 0;
    std::int32_t mnRaybend = 0;
    float mfBDepth = 0.0f; // millimetres
    std::int32_t mnBGain = 0;
    std::int32_t mnCurDynamicLevel = 0;
    std::int32_t mnDynamicRangeCount = 0;
    std::int32_t mDynamicRange[kDynamicRangeCount] = {};
    float mfFrameRateDisplay = 0.0f;
    bool mbBTactylOn = false;
    float mfUserZoomScale = 0.0f;
    bool mbIsEchoBoostOn = false;
    std::int32_t mnEchoBoostAlgrithmSelected = 0;
    // No file element fills these two.
    bool mbLithotrityOn = false;
    float mfLithotrityDepth = 0.0f;
    std::int32_t mnTSI = 0;
    bool mbFeTSIAutoAdujst = false;
    std::string msBProbeFrqName; // at most 20 characters

    // Fills the record from the sub-tree; false when an element is missing
    // (what was found is kept).
    bool Parse(const UDataTree& tree, UFile& binFile);
};
