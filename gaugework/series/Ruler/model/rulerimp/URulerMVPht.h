#pragma once

// The mitral pressure half-time ruler: the peak and the end of the
// deceleration slope on a spectrum, kept to the spectrum region; its
// drawer follows the view's velocity base line.

#include "USingleOutlinerRuler.h"

class UMVPhtDrawer;

class GAUGEWORK_EXPORT URulerMVPht : public USingleOutlinerRuler
{
public:
    URulerMVPht(UObject* p_parent, int n_id, const URulerInfo& info, URulerUIProxy* p_port);

    void MouseMove(UMessage* p_msg) override;
    bool IsFinishing() override;
    ENUMCURSORSTRATEGYTYPE CreateCursorStrategyType() override;
    bool IsCursorAutoReposit() override { return false; }
    void HandleFirstPointMove(UPoint point) override;
    void SetConcernedParamInDrawer(_ChangedParam_Type e_change) override;

private:
    void ReadBaseLine();

    UMVPhtDrawer* m_pMVPhtDrawer = nullptr;
};
