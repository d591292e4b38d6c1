#pragma once

#include "UMeasReportDataPackBase.h"

#include <string>

class UMeasReportDataAnalyze;
class UMeasReportDataProviderBase;
class UReportDataManagerV2;
class UReportTemplate;
struct URptMeasPatientInfoPreview;
struct URptMeasurementPreview;

// The preview data pack of a report: writes the report data document of
// the current exam to the TEMP_REPORT_MEAS_FILE location and reads it back
// at once into the measurement preview tree; builds the patient
// information preview tree; keeps the report settings that shape them.
// The manager and the provider are borrowed; every tree goes to the
// caller, who frees it with URptUtility::DeleteItem.
class GAUGEWORK_EXPORT UMeasReportPreviewDataPackImpl : public UMeasReportDataPackBase
{
public:
    explicit UMeasReportPreviewDataPackImpl(UReportDataManagerV2* p_manager);
    ~UMeasReportPreviewDataPackImpl() override;
    UMeasReportPreviewDataPackImpl(const UMeasReportPreviewDataPackImpl&) = delete;
    UMeasReportPreviewDataPackImpl& operator=(const UMeasReportPreviewDataPackImpl&) = delete;

    // The measurement tree of a new document; null when the location is
    // not configured, the document cannot be written, or the file read
    // back gives no tree.
    virtual URptMeasurementPreview* GetMeasItemTree(UMeasReportDataProviderBase* p_provider);
    // The patient information tree; never null (empty without a store).
    virtual URptMeasPatientInfoPreview* GetMeasPtInfoItemTree();
    // b_all_fetus, b_param and b_no_side_pairing to n_trend_columns take
    // effect at the next document; the second, third and fifth do nothing.
    virtual void SetReportSetting(bool b_all_fetus, bool b_2, bool b_3, bool b_param, bool b_5,
                                  bool b_no_side_pairing, bool b_meas_groups, bool b_find_data, bool b_imt_data,
                                  int n_trend_columns);

    UReportDataManagerV2* GetReportDataManager() const { return m_pRptDataMng; }
    UMeasReportDataAnalyze* GetDataAnalyze() const { return m_pDataAnalyze; }
    UMeasReportDataProviderBase* GetDataProvider() const { return m_pRptDataProvider; }
    bool GetDisplayAllFetus() const { return m_bDisplayAllFetus; }
    bool GetDisplayParam() const { return m_bDisplayParam; }
    int GetAppRegion() const { return m_nAppRegion; }
    // The manager's current template; null without one.
    UReportTemplate* GetReportTemplate() const;
    bool IsObTemplate() const;

private:
    UReportDataManagerV2* m_pRptDataMng = nullptr;
    bool m_bDisplayAllFetus = false;
    bool m_bDisplayParam = false;
    int m_nAppRegion = -1;
    UMeasReportDataAnalyze* m_pDataAnalyze = nullptr;
    UMeasReportDataProviderBase* m_pRptDataProvider = nullptr;
};
