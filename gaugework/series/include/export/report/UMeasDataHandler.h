#pragma once

#include "UEditMeasDataInfo.h"
#include "URptDataHandlerBase.h"

#include <string>
#include <vector>

class UDBInterface;
class UElasStatisRptData;
class UMeasQualifier;
class UMeasReportDataForApp;

// The report data handler of measured values: a report application asks it
// cell by cell for the text of a value (by item, value tag and qualifier)
// and hands back what the user typed; it reads and writes the exam's
// measurement store and keeps one edit entry per edited value so that the
// measurement side can follow the edits when the report edit ends. It also
// serves the report as a whole: rebuilding the report data, ending the
// edit, clearing what a template shows, one value method for all items,
// the report's pictures, deleted table rows and the elastography export.
// Main task only.
class GAUGEWORK_EXPORT UMeasDataHandler : public URptDataHandlerBase
{
public:
    // The longest value text a cell may hand back.
    static constexpr size_t s_nMaxValueText = 255;
    // The longest diagnosis text kept, in bytes.
    static constexpr size_t s_nMaxDiagnoseBytes = 1024;

    explicit UMeasDataHandler(bool b_mini_rpt);
    ~UMeasDataHandler() override;
    UMeasDataHandler(const UMeasDataHandler&) = delete;
    UMeasDataHandler& operator=(const UMeasDataHandler&) = delete;

    bool GetMeasValueStr(int n_item, int n_tag, const std::string& str_qualifier, std::string& str_text) override;
    void SaveMeasValue(int n_item, int n_tag, const std::string& str_qualifier, const std::string& str_text) override;
    void SwapFLCMeasValue(std::string& str_qualifier_a, std::string& str_qualifier_b) override;
    void GetEditRelaId(int n_item, std::vector<int>& vec_related) override;
    std::string GetDiagnoseValue() override;
    void SaveDiagnoseValue(const std::string& str_text) override;
    void GetEMData(int n_item, int& n_value, int n_extra) override;
    void SaveEMData(int n_item, int n_value, int n_extra) override;

    void StartParseReportTemplate() override;
    void EndMeasDataThread() override;
    void EndReportEdit(bool b_save) override;
    void NotifyMeasManager() override;
    void StopImageAutoPlay() override;
    void HandleAllDataMethodChanged(int n_method) override;
    void ClearMeasDataByTemplate() override;
    void ClearGeneralTemplateData() override;
    bool SaveRptUltraPicList(std::vector<std::string>& vec_pictures) override;
    void GetRptUltraPicList(std::vector<std::string>& vec_pictures) override;
    void HandleRowDatDeleted(int n_item, const std::string& str_qualifier, int n_row) override;
    bool PrepareElasExportData(std::string& str_file) override;

    const std::vector<UEditMeasDataInfo>& GetEditList() const { return m_vtEditInfo; }
    bool IsDataCleared() const { return m_bDataCleared; }
    bool IsSubRptValueBlocked() const { return m_bSubRptValueBlocked; }
    UMeasReportDataForApp* GetReportData() const { return m_pReportData; }

private:
    int DisplayModule();
    std::string ReportKey();
    bool IsValueEdited(int n_item, int n_tag, UMeasQualifier& qualifier);
    void ReadStoreValue(int n_item, int n_tag, UMeasQualifier& qualifier, std::string& str_text);
    void ReadVesselQuality(int n_item, int n_tag, UMeasQualifier& qualifier, std::string& str_text);
    void ReadElastography(int n_item, int n_tag, int n_module, std::string& str_text);
    // The display type of an elastography sub-report, 0 when unknown.
    int ElasDisplayType(int n_module);
    void ReadVesselRatio(int n_item, int n_tag, UMeasQualifier& qualifier, std::string& str_text);
    void WriteSubReport(int n_module, int n_item, int n_tag, UMeasQualifier& qualifier, const std::string& str_text);
    void SaveChecklist(int n_item, int n_tag, UMeasQualifier& qualifier);
    void SaveGAFormula(int n_item, UMeasQualifier& qualifier, const std::string& str_name);
    void SaveValueMethod(int n_item, UMeasQualifier& qualifier, const std::string& str_text);
    void SaveVesselRatio(int n_item, int n_tag, const std::string& str_qualifier, const std::string& str_text);
    void SaveAssignedResult(int n_item, const std::string& str_text);
    void SaveItemValue(int n_item, int n_tag, UMeasQualifier& qualifier, const std::string& str_text);
    UEditMeasDataInfo MakeEditRecord(int n_item, int n_index, UMeasQualifier& qualifier);
    bool FillValue(UEditMeasDataInfo& edit, int n_item, const std::string& str_text);
    // Deletes the value of a pelvic-floor UTA result's source item with the
    // result's deleted value.
    void DeleteUTASource(const UUnivMeasData& record, bool b_calc);
    void RecordEdit(const UEditMeasDataInfo& edit);
    void ClearTemplateFindings();
    void ClearAnalysisItems(bool b_breast, bool b_further_breast, bool b_thyroid);
    void DropElasStatistics();

    UMeasReportDataForApp* m_pReportData = nullptr;
    UDBInterface* m_pDBInterface = nullptr;
    std::vector<UEditMeasDataInfo> m_vtEditInfo;
    bool m_bDataCleared = false;
    bool m_bSubRptValueBlocked = false;
    UElasStatisRptData* m_pElasStatisData = nullptr;
};
