#pragma once

#include "UMeasReportDataPackBase.h"

class UMeasReportDataProviderBase;
class UReportDataManagerV2;
struct URptMeasPatientInfoPreview;
struct URptMeasurementPreview;

// The preview data pack of a report: the measurement and patient
// information preview trees for preview and print, and the report settings
// that shape them. Only its operations are here so far; the trees come
// with the report preview, and until then there are none.
class GAUGEWORK_EXPORT UMeasReportPreviewDataPackImpl : public UMeasReportDataPackBase
{
public:
    explicit UMeasReportPreviewDataPackImpl(UReportDataManagerV2* p_manager) : m_pRptDataMng(p_manager) {}
    ~UMeasReportPreviewDataPackImpl() override;

    virtual URptMeasurementPreview* GetMeasItemTree(UMeasReportDataProviderBase* p_provider);
    virtual URptMeasPatientInfoPreview* GetMeasPtInfoItemTree();
    virtual void SetReportSetting(bool b_all_fetus, bool b_2, bool b_3, bool b_param, bool b_5, bool b_6, bool b_7,
                                  bool b_8, bool b_9, int n_10);

    UReportDataManagerV2* GetReportDataManager() const { return m_pRptDataMng; }

private:
    UReportDataManagerV2* m_pRptDataMng = nullptr;
};
