#pragma once

// A step controller for the study and tree-walker tests: the predicates
// the study and the walkers ask are answers the test sets, and what the
// study asks it to do is counted.

#include "UMeasStepController.h"

#include <cstdint>
#include <string>
#include <utility>

namespace meas_test
{
class StudyProbeController : public UMeasStepController
{
public:
    StudyProbeController(UObject* p_parent, int32_t n_meas, int16_t n_channel, int32_t n_group = 7,
                         std::string str_name = "")
        : UMeasStepController(p_parent, n_group, n_meas, "", n_channel, nullptr, nullptr, true,
                              static_cast<CALCITEMMEASMETHOD>(1)),
          strName(std::move(str_name))
    {
    }
    // An empty name answers the step controller's own.
    const char* GetControllerName() const override
    {
        return strName.empty() ? UMeasStepController::GetControllerName() : strName.c_str();
    }
    bool IsNoRelativeRuler() override { return bNoRuler; }
    bool IsTempMeas() override { return bTemp; }
    bool IsUnSupportRetainWithoutRuler() override { return bNoRetain; }
    bool IsRelativeImgActive() override { return bImgActive; }
    bool IsValidMeas() override { return bValid; }
    bool IsVolFlowController() override { return bVolFlow; }
    bool IsVolFlowFrmController() override { return bVolFlowFrm; }
    bool IsCompleted() override { return bCompleted; }
    bool IsLVController() override { return bLV; }
    void DeleteStartedRuler() override { ++nStartedRulerDeleted; }
    void NotifyResult() override { ++nNotified; }
    void ClearResultWindow() override { ++nWindowCleared; }

    std::string strName;
    bool bNoRuler = false;
    bool bTemp = false;
    bool bNoRetain = false;
    bool bImgActive = false;
    bool bValid = true;
    bool bVolFlow = false;
    bool bVolFlowFrm = false;
    bool bCompleted = true;
    bool bLV = false;
    int nStartedRulerDeleted = 0;
    int nNotified = 0;
    int nWindowCleared = 0;
};
} // namespace meas_test
