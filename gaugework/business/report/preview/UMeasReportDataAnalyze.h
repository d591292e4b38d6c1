#pragma once

#include "GaugeworkExport.h"
#include "UMeasCodes.h"
#include "UMeasReportDataProviderBase.h"

#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

class UElasRptTableData;
class UElasStatisRptData;
class UIMTCurveInterfaceForApp;
class UIVFMeasInfo;
class UReportQIMTData;
class UReportViewData;
class UReportDataFilterV2;
class UReportDataManagerV2;
class UReportGrpItems;
class UMeasDBData;
class UMeasQualifier;
class UReportMeasItem;
class UReportSingleItem;
class UXmlDocument;
class UXmlElement;
class UXmlNode;

// Writes the report data document of the current exam and report template:
// the document element's attributes, and (through the section writers)
// one element for every group, study and item of the report's view data.
// The report data manager is borrowed and never deleted here; the data
// filter and the intima-media curve interface are the analyser's own.
class GAUGEWORK_EXPORT UMeasReportDataAnalyze
{
public:
    explicit UMeasReportDataAnalyze(UReportDataManagerV2* p_manager);
    ~UMeasReportDataAnalyze();

    UMeasReportDataAnalyze(const UMeasReportDataAnalyze&) = delete;
    UMeasReportDataAnalyze& operator=(const UMeasReportDataAnalyze&) = delete;

    using IVFRecords = std::vector<UIVFMeasInfo>;
    using IVFRecordLists = std::vector<IVFRecords>;

    // Writes the attributes of the document element.
    void SetSubReportAttribute(UXmlElement* p_root);

    // The body of the document: the measurement groups, the small-parts
    // find data, the intima-media and elastography tables and the host's
    // sections, in that order. Every call builds its view data afresh from
    // the store as it then is and gives it up at its end.
    void AddMeasData(UXmlDocument* p_doc, UXmlElement* p_root);
    // The items of a find group ("FindGroup" for sub-groups, "Item" for
    // values), at any depth.
    void AddFindGroupItems(UXmlDocument* p_doc, UXmlNode* p_parent, UReportGrpItems* p_group);

    // The measurement part of the document: per fetus for obstetric
    // templates, the IVF and fluid-management tables for those templates,
    // item by item otherwise; then the elastography and strain groups and
    // the emergency-medicine data.
    void AnalyzeMeasGroups(UXmlDocument* p_doc, UXmlElement* p_root);
    // The children of one group: single items, compounds and studies.
    void AnalyzeGroupItems(UXmlDocument* p_doc, UReportGrpItems* p_group, UXmlNode* p_parent);
    // The studies that only the IVF tables write in an IVF template.
    static bool IsIVFTableStudy(int32_t n_id);

    // The IVF tables of the current exam, in an "IVF" element placed in the
    // root when it has content.
    void AnalyzeIVFData(UXmlDocument* p_doc, UXmlElement* p_root);
    // Header rows; the "Exam Date" column only when asked for.
    static void AddUterusHeader(UXmlDocument* p_doc, UXmlElement* p_row, bool b_exam_date);
    static void AddCervixHeader(UXmlDocument* p_doc, UXmlElement* p_row, bool b_exam_date);
    static void AddOvaryHeader(UXmlDocument* p_doc, UXmlElement* p_row, bool b_exam_date);
    static void AddFollicleHeader(UXmlDocument* p_doc, UXmlElement* p_row, bool b_exam_date);
    static void AddZuvavirHeader(UXmlDocument* p_doc, UXmlElement* p_row);
    static void AddZuvavirHistoryHeader(UXmlDocument* p_doc, UXmlElement* p_row);
    void AddUterusTable(UXmlDocument* p_doc, UXmlElement* p_ivf, UReportGrpItems* p_study);
    void AddCervixTable(UXmlDocument* p_doc, UXmlElement* p_ivf, UReportGrpItems* p_study);
    void AddOvaryTable(UXmlDocument* p_doc, UXmlElement* p_ivf, UReportGrpItems* p_study);
    void AddZuvavirTable(UXmlDocument* p_doc, UXmlElement* p_ivf, UReportGrpItems* p_study);
    // The follicle studies' items are captioned "Follicle n" on the way.
    void AddFollicleTable(UXmlDocument* p_doc, UXmlElement* p_ivf, const std::vector<UReportGrpItems*>& vec_studies,
                          bool b_automatic);
    // The column of an item in the IVF tables (1 to 12); 0 for none.
    static int32_t IVFColumnKey(int32_t n_item_id);
    // The final values of a group's single items by column; a later item
    // of a column replaces an earlier one.
    static std::map<int32_t, std::string> ClassifyIVFItems(UReportGrpItems* p_group);
    // History rows: one per exam of each record.
    static void AddIVFHistoryRows(UXmlDocument* p_doc, UXmlElement* p_table, const IVFRecords& vec_records,
                                  const std::string& str_label);
    static void AddOvaryHistoryRows(UXmlDocument* p_doc, UXmlElement* p_table, const IVFRecords& vec_records);
    static void AddFollicleHistoryTable(UXmlDocument* p_doc, UXmlElement* p_ivf, const IVFRecords& vec_first,
                                        const IVFRecords& vec_second);
    static void AddFollicleHistoryRows(UXmlDocument* p_doc, UXmlElement* p_table, const IVFRecords& vec_records);
    // The IVF tables over the exam history.
    void AddIVFHistTables(UXmlDocument* p_doc, UXmlElement* p_parent, UReportViewData* p_view);
    static void AddIVFOvarianArteryTable(UXmlDocument* p_doc, UXmlElement* p_ivf, const IVFRecordLists& vec_first,
                                         const IVFRecordLists& vec_second, const std::string& str_caption);

