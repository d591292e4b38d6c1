#pragma once

#include "GaugeworkExport.h"
#include "UMeasQualifier.h"
#include "UReportItemInfo.h"

#include <cstdint>
#include <map>
#include <string>
#include <vector>

class UBaseMeasItemDefEx;
class UBaseMeasOpDef;
class UBaseMeasRptStudyDef;
class UDBInterface;
class UMeasDAGNode;
class UMeasReportData;
class UReportDataManagerV2;
class UReportTemplate;

// The walk of a report template over the stored measurements of one exam:
// the template's report study graph is visited depth first, every study,
// operation and item that has data is expanded over its qualifier
// combinations, and each finished node is handed to the registered
// measurement-module observer, parents before children. Fixed nodes (screen
// type, assigned values, diagnosis, find data, analysis trees, special
// templates) follow the measurement tree.
//
// The walk runs on the worksheet thread; the only thing another thread may
// change while it runs is the manager's data-thread stop flag.
class GAUGEWORK_EXPORT UParseReportTemplate
{
public:
    // Reads the obstetric preset values the walk needs: construct on the
    // main task, since they are answered by synchronous preset messages.
    UParseReportTemplate(UReportDataManagerV2* p_manager, UDBInterface* p_store);
    UParseReportTemplate(const UParseReportTemplate&) = delete;
    UParseReportTemplate& operator=(const UParseReportTemplate&) = delete;
    virtual ~UParseReportTemplate();

    // A null template parses nothing. Assigned values are sent only for the
    // main template.
    virtual void Parse(const UReportTemplate* p_template, bool b_main_template);
    // The history root of a history walk; null here.
    virtual UMeasReportData* GetHistReportData();
    virtual void ParseRootStudy();
    virtual void ParseRptStudy(UMeasReportData* p_parent_group, UBaseMeasRptStudyDef* p_rpt_study,
                               UMeasQualifier* p_qualifier, bool b_expanded);
    virtual void ParseMeasOp(UMeasReportData* p_op_group, UBaseMeasOpDef* p_meas_op, UMeasQualifier* p_qualifier,
                             bool b_expanded);
    virtual void ParseRptItem(UMeasReportData* p_parent_group, int32_t n_item_id, UMeasQualifier* p_qualifier,
                              bool b_expanded);
    virtual void InitGroupNode(UMeasReportData* p_group, UMeasReportData* p_parent_group, int32_t n_id,
                               UMeasQualifier* p_qualifier);
    virtual void CreateItemNode(UMeasReportData* p_parent_group, UBaseMeasItemDefEx* p_item,
                                UMeasQualifier* p_qualifier);

    // Sends one node to the observer, synchronously; the node stays ours.
    // Without an observer the node is dropped (logged once per walk).
    void NotifyReportData(UMeasReportData* p_node);
    // Sends the node's not yet sent ancestors, top first, then the node.
    void NotifyWithAncestors(UMeasReportData* p_node);

    void NotifyFixedUIType(const UReportTemplate* p_template);
    void NotifyDiagnosis(const UReportTemplate* p_template, UDBInterface* p_store);
    void ParseAssignedData(UDBInterface* p_store, const UReportTemplate* p_template, int32_t n_sub_module);

    // Side, distance, fetus and segment flags from parameters 2, 3, 4 and 18
    // (set when present and not 0) and the position set from parameter 22
    // (-1 when absent). A null definition is reported with "p_item" and
    // adds nothing.
    static void ComposeItemQualifier(const UBaseMeasItemDefEx* p_item, int32_t n_fetus,
                                     std::vector<UMeasQualifier>& lst);
    static void ComposeOpQualifier(const UBaseMeasOpDef* p_op, int32_t n_fetus, std::vector<UMeasQualifier>& lst);
    // A standard study's side, distance and fetus marks (set when above 0),
    // no segments, and its position set.
    static void ComposeStudyQualifier(const UBaseMeasRptStudyDef* p_study, int32_t n_fetus,
                                      std::vector<UMeasQualifier>& lst);

    // The input check the program applies to a value typed into the node:
    // 1, 2 or 3.
    int32_t GetInputVerifierType(int32_t n_item_id, UMeasQualifier* p_qualifier);
    void SetMaxSavedTimes(UMeasReportData* p_node);

    // The Keen B-line sum laid out in lines narrower than the limit in the
    // system font: each token keeps its separating comma.
    static std::vector<std::string> BreakBLineTokens(const std::string& str_text, int32_t n_limit);

protected:
    static std::string Translate(const char* sz_key);
    static std::string ToUtf8(std::string str_text);
    static bool IsFollicleStudyId(int32_t n_id);
    static bool IsFollicleItem(int32_t n_id);
    // Patient-information header types of obstetric templates.
    static bool IsOBHeaderType(int32_t n_type);
    static bool IsEFWItem(int32_t n_id);
    static bool IsVasRatioItem(int32_t n_id);
    static bool IsCMPRComponent(int32_t n_id);
    // Follicle values are kept under the sequence positions 0 to 20: the
    // qualifier of position n_index on top of the base.
    static constexpr int32_t s_nSequenceCount = 21;
    static UMeasQualifier SequenceQualifier(const UMeasQualifier& base, int32_t n_index);

    // Graph node types of operations and of report studies.
    static bool IsOpNodeType(int32_t n_type);
    static bool IsReportStudyNodeType(int32_t n_type);
    // Whether an item is shown under the group: the store's report display
    // flag (unless an obstetric header and a group that is no operation),
    // the "RAP" item always, the EFW and corrected circumference items by
    // the cache's choice.
    bool IsItemShown(int32_t n_item_id, const UMeasReportData* p_parent_group, const UBaseMeasItemDefEx* p_item);

