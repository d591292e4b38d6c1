#pragma once

#include "GaugeworkExport.h"
#include "UMeasQualifier.h"

#include <cstdint>
#include <vector>

class UBaseMeasItemDefEx;
class UBaseMeasOpDef;
class UBaseMeasRptStudyDef;
class UMeasDAGNode;

// The walk of a report template over the stored measurements of one exam.
// Here: how a definition's marks expand into the qualifier combinations
// (fetus, side, distance, segment, position) its values are stored under.
class GAUGEWORK_EXPORT UParseReportTemplate
{
public:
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

private:
    static void ComposeFromParameters(const UMeasDAGNode* p_node, int32_t n_fetus, std::vector<UMeasQualifier>& lst);
};