    // The intima-media tables, in an "IMT" element placed in the parent
    // when it has content.
    void AddIMTTables(UXmlDocument* p_doc, UXmlElement* p_parent, UReportViewData* p_view);
    static void AddIMTAverageRows(UXmlDocument* p_doc, UXmlElement* p_table, const std::vector<UReportQIMTData>& rows);
    static void AddIMTResultRows(UXmlDocument* p_doc, UXmlElement* p_table, const std::vector<UReportQIMTData>& rows);

    // The elastography tables, in an "ElasTableGroup" placed in the parent
    // when it has content. Each table writer answers true when the table
    // has no rows, otherwise whether the table was appended.
    void AddElasTables(UXmlDocument* p_doc, UXmlElement* p_parent, UReportViewData* p_view);
    static bool AddElasLesionTable(UXmlDocument* p_doc, UXmlElement* p_group, const UElasRptTableData& table);
    static bool AddElasQuantTable(UXmlDocument* p_doc, UXmlElement* p_group, const UElasRptTableData& table);
    static bool AddElasStatisTable(UXmlDocument* p_doc, UXmlElement* p_group, const UElasStatisRptData& statis);

    // Table helpers: a cell ("Item" with "Caption") appended to a row, and
    // an element placed in the parent when it has child elements and
    // deleted otherwise. True when the cell or element was appended.
    static bool AddCell(UXmlDocument* p_doc, UXmlElement* p_row, const std::string& str_caption);
    static bool AppendWhenFilled(UXmlNode* p_parent, UXmlElement* p_element);

    // Appends one "StdMeasItem" for the measured item to the parent; true
    // when it was appended.
    bool AnalyzeStdMeasItem(UXmlDocument* p_doc, UReportMeasItem* p_item, UXmlNode* p_parent);

    // Fills "EMData" with the emergency-medicine findings of the template,
    // grouped by study, every option listed and the chosen one checked.
    // False when the template has no findings or a finding has no
    // definition: the caller then discards "EMData".
    bool AnalyzeEMData(UXmlDocument* p_doc, UXmlElement* p_em_data);
    // The obstetric form: the per-fetus findings for each reported fetus
    // first, then the others.
    bool AnalyzeOBEMData(UXmlDocument* p_doc, UXmlElement* p_em_data);
    // One finding ("EmItems"); true when it was appended.
    bool AnalyzeEMItem(UXmlDocument* p_doc, int32_t n_finding, UXmlNode* p_parent);
    // One per-fetus finding for fetus n.
    bool AnalyzeOBEMItem(UXmlDocument* p_doc, int32_t n_finding, int32_t n_fetus, UXmlNode* p_parent);

    // The follicle count study: one "ReproductionLoc" per side, the right
    // side first, each with the host's summary and the follicle table.
    void AnalyzeReproductionReport(UXmlDocument* p_doc, UXmlElement* p_report, UReportGrpItems* p_study);
    // One side (1 left, 2 right) of the study.
    void AnalyzeReproductionLoc(int32_t n_side, UXmlDocument* p_doc, UXmlElement* p_loc, UReportGrpItems* p_study);
    // The item of the side study whose position property is the follicle
    // sequence entry of the row (any entry for a row of -1); null for none.
    static UReportSingleItem* FindFollicleItem(UReportGrpItems* p_study, int32_t n_side, int32_t n_id,
                                               int32_t n_row);
    // The value text of the item's first stored result; empty for none.
    std::string GetFirstResultText(UReportSingleItem* p_item) const;

