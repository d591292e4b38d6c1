#pragma once

#include "URptDataHandlerBase.h"

#include <string>
#include <utility>
#include <vector>

class UBaseMeasRptStudyDef;

// The report data handler a report application creates first: it opens a
// report on an exam (the current report data manager, a backup of the live
// measurement store and a transaction around the edit), gives the report's
// templates, regions, fetus, elastography metric, sub-reports and features,
// and ends the edit by keeping it or by undoing it together with the OB
// formula choices the edit changed. Without a current manager every
// operation answers the neutral default. Main task only.
class GAUGEWORK_EXPORT UReportBasicDataHandler : public URptDataHandlerBase
{
public:
    static constexpr const char* s_szLogger = "zuvavir.application.meas.BasicDataHandler";

    UReportBasicDataHandler();
    ~UReportBasicDataHandler() override;
    UReportBasicDataHandler(const UReportBasicDataHandler&) = delete;
    UReportBasicDataHandler& operator=(const UReportBasicDataHandler&) = delete;

    void GetPatientInfoDate(int& n_day) override;
    void InitReportData(UPatientArchives* p_archives, int n_patient, int n_study, int n_series,
                        const UGUID& exam_mode, int n_cur_exam, int n_fetus, const std::string& str_meas_file,
                        const UMeasPatientInfoDataDef& info) override;
    void EndReportEdit(bool b_save) override;
    void EndMeasDataEdit(bool b_save) override;
    int GetCurFetus() override;
    int GetCurElasMetric() override;
    void GetReportTemplateList(std::vector<std::pair<std::string, std::string>>& vec_templates,
                               int& n_current) override;
    void ChangeReportTemplate(const std::string& str_id) override;
    void SetCurReportTemplate(const std::string& str_id) override;
    void SetCurFetus(int n_fetus) override;
    void SetCurElasMetric(int n_metric) override;
    void GetCurReportTemplateInfo(int& n_type, std::string& str_id) override;
    void SetExamIndex(int n_series, int n_study, const std::string& str_meas_file) override;
    void GetCurReportTemplateName(std::string& str_id) override;
    void GetAppRegionList(std::vector<std::string>& vec_names, std::vector<std::string>& vec_captions,
                          std::string& str_current) override;
    void GetSubRptModuleData(std::vector<std::pair<int, std::string>>& vec_modules, int& n_current) override;
    void UpdateSubReport(int n_module) override;
    void GetSubRptModuleMap(std::map<int, bool>& map_out) override;
    bool IsFetusReport() override;
    bool IsRIMTReport() override;
    void GetRptTallywayFile(std::vector<std::string>& vec_a, std::vector<std::string>& vec_b,
                            const char* sz_text) override;
    void SaveRptTallywayFile(std::vector<std::string>& vec_a, std::vector<std::string>& vec_b,
                             const char* sz_text) override;
    bool IsIVFHistReport() override;
    void SetIVFHistRptFlag(bool b_flag) override;
    void SetSubRptType(const std::string& str_type) override;
    bool CheckHistoryExamDate() override;
    int GetCurDisplayReportModule() override;
    void SetCurDisplayReport(int n_module) override;
    void GetReportMethodSwitchPtr(UReportDataMethodSwitchInterface*& p_switch) override;

    // The caption of a sub-report module; empty for an unknown one.
    std::string GetSubRptModuleCaption(int n_module);
    const std::vector<int>& GetSubRptModules() const { return m_vtSubRptModule; }
    bool IsMeasDBBackedUp() const { return m_bMeasDBBackedUp; }

private:
    struct DataSearch;

    void ReInitSubReportData();
    void SearchStudyForData(UBaseMeasRptStudyDef* p_study, DataSearch& search, int n_depth);
    void BackupCurMeasDBToFile();
    void RestoreMeasDBFromBackup();
    void RestoreOBFormulas();
    void ShowSubReport(int n_module);

    std::vector<std::pair<int, std::string>> m_vtEFWFormulaBackup;
    std::vector<std::pair<int, std::string>> m_vtHCACFormulaBackup;
    std::vector<int> m_vtSubRptModule;
    bool m_bMeasDBBackedUp = false;
};
