#pragma once

#include "GaugeworkExport.h"
#include "UMeasCodes.h"
#include "UMeasControlBaseElement.h"
#include "UStepController.h"

#include <cstdint>
#include <functional>
#include <map>
#include <set>
#include <vector>

struct UChildMessage;
class UFrmControllerData;
class UMeasDBData;
struct UMeasDataInfo;
class UMeasDefManagerEx;
class UMeasStartInfo;
class UMeasStudyDesc;
class UMeasStudyState;
struct UMessage;
struct UUnivMeasData;

// One study of the measurement definition graph: its menu of items and the
// step controllers that measure them. Its parent is a package node (a top
// study) or another study; its children are its sub studies and its
// controllers. One controller at a time is current, the one whose rulers the
// user works with; one sub study at a time is the current child, through
// which messages travel further down.
//
// Removal, channels and rebuilding live in UMeasStudyRemoval.cpp.
class GAUGEWORK_EXPORT UMeasStudy : public UMeasControlBaseElement
{
public:
    explicit UMeasStudy(UObject* p_parent);
    UMeasStudy(UObject* p_parent, int32_t n_study_id, MEAS_VIEW_TYPE e_view_type);
    ~UMeasStudy() override;

    const char* GetClassName() const override;
    void HandleChildMessage(UChildMessage* p_mail) override;
    void HandleSyncMessage(UMessage* p_msg) override;
    void HandleChildRequest(UChildMessage* p_request) override;
    void OnMessage(UMessage* p_msg) override;
    void PrepareMeas() override;
    void ExitMeas() override;
    void Stop() override;
    bool CanResumeMeas() override;

    virtual bool StartMeas();
    virtual bool ReStartMeas();
    virtual bool GetResult(std::vector<UMeasDBData*>& vec_data, bool b_flag);
    virtual bool HasData(UMeasDataInfo* p_info);
    virtual bool SaveData(UUnivMeasData* p_data);
    virtual int32_t GetCascadingLevel() const;
    virtual void SetCascadingLevel(int32_t n_level);
    virtual void GetSubOpList(std::vector<int32_t>& vec_ops);
    virtual bool IsVolFlowStudy() const;
    virtual void HandleRelativeControllerDeleted(int32_t n_item_id, int16_t n_channel);

    UStepController* GetCurController() const { return m_pCurController; }
    void ResetCurController() { m_pCurController = nullptr; }
    bool HasMeas() const { return m_pCurController != nullptr; }
    MEAS_VIEW_TYPE GetViewType() const { return m_eViewType; }
    void SetViewType(MEAS_VIEW_TYPE e_view_type) { m_eViewType = e_view_type; }
    static UMeasStudyState* GetCurState();
    UMeasStudyDesc* GetMenuDesc() const { return m_pMenuDesc; }
    int32_t GetLastItemId() const { return m_nLastItemId; }
    int32_t GetSelectedItemId() const { return m_nSelectedItemId; }

    void UpdateMenuEnableState();
    void PrepareMenuDesc(bool b_reset);
    void UpdateMenuFinishState();
    void RefreshRuler(int32_t n_item_id, RULER_TYPE e_ruler_type);
    // Takes down the help text this study put up.
    void ClearHelpLine();

    // Item starting and menus.
    void Switch2State(UMeasStudyState* p_state);
    UMeasStudyState* FindProperState(int32_t n_item_id);
    bool StartStudy(bool b_enter, bool b_this_level_only);
    // On entering: an automatic Zuvavir image may start its own item (false
    // then); true when the study goes on as usual.
    bool StartAutoCalcItem();
    bool StartSubStudy(int32_t n_study_id, bool b_this_level_only);
    UMeasStudy* GetSubStudy(int32_t n_study_id);
    bool StartDefaultMeas();
    bool StartNextMeasItem(bool b_flag);
    bool ReStartDeletedMeas();
    bool ReStartDeletedMeasItem(bool b_flag);
    bool IsStartNextItem() const;
    void CorrectNextItem(int32_t n_op_id, const std::vector<int32_t>& vec_ops);
    void UpdateMenuFinished(int32_t n_item_id, int32_t n_code);
    void UpdateMenuDesc(const UMeasStartInfo* p_start_info);
    bool OnStartMeas(const UMeasStartInfo* p_start_info);
    UMeasStudyDesc* OnGetDesc(const std::vector<int32_t>& vec_ids);
    bool OnStartStudy(const std::vector<int32_t>& vec_ids);
    bool OnStartTreeNodeStudy(const std::vector<int32_t>& vec_ids);
    bool IsAppMeas();

