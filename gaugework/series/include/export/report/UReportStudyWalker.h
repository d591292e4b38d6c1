#pragma once

#include "GaugeworkExport.h"
#include <cstdint>
#include <functional>
#include <vector>

class UBaseMeasOpDef;
class UBaseMeasRptStudyDef;
class UReportTemplate;

// Walks the report studies of a report template as a report shows them:
// items, operations (with their result items), groups of sub-operations
// and nested report studies, in child order, leaving out what the report
// options hide. The hooks decide what happens at each node; a hook left
// empty lets every study in and does nothing.
class GAUGEWORK_EXPORT UReportStudyWalker
{
public:
    // The report studies of the template: its list when the list is used,
    // else its one study; ids that are not report studies are left out.
    static std::vector<UBaseMeasRptStudyDef*> GetTemplateStudies(const UReportTemplate* p_template);
    // The result items of an operation, in child order.
    static std::vector<int32_t> GetOpResultItems(UBaseMeasOpDef* p_op);

    void Walk(UBaseMeasRptStudyDef* p_study);

    // Whether a nested study (or the top one) is walked.
    std::function<bool(UBaseMeasRptStudyDef*)> enterStudy;
    // An item of the study.
    std::function<void(int32_t, UBaseMeasRptStudyDef*)> onItem;
    // An operation reached in a study or a group.
    std::function<void(UBaseMeasOpDef*)> onOp;
    // After a nested study was walked.
    std::function<void(UBaseMeasRptStudyDef*)> afterSubStudy;

private:
    void WalkOpGroup(UBaseMeasOpDef* p_group, int32_t n_depth);
};
