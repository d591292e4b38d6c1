#pragma once

#include "GaugeworkExport.h"
#include "UHistStrainController.h"

#include <cstdint>

class UElasExportDataHandler;
class UMeasGraphResultGroup;
struct UElasExportMetricGroup;

// The elastography region measurement shown as text in a graph result
// window: the statistics of the region, its shell and both together for the
// current metric, an optional histogram and the circle diameter. It decides
// which rows the window shows (the display information, which the window
// may change), keeps the group it published last, and collects per shell
// thickness the metric groups the user marks for export, which the export
// writer asks for.
class GAUGEWORK_EXPORT UElasTextMeasController : public UHistStrainController
{
public:
    static constexpr int32_t s_nMsgExportMark = 5483;
    static constexpr int32_t s_nMsgOwnerOfGroup = 5484;
    static constexpr int32_t s_nMsgSetDisplayInfo = 5485;
    static constexpr int32_t s_nMsgGetDisplayInfo = 5486;
    static constexpr int32_t s_nMsgExportRequest = 5489;
    // Every row of the three statistics shown.
    static constexpr uint32_t s_nAllStatisticRows = 0xF00;

    UElasTextMeasController(UObject* p_parent, int32_t n_group_id, int32_t n_meas_id, const char* sz_name,
                            int16_t n_channel, UDataStrategyBase* p_candidate, UDataStrategyBase* p_save,
                            bool b_root);
    ~UElasTextMeasController() override;

    void HandleSyncMessage(UMessage* p_msg) override;
    void NotifyResult() override;
    void Save(UFrmControllerData& data) override;
    void Load(UFrmControllerData& data) override;
    void LoadStrain(UFrmControllerData& data) override;
    void OrgnizeResult(UMeasGraphResultGroup& group) override;

    int32_t GetDisplayInfo() const { return m_nDisplayInfo; }
    const UMeasGraphResultGroup& GetLastGraphGroup() const { return *m_pLastGraphGroup; }
    const UElasExportDataHandler& GetExportDataHandler() const { return *m_pExportHandler; }

private:
    bool NeedSaveResult(const UUnivMeasData& data) const override;

    bool OrginalElasExportData(UElasExportMetricGroup& group);
    bool GetResultValueByOutputType(int32_t n_output, float& f_value) const;
    int InitResultDisplayInfo();

    // The four values of the outputs, in the order given; false when one
    // of them has none.
    bool OutputValues(const int32_t (&a_outputs)[4], float (&a_values)[4]) const;
    // -1 off or unknown, 1 strain, 2 to 4 the shear-wave metric of the
    // ruler's image.
    int32_t ElastoTypeCode();
    void OnExportMark(bool b_marked);

    UElasExportDataHandler* m_pExportHandler = nullptr;
    UMeasGraphResultGroup* m_pLastGraphGroup = nullptr;
    int32_t m_nDisplayInfo = 0;
};
