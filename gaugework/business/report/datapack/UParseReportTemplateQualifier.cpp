/*
 * Reads a few parameters of a definition node and hands them to
 * UReportDataFilterBase::ComposeQualifier, which gets the caller's qualifier list. Items and
 * operations share one path, since both convert to UMeasDAGNode, while a study takes its side and
 * position from UReportDataFilterBase helpers. A null node or study is reported through
 * UException::Assert and the list stays as it was.
 */
#include "UParseReportTemplate.h"

#include "UBaseMeasItemDefEx.h"
#include "UBaseMeasOpDef.h"
#include "UException.h"
#include "UMeasPackDefEx.h"
#include "UReportDataFilterBase.h"

namespace
{
constexpr int32_t kSideParam = 2;
constexpr int32_t kDistParam = 3;
constexpr int32_t kFetusParam = 4;
constexpr int32_t kSegmentParam = 18;
constexpr int32_t kPositionParam = 22;

// A missing parameter counts as unset, just like a stored 0. A negative value counts as set here,
// unlike in ComposeStudyQualifier, where the value must be above 0.
bool Flag(const UMeasDAGNode* p_node, int32_t n_param)
{
    return p_node->HasParameter(n_param) && p_node->getParameter(n_param) != 0;
}
} // namespace

void UParseReportTemplate::ComposeFromParameters(const UMeasDAGNode* p_node, int32_t n_fetus,
                                                 std::vector<UMeasQualifier>& lst)
{
    if (p_node == nullptr)
    {
        UException::Assert("p_item", "", __FILE__, __LINE__);
        return;
    }
    // A node without a position parameter passes -1, so that it differs from one with a stored 0.
    const int32_t n_position = p_node->HasParameter(kPositionParam) ? p_node->getParameter(kPositionParam) : -1;
    UReportDataFilterBase::ComposeQualifier(lst, Flag(p_node, kSideParam), Flag(p_node, kDistParam),
                                            Flag(p_node, kFetusParam), Flag(p_node, kSegmentParam), n_position,
                                            n_fetus);
}

void UParseReportTemplate::ComposeItemQualifier(const UBaseMeasItemDefEx* p_item, int32_t n_fetus,
                                                std::vector<UMeasQualifier>& lst)
{
    ComposeFromParameters(p_item, n_fetus, lst);
}

void UParseReportTemplate::ComposeOpQualifier(const UBaseMeasOpDef* p_op, int32_t n_fetus,
                                              std::vector<UMeasQualifier>& lst)
{
    ComposeFromParameters(p_op, n_fetus, lst);
}

void UParseReportTemplate::ComposeStudyQualifier(const UBaseMeasRptStudyDef* p_study, int32_t n_fetus,
                                                 std::vector<UMeasQualifier>& lst)
{
    if (p_study == nullptr)
    {
        UException::Assert("p_item", "", __FILE__, __LINE__);
        return;
    }
    const auto above_zero = [p_study](int32_t n_param) { return p_study->getParameter(n_param) > 0; };
    // The fourth flag, filled from kSegmentParam for items and operations, is fixed to false for a
    // study.
    UReportDataFilterBase::ComposeQualifier(lst, UReportDataFilterBase::GetRptStudySideMark(p_study) > 0,
                                            above_zero(kDistParam), above_zero(kFetusParam), false,
                                            UReportDataFilterBase::GetRptStudyPositionSet(p_study), n_fetus);
}
