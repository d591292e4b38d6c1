#pragma once

#include "GaugeworkExport.h"
#include "UMeasShortkeyPair.h"
#include "UObject.h"
#include "URunMode.h"

#include <cstdint>
#include <vector>

class UMeasControlRootElement;
class UMeasMsgProcessor;
class UMeasState;
class USubMeasMsgProcessor;

// Object 2471: the one door of the measurement package. Programs enter and
// leave measurement through it, it answers a few messages itself, hands
// the rest to its processor chain and, when no processor takes a message,
// to its current state, which passes it on to the root of the control tree.
// It holds the measurement state machine, the processor chain, the root
// (made on first use), the run-mode resources that measuring needs, the
// vessel quality-analysis processor while that function is open, and a
// backup of the short-key table.
//
// Main task only; nothing here locks. Workers reach it through the pipe to
// the main task (5552).
class GAUGEWORK_EXPORT UMeasManager : public UObject, public URunMode
{
public:
    enum MEAS_STATE_TYPE : int32_t
    {
        MEAS_OFF = 0,
        MEAS_TRACE = 1,
        MEAS_CALIPER = 2,
        MEAS_KEENPF = 3,
        MEAS_KEEN_BREAST_THYROID = 4,
    };
    static constexpr int kStateCount = 5;

    // Makes the vessel quality-analysis processor (framework object 2496)
    // as a child of the manager. Registered by the function that owns it;
    // until then 26685 makes nothing.
    using QAProcessorCreator = UObject* (*)(UObject* p_parent);

    UMeasManager(UObject* p_parent, int n_id, bool b_back_app);
    ~UMeasManager() override;

    // Answers the one it replaces; null makes none.
    static QAProcessorCreator RegisterQAProcessorCreator(QAProcessorCreator fn_creator);

    void HandleSyncMessage(UMessage* p_msg) override;
    // Published messages arrive through the same switch.
    void HandleSubscribedMessage(UMessage* p_msg) override;

    // Appends a processor to the end of the chain, which owns it.
    void RegisterMsgProcessor(USubMeasMsgProcessor* p_processor);
    // Publishes 5418 (2), leaves measurement, resets the root.
    void Reset();
    void OnExitMode() override;

    // --- for the states and the processors -----------------------------------
    bool OnEnterMeas(bool b_app);
    void OnExitMeas();
    void StopCurMeas();
    void SwitchToState(MEAS_STATE_TYPE e_state);
    bool TrySwitchToState(MEAS_STATE_TYPE e_state);
    void ExitMeasMode();
    bool ApplyAllRes(MEAS_STATE_TYPE e_type);
    void PrepareRes();
    bool HasHoldAllRes();
    void ReleaseRes();
    void OnMeasControlMsg(UMessage* p_msg);
    void OnCurStateMsg(UMessage* p_msg);
    UMeasControlRootElement* GetRootController();
    void ClearTempMeasData();
    // Unsubscribes from the escape key and subscribes again, so that the
    // manager sees it before earlier subscribers.
    void ResubscribeEscape();

    MEAS_STATE_TYPE GetCurStateType() const { return m_eCurState; }
    UMeasState* GetCurState() const { return m_pCurState; }
    UMeasState* GetState(MEAS_STATE_TYPE e_state) const;
    UMeasMsgProcessor* GetMsgProcessor() const { return m_pMsgProcessor; }
    UObject* GetQAProcessor() const { return m_pAurelMSCQAProcessor; }
    const std::vector<UMeasShortkeyPair>& GetShortKeyBackup() const { return m_vecShortKeyBackup; }

private:
    void InitStateSet();
    void RegisterCustomFunction();
    void InitializeSubModules();
    void InitMeasDB();
    void OnClearExamData();
    void BackUpShortKeyFuncItems();
    void RollBackShortKeyFuncItems(bool b_roll_back);
    // Leaves for the off state; the image side's AI resources are let go
    // when asked.
    void SwitchToOff(bool b_release_ai);
    void OnDataChanged(UMessage* p_msg);
    void OpenQAProcessor();
    void CloseQAProcessor();
    void DeleteQAProcessor();
    void StartWithoutDefaultItem(bool b_app);

    UMeasControlRootElement* m_pRootController = nullptr;
    UMeasMsgProcessor* m_pMsgProcessor = nullptr;
    UMeasState* m_pMeasStateSet[kStateCount] = {};
    UMeasState* m_pCurState = nullptr;
    MEAS_STATE_TYPE m_eCurState = MEAS_OFF;
    bool m_bBackApp = false;
    std::vector<UMeasShortkeyPair> m_vecShortKeyBackup;
    UObject* m_pAurelMSCQAProcessor = nullptr;
};
