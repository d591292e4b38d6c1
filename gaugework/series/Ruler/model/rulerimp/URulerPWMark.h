#pragma once

// The base of the spectrum-mark rulers: one drawer on a Zuvavir spectrum,
// kept to the spectrum region (first point, cursor, help text), with the
// view's vertical-reverse state and velocity base-line row, read at
// construction and again on every image change except a move by time
// stamp.

#include "USingleOutlinerRuler.h"

#include <cstdint>

class GAUGEWORK_EXPORT URulerPWMark : public USingleOutlinerRuler
{
public:
    URulerPWMark(UObject* p_parent, int n_id, const URulerInfo& info, URulerUIProxy* p_port);

    void MouseMove(UMessage* p_msg) override;
    ENUMCURSORSTRATEGYTYPE CreateCursorStrategyType() override;
    void HandleFirstPointMove(UPoint point) override;
    void SetConcernedParamInDrawer(_ChangedParam_Type e_change) override;

    bool IsVRevert() const { return m_bVRevert; }
    int32_t GetBaseLine() const { return m_nBaseLine; }
    // The derived class's drawer; null until it makes one.
    UOutliner* GetPWMarkDrawer() const { return m_pPWMarkDrawer; }

protected:
    // Reads the reverse state and the base line of the view.
    void ReadSpectrumParams();

    UOutliner* m_pPWMarkDrawer = nullptr;
    bool m_bVRevert = false;
    int32_t m_nBaseLine = 0;
};
