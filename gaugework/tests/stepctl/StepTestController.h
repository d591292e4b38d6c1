#pragma once

// A concrete step controller for the tests: the hooks a subclass decides
// are switches the test sets, and the calls of the hooks are counted.

#include "UPromptlyController.h"
#include "UStepController.h"
#include "URulerInfo.h"

#include <cstdint>
#include <set>
#include <vector>

namespace step_test
{
class StepTestController : public UStepController
{
public:
    StepTestController(UObject* p_parent, int32_t n_group_id, int32_t n_meas_id, const char* sz_name,
                       int16_t n_channel, UDataStrategyBase* p_save, bool b_root,
                       CALCITEMMEASMETHOD e_method = static_cast<CALCITEMMEASMETHOD>(1))
        : UStepController(p_parent, n_group_id, n_meas_id, sz_name, n_channel, nullptr, p_save, b_root, e_method)
    {
    }

    // Switches.
    bool bVisible = false;
    bool bNoRelativeRuler = false;
    bool bCalcController = false;
    bool bBackupOnLoad = false;
    int32_t nRulerType = 29;
    // Calculation item ids whose relative controller must not calculate.
    std::set<int32_t> setNoCalc;

    // Counters and notes.
    int nClearUnfinished = 0;
    int nSaveFinal = 0;
    std::vector<URulerInfo*> vecSpecialBehavior;

    bool IsVisibleMeas() override { return bVisible; }
    bool IsNoRelativeRuler() override { return bNoRelativeRuler; }
    bool IsCalcController() const override { return bCalcController; }
    void GetRulerInfo(URulerInfo& info) override { info.m_eRulerType = static_cast<RULER_TYPE>(nRulerType); }
    void ClearUnfinishedMeasResult() override { ++nClearUnfinished; }

    // The protected and private steps, reachable from the tests.
    void Finish(int16_t n_code) { OnMeasFinished(n_code); }
    void Help(const char* sz_text) { OnHelpInfo(sz_text); }
    void Recover() { RecoverResultShow(); }
    void ListInto(std::vector<int32_t>& vec_list) { GetResultList(vec_list); }
    void GroupInto(UMeasResultGroup& group) { GetGroupData(group); }

protected:
    void SaveFinalResult() override
    {
        ++nSaveFinal;
        UStepController::SaveFinalResult();
    }
    bool IsNeedBackupResultWhenLoad() override { return bBackupOnLoad; }

private:
    void SetRulerSpecialBehavior(URulerInfo* p_info) override { vecSpecialBehavior.push_back(p_info); }
    bool NeedCalcRelative(UPromptlyController* p_controller) override
    {
        return setNoCalc.count(p_controller->GetCalcItemId()) == 0;
    }
};
} // namespace step_test
