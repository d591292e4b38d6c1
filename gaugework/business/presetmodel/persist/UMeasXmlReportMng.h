#pragma once

#include "GaugeworkExport.h"

#include <cstdint>
#include <map>
#include <string>
#include <utility>
#include <vector>

class UMeasDAGNode;
class UReportTemplate;
class UXmlDocument;
class UXmlElement;
class UXmlNode;

// The report template files of the measurement presets. A template folder
// (a path ending in a separator) holds the list file "ReportList.xml" and
// one folder per template id with "MeasReport/MeasReport.xml". Reading a
// template builds its user report studies into the definition graph.
// Every file is written whole or not at all: a failed write leaves the
// previous file in place. Main task thread only.
class GAUGEWORK_EXPORT UMeasXmlReportMng
{
public:
    using IdCaptionList = std::vector<std::pair<std::string, std::string>>;

    static constexpr const char* m_strReportListFile = "ReportList.xml";
    static constexpr const char* m_strXmlReportDir = "MeasReport";
    static constexpr const char* m_strXmlReportFile = "MeasReport.xml";

    static UMeasXmlReportMng* GetInstance();
    void Init() {}

    // The templates of the folder's list, in list order; the caller owns
    // them. Ids whose file is missing or unreadable are skipped.
    void GetReportTemplateList(const std::string& str_folder, std::vector<UReportTemplate*>& vec_out);
    // Writes every template's file and then the list file.
    bool SetReportTemplateList(const std::string& str_folder, const std::vector<UReportTemplate*>& vec_templates);
    UReportTemplate* LoadOneReportTemplate(const std::string& str_file);
    bool SaveOneReportTemplate(UReportTemplate* p_template, const std::string& str_file, bool b_sub_items);
    bool GetReportListLite(const std::string& str_folder, IdCaptionList& vec_out);
    bool ExportTemplateList(const std::string& str_src, const std::string& str_dst,
                            const std::vector<std::string>& vec_ids);
    bool ImportTemplateList(const std::string& str_src, const std::string& str_dst,
                            std::map<std::string, std::string>& map_ids);
    bool ResetReportId(const std::string& str_folder, std::map<std::string, std::string>& map_ids,
                       const std::map<int32_t, int32_t>& map_meas_ids);
    bool ResetMeasIdInReport(const std::string& str_folder, const std::map<int32_t, int32_t>& map_meas_ids);
    // Copies the plain files and the sub-folders of the source into the
    // destination; both must exist.
    bool CopyDir(const std::string& str_dst, const std::string& str_src);
    bool SaveReportConfigInfo(const std::string& str_file);

    // The template file of an id in a folder.
    static std::string TemplateFile(const std::string& str_folder, const std::string& str_id);
    // Integer and flag forms of the files.
    static std::string IntVal2Str(int32_t n_value);
    static const char* Bool2IntStr(bool b_value) { return b_value ? "1" : "0"; }
    static int32_t Str2Int(const std::string& str_text);
    // The ultrasound images per row of a "USImgNum" text: 1 to 4, else 2.
    static int32_t ImagesPerRow(const std::string& str_text);

private:
    UMeasXmlReportMng() = default;
    bool GetReportList(const std::string& str_file, IdCaptionList& vec_out);
    bool WriteList(const std::string& str_file, const IdCaptionList& vec_list);
    void ParserRptTmplNode(UXmlNode* p_node, UReportTemplate* p_template);
    void ParserRptRootStudy(UXmlNode* p_node, UReportTemplate* p_template);
    void ParserRptStudy(UXmlNode* p_node, UMeasDAGNode* p_parent, UReportTemplate* p_template);
    void SetRptTmplAttribute(UXmlElement* p_element, UReportTemplate* p_template);
    UXmlElement* AddCustomRptStudyNode(int32_t n_id, UXmlDocument* p_doc, bool b_top, bool b_sub_items);
    UXmlElement* AddMeasStdNode(int32_t n_id, UXmlDocument* p_doc, bool b_sub_items, const std::string& str_parent);
    void ResetReportMeasId(UXmlNode* p_node, const std::map<int32_t, int32_t>& map_meas_ids);
    // A new report study id that no node of the graph, in memory or
    // stored, holds.
    int32_t NewStudyId();
    static bool IsNodeIdInUse(int32_t n_id);

    std::vector<UReportTemplate*> m_vecWorking; // not owned
};
