#pragma once

#include "GaugeworkExport.h"
#include "UMeasStepController.h"

#include <cstdint>

// One sub-measurement of a volume-flow study. The study drives the pairing
// fields: the channel of the half-finished partner, the primary flag and
// the two relation answers.
class GAUGEWORK_EXPORT UVolFlowSubController : public UMeasStepController
{
public:
    // The study colours every sub-measurement of a channel (lParam an int
    // pair of channel and colour that the study frees).
    static constexpr int32_t s_nReqColourChannel = 26596;
    static constexpr int32_t s_nReqRelationState = 26543;
    static constexpr int32_t s_nReqFirstApply = 26544;
    static constexpr int32_t s_nReqFillRelation = 26545;
    static constexpr int32_t s_nMsgTravelTree = 26157;
    static constexpr int32_t s_nManagerId = 2471;
    // The op that never gets a mean-trace command.
    static constexpr int32_t s_nNoTraceCmdOp = 114175;
    static constexpr int32_t s_nTraceRulerType = 34;
    static constexpr int32_t s_nFirstRelationItem = 113793;
    static constexpr int32_t s_nSecondRelationItem = 114180;
    static constexpr int32_t s_nPrimaryOnlySourceA = 114182;
    static constexpr int32_t s_nPrimaryOnlySourceB = 114183;

    UVolFlowSubController(UObject* p_parent, int32_t n_group_id, int32_t n_meas_id, const char* sz_name,
                          int16_t n_channel, UDataStrategyBase* p_candidate, UDataStrategyBase* p_save, bool b_root,
                          CALCITEMMEASMETHOD e_method);
    ~UVolFlowSubController() override;

    UVolFlowSubController(const UVolFlowSubController&) = delete;
    UVolFlowSubController& operator=(const UVolFlowSubController&) = delete;

    void ResetChannel(int16_t n_channel) override;
    void SaveResult(bool b_recalculate) override;
    bool IsCurMeasHalfFinished() override;
    void ChangeRulerColor(int n_color) override;
    void SetVolFlowFrmContrlFlag() override;
    bool IsVolFlowFrmController() override;
    bool IsVolFlowController() override;

    // --- the pairing fields, driven by the volume-flow study ------------------
    void SetPrimary(bool b_primary) { m_bPrimary = b_primary; }
    bool IsPrimary() const { return m_bPrimary; }
    void SetPairedChannel(int32_t n_channel) { m_nPairedChannel = n_channel; }
    int32_t GetPairedChannel() const { return m_nPairedChannel; }
    bool IsStateFetched() const { return m_bStateFetched; }
    int32_t GetApplyCount() const { return m_nApplyCount; }
    void SetFirstRelation(bool b_answer) { m_bFirstRelation = b_answer; }
    void SetSecondRelation(bool b_answer) { m_bSecondRelation = b_answer; }
    bool GetFirstRelation() const { return m_bFirstRelation; }
    bool GetSecondRelation() const { return m_bSecondRelation; }

    bool IsNeedRelativeCalc(int32_t n_source_id, int32_t n_dependent_id) override;
    void OnRulerApplyChannel() override;

private:
    URulerCmd* CreateRulerCmd(RULER_TYPE e_ruler_type, const UGUID& image) override;

    bool m_bPrimary = true;
    int32_t m_nPairedChannel = -1;
    bool m_bStateFetched = false;
    int32_t m_nApplyCount = 0;
    bool m_bFrmController = false;
    bool m_bFirstRelation = false;
    bool m_bSecondRelation = false;
};
