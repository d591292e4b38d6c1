/*
 * Fetches one value per variable, by the condition's qualifier and index, and passes it to the
 * inherited table check; for the aorta the qualifier is loosened first.
 */
#include "URarPsCalcVerifier.h"

namespace
{
// The aorta is one vessel: neither side nor distance selects its value.
constexpr int32_t kAortaItem = 114767;
} // namespace

bool URarPsCalcVerifier::PrepareValueForOneVar(const Variable& var, const UCalcDataCond& cond, UCalcDataParam& param,
                                               std::vector<UGUID>& sources)
{
    UMeasQualifier qualifier = CopyQualifier(cond.pQualifier);
    if (var.GetId() == kAortaItem)
    {
        // The edits fall on a local copy, so the condition's own qualifier keeps its side and
        // distance.
        qualifier.SetValueByCategory(QUAL_LOC, -1);
        qualifier.SetValueByCategory(QUAL_DIST, -1);
    }
    std::vector<UMeasDBData> vec_data(1);
    if (!GetMeasValue(vec_data.front(), var.GetId(), &qualifier, cond.nIndex))
        return false;
    AppendSources(vec_data.front(), sources);
    return CheckAndSetVarTable(vec_data, var, param);
}