    // Notifications to menus and windows.
    void NotifyMeasBeginEnd(int32_t n_item_id, bool b_begin);
    void NotifyForbidNextStudyBeginEnd(int32_t n_study_id, bool b_begin);
    void NotifyJumpToItem(int32_t n_item_id, bool b_flag);
    void NotifyRefresh();

    // Removal, channels and rebuilding.
    void DeleteAssignController(UStepController* p_controller);
    void DeleteController(int16_t n_channel);
    void ClearAllControllers(bool b_all);
    void RemoveController(int16_t n_channel, UStepController* p_excluded);
    void RemoveControllerByControlName(const char* sz_name);
    void RemoveControllerByGroupId(const std::set<int32_t>& set_group_ids);
    void RemoveControllerById(const std::vector<int32_t>& vec_item_ids, bool b_relative_img_only);
    void RemoveControllerWithQualifier(int32_t n_item_id, const char* sz_qualifier);
    void DeletePassively(bool b_full, UStepController* p_controller);
    bool IsSubControllerExist(const UStepController* p_controller) const;
    static void ResetChannelMng();
    void StopMeasOp();
    void StopMeas();
    void HandleStopMeas(bool b_reset_next, bool b_notify);
    void ClearStudyState();
    void RecoverMeasState(const UMessage* p_msg);
    void RecreateController(const UMessage* p_msg);
    UStepController* CreateStepControllerForAutoCalc(int32_t n_item_id, int16_t n_value);
    UStepController* CreateStepControllerForAssignVolFlow(
        const std::map<int32_t, std::vector<UStepController*>>& map_controllers);
    UStepController* GetVolFlowPersistShap(std::vector<UStepController*>& vec_controllers);

protected:
    virtual void HandleMsg(UMessage* p_msg);
    virtual void OnParamChange();
    virtual UMeasStudyDesc* CreateBasicMenuDesc();
    virtual void UpdateMenuDesc(UMeasStudyDesc* p_desc);
    virtual bool ReturnUpperLevel(int32_t n_id);
    virtual void OnMeasFinish(const UChildMessage* p_request);
    virtual void OnClearRemember();
    virtual void ClearSubMeasResult();
    // The results list is the one a controller keeps (its GetResult()).
    virtual void RegisterSubMeasResult(int32_t n_group_id, const std::vector<UUnivMeasData>* p_results);
    virtual void PrepareRelativeCalcData(int32_t n_value, bool b_flag);
    virtual void ClearNoRulerResult();

    // Special flows (UMeasStudyFlows.cpp).
    bool ProcessStartInfoForAutoEF(int32_t n_item_id, int16_t& n_ruler_type);
    void ExitAutoEF();
    static bool IsAutoEFController(const UStepController* p_controller);
    void ProcessStartInfoWhenExitAutoEF(int32_t n_item_id);
    bool ProcessAutoEFMeasItem(int32_t n_item_id, int16_t& n_ruler_type, bool& b_restart);
    bool ProcessCPPCopyMeasItem(int32_t& n_item_id);
    static bool IsCPPController(const UStepController* p_controller);
    void OnSwitchCPPROISize(int32_t n_index);
    void OnProcedoSwitchCurrControllerRulerType(int32_t n_ruler_type);
    bool StartDualImageModeDefMeas(int32_t n_mode);
    void OnFetusNumChanged(int32_t n_unused, int16_t n_count);
    void OnMenuCmdFetus(int32_t n_unused);
    // The text the last Keen follicle controller answered; null when none.
    const char* OnKeenFLCResult(const char* sz_text);
    void OnIMTAngleChanged();

