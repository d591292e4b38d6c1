#pragma once

#include "GaugeworkExport.h"
#include "UBaseMeasController.h"
#include "UMeasMap.h"

#include <cstdint>
#include <set>
#include <string>
#include <vector>

class UCalcItemDefEx;
class UControllerDataStrategy;
class UFrmControllerData;
class UMeasQualifier;
class UMeasResultGroup;
struct UMessage;
class UPromptlyController;
class URulerInfo;
struct UChildMessage;
struct URelativeCalcDataInfo;

// How an item is to be measured when its controller is made. A controller
// that finished once is switched to 1.
enum CALCITEMMEASMETHOD : int32_t
{
    SKIP_DONE_MEAS_ITEM = 0,
};

// The drawing path of a strain shell; the rulers give the values meaning.
enum SpecialPath : int32_t
{
};

// The controller of one measurement item carried out as a sequence of
// steps. A root step controller owns results, talks to its study, saves
// frame records and publishes result groups; a sub step controller (below a
// calculation step controller) forwards most questions to its parent. It
// computes the calculation items that depend on its results through prompt
// controllers of its own (the relative controllers).
class GAUGEWORK_EXPORT UStepController : public UBaseMeasController
{
public:
    enum MEAS_CONTROLLER_STATE : int32_t
    {
        WAIT_STATE = 0,
        DOING_STATE = 1,
        DONE_STATE = 2,
    };

    UStepController(UObject* p_parent, int32_t n_group_id, int32_t n_meas_id, const char* sz_name,
                    int16_t n_channel, UDataStrategyBase* p_candidate, UDataStrategyBase* p_save, bool b_root,
                    CALCITEMMEASMETHOD e_method);
    // Pure so that only the concrete controllers are made; it has a body.
    ~UStepController() override = 0;

    UStepController(const UStepController&) = delete;
    UStepController& operator=(const UStepController&) = delete;

    // --- overrides of the inherited operations ------------------------------
    const char* GetClassName() const override;
    void HandleChildMessage(UChildMessage* p_mail) override;
    void HandleSyncMessage(UMessage* p_msg) override;
    void HandleChildRequest(UChildMessage* p_request) override;
    void SetMeasId(int n_meas_id) override;
    void SetGroupId(int32_t n_group_id) override;
    void NotifyResult() override;
    void ClearResultWindow() override;
    void Save(UFrmControllerData& data) override;
    void Load(UFrmControllerData& data) override;

    // --- new virtual operations, in slot order -------------------------------
    virtual const char* GetControllerName() const;
    virtual bool IsMeasController() const;
    virtual bool IsCalcController() const;
    virtual bool HasSubMeasControllers() const;
    virtual bool IsMenuInput();
    virtual bool IsUnSupportRetainWithoutRuler();
    virtual MEAS_CONTROLLER_STATE GetCurState();
    virtual void ClearUnfinishedMeasResult();
    virtual bool IsCurMeasHalfFinished();
    virtual bool Start();
    virtual bool BackStart();
    virtual bool DelayStart();
    virtual void SetDelayStartFlag(bool b_delay);
    virtual bool IsNoRelativeRuler();
    virtual void DeleteStartedRuler();
    virtual bool HasStartedRuler();
    virtual bool HasFinishedRuler();
    virtual void ClearTempMeas();
    virtual bool IsValidMeas();
    virtual bool IsVisibleMeas();
    virtual bool IsTempMeas();
    virtual bool HasValidValue();
    virtual void GetRulerInfo(URulerInfo& info);
    virtual void ChangeRulerColor(int n_color);
    // The next free measurement sequence of the item in the store. The
    // cache is keyed by the item id alone: a second qualifier of the same
    // item answers the first one's sequence until ClearIndexCache.
    virtual int16_t GetIndexFromDB(int32_t n_item_id, const UMeasQualifier& qualifier);
    virtual void ClearIndexCache();
    virtual void SaveTempMeasResult();
    virtual bool IsLVController();
    virtual bool IsVolFlowController();
    virtual void SetVolFlowFrmContrlFlag();
    virtual bool IsVolFlowFrmController();
    virtual bool UpdateCalcResult();
    virtual bool IsRelativeImgActive();
    virtual void GetFinishedOp(std::vector<int32_t>& vec_ops);
    virtual void Shell(bool b_show, float f_thickness, SpecialPath e_path);
    virtual bool GetContext(UMessage& msg) const;

