#pragma once

// A time interval on a spectrum, M-mode or ECG trace, with the number of
// heart cycles it covers: the ruler information's count, or the preset's
// when that is 0, and the preset's again after every image change except
// a move by time stamp. On a spectrum and an ECG trace the interval keeps
// to the trace's region.

#include "USingleOutlinerRuler.h"

#include <cstdint>

class GAUGEWORK_EXPORT URulerTime : public USingleOutlinerRuler
{
public:
    URulerTime(UObject* p_parent, int n_id, const URulerInfo& info, URulerUIProxy* p_port);

    void MouseMove(UMessage* p_msg) override;
    bool IsFinishing() override;
    ENUMCURSORSTRATEGYTYPE CreateCursorStrategyType() override;
    void SupplyInfoForInit(DrawerShapeInfo*& p_info) override;
    void SupplyInfoForCalculator(DrawerShapeInfo** pp_infos, int n_count) override;
    void HandleFirstPointMove(UPoint point) override;
    void SetConcernedParamInDrawer(_ChangedParam_Type e_change) override;
    void ParseCommand(URulerCmd* p_cmd) override;

    int16_t GetHRCycle() const { return m_nHRCycle; }

private:
    static int16_t PresetHRCycle();

    int16_t m_nHRCycle = 0;
};