    // For studies that build their controller themselves.
    void SetCurController(UStepController* p_controller) { m_pCurController = p_controller; }
    void OnMeasMenuItem(int32_t n_item_id, int16_t n_ruler_type, bool b_assign);
    UStepController* CreateMeasController(int32_t n_item_id, int16_t n_ruler_type, int16_t n_channel);
    void ResetCurrControllerChannelAndGroupId();
    void ReleaseChannelOfController(UStepController* p_controller);
    void UseChannelOfController(UStepController* p_controller);
    bool ResetChannelOfCurController(bool b_apply);
    void CreateFakeMeas();
    bool OpenNextLevel(int32_t n_id);
    bool CanHandleMsg(const UMessage* p_msg) const;
    void OnControllerAnnounced(const UChildMessage* p_request);
    void OnRulerEnded();
    void OnContinueMeas(const UMessage* p_msg);
    void OnContinueAfterDeletion();
    void OnItemPickedWithRuler(const UMessage* p_msg);
    void OnLVProgress();
    void ApplyEntryAngle(int32_t n_left_angle, int32_t n_right_angle);
    bool AssignGenMeasResultToAppMeas(int32_t n_item_id);
    void ProcessStartInfo(const UMeasStartInfo& info, int32_t n_item_id);
    // The ruler the user switched to is kept for the op (its context op for
    // a pseudo measurement op).
    void KeepSwitchedRuler(int32_t n_item_id, int32_t n_ruler);
    // Takes the chain's ids from the back, each naming the sub study one
    // level down; the last one is started when asked.
    bool WalkStartChain(const std::vector<int32_t>& vec_ids, bool b_start);
    // Sends child request 26576 upward so each ancestor study appends its id.
    void AppendAncestorIds(std::vector<int32_t>& vec_ids);

private:
    void Init(bool b_subscribe_help);
    bool IsLeafStudy() const { return GetCurrrentChild() == nullptr; }
    void ReleaseResource();
    // Studies that group their controllers delete them their own way.
    virtual void DoPassiveDelete(bool b_full, UStepController* p_controller);
    void ForgetIfCurrent(const UStepController* p_controller)
    {
        if (p_controller == m_pCurController)
            m_pCurController = nullptr;
    }
    // The study's own controllers: its direct step-controller children, in
    // child order.
    std::vector<UStepController*> GetControllers() const
    {
        std::vector<UStepController*> vec_controllers;
        auto* p_self = const_cast<UMeasStudy*>(this);
        if (!p_self->HasChildren())
            return vec_controllers;
        for (Level_Iterator it = p_self->LBegin(); it != p_self->LEnd(); ++it)
        {
            if (auto* p_controller = dynamic_cast<UStepController*>(*it))
                vec_controllers.push_back(p_controller);
        }
        return vec_controllers;
    }

    UStepController* m_pCurController = nullptr;
    MEAS_VIEW_TYPE m_eViewType;
    UMeasDefManagerEx* m_pMeasDefMng = nullptr;
    UMeasStudyDesc* m_pMenuDesc = nullptr;
    int32_t m_nLastItemId = -1;
    int32_t m_nSelectedItemId = -1;
    int32_t m_nCascadingLevel = 1;

    static UMeasStudyState* s_pState;

    // Helpers of the removal, channel and rebuilding operations.
    // Deletes the study's own step controllers that the test accepts.
    void RemoveMatchingControllers(const std::function<bool(UStepController*)>& fn_match);
    // Output item -> sub op of the study's op, for the left-ventricle ops.
    std::map<int32_t, int32_t> GetLVId2Op();
    // Puts the set's first state in force when another is.
    void SwitchToFirstState();
    // A controller rebuilt from a shape: the others on its channel go, it
    // is done, the result window is shown and its channel is taken.
    void SettleRebuiltController(UStepController* p_controller);
    // Forgets a controller about to go, here and in the study it belongs to.
    void ForgetHereAndInOwner(const UStepController* p_controller);
};