    void ParseStudyChildren(UMeasReportData* p_parent_group, UBaseMeasRptStudyDef* p_rpt_study);
    // The shown sub-items of a study that a walk of its children visits, in
    // order: a mini report leaves out the items the manager adds to
    // obstetric templates.
    std::vector<UReportItemInfo::SubItem> WalkedSubItems(UBaseMeasRptStudyDef* p_rpt_study) const;
    // The root group made anew (an empty group node); with the template's
    // custom report study it takes level 0, its id and caption and the study
    // is the answer, else none.
    UBaseMeasRptStudyDef* ResetRootData();
    // The qualifiers a study expands into: none for an expanded or
    // non-standard study.
    std::vector<UMeasQualifier> StudyQualifiers(UBaseMeasRptStudyDef* p_rpt_study, bool b_expanded);
    // The one qualifier a study's items are read under: the single composed
    // one, else the given one (none: empty); parsed.
    static UMeasQualifier WorkingQualifier(const std::vector<UMeasQualifier>& vec_qualifiers,
                                           const UMeasQualifier* p_qualifier);
    // The ids of the study's shown sub-items, and of an operation's report
    // results (a measuring operation) or all its results, set as the
    // group's result list.
    static std::vector<int32_t> SetStudyResultList(UMeasReportData* p_group, UBaseMeasRptStudyDef* p_rpt_study);
    static std::vector<int32_t> SetOpResultList(UMeasReportData* p_op_group, UBaseMeasOpDef* p_meas_op);
    bool HasReportData(int32_t n_id, const UMeasQualifier* p_qualifier);
    bool HasOnlyItems(UBaseMeasRptStudyDef* p_rpt_study);
    std::string MakeCaption(int32_t n_id, UMeasQualifier* p_qualifier);
    static std::string MakeQualifierCaption(UMeasQualifier* p_qualifier);

    // The values of an item node: final value, index values, checklist.
    void FillItemValues(UMeasReportData* p_node, UBaseMeasItemDefEx* p_item, int32_t n_method,
                        const UMeasQualifier* p_qualifier);
    void FillIndexValues(UMeasReportData* p_node, int32_t n_item_id, UMeasQualifier& qual_node);
    void FillChecklistValues(UMeasReportData* p_node, int32_t n_item_id);
    // Obstetric item data.
    void FillObItemData(UMeasReportData* p_node, UMeasQualifier* p_qualifier);
    void FillEFWItemData(UMeasReportData* p_node, UMeasQualifier* p_qualifier,
                         std::vector<UMeasReportData*>& vec_extra);
    void AddEFWGrowthPercentNodes(UMeasReportData* p_node, UMeasQualifier* p_qualifier,
                                  std::vector<UMeasReportData*>& vec_extra);
    void AddEFWPercentileNode(UMeasReportData* p_node, UBaseMeasItemDefEx* p_percentile,
                              std::vector<UMeasReportData*>& vec_extra);
    std::string GetItemValueText(UMeasQualifier* p_qualifier, int32_t n_item_id);
    std::string GetGAFormulaList(int32_t n_item_id);
    void ParseFetusScore();

    // Follicles.
    void ParseKeenFollicleStudy(UMeasReportData* p_group, UBaseMeasRptStudyDef* p_study,
                                UMeasQualifier* p_qualifier);
    void OrganizeKeenFLCStudy(UMeasReportData* p_flc_group);
    void BuildKeenFLCTables(UMeasReportData* p_child_group, std::vector<UMeasReportData*>& vec_nodes);

    // Elastography studies and vascular ratios.
    void ParseElasRptStdStudy(int32_t n_id, UMeasReportData* p_parent_group);
    void ParseElasStudyItems(int32_t n_id, UMeasReportData* p_group, UMeasQualifier* p_qualifier,
                             const std::vector<int32_t>& vec_ids);
    void FillVasRatioData(UMeasReportData* p_node);

    // Special templates, by the template id.
    void ParseSpecialTemplate();
    void ParseLVAnalysis();
    void ParseSEData();
    void ParseTTQAData();
    void NotifyTTQATable(const std::vector<std::string>& vec_keys,
                         const std::map<std::string, std::vector<std::string>>& map_texts,
                         const std::vector<std::string>& vec_labels);

    // Find data and analysis trees.
    void ParseFindData();
    void ParseBreastAnalysis();
    bool AddBreastAnalysisItem(UMeasReportData* p_group, int32_t n_item_id, int32_t n_side, int32_t n_lesion,
                               bool b_value_as_caption);
    void ParseThyroidAnalysis();
    bool AddThyroidAnalysisItem(UMeasReportData* p_group, int32_t n_item_id, int32_t n_lobe_type,
                                int32_t n_nodule);

    // Hides a parent group that repeats its child's id and has no
    // qualifier of its own; false when it was hidden already or cannot be.
    static bool HideDuplicateParent(UMeasReportData* p_parent_group, int32_t n_id);

    UDBInterface* m_pDBInterface = nullptr;
    UReportDataManagerV2* m_pRptDataMng = nullptr;
    UMeasReportData* m_pRootData = nullptr;
    int32_t m_nElasRptMode = 0;
    int32_t m_nFWGPType = 0;
    int32_t m_nFWGPFormula = 0;
    bool m_bFWGADisplay = false;
    UReportTemplate* m_pTemplate = nullptr;

private:
    static void ComposeFromParameters(const UMeasDAGNode* p_node, int32_t n_fetus, std::vector<UMeasQualifier>& lst);

    bool m_bDropLogged = false;
};