    // Studies, compounds and single items below a measurement group. Left
    // and right values are laid out as pairs, the right one first, with
    // blank placeholders where a side is missing.
    void AnalyzeStudyChildren(UXmlDocument* p_doc, UReportGrpItems* p_study, UXmlNode* p_parent);
    // Fills the container of a study and places it in the outer node (when
    // there is one).
    void AnalyzeCompound(UXmlDocument* p_doc, UReportGrpItems* p_study, UXmlNode* p_outer, UXmlNode* p_container);
    void SetCompoundAttribute(UXmlElement* p_element, UReportGrpItems* p_study);
    // False for an item already written by a pairing.
    bool AnalyzeSingleItem(UXmlDocument* p_doc, UReportGrpItems* p_group, UReportSingleItem* p_item,
                           UXmlNode* p_parent, int32_t n_group_id, int32_t n_index);
    bool AnalyzeSidePair(UXmlDocument* p_doc, UReportGrpItems* p_group, UReportSingleItem* p_item, UXmlNode* p_parent,
                         int32_t n_index);
    bool AnalyzeSidePositionPair(UXmlDocument* p_doc, UReportGrpItems* p_group, UReportSingleItem* p_item,
                                 UXmlNode* p_parent, int32_t n_index, int32_t n_position);
    void AddBlankMeasItem(UXmlDocument* p_doc, UReportSingleItem* p_item, UXmlNode* p_parent);
    void AddBlankStudyItem(UXmlDocument* p_doc, UXmlNode* p_node, int32_t n_id);
    void AnalyzeStudyItem(UXmlDocument* p_doc, UReportGrpItems* p_study, UXmlNode* p_container);
    // True when the study has any content.
    bool AnalyzeStudyContent(UXmlDocument* p_doc, UReportGrpItems* p_study, UXmlNode* p_node);
    void AnalyzeLeftRightStudy(UXmlDocument* p_doc, UXmlNode* p_container, UReportGrpItems* p_study,
                               UXmlNode* p_outer);
    void AnalyzeLeftRightPosStudy(UXmlDocument* p_doc, UXmlNode* p_container, UReportGrpItems* p_study,
                                  int32_t n_position);
    void AnalyzeFollicleStudy(UXmlDocument* p_doc, UXmlNode* p_container, UReportGrpItems* p_study,
                              UXmlNode* p_outer);
    // Items measured on either side, without and with a position index.
    static bool IsSideMeasItem(int32_t n_id);
    static bool GetSidePositionIndex(int32_t n_id, int32_t& n_index);

    // The fluid-management template: the B-line study with its twelve lung
    // zones, plain tables and the diagnosis sum of the root group, in a
    // "FluidManagement" element placed in the root when it has content.
    void AnalyzeFluidManagement(UXmlDocument* p_doc, UXmlElement* p_root, UReportGrpItems* p_group);
    void AnalyzeKeenBLineStudy(UXmlDocument* p_doc, UXmlElement* p_element, UReportGrpItems* p_study);
    // The table of the first zone study the predicate accepts, or the
    // missing-zone table.
    void AnalyzeKeenBLineZone(UXmlDocument* p_doc, UXmlElement* p_element, UReportGrpItems* p_study,
                              const std::function<bool(int32_t)>& is_zone);
    void AnalyzeKeenBLineTable(UXmlDocument* p_doc, UXmlElement* p_table, UReportGrpItems* p_zone);
    void AnalyzeFluidTable(UXmlDocument* p_doc, UXmlElement* p_table, UReportGrpItems* p_study);

    // Report settings; they hold for every document until set again.
    void SetDisplayAllFetus(bool b_value) { m_bDisplayAllFetus = b_value; }
    void SetDisplayParam(bool b_value) { m_bDisplayParam = b_value; }
    void SetNoSidePairing(bool b_value) { m_bNoSidePairing = b_value; }
    void SetMeasGroups(bool b_value) { m_bMeasGroups = b_value; }
    void SetFindData(bool b_value) { m_bFindData = b_value; }
    void SetIMTData(bool b_value) { m_bIMTData = b_value; }
    void SetIMTTrendColumns(int32_t n_columns) { m_nIMTTrendColumns = n_columns; }
    bool GetDisplayAllFetus() const { return m_bDisplayAllFetus; }
    bool GetDisplayParam() const { return m_bDisplayParam; }
    bool GetNoSidePairing() const { return m_bNoSidePairing; }
    bool GetMeasGroups() const { return m_bMeasGroups; }
    bool GetFindData() const { return m_bFindData; }
    bool GetIMTData() const { return m_bIMTData; }
    int32_t GetIMTTrendColumns() const { return m_nIMTTrendColumns; }

