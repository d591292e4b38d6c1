#pragma once

// The traced strain region: free-hand (type 104) or the breast automatic
// trace (type 149), with its traced shell. While the shell is edited the
// shell drawer takes the input, and loading and saving handle both shapes.

#include "URulerStrain.h"

class UDrawerTrace;

class GAUGEWORK_EXPORT URulerStrainTrace : public URulerStrain
{
public:
    static constexpr int s_nTypeAuto = 149;

    URulerStrainTrace(UObject* p_parent, int n_id, const URulerInfo& info, URulerUIProxy* p_port);
    ~URulerStrainTrace() override;

    void MouseLBDown(UMessage* p_msg) override;
    void ResetLabelName() override;
    bool IsFinishing() override;
    void Load(const UShapePersistObject** pp_objects, int n_count, LoadFrom_What e_from, int n_value) override;
    void Save(UShapePersistObject** pp_out, int& n_count, SaveFor_What e_for) override;
    bool IsInRect(const URect& rect) override;
    void RealTimeShadow(URuler* p_source, UPoint offset, bool b_show) override;
    void PrepareRulerEdit(bool b_shell) override;
    bool IsResultInstant() override;
    void SupplyInfoForCalculator(DrawerShapeInfo** pp_infos, int n_count) override;
    bool TempNeedUpdated() override;
    void RealTimeShell() override;
    void CopyStrainShadow(URulerStrain* p_source, UPoint offset, int n_reason, bool b_shell) override;
    bool IsAutoTraceResultReady() override;
    UOutliner* GetShellOutliner() override;
    const UShape* GetStrainShape(bool b_shell) override;
    void BuildShell(float f_pixels) override;
    void OnOutlinerFinished(UOutliner* p_drawer) override;

    UDrawerTrace* GetMainDrawer() const { return m_pMainDrawer; }
    UDrawerTrace* GetShellDrawer() const { return m_pShellDrawer; }

private:
    bool IsAuto() const;

    UDrawerTrace* m_pMainDrawer = nullptr;  // the base owns it
    UDrawerTrace* m_pShellDrawer = nullptr; // owned
};
