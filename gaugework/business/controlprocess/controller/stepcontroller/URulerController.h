#pragma once

#include "GaugeworkExport.h"
#include "UBasicControllerInterface.h"
#include "UMeasCodes.h"
#include "UMeasResult.h"
#include "UObject.h"

#include <cstdint>
#include <vector>

class UFrmControllerData;
class UMeasControllerResult;
struct UMessage;

// The kind of controller a frame record remembers for a ruler, so that a
// loaded ruler is restored with the behaviour it was saved with.
enum Controller_What : int32_t
{
    CONTROLLER_HIST = 0,
    CONTROLLER_PROFILE = 1,
    CONTROLLER_STRAIN_HIST = 2,
    CONTROLLER_STRAIN_RATIO = 4,
    CONTROLLER_RULER_SHADOW = 5,
    CONTROLLER_NONE = 1000,
};

// Drives one ruler of the measurement layer for its parent, a measurement
// step controller. Towards the layer it creates, queries, recolours, saves,
// restores and deletes the ruler by synchronous messages; the ruler calls
// back through the basic interface and each callback becomes a child
// request to the step controller.
class GAUGEWORK_EXPORT URulerController : public UObject, public UBasicControllerInterface
{
public:
    // Output item 255 stands for none and is never kept.
    URulerController(UObject* p_parent, int32_t n_ruler_id, int16_t n_channel, RULER_TYPE e_ruler_type,
                     int32_t n_output_count, const UMeasResult::VALUE_MEANING* p_outputs, int32_t n_hr_cycle);
    // A live ruler is deleted with its controller.
    ~URulerController() override;

    // --- the ruler's callbacks -------------------------------------------------
    void ShowHelpInfo(const char* sz_text) override;
    void HideHelpInfo() override;
    void HandleRulerResult(const UMeasResultSet& result_set) override;
    void HandleRulerStableResult(const UMeasResultSet& result_set) override;
    void ClearMeasResult() override;
    void OnRulerRemoved() override;
    void OnRulerBacked() override;
    void OnDoneRulerRemoved() override;
    void OnActiveRulerDeleted() override;
    void OnRulerDone() override;
    void OnRulerStart() override;
    void ApplyChannel() override;
    void GetRulerInfo(URulerInfo& info) override;
    float GetROIWidth() override;
    void SaveParallelAngle(int16_t n_angle) override;
    int32_t GetParallelAngle() override;
    void OnRulerActive() override;
    void HandleRulerVisible(bool b_visible) override;
    void SetRemainSerialResult(bool b_remain) override;
    int32_t GetOpMeasId() override;
    int32_t GetMeasOpId() override;
    int32_t GetGroupId() override;
    void GetValue(int32_t* p_value) override;
    void OutputShadow(bool b_output) override;
    void OnShadowRulerDeleted(int32_t n_id) override;
    URulerCmd* GetCmdParam(const UGUID* p_image) override;
    float GetViewReliability(const UGUID* p_image) override;
    void OnRulerPreDeleted() override;
    void UploadData(int32_t n_kind, int64_t n_value) override;
    bool GetCurRulerNum(int32_t& n_num) override;
    void GetUserDefindSetting(URulerAdditionalInfoCmd& cmd) override;
    const char* GetCurRulerIdentify() override;

    // --- the framework object ----------------------------------------------------
    void HandleSubscribedMessage(UMessage* p_msg) override;

    // --- the controller's own operations -----------------------------------------
    virtual bool CanResumeMeas();
    virtual void Stop();
    virtual void ResetChannel(int16_t n_channel);
    virtual bool Start();
    virtual bool BackStart();
    virtual bool DelayStart();
    virtual void SetDelayStartFlag(bool b_delay);
    virtual bool IsNoRelativeRuler();
    virtual bool DeleteDoingMeas();
    virtual void DeleteStartedRuler();
    virtual bool HasStartedRuler();
    virtual bool HasFinishedRuler();
    virtual void ClearUnfinishedMeasResult();
    virtual void SetCurControllerNoRuler();
    virtual void ClearTempMeas();
    virtual bool IsValidMeas();
    virtual bool IsVisibleMeas();
    virtual bool IsTempMeas();
    virtual bool HasValidValue();
    virtual void Save(UFrmControllerData& frame);
    virtual void Load(UFrmControllerData& frame);
    virtual void ChangeRulerColor(uint32_t n_color);

    // Appends the output item unless the list holds it already.
    void AddOutPutType(UMeasResult::VALUE_MEANING e_item);
    // Appends this controller's output items to the given list.
    void GetOutPutItem(std::vector<UMeasResult::VALUE_MEANING>& items) const;
    void DeleteRelativeRuler();
    void RulerBack();
    bool IsParentFrmController();
    RULER_TYPE GetRulerType() const { return m_eRulerType; }
    void SetRulerType(RULER_TYPE e_type) { m_eRulerType = e_type; }
    int16_t GetChannel() const { return m_nChannel; }
    int32_t GetRulerId() const { return m_nRulerId; }

protected:
    // The frame-record kind of the operation with that measurement id;
    // CONTROLLER_NONE for a negative id or an ordinary operation.
    static Controller_What GetControllerType(int32_t n_meas_id);
    // The kind recorded in a loaded frame, else the kind of the step
    // controller's operation.
    Controller_What GetCurrentControllerType();

    // Fills p_results[0 .. n_count - 1] from the ruler's set.
    virtual void HandlePrimitiveResult(const UMeasResultSet& result_set, UMeasControllerResult* p_results,
                                       int32_t n_count);

    // Sends the results of one set up with the given child request; the
    // array lives only for the request.
    void SendResults(int n_request, const UMeasResultSet& result_set, int32_t n_count);
    // The layer's state of this ruler: 0 temporary, 1 started, 2 finished,
    // 3 none.
    int32_t GetRulerState();
    long long SendToLayer(int n_message, short n_wparam, long long n_lparam);
    int32_t GetOutputCount() const { return static_cast<int32_t>(m_vecOutPutType.size()); }
    UMeasResult::VALUE_MEANING GetOutputItem(int32_t n_index) const { return m_vecOutPutType[n_index]; }
    bool IsDone() const { return m_bDone; }
    bool IsRulerAlive() const { return m_bRulerAlive; }
    Controller_What GetFrameControllerType() const { return m_eControllerType; }

private:
    void Initialize(int32_t n_output_count, const UMeasResult::VALUE_MEANING* p_outputs);
    bool ControllerContainerIsDoing();

    bool m_bDelayStart = false;
    Controller_What m_eControllerType = CONTROLLER_NONE;
    int32_t m_nRulerId;
    int16_t m_nChannel;
    int32_t m_nHRCycle;
    RULER_TYPE m_eRulerType;
    std::vector<UMeasResult::VALUE_MEANING> m_vecOutPutType;
    bool m_bDone = false;
    bool m_bRulerAlive = false;
    bool m_bRemainSerialResult = true;
    int32_t m_nParallelAngle = 0;
    bool m_bHelpEnabled = true;
    bool m_bLoadedFromFrame = false;
    bool m_bStrainRatioFlag = false;
};
