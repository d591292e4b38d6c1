#pragma once

#include "GaugeworkExport.h"
#include "UMeasControlBaseElement.h"

#include <cstdint>
#include <list>
#include <memory>
#include <vector>

struct UChildMessage;
struct UControllerCreateInfo;
class UGUID;
class UMeasPackage;
class UMeasPackageQuery;
class UBaseMeasController;
class UStepController;
class UTravelFunctor;

// The top of the measurement control tree. Below it hang one package node
// for every package entered since the last reset and, beside them, the
// automatic-calculation controller; its current child is the current
// package. It decides which package is entered, answers questions about the
// exam mode's package list, runs the tree-wide commands (clear, recover,
// recalculate, strain and shadow updates, finish) and keeps the order in
// which controller groups became active. Whatever it does not handle goes
// to the current package.
class GAUGEWORK_EXPORT UMeasControlRootElement : public UMeasControlBaseElement
{
public:
    // Makes the automatic-calculation controller as a child of the parent.
    // When it returns a controller, that controller owns the two controller
    // strategies of the create information; the save strategy is to be
    // cloned. Null makes none.
    using AutoCalcCreator = UBaseMeasController* (*)(UObject* p_parent, const UControllerCreateInfo& info);

    UMeasControlRootElement(UObject* p_parent, int32_t n_meas_id);
    ~UMeasControlRootElement() override;

    // The creation function of the automatic-calculation controller; null
    // (the start) makes none. Answers the one it replaces.
    static AutoCalcCreator RegisterAutoCalcCreator(AutoCalcCreator fn_creator);

    void HandleSyncMessage(UMessage* p_msg) override;
    void HandleChildRequest(UChildMessage* p_request) override;
    void OnMessage(UMessage* p_msg) override;

    void EnterMeas(bool b_app) { SetCurMeasPackage(b_app); }
    void Reset(bool b_notify);
    // A reset, then the package is entered without starting a default item,
    // so that its menus are built afresh.
    void ResetMenuDesc(bool b_app);
    bool IsCurControllerActive();
    // Controllers of groups that never became active keep their order in
    // front; the others follow, group by group in activation order.
    void SortControllers(std::vector<UStepController*>& vec_controllers) const;
    void CreateAutoCalcController();
    bool IsEnableStartDefaultItem() const { return m_bEnableStartDefaultItem; }
    void EnableStartDefaultItem(bool b_enable) { m_bEnableStartDefaultItem = b_enable; }

private:
    void SwitchPackage(int32_t n_pack_id, bool b_reset_fetus);
    void OnSwitchPackageMsg(UMessage* p_msg);
    void GetCurExamModePackage(const UMeasPackageQuery& query);
    int32_t GetCurrPackId() const;
    bool IsAppMeas() const;
    void OnStrainShell(bool b_on, float f_thickness);
    void OnStrainShadow(bool b_on);
    void OnStrainUpdate(bool b_on, float f_thickness, bool b_flag, bool b_refresh);
    void OnRulerShadow(bool b_on);
    void SetCurMeasPackage(bool b_app);
    int32_t GetMeasType() const;
    void RecoverMeasure(UMessage* p_msg);
    bool OnClearAll(bool b_keep);
    void OnClearScreen();
    UBaseMeasController* GetAutoCalcController();
    void SetMeasControllerGroupId(int32_t n_group_id, bool b_active);
    void ClearAllControllers(bool b_all);
    bool CreateMeasControlFamily();

    UMeasPackage* GetCurPackage() const;
    // The package node of the id, made when missing; null (with the text
    // reported) when the id names no package definition.
    UMeasPackage* FindOrCreatePackage(int32_t n_pack_id, const char* sz_missing_text);
    std::vector<UStepController*> FindRootControllers();
    // The visitor behind a message's lParam walks the whole tree or the
    // current chain; a missing one is reported.
    void TravelWithVisitor(long long n_param, bool b_current_only);
    // Walks the whole tree and publishes whether the measurement in
    // hand is still going.
    void TravelAndPublishState(UTravelFunctor& functor);
    static UGUID CurExamMode();

    int32_t m_nLastAppPackId = 0;
    std::list<int32_t> m_lstGroupOrder;
    bool m_bEnableStartDefaultItem = true;
    std::unique_ptr<int32_t[]> m_pExamModePackages;
};
