#pragma once

#include "GaugeworkExport.h"
#include "UDList.h"
#include "UStepController.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

class UGUID;
class UMeasDBData;
struct UMeasDataInfo;

// The step controller of a calculation op whose inputs other ops measure:
// its steps are sub step controllers, run one after the other in the order
// they were added. A cursor stands on the current one; the next one starts
// when the current one finishes, a step back past the first step of a sub
// controller returns to the one before, and the calculation finishes when
// the last sub controller has finished.
class GAUGEWORK_EXPORT UCalcStepController : public UStepController
{
public:
    // Child requests of the sub controllers that this class serves.
    static constexpr int32_t s_nReqStepBack = 26521;
    static constexpr int32_t s_nReqSubFinished = 26523;
    static constexpr int32_t s_nReqSubActive = 26532;
    static constexpr int32_t s_nReqSubResultsChanged = 26562;
    static constexpr int32_t s_nReqShowSubResults = 26570;

    UCalcStepController(UObject* p_parent, int32_t n_group_id, int32_t n_meas_id, const char* sz_name,
                        int16_t n_channel, UDataStrategyBase* p_candidate, UDataStrategyBase* p_save, bool b_root,
                        CALCITEMMEASMETHOD e_method);
    ~UCalcStepController() override;

    UCalcStepController(const UCalcStepController&) = delete;
    UCalcStepController& operator=(const UCalcStepController&) = delete;

    void HandleChildRequest(UChildMessage* p_request) override;
    void Stop() override;
    void SetGroupId(int32_t n_group_id) override;
    void ResetChannel(int16_t n_channel) override;
    using UStepController::GetResult;
    bool GetResult(std::vector<UMeasDBData>* p_result) override;
    bool IsCompleted() override;
    bool HasData(UMeasDataInfo* p_data_info) override;
    void Save(UFrmControllerData& data) override;
    void Load(UFrmControllerData& data) override;

    bool IsCalcController() const override;
    bool HasSubMeasControllers() const override;
    void ClearUnfinishedMeasResult() override;
    bool IsCurMeasHalfFinished() override;
    bool Start() override;
    bool BackStart() override;
    bool DelayStart() override;
    void SetDelayStartFlag(bool b_delay) override;
    bool IsNoRelativeRuler() override;
    void DeleteStartedRuler() override;
    bool HasStartedRuler() override;
    bool HasFinishedRuler() override;
    void ClearTempMeas() override;
    bool IsValidMeas() override;
    bool IsVisibleMeas() override;
    bool IsTempMeas() override;
    bool HasValidValue() override;
    void GetRulerInfo(URulerInfo& info) override;
    void ChangeRulerColor(int n_color) override;
    void ClearIndexCache() override;

    // Appends a sub controller; it should be a child object of this one,
    // which it dies with.
    void AddSubMeasController(UStepController* p_controller);
    // The controller at the cursor, or null.
    UStepController* GetCurSubController() const;
    bool FindControllerByGuid(const UGUID& guid) const;
    void UpdateDBDisplayState();

    // The position of the cursor: -1 while there is none.
    int GetCurSubIndex() const;
    int GetSubControllerCount() const { return m_listSubController.GetCount(); }
    // The sub controllers in list order.
    std::vector<UStepController*> SubControllers() const;

protected:
    void OnRulerApplyChannel() override;

private:
    using SubList = UDList<UStepController*>;
    using SubNode = SubList::Node;

    // The list, the current node and its index (-1 without a node).
    struct SubCursor
    {
        SubList* pList = nullptr;
        SubNode* pNode = nullptr;
        int nIndex = -1;
    };

    bool InitCurSubController(bool b_from_first);
    bool CurSubControllerIsFirst() const;
    bool Forward2NextSubController();
    bool Backward2PrevSubController();
    // InitCurSubController(true), then the controller at the cursor;
    // reported when there is none.
    UStepController* CurrentSubOrAssert();
    // Whether the predicate holds for some sub controller, in list order.
    bool AnySub(const std::function<bool(UStepController*)>& pred) const;

    void StepForward(int16_t n_code);
    void StepBackward();
    void MoveCursorTo(UStepController* p_controller);
    void ShowSubResults(bool b_show, UStepController* p_requester);

    SubList m_listSubController;
    std::unique_ptr<SubCursor> m_pCurSubIter;
};
