#pragma once

#include "GaugeworkExport.h"
#include "UMeasCodes.h"
#include "UStepController.h"

#include <cstdint>
#include <map>

class UBaseMeasItemDefEx;
class UMeasControllerResult;
class URulerCmd;
class URulerController;

// The step controller of one measurement op measured with one ruler: its
// steps are the steps of that ruler. It owns the ruler controller, forwards
// every ruler question and command to it, turns each set of ruler outputs
// into result records of the op's result items, and keeps those records up
// to date when a stored result is edited elsewhere.
class GAUGEWORK_EXPORT UMeasStepController : public UStepController
{
public:
    // Child requests of the ruler controller that this class serves.
    static constexpr int32_t s_nReqRulerCmd = 26517;
    static constexpr int32_t s_nReqViewReliability = 26518;
    static constexpr int32_t s_nReqRulerDone = 26523;
    static constexpr int32_t s_nReqRulerResult = 26524;
    static constexpr int32_t s_nReqRulerResultCleared = 26525;
    static constexpr int32_t s_nReqROIWidth = 26528;
    static constexpr int32_t s_nReqIsMeasuring = 26533;
    static constexpr int32_t s_nReqRulerRemoved = 26534;
    static constexpr int32_t s_nReqRulerPreDeleted = 26535;
    // Sent up: the results changed; a ruler went to the layer's channel.
    static constexpr int32_t s_nReqResultsChanged = 26562;
    static constexpr int32_t s_nReqApplyChannel = 26558;
    // To the measurement layer: delete a ruler; show or hide a shell.
    static constexpr int32_t s_nMeasLayerId = 2469;
    static constexpr int32_t s_nMsgDeleteRuler = 26248;
    static constexpr int32_t s_nMsgRulerShell = 26677;
    // To the result window: a result's sequence was given up.
    static constexpr int32_t s_nResultWindowId = 2477;
    static constexpr int32_t s_nMsgResultIndexReset = 26308;
    // Ruler outputs without a result item.
    static constexpr int16_t s_nNoOutputItem = 255;
    // Values at or above this are placeholders of a ruler that never got
    // its value.
    static constexpr double s_dInvalidValueLimit = 1e15;

    UMeasStepController(UObject* p_parent, int32_t n_group_id, int32_t n_meas_id, const char* sz_name,
                        int16_t n_channel, UDataStrategyBase* p_candidate, UDataStrategyBase* p_save, bool b_root,
                        CALCITEMMEASMETHOD e_method);
    ~UMeasStepController() override;

    UMeasStepController(const UMeasStepController&) = delete;
    UMeasStepController& operator=(const UMeasStepController&) = delete;

    void HandleChildRequest(UChildMessage* p_request) override;
    void Stop() override;
    void ResetChannel(int16_t n_channel) override;
    bool IsCompleted() override;
    void Save(UFrmControllerData& data) override;
    void Load(UFrmControllerData& data) override;

    bool IsMeasController() const override;
    bool HasSubMeasControllers() const override;
    void ClearUnfinishedMeasResult() override;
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
    bool UpdateCalcResult() override;
    // Shows or hides the shell of this controller's ruler on the layer.
    void Shell(bool b_show, float f_thickness, SpecialPath e_path) override;

    // A stored result of this controller was changed elsewhere; with
    // b_sequence_only only its measurement sequence was given up.
    virtual bool DataChange(const UUnivMeasData& data, bool b_sequence_only);
    virtual void UpdateDBDisplayState();
    // What UpdateDBDisplayState does, for any controller of the op: the
    // store refreshes which of the op's items its report shows (not for a
    // study).
    static void UpdateStoreDisplayState(UDataStrategyBase* p_save, int32_t n_meas_id);
    // Reports a start of a controller that should not start again: one
    // measured to be skipped, or one already done. The start goes on.
    static void ReportUnstartable(UStepController& controller);

    // The ruler controller is a child object and dies with this one.
    void SetRulerController(URulerController* p_ruler_controller) { m_pRulerController = p_ruler_controller; }
    URulerController* GetRulerController() const { return m_pRulerController; }
    bool HasRulerController() const { return m_pRulerController != nullptr; }
    int32_t GetRulerId() const;
    RULER_TYPE GetRulerType() const;
    // The ROI width the ruler is given.
    float GetROIWidth() const { return m_fROIWidth; }

    // Rebuilds the map from ruler output items to the op's result items.
    void InitMeasItemInfo();
    void ReportDataChange(const UUnivMeasData& data);
    // Turns n_count ruler outputs into result records; false for a null
    // array.
    bool DealRulerOutput(int n_count, const UMeasControllerResult* p_results);
    void HandleCardiacMeasData(UUnivMeasData& data);
    void HandleCardiacPWData(float& f_value, int32_t n_scan_mode);
    void ResetDataIndex();
    void ReSetIndex(const UUnivMeasData& data);

protected:
    bool CanResumeMeas() override;
    void OnRulerApplyChannel() override;
    // For controllers rebuilt from a frame record, which keeps the width.
    void SetROIWidth(float f_width) { m_fROIWidth = f_width; }
    bool IsNeedBackupResultWhenLoad() override;
    // No further automatic command is asked for the ruler type.
    void MarkRulerCmdServed(int32_t n_ruler_type) { m_mapRulerCmdCreated[n_ruler_type] = true; }
    bool IsRulerCmdServed(int32_t n_ruler_type) const
    {
        const auto it = m_mapRulerCmdCreated.find(n_ruler_type);
        return it != m_mapRulerCmdCreated.end() && it->second;
    }

    virtual const UBaseMeasItemDefEx* MatchOpResultWithRulerOutput(int32_t n_output_item) const;
    virtual bool PrepareMetaData(UUnivMeasData& data, const UBaseMeasItemDefEx* p_item, int32_t n_scan_mode);
    virtual bool IsNeedSetResultFromRuler(const UMeasControllerResult& result);

private:
    // Null unless the user is the service engineer and the auto-test table
    // holds points for this op. The caller owns the command.
    virtual URulerCmd* CreateRulerCmd(RULER_TYPE e_ruler_type, const UGUID& image);
    virtual float GetViewReliability(RULER_TYPE e_ruler_type, const UGUID& image);

    URulerController* m_pRulerController = nullptr;
    int32_t m_eAppRegion = -1;
    float m_fROIWidth = 0.0f;
    std::map<int32_t, bool> m_mapRulerCmdCreated;
    std::map<int32_t, int32_t> m_mapOutputToResultItem;
};
