#pragma once

#include "GaugeworkExport.h"
#include "UMeasStudy.h"

#include <cstdint>
#include <map>
#include <set>
#include <utility>

// A study measured in cycles: once every enabled entry of its menu has been
// measured, the cycle ends, its sub results are dropped and a new cycle
// number begins; with automatic return on, the study then hands control back
// to its parent. Each controller group is remembered with the cycle in which
// it measured each op, so that re-measuring an old result works inside that
// old cycle.
class GAUGEWORK_EXPORT UMeasNextSubStudy : public UMeasStudy
{
public:
    UMeasNextSubStudy(UObject* p_parent, int32_t n_study_id, MEAS_VIEW_TYPE e_view_type);
    ~UMeasNextSubStudy() override;

    void HandleChildRequest(UChildMessage* p_request) override;
    using UMeasStudy::UpdateMenuDesc;

protected:
    void HandleMsg(UMessage* p_msg) override;
    void OnParamChange() override;
    void UpdateMenuDesc(UMeasStudyDesc* p_desc) override;
    bool ReturnUpperLevel(int32_t n_id) override;
    void OnMeasFinish(const UChildMessage* p_request) override;
    void OnClearRemember() override;

    bool RegisterController(int32_t n_op_id, int32_t n_group_id);
    // Whether the two groups measured in one cycle; a group is never in one
    // cycle with itself.
    bool BelongOneGroup(int32_t n_group_a, int32_t n_group_b) const;
    bool BelongCurGroup(int32_t n_group_id) const;
    bool CurGroupFinished() const;

    bool m_bAutoReturn = true;
    std::set<int32_t> m_setFinishedOps;
    int32_t m_nCurGroup = 0;
    int32_t m_nNextGroup = -1;
    // (controller group id, op id) -> cycle.
    std::map<std::pair<int32_t, int32_t>, int32_t> m_mapGroupOfController;

private:
    bool AutoReturn() const;
    bool AllItemsFinish() const;
    void ForgetFinishedOps();
};
