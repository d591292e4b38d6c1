#pragma once

// The step controller of every vessel quality-analysis (QA) measurement on
// super-resolution contrast images: the automatic vessel distance, the
// manual distance, the vessel density and the vessel-density ratios. Each
// owns one QA channel (1 to 8) handed out by the QA message processor
// (object 2496): the channel colours its ruler, numbers its marker and
// places its curve in the QA program's charts. Besides the ordinary step
// controller it
// - asks for, claims and gives back its channel;
// - hands its ruler the QA drawing settings;
// - for the automatic distance, has the image side compute the distance
//   profile along the drawn line, publishes the profile and fitted curves
//   for the charts (26358, wParam 9), writes maximum, minimum and mean as
//   results and, when switched on, writes the profile to a CSV file for
//   checking the algorithm;
// - saves and loads its QA state, and the processor's, with the frame.
//
// Main task only.

#include "GaugeworkExport.h"
#include "UMeasStepController.h"
#include "UPoint.h"

#include <cstdint>
#include <string>
#include <vector>

class URulerAdditionalInfoCmd;
struct UMeasAurelMSCQAExtraFrameData;
struct UMeasAurelMSCQAVesDistImgRetData;
struct UStepControllerCreateArgs;

class GAUGEWORK_EXPORT UMeasAurelMSCQAController : public UMeasStepController
{
public:
    static constexpr int32_t s_nProcessorId = 2496;
    static constexpr int32_t s_nMsgChanRequest = 26680;
    static constexpr int32_t s_nMsgExtraFrameData = 26683;
    static constexpr int32_t s_nMsgCurve = 26358;
    static constexpr int16_t s_nCurveWParam = 9;

    UMeasAurelMSCQAController(UObject* p_parent, int32_t n_group_id, int32_t n_meas_id, const char* sz_name,
                              int16_t n_channel, UDataStrategyBase* p_candidate, UDataStrategyBase* p_save,
                              bool b_root, CALCITEMMEASMETHOD e_method);
    ~UMeasAurelMSCQAController() override;

    UMeasAurelMSCQAController(const UMeasAurelMSCQAController&) = delete;
    UMeasAurelMSCQAController& operator=(const UMeasAurelMSCQAController&) = delete;

    // The controller generator's creation function of the QA items.
    static UStepController* Create(const UStepControllerCreateArgs& args);

    void HandleSyncMessage(UMessage* p_msg) override;
    void HandleChildRequest(UChildMessage* p_request) override;
    void NotifyResult() override;
    void ClearResultWindow() override;
    void Save(UFrmControllerData& data) override;
    void Load(UFrmControllerData& data) override;
    void PrepareGroupData(UMeasResultGroup& group) override;

    // The points of a region text: every run of decimal digits is a number
    // (signs are not part of it), consecutive numbers pair into (x, y) and a
    // trailing unpaired number is dropped. False, with no points, when a
    // number does not fit a 16-bit coordinate.
    static bool ParseRegionText(const std::string& str_text, std::vector<UPoint>& vec_points);
    // The ruler colour of a channel; false outside 1 to 8.
    static bool GetChanColor(int32_t n_chan, int32_t& n_color);
    // Whether the distance profile is written for checking the algorithm:
    // the environment key, read once per process; an absent key switches it
    // on, 0 off.
    static bool IsDebugExportOn();
    // For test programs: the key is read again on the next question.
    static void ResetDebugExportForTesting();

    // Fills the command with this controller's ruler settings.
    void FillRulerSettings(URulerAdditionalInfoCmd& cmd);

    // The results this controller's rows of the QA table list, as they list
    // them: those of its own item only, a ratio whose denominator was empty
    // without a value. (A free ratio's first region also keeps the two
    // ratios, worked out when it finished against the latest second-region
    // density of the exam's stored results, which may be an earlier or a
    // deleted pair's; only the second region lists them.)
    std::vector<UUnivMeasData> GetListedResults();

    int32_t GetChanIndex() const { return m_nChanIndex; }
    const std::string& GetChanIndexText() const { return m_strChanIndex; }
    bool IsDestroying() const { return m_bDestroying; }
    bool IsTakeParamOnFinish() const { return m_bTakeParamOnFinish; }
    bool IsShowAllResults() const { return m_bShowAllResults; }
    float GetRulerLineWidth() const { return m_fRulerLineWidth; }
    float GetShellThickness() const { return m_fShellThickness; }
    bool IsChanVisible() const { return m_bChanVisible; }
    int32_t GetProcessorState() const { return m_nProcessorState; }
    void SetProcessorState(int32_t n_state) { m_nProcessorState = n_state; }
    // The extra frame data passing through this controller, made on demand
    // when asked to.
    UMeasAurelMSCQAExtraFrameData* GetExtraFrameData(bool b_create);

protected:
    void OnMeasFinished(int16_t n_code) override;

private:
    URulerCmd* CreateRulerCmd(RULER_TYPE e_ruler_type, const UGUID& image) override;

    void SetChanIndex(int32_t n_chan);
    // The zero-based channel of the charts and of the visibility entries:
    // the channel index minus 1.
    int32_t ChartSlot() const;
    // Sends a channel request to the processor; answers the request's
    // channel afterwards.
    int32_t SendChanRequest(int32_t n_kind, int32_t n_chan);
    // Publishes the reset record of this channel's curve (automatic
    // distance only).
    void ResetChanCurve();
    void PublishEmptyResultGroup();
    // Step of NotifyResult: max, min and mean of the distance along the
    // region, -1 each when nothing could be computed.
    void ComputeDistance(const std::string& str_region);
    void WriteFigure(int32_t n_output, float f_value);
    void UpdateRoundRulerDiam();
    void ExportCurveDataForDebug(const std::vector<UPoint>& vec_points, float f_um_per_pixel, int32_t n_sample_count,
                                 const UMeasAurelMSCQAVesDistImgRetData& result, const std::string& str_name);

    int32_t m_nChanIndex = 0;
    std::string m_strChanIndex;
    bool m_bDestroying = false;
    bool m_bTakeParamOnFinish = true;
    bool m_bShowAllResults = true;
    float m_fRulerLineWidth = 0.0F;
    float m_fShellThickness = 0.0F;
    UMeasAurelMSCQAExtraFrameData* m_pExtraFrameData = nullptr;
    bool m_bChanVisible = true;
    int32_t m_nProcessorState = 0;
};