    // The host's provider of extra sections for the next document; null
    // when the host registered none.
    void SetDataProvider(UMeasReportDataProviderBase* p_provider) { m_pDataProvider = p_provider; }
    UMeasReportDataProviderBase* GetDataProvider() const { return m_pDataProvider; }

    // Every call of the host's provider goes through here: without a
    // provider nothing is called, outputs stay as they are and the answer
    // is false, empty or zero.
    template <typename Result, typename... Params, typename... Args>
    Result CallProvider(Result (UMeasReportDataProviderBase::*op)(Params...), Args&&... args) const
    {
        if (m_pDataProvider == nullptr)
        {
            if constexpr (std::is_void_v<Result>)
                return;
            else
                return Result{};
        }
        return (m_pDataProvider->*op)(std::forward<Args>(args)...);
    }

    MEAS_PACK_TYPE GetPackType() const { return m_nPackType; }
    void SetPackType(MEAS_PACK_TYPE n_type) { m_nPackType = n_type; }
    UReportDataManagerV2* GetReportDataManager() const { return m_pRptDataMng; }
    UReportDataFilterV2* GetDataFilter() const { return m_pDataFilter; }
    int32_t GetFetusNum() const { return m_nFetusNum; }
    int32_t GetCurFetus() const { return m_nCurFetus; }
    // Values are listed for every fetus in turn.
    bool IsMultiFetusListLayout() const { return m_bDisplayParam && m_bDisplayAllFetus && m_nFetusNum > 1; }

    // The text of a definition id in an "id" attribute: decimal inside
    // -99999999 to 999999999, empty outside.
    static std::string IdText(int32_t n_id);
    static const char* FlagText(bool b_value) { return b_value ? "1" : "0"; }

private:
    void AddResultValues(UXmlDocument* p_doc, UReportMeasItem* p_item, UXmlElement* p_element);
    // The report's text of one stored result, read with the result's own
    // qualifier. View-data results carry their value index counted from 1,
    // as the value kinds of the converter do.
    std::string ResultValueText(const UMeasDBData& result) const;
    void SetStudyAttributes(UXmlElement* p_element, UReportGrpItems* p_study, bool b_thyroid_correction);
    bool IsObTemplate() const;
    // The blanks that let a pair start in the left-hand column.
    void AlignPairColumn(UXmlDocument* p_doc, UReportGrpItems* p_group, UReportSingleItem* p_item,
                         UXmlNode* p_parent, int32_t n_index, bool b_stop_at_ga_item);
    // The finding with its options; the fetus letter is written when not
    // empty, the stored value is read with the qualifier.
    bool WriteEMItem(UXmlDocument* p_doc, int32_t n_finding, const std::string& str_fetus,
                     const UMeasQualifier& qualifier, UXmlNode* p_parent);

    MEAS_PACK_TYPE m_nPackType = static_cast<MEAS_PACK_TYPE>(18);
    UReportDataManagerV2* m_pRptDataMng = nullptr;
    UReportDataFilterV2* m_pDataFilter = nullptr;
    int32_t m_nPatientIndex = 0;
    int32_t m_nStudyIndex = 0;
    int32_t m_nSeriesIndex = 0;
    int32_t m_nCurExamIndex = 0;
    int32_t m_nFetusNum = 0;
    int32_t m_nCurFetus = 0;
    bool m_bDisplayAllFetus = false;
    bool m_bDisplayParam = false;
    bool m_bNoSidePairing = false;
    bool m_bMeasGroups = true;
    bool m_bFindData = true;
    bool m_bIMTData = false;
    int32_t m_nIMTTrendColumns = 2;
    UReportGrpItems* m_pMeasRootGroup = nullptr;
    UReportGrpItems* m_pStrainRootGroup = nullptr;
    UReportGrpItems* m_pSTEElasRootGroup = nullptr;
    UReportGrpItems* m_pSMFindGroup = nullptr;
    UMeasReportDataProviderBase* m_pDataProvider = nullptr;
    UIMTCurveInterfaceForApp* m_pIMTCurveInterface = nullptr;

    friend struct UMeasReportDataAnalyzeTestAccess;
};
