#pragma once

#include "GaugeworkExport.h"
#include "UGUID.h"

#include <cstdint>
#include <string>

class UMeasReportDataPackImpl;
class UMeasReportDataProviderBase;
class UMeasReportPreviewDataPackImpl;
class UReportDataManagerV2;
struct URptMeasPatientInfoPreview;
struct URptMeasurementPreview;

// The kind of pack CreateReportProviderObj builds: 0 and 1 a preview pack,
// 2 a report data pack.
using DATA_PROVIDER_TYPE = int32_t;

// What a report application uses to build the report data packs of a
// report over its data manager: the preview trees for preview and print,
// and the report data with its collection threads. The object owns its
// packs, so it cannot be copied.
class GAUGEWORK_EXPORT UMeasReportDataForApp
{
public:
    UMeasReportDataForApp(int32_t n_first, int32_t n_second, int32_t n_third, const UGUID& exam_mode,
                          const std::string& str_template);
    explicit UMeasReportDataForApp(UReportDataManagerV2* p_manager);
    UMeasReportDataForApp(const UMeasReportDataForApp&) = delete;
    UMeasReportDataForApp& operator=(const UMeasReportDataForApp&) = delete;
    virtual ~UMeasReportDataForApp();

    void CreateReportProviderObj(DATA_PROVIDER_TYPE n_kind);
    void RegisterReportDataProvider(UMeasReportDataProviderBase* p_provider);
    URptMeasPatientInfoPreview* GetMeasPtInfoItemTree();
    URptMeasurementPreview* GetMeasItemTree();
    void SetReportSetting(bool b_1, bool b_2, bool b_3, bool b_4, bool b_5, bool b_6, bool b_7, bool b_8, bool b_9,
                          int n_10);
    // Replaces the report data pack by a new one and starts it.
    void StartParseReportTemplate();
    // Asks the collection threads of the report data pack to stop; does
    // not wait for them.
    void EndMeasDataThread();

    UMeasReportPreviewDataPackImpl* GetPreviewPack() const { return m_pRptDataPreivew; }
    UMeasReportDataPackImpl* GetDataPack() const { return m_pRptDataPack; }
    UMeasReportDataProviderBase* GetReportDataProvider() const { return m_pRptDataProvider; }
    UReportDataManagerV2* GetReportDataManager() const { return m_pRptDataMng; }

private:
    UMeasReportDataProviderBase* m_pRptDataProvider = nullptr;
    UMeasReportPreviewDataPackImpl* m_pRptDataPreivew = nullptr;
    UMeasReportDataPackImpl* m_pRptDataPack = nullptr;
    // Kept for the application; no operation here reads them.
    UGUID m_ExamModeId;
    std::string m_strTemplateName;
    int32_t m_nFirst = 0;
    int32_t m_nSecond = 0;
    int32_t m_nThird = 0;
    UReportDataManagerV2* m_pRptDataMng = nullptr;
};
