#pragma once

// The mitral regurgitation integral ruler: two points on the time axis of
// a spectrum. Reference lines at 100 and 300 cm/s are drawn when the
// canvas shows both rows; clicks count only while the drawer takes them.

#include "USingleOutlinerRuler.h"

#include <cstdint>

class UMRIntegralDrawer;

class GAUGEWORK_EXPORT URulerMRIntegral : public USingleOutlinerRuler
{
public:
    URulerMRIntegral(UObject* p_parent, int n_id, const URulerInfo& info, URulerUIProxy* p_port);

    void MouseMove(UMessage* p_msg) override;
    void MouseLBDown(UMessage* p_msg) override;
    bool IsFinishing() override;
    ENUMCURSORSTRATEGYTYPE CreateCursorStrategyType() override;
    bool IsCursorAutoReposit() override { return false; }
    void HandleFirstPointMove(UPoint point) override;
    void SetConcernedParamInDrawer(_ChangedParam_Type e_change) override;

    // The row of a velocity on a spectrum of the scale, base line and
    // direction; false, and no row, for a scale that is not a finite
    // positive number.
    static bool VelocityRow(float f_velocity, float f_scale, int32_t n_base_line, bool b_reverse, int32_t& n_row);
    // Whether both reference rows lie on the canvas (top <= row < bottom).
    static bool ReferenceRowsFit(float f_scale, int32_t n_base_line, bool b_reverse, const URect& canvas);

    UMRIntegralDrawer* GetMRIntegralDrawer() const { return m_pMRIntegDrawer; }

private:
    struct SpectrumParams
    {
        float fScale = 0.0F;
        int32_t nBaseLine = 0;
        bool bReverse = false;
    };
    SpectrumParams ReadSpectrum();

    UMRIntegralDrawer* m_pMRIntegDrawer = nullptr;
};
