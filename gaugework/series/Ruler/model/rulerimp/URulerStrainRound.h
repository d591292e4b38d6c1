#pragma once

// The circular strain region (type 143) with its ring; a command gives the
// circle its diameter.

#include "URulerStrain.h"
#include "UEllipse.h"

class URoundDrawer;

class GAUGEWORK_EXPORT URulerStrainRound : public URulerStrain
{
public:
    URulerStrainRound(UObject* p_parent, int n_id, const URulerInfo& info, URulerUIProxy* p_port);
    ~URulerStrainRound() override;

    void SetMeasure() override;
    void ResetLabelName() override;
    void RealTimeShadow(URuler* p_source, UPoint offset, bool b_show) override;
    bool IsResultInstant() override;
    void SupplyInfoForCalculator(DrawerShapeInfo** pp_infos, int n_count) override;
    bool TempNeedUpdated() override;
    void HandleFirstPointMove(UPoint point) override;
    void HandleFirstPointFixed() override;
    void ParseCommand(URulerCmd* p_cmd) override;
    void CopyStrainShadow(URulerStrain* p_source, UPoint offset, int n_reason, bool b_shell) override;
    const UShape* GetStrainShape(bool b_shell) override;
    void BuildShell(float f_pixels) override;

    URoundDrawer* GetMainDrawer() const { return m_pMainDrawer; }
    URoundDrawer* GetShellDrawer() const { return m_pShellDrawer; }

private:
    URoundDrawer* m_pMainDrawer = nullptr;  // the base owns it
    URoundDrawer* m_pShellDrawer = nullptr; // owned
    UEllipse m_mainShape;
    UEllipse m_shellShape;
};
