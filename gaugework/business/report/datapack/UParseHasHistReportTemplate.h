#pragma once

#include "UParseReportTemplate.h"

#include <cstdint>
#include <map>
#include <string>

// The template walk of one exam of the IVF history report: instead of
// sending a node for every value it builds one tree of the template's
// studies whose groups carry the exam's values as index data, the exam's
// date first, filed under history key 0 so that the report data pack can
// add the other exams under keys 1, 2 and so on. The tree belongs to the
// walk and lives until the walk is deleted.
class GAUGEWORK_EXPORT UParseHasHistReportTemplate : public UParseReportTemplate
{
public:
    // Reads the exam's date through the report accessor (none: no date).
    UParseHasHistReportTemplate(UReportDataManagerV2* p_manager, UDBInterface* p_store, int32_t n_exam);

    UMeasReportData* GetHistReportData() override;
    void ParseRootStudy() override;
    void ParseRptStudy(UMeasReportData* p_parent_group, UBaseMeasRptStudyDef* p_rpt_study,
                       UMeasQualifier* p_qualifier, bool b_expanded) override;
    void ParseMeasOp(UMeasReportData* p_op_group, UBaseMeasOpDef* p_meas_op, UMeasQualifier* p_qualifier,
                     bool b_expanded) override;
    void ParseRptItem(UMeasReportData* p_parent_group, int32_t n_item_id, UMeasQualifier* p_qualifier,
                      bool b_expanded) override;
    // The group is made as by the walk but left off its parent: the history
    // walk links a group itself, and only when it has content.
    void InitGroupNode(UMeasReportData* p_group, UMeasReportData* p_parent_group, int32_t n_id,
                       UMeasQualifier* p_qualifier) override;
    void CreateItemNode(UMeasReportData* p_parent_group, UBaseMeasItemDefEx* p_item,
                        UMeasQualifier* p_qualifier) override;
    virtual void ParseHistStudyChildren(UMeasReportData* p_parent_group, UBaseMeasRptStudyDef* p_rpt_study);

    // The measurement item type of a history study's group; -1 for others.
    int32_t GetHistStudyType(int32_t n_study_id) const;
    // A group worth showing: it has sub-nodes, or more than one index
    // entry (the date counts as one) whose text is neither empty nor one
    // blank.
    static bool HasContent(const UMeasReportData* p_node);
    const std::string& GetExamDateText() const { return m_strExamDate; }

private:
    void AppendEntry(UMeasReportData* p_group, const std::string& str_text);
    // Links the group to its parent when it has content, else deletes it.
    static void KeepIfContent(UMeasReportData* p_group, UMeasReportData* p_parent_group);

    std::map<int32_t, int32_t> m_mapHistStudyTypes;
    std::string m_strExamDate;
};