    // --- non-virtual operations ------------------------------------------------
    bool IsRoot() const { return m_bRoot; }
    void SetState(MEAS_CONTROLLER_STATE e_state) { m_eState = e_state; }
    void SetModifyState(bool b_modify) { m_bModifyState = b_modify; }
    bool IsModifyState() const { return m_bModifyState; }
    void SetClearFlag(bool b_clear) { m_bClearFlag = b_clear; }
    int32_t GetFetusIndex() const { return m_nFetusIndex; }
    void SetCanBeDeletedDirectly(bool b_direct) { m_bCanBeDeletedDirectly = b_direct; }
    bool CanBeDeletedDirectly() const { return m_bCanBeDeletedDirectly; }
    CALCITEMMEASMETHOD GetMeasMethod() const { return m_eMeasMethod; }
    const char* GetHelpText() const { return m_pStrHelp; }
    const UMeasResultGroup* GetBackupResultGroup() const { return m_pBackupResultGroup; }

    using UBaseMeasController::GetResultList;
    std::vector<UUnivMeasData>& GetResultList() { return GetResult(); }
    void NotifyResultWithoutParent();
    void UploadMeasResult();
    void BackUpAssignResult(const UMeasResultGroup& group);
    void AddIndexCache(int32_t n_item_id, int32_t n_sequence);
    void RefreshCalcResult();
    void RefreshRelativeControllerInfo();
    bool NeedResetChannel();
    bool UpdateOBData();

    void AddRelativeCalcController(UDataStrategyBase* p_strategy);
    void CalcRelativeResult();
    void ClearRelativeControllers();
    void CreateRelativeController(URelativeCalcDataInfo* p_info);
    void AddRelativeController(UPromptlyController* p_controller);
    UPromptlyController* GetRelativeController(int32_t n_calc_item_id);
    const std::vector<UPromptlyController*>& GetRelativeControllers() const { return m_vecRelativeController; }
    bool IsInMeasOpResult(int32_t n_item_id);
    int32_t ApplyIndexForResult(UUnivMeasData* p_univ_data);
    void BackupFrmResultWhenLoad(const UMeasResultGroup& group);

protected:
    void GetGroupData(UMeasResultGroup& group) override;
    void GetResultList(std::vector<int32_t>& vec_list) override;
    URulerInfo* GetRulerIdentify(int32_t n_channel, int32_t n_meas_id, bool b_flag) override;
    void RecoverResultShow() override;

    virtual bool IsNeedRelativeCalc(int32_t n_source_id, int32_t n_dependent_id);
    virtual void OnMeasFinished(int16_t n_code);
    virtual void OnRulerApplyChannel();
    virtual void OnHelpInfo(const char* sz_text);
    virtual void SaveFinalResult();
    virtual bool IsNeedBackupResultWhenLoad();
    virtual void OnPreSendFrmResultWinData(UMeasResultGroup& group);

private:
    bool NeedSaveResult(const UUnivMeasData& data) const override;
    void CorrectResult(UUnivMeasData& data) override;

    virtual void SetRulerSpecialBehavior(URulerInfo* p_ruler_info);
    virtual bool CalcUseSelfDataOnly(UCalcItemDefEx* p_calc_item);
    virtual bool NeedCalcRelative(UPromptlyController* p_controller);

    void CreatePromptController(int32_t n_calc_item_id, const std::string& str_qualifier,
                                UDataStrategyBase* p_candidate);
    void ShowOrHideResult(bool b_show);

    MEAS_CONTROLLER_STATE m_eState = WAIT_STATE;
    CALCITEMMEASMETHOD m_eMeasMethod;
    std::vector<UPromptlyController*> m_vecRelativeController;
    std::set<int32_t> m_setExpandedResultId;
    char* m_pStrHelp = nullptr;
    bool m_bModifyState = false;
    UMeasResultGroup* m_pBackupResultGroup = nullptr;
    bool m_bRoot;
    int32_t m_nFetusIndex = -1;
    bool m_bClearFlag = true;
    UMeasMap m_mapIndexCache;
    bool m_bUpdatingCalcResult = false;
    bool m_bCanBeDeletedDirectly = false;
    // The data strategy over this controller made at construction.
    UControllerDataStrategy* m_pControllerStrategy = nullptr;
};
