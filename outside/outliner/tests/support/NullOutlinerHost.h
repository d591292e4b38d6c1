#pragma once

// The outliner host of drawer tests that script only some of its answers:
// every image question answered with nothing (no merged views, no valid
// projection, no parameters, no grey image, image kind 0, scale 0) and every
// detection leaving its output as it is. A test overrides what it scripts.

#include "UGUID.h"
#include "UOutlinerInterface.h"
#include "UPoint.h"
#include "URect.h"

#include <cstdint>
#include <vector>

namespace meas_test
{
class NullOutlinerHost : public UOutlinerInterface
{
public:
    bool GetMergedViewsRect(URect*) override { return false; }
    bool ProjectPointValid(const UGUID*, UPoint&) override { return false; }
    const void* GetBCABDParam(const UGUID&) override { return nullptr; }
    const uint8_t* GetGrayImageData(const UGUID&, int&, int&) override { return nullptr; }
    void InitCardiacParam(const UGUID&) override {}
    void CardiacBorderDetection(const UGUID&, std::vector<UPoint>&) override {}
    void CardiacSplineInterpolation(const std::vector<UPoint>&, std::vector<UPoint>&) override {}
    void SearchCardicApex(const UGUID&, UPoint&) override {}
    void IMTBorderAutoDetection(const UGUID&, const URect&, std::vector<UPoint>&) override {}
    void IMTBorderSplineInterplation(const std::vector<UPoint>&, std::vector<UPoint>&) override {}
    void MendTrace(std::vector<UPoint>&) override {}

protected:
    int GetImgType(const UGUID&) override { return 0; }
    float GetBImgDistanceScale(const UGUID&) override { return 0.0F; }
};
} // namespace meas_test
