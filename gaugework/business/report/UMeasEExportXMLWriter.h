#pragma once

#include "GaugeworkExport.h"
#include "UElasExportData.h"
#include "UElasRptTableData.h"
#include "UElasStatisRptData.h"

#include <cstdint>
#include <map>
#include <string>
#include <vector>

class UBaseMeasRptStudyDef;
class UDataBase;
class UDBInterface;
class UPatientArchives;
class UReportTemplate;
class UXmlDocument;
class UXmlElement;

// Writes the elastography results of one exam as the exchange document
// "ElasData.xml" (root "ElasData"). A plain value: the constructor gathers
// everything the document will hold (the elastography, strain, ratio,
// directional ratio and RAC results of the template's custom report study,
// the LSM or TSM, STQ and STEQ lesion sets and the LST table), and the
// writer is read-only afterwards. The template, the query interface and the
// archive are not owned; copies share them and copy the gathered data.
// Main task only.
class GAUGEWORK_EXPORT UMeasEExportXMLWriter
{
public:
    // Gathers through the template's report study and settings.
    UMeasEExportXMLWriter(UReportTemplate* p_template, UDBInterface* p_db, int32_t n_exam_index,
                          UPatientArchives* p_archives);
    // Without a template: the STQ and STEQ sets of every mode only.
    explicit UMeasEExportXMLWriter(UDBInterface* p_db);
    UMeasEExportXMLWriter(const UMeasEExportXMLWriter& other) = default;
    UMeasEExportXMLWriter& operator=(const UMeasEExportXMLWriter& other) = default;
    ~UMeasEExportXMLWriter();

    // Whether anything was gathered (the LST statistics alone do not count).
    bool HasData() const;
    // Builds the whole document and puts it in place of the file at the
    // path in one step, readable by the owner only: the file that was there
    // stays until the new one is whole. False, with the old file as it was,
    // when the document cannot be built or written.
    bool WriteToXML(const char* p_file_path);
    bool WriteToXML(const std::string& str_path) { return WriteToXML(str_path.c_str()); }
    // Appends the STEQ and then the STQ group to a document the caller owns
    // and writes; true.
    bool WriteToXML(UXmlDocument* p_doc, UXmlElement* p_parent);

    // Starts a program without waiting for it: the command line is split at
    // blanks (double quotes group, and are dropped), the first word is the
    // program (looked up in PATH when it has no "/"), the others its
    // arguments; no shell sees the line. The ended program is collected.
    // False when nothing could be started (empty line, missing or
    // non-executable program).
    bool Exec(std::string str_command);

private:
    friend struct UMeasEExportXMLWriterTestAccess;

    // ---- gathering ----
    void PrepareData();
    void PrepareAllData();
    void PrepareAllSTQData();
    void PrepareAllSTEQData();
    void PrepareDataByRpt();
    void PrepareSTQData();
    void PrepareSTEQData();
    void PrepareLSMData();
    void PrepareLSTData();

    // Walks one report study; false.
    bool InitElasDataOfStudy(UBaseMeasRptStudyDef* p_rpt_study);
    // Hands one recognised sub-item to its collector; true.
    bool InitElasRptStudyOrOpItem(int32_t n_id);
    // Ops: false when the id names no measure op.
    bool AddElasItem(int32_t n_op_id);
    bool AddStrainItem(int32_t n_op_id);
    // Report studies: false when the id names no report study.
    bool AddElasRatioItem(int32_t n_study_id);
    bool AddStrainRatioItem(int32_t n_study_id);
    bool AddDirectRatioItem(int32_t n_study_id);
    bool AddRACItem(int32_t n_study_id);

    // Fill one record from the values stored under one qualifier text,
    // keyed by item unique name.
    void AnalysisElasAValue(UEBaseData& a_value, std::map<std::string, float> map_values);
    void AnalysisElasShellValue(UEShellData& shell, std::map<std::string, float> map_values, const UEBaseData& a_value,
                                bool b_direction);
    void AnalysisERAValue(UERBaseData& a_value, std::map<std::string, float> map_values, bool b_direction);
    void AnalysisERShellValue(UERShellData& shell, std::map<std::string, float> map_values,
                              const UERBaseData& a_value, bool b_direction);
    // a / b; 0 when b is within a millionth of 0.
    static float CalcRatio(float f_a, float f_b);

    // ---- measurement groups ----
    void FormatElasData(UXmlDocument* p_doc, UXmlElement* p_doc_root);
    void FormatElasRatioData(UXmlDocument* p_doc, UXmlElement* p_doc_root);
    void FormatStrainData(UXmlDocument* p_doc, UXmlElement* p_doc_root);
    void FormatStrainRatioData(UXmlDocument* p_doc, UXmlElement* p_doc_root);
    void FormatDRatioData(UXmlDocument* p_doc, UXmlElement* p_doc_root);
    void FormatRACData(UXmlDocument* p_doc, UXmlElement* p_doc_root);
    // b_elas: the elastography form, else the strain form.
    void FormatEBaseData(UXmlElement* p_element, const UEBaseData& data, bool b_elas);
    void FormatEShellData(UXmlElement* p_element, const UEShellData& data, bool b_elas);
    void FormatERBaseData(UXmlElement* p_element, const UERBaseData& data, bool b_elas);
    void FormatERShellData(UXmlElement* p_element, const UERShellData& data, bool b_elas);

    // ---- lesion and LST groups ----
    void FormatLSMData(UXmlDocument* p_doc, UXmlElement* p_doc_root);
    void FormatSTQData(UXmlDocument* p_doc, UXmlElement* p_doc_root);
    void FormatSTEQData(UXmlDocument* p_doc, UXmlElement* p_doc_root);
    void FormatSingleData(UXmlDocument* p_doc, UXmlElement* p_parent, const UELesionData& data, bool b_text_diam);
    void FormatLSTData(UXmlDocument* p_doc, UXmlElement* p_doc_root);
    // One of the STQ groups: its element name and its sets.
    void FormatLesionGroup(UXmlDocument* p_doc, UXmlElement* p_doc_root, const char* sz_group,
                           const std::vector<UELesionData>& vec_sets);

    UReportTemplate* m_pReportTemplate = nullptr;
    UDBInterface* m_pDBInterface = nullptr;
    UDataBase* m_pDataSource = nullptr;
    int32_t m_nExamIndex = -1;
    UPatientArchives* m_pPatientArchives = nullptr;
    std::vector<UEUnivSTEData> m_vElasData;
    std::vector<UERUnivSTEData> m_vElasRatioData;
    std::vector<UEUnivData> m_vStrainData;
    std::vector<UERUnivData> m_vStrainRatioData;
    UELesionData m_lsmData;
    std::vector<UELesionData> m_vSTQData;
    std::vector<UELesionData> m_vSTEQData;
    UElasRptTableData m_lstTable;
    UElasStatisRptData m_lstStatis;
    std::vector<UDRData> m_vDRData;
    std::vector<URACData> m_vRACData;
};
