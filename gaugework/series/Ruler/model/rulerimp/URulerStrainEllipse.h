#pragma once

// The elliptical strain region (type 103) with its elliptical shell.

#include "URulerStrain.h"
#include "UEllipse.h"

class UEllipseDrawer;

class GAUGEWORK_EXPORT URulerStrainEllipse : public URulerStrain
{
public:
    URulerStrainEllipse(UObject* p_parent, int n_id, const URulerInfo& info, URulerUIProxy* p_port);
    ~URulerStrainEllipse() override;

    void ResetLabelName() override;
    void RealTimeShadow(URuler* p_source, UPoint offset, bool b_show) override;
    bool IsResultInstant() override;
    void SupplyInfoForCalculator(DrawerShapeInfo** pp_infos, int n_count) override;
    void CopyStrainShadow(URulerStrain* p_source, UPoint offset, int n_reason, bool b_shell) override;
    const UShape* GetStrainShape(bool b_shell) override;
    void BuildShell(float f_pixels) override;
    bool IsTwoAxes() override;

    UEllipseDrawer* GetMainDrawer() const { return m_pMainDrawer; }
    UEllipseDrawer* GetShellDrawer() const { return m_pShellDrawer; }

private:
    UEllipseDrawer* m_pMainDrawer = nullptr;  // the base owns it
    UEllipseDrawer* m_pShellDrawer = nullptr; // owned
    // The shapes GetStrainShape hands out, refreshed on each call.
    UEllipse m_mainShape;
    UEllipse m_shellShape;
};
