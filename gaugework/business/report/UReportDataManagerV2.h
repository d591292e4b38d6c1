#pragma once

#include "GaugeworkExport.h"
#include "UGUID.h"
#include "UMeasCodes.h"
#include "UMeasPatientInfoDataDef.h"
#include "UReportTemplate.h"

#include <atomic>
#include <cstdint>
#include <string>
#include <vector>

class UAssignedDataRptProvider;
class UDBInterface;
class UDBMeasManage;
class UPatientArchives;

using REPORT_SUB_MODULE_TYPE = int32_t;

// The context of one report: the exam it is for, the measurement store
// holding that exam's results (the live one, or a private copy loaded from
// an earlier exam's file), the report template, the fetus and elastography
// metric shown and a few switches of the report builders. Main task only;
// the data-thread stop flag is read by the worksheet thread.
class GAUGEWORK_EXPORT UReportDataManagerV2
{
public:
    UReportDataManagerV2(const UGUID& exam_mode, const std::string& str_template, int32_t n_patient, int32_t n_study,
                         int32_t n_series, int32_t n_cur_exam, const std::string& str_meas_file,
                         const UMeasPatientInfoDataDef& info);
    UReportDataManagerV2(UPatientArchives* p_archives, const UGUID& exam_mode, int32_t n_patient, int32_t n_study,
                         int32_t n_series, int32_t n_cur_exam, int32_t n_fetus, const std::string& str_meas_file,
                         const UMeasPatientInfoDataDef& info);
    virtual ~UReportDataManagerV2();
    UReportDataManagerV2(const UReportDataManagerV2&) = delete;
    UReportDataManagerV2& operator=(const UReportDataManagerV2&) = delete;

    // Re-initialisation.
    void SetExamIndex(int32_t n_series, int32_t n_study, const std::string& str_meas_file);
    void RefreshReportTemplate();
    void SetCurReportTemplate(const std::string& str_name);
    void InitFetusAndElasMetric();

    // Templates.
    UReportTemplate* GetCurReportTemplate() const { return m_pReportTemplate; }
    std::vector<UReportTemplate*> GetReportTemplateItemList() const { return m_vecTemplates; }
    UReportTemplate* GetGeneralRptTemplate() const;
    MEAS_PACK_TYPE GetAppRegion() const;
    ElasSTQModeType GetCurReportSTQModeType() const;
    ElasSTQModeType GetCurReportSTEQModeType() const;

    // Data.
    UDBInterface* GetDBInterface() const { return m_pDBInterface; }
    UDBMeasManage* GetDBMeasManage() const { return m_pDBManage; }
    UAssignedDataRptProvider* GetAssignedData();
    bool IsCurrentExam() const { return m_nSeriesIndex == m_nCurExamIndex; }

    // Display module.
    void SetCurDisplayReport(REPORT_SUB_MODULE_TYPE n_module);
    void ResetCurDisplayReport() { m_nCurDisplayModule = 1; }
    REPORT_SUB_MODULE_TYPE GetCurDisplayReportModule() const { return m_nCurDisplayModule; }
    void SetAllSubRptModule(const std::vector<REPORT_SUB_MODULE_TYPE>& vec_modules) { m_vecSubModules = vec_modules; }
    std::vector<REPORT_SUB_MODULE_TYPE>& GetAllSubRptModule() { return m_vecSubModules; }

    // Plain accessors.
    int32_t GetPatientIndex() const { return m_nPatientIndex; }
    int32_t GetStudyIndex() const { return m_nStudyIndex; }
    int32_t GetSeriesIndex() const { return m_nSeriesIndex; }
    int32_t GetCurExamIndex() const { return m_nCurExamIndex; }
    int32_t GetCurFetus() const { return m_nCurFetus; }
    void SetCurFetus(int32_t n_fetus) { m_nCurFetus = n_fetus; }
    UGUID GetExamModeID() const { return m_ExamMode; }
    OBEDDTYPE GetGAAndEDDItemUnit() const { return m_PatientInfo.m_eGAInputType; }
    int32_t GetFetusNum() const { return m_PatientInfo.m_nGestation; }
    UMeasPatientInfoDataDef GetPatientInfo() const { return m_PatientInfo; }
    int32_t GetCurElasMetric() const { return m_nCurElasMetric; }
    void SetCurElasMetric(int32_t n_metric) { m_nCurElasMetric = n_metric; }
    int32_t GetCurSTQRptLesion() const { return m_nSTQLesion; }
    void SetCurSTQRptLesion(int32_t n_lesion) { m_nSTQLesion = n_lesion; }
    int32_t GetCurSTEQRptLesion() const { return m_nSTEQLesion; }
    void SetCurSTEQRptLesion(int32_t n_lesion) { m_nSTEQLesion = n_lesion; }
    void SetIVFHistRptFlag(bool b_flag) { m_bIVFHistReport = b_flag; }
    bool IsIVFHistReport() const { return m_bIVFHistReport; }
    void SetSubRptType(const std::string& str_type) { m_strSubRptType = str_type; }
    std::string GetSubRptType() const { return m_strSubRptType; }
    void SetMiniRptFlag(bool b_flag) { m_bMiniReport = b_flag; }
    bool IsMiniReport() const { return m_bMiniReport; }
    void SetPatientArchives(void* p_archives) { m_pPatientArchives = static_cast<UPatientArchives*>(p_archives); }
    void* GetPatientArchives() const { return m_pPatientArchives; }
    void SetDataThreadStopFlag(bool b_stop) { m_bDataThreadStop = b_stop; }
    bool GetDataThreadStopFlag() const { return m_bDataThreadStop.load(); }
    void SaveElasMetricSpecialData() {}

private:
    void LoadTemplateList();
    void InitExamData();
    void RefreshPatientInfo();
    void InitCurrentDB();
    void InitHistoryExamData();
    void KeepProviderOnStore();
    void SetReportTemplate(const UGUID& exam_mode);
    void CheckCurRptTemplate();
    void AfterTemplateChange();
    void AddKeenBrainItemToCurReport();

    UMeasPatientInfoDataDef m_PatientInfo;
    std::vector<UReportTemplate*> m_vecTemplates;
    int32_t m_nCurExamIndex = 0;
    int32_t m_nPatientIndex = 0;
    int32_t m_nStudyIndex = 0;
    int32_t m_nSeriesIndex = 0;
    UGUID m_ExamMode{0};
    std::string m_strMeasFile;
    UReportTemplate* m_pReportTemplate = nullptr;
    UDBInterface* m_pDBInterface = nullptr;
    UDBMeasManage* m_pDBManage = nullptr;
    UDBMeasManage* m_pPrivateDB = nullptr;
    UPatientArchives* m_pPatientArchives = nullptr;
    std::vector<REPORT_SUB_MODULE_TYPE> m_vecSubModules;
    REPORT_SUB_MODULE_TYPE m_nCurDisplayModule = 1;
    int32_t m_nCurFetus = 0;
    int32_t m_nCurElasMetric = 0;
    int32_t m_nSTQLesion = 0;
    int32_t m_nSTEQLesion = 0;
    UAssignedDataRptProvider* m_pAssignedData = nullptr;
    bool m_bIVFHistReport = false;
    std::string m_strSubRptType;
    bool m_bMiniReport = false;
    // Set on the main task, read by the worksheet data collection thread.
    std::atomic<bool> m_bDataThreadStop{false};
};
