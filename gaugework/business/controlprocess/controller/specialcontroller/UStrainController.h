#pragma once

#include "GaugeworkExport.h"
#include "UDoShellParam.h"
#include "UMeasStepController.h"

#include <cstdint>

class UControllerDataStrategy;
class UFrmControllerData;
class UMeasImgInterface;
struct UMessage;
struct UChildMessage;

// The controller of one elastography region measurement (strain ratio,
// elasticity ratio, directional ratio, LSM, TSM). On top of the step
// controller it drives the three display states the user switches for the
// whole measurement rather than per ruler: the shell around the region,
// the shadow copy on the other image of a dual display and, on shear-wave
// images, the metric. The states live in the parameter manager so every
// strain controller sees the same; the measurement layer draws and computes
// them. Its results are saved only once per metric, by SaveElasResult.
class GAUGEWORK_EXPORT UStrainController : public UMeasStepController
{
public:
    static constexpr int32_t s_nMsgSaveEnable = 5490;
    static constexpr int32_t s_nMsgHasShellRuler = 5491;
    static constexpr int32_t s_nMsgSaveElasResult = 5557;
    static constexpr int32_t s_nMsgGraphResult = 5368;
    static constexpr int32_t s_nMsgShellDataWindow = 5369;
    static constexpr int32_t s_nMsgTextFinished = 5370;
    static constexpr int32_t s_nMsgEmptyCalcResult = 5432;
    static constexpr int32_t s_nReqRulerValue = 26536;
    static constexpr int32_t s_nReqOutputShadow = 26537;
    static constexpr int32_t s_nReqRelatedStrain = 26567;
    static constexpr int32_t s_nReqTravelTree = 26552;
    static constexpr int32_t s_nMsgRulerView = 26175;
    static constexpr int32_t s_nMsgShowShellThick = 26288;
    static constexpr int32_t s_nMsgRelatedRulerFlag = 26290;
    static constexpr int32_t s_nMsgDoShadow = 26291;
    static constexpr int32_t s_nMsgDoShell = 26292;
    static constexpr int32_t s_nMsgDoUpdate = 26293;
    static constexpr int32_t s_nMsgShadowState = 26294;
    static constexpr int32_t s_nMsgOutputShadow = 26296;
    static constexpr int32_t s_nMeasManagerId = 2471;
    static constexpr int32_t s_nMsgElasSaved = 26350;
    static constexpr int32_t s_nMsgFinishedOutside = 26286;
    static constexpr int32_t s_nOutsideObjectId = 2473;
    static constexpr int32_t s_nCircleRulerType = 143;
    static constexpr int32_t s_nCircleOutput = 141;

    UStrainController(UObject* p_parent, int32_t n_group_id, int32_t n_meas_id, const char* sz_name,
                      int16_t n_channel, UDataStrategyBase* p_candidate, UDataStrategyBase* p_save, bool b_root);
    ~UStrainController() override;

    void HandleSyncMessage(UMessage* p_msg) override;
    void HandleChildRequest(UChildMessage* p_request) override;
    // Results are saved only per metric, by SaveElasResult.
    void SaveResult(bool b_recalculate) override;
    void NotifyResult() override;
    void Save(UFrmControllerData& data) override;
    void Load(UFrmControllerData& data) override;
    bool UpdateCalcResult() override;
    void Shell(bool b_shell_on, float f_thickness, SpecialPath e_path) override;

    virtual void SetShellDataWindowVisible(bool b_shown, int n_group_id);
    virtual void LoadStrain(UFrmControllerData& data);
    virtual void SaveElasResult();

    void Shadow(bool b_shadow_on);
    // Only the last argument takes effect; the others keep the signature
    // the tree walkers call with.
    void Update(bool b_unused, float f_unused, bool b_unused2, SpecialPath e_unused, bool b_force);
    void RefreshCalcResultFromController();
    UControllerDataStrategy* GetControllerStrategy() const { return m_pStrainStrategy; }

    bool IsRatioSide() const { return m_bRatioSide; }
    bool IsHistogram() const { return m_bHistogram; }
    bool IsText() const { return m_bText; }
    bool IsSavingEnabled() const { return m_bSavingEnabled; }
    float GetCircleDiam() const { return m_fCircleDiam; }

protected:
    void OnMeasFinished(int16_t n_code) override;
    bool IsNeedSetResultFromRuler(const UMeasControllerResult& result) override;
    // The circle command of the circle ruler, null for other rulers.
    URulerCmd* CreateRulerCmd(RULER_TYPE e_type, const UGUID& image) override;

    void DoShadow(bool b_shadow_on, bool b_shell_on, float f_thickness, SpecialPath e_path);
    bool HasRulerInMeasView();
    void SaveRoundDiamParam();
    void SaveStrain(UFrmControllerData& data);

    // The operation whose stored settings this controller uses: the context
    // operation of a pseudo operation, else its own.
    int32_t OperationKey() const;
    // The measurement layer's answer to 26175: the image of the ruler's
    // view, null when the ruler is on none.
    const UGUID* RulerViewImage();
    // The valid first-entry value of the item mapped to a ruler output.
    bool OutputValue(int32_t n_output, float& f_value) const;
    // The first result record of the item, null when there is none.
    UUnivMeasData* FindResult(int32_t n_item_id);
    const UUnivMeasData* FindResult(int32_t n_item_id) const;
    static UMeasImgInterface* ImgInterface();
    // A float cut to an integer; values beyond the range give its ends and
    // a value that is no number gives n_none. Numbers read from frame files
    // may be anything.
    static int32_t TruncToInt(double d_value, int32_t n_none);
    // The diameter the circle ruler is given: the measured one plus 0.3, cut.
    int16_t CircleDiamForRuler() const;

    bool m_bRatioSide = false;
    bool m_bHistogram = false;
    bool m_bText = false;
    bool m_bLoaded = false;
    bool m_bLoading = false;
    bool m_bSaving = false;
    bool m_bSavedOnce = false;
    float m_fCircleDiam = 5.0f;
    bool m_bSavingEnabled = true;

private:
    bool NeedSaveResult(const UUnivMeasData& data) const override;

    bool HasShellRuler();
    void CheckLSMResultList();
    void OutputShadow(bool b_flag);
    void CheckShellResultIndex();
    void SaveTSMSpecialData();

    bool IsDirectionalRatio() const;
    bool IsStiffnessOp() const;
    // The base's save of every result, after the shell index is settled.
    void SaveAllResults();
    // Writes a qualifier value into every relative calculation controller
    // that already carries a different value of that category.
    void ApplyQualifierToRelatives(int32_t n_category, int32_t n_value);
    void RecalcWithStrategy(UDataStrategyBase* p_strategy);

    UControllerDataStrategy* m_pStrainStrategy = nullptr;
};
