/*
 * Settles patient variables first and reads any other variable as one stored value, using a
 * private copy of the condition's qualifier so that dropping the shell does not touch the
 * caller's.
 */
#include "UElasAppCalcVerifier.h"

#include "UMeasDefManagerEx.h"

namespace
{
// Items measured per shell carry this parameter.
constexpr int32_t kShellParameter = 19;
} // namespace

bool UElasAppCalcVerifier::PrepareValueForOneVar(const Variable& var, const UCalcDataCond& cond,
                                                 UCalcDataParam& param, std::vector<UGUID>& sources)
{
    if (PrepareValueForPatientVar(var, param))
        return true;
    UMeasQualifier qualifier(cond.pQualifier != nullptr ? cond.pQualifier->GetQualifier() : std::string());
    qualifier.ParseQualifierString();
    UBaseMeasItemDefEx* p_item = UMeasDefManagerEx::GetInstance()->GetItemById(var.GetId());
    // An item without a definition keeps the shell of the condition.
    if (p_item != nullptr && !p_item->HasParameter(kShellParameter) &&
        qualifier.GetValueByCategory(QUAL_SHELL) != -1)
        qualifier.SetValueByCategory(QUAL_SHELL, -1);
    std::vector<UMeasDBData> vec_data(1);
    // A record with empty text counts as no value, and its identifier is not added to the sources.
    if (!GetMeasValue(vec_data.front(), var.GetId(), &qualifier, cond.nIndex) ||
        vec_data.front().GetValueStr().empty())
        return false;
    AppendSources(vec_data.front(), sources);
    return CheckAndSetVarTable(vec_data, var, param);
}
