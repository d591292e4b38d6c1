/*
 * Reads one stored value per variable and, for certain items, multiplies it by a sign kept apart
 * from the value before it enters the table. The sign has to come from the strategy that supplied
 * the value, so the lookup is repeated on the default strategy to find out which one that was. The
 * class's own CheckAndSetVarTable then converts the unit while keeping negative values negative.
 */
#include "UKeenPFCalcVerifier.h"

#include "UDataStrategyBase.h"
#include "UMeasDefFacade.h"
#include "UUnitConverter.h"

#include <cmath>
#include <cstdlib>
#include <sstream>

namespace
{
// The special data kind that holds a descent's sign.
constexpr UMeasAppendInfo kSignInfo = MEAS_APPEND_INFO_3;
constexpr float kTolerance = 1e-6f;
} // namespace

bool UKeenPFCalcVerifier::PrepareValueForOneVar(const Variable& var, const UCalcDataCond& cond,
                                                UCalcDataParam& param, std::vector<UGUID>& sources)
{
    if (PrepareValueForPatientVar(var, param))
        return true;
    std::vector<UMeasDBData> vec_data(1);
    UMeasDBData& data = vec_data.front();
    if (!GetMeasValue(data, var.GetId(), cond.pQualifier, cond.nIndex) || data.GetValueStr().empty())
        return false;
    if (UMeasDefFacade::IsKeenPFBSDResult(var.GetId()))
    {
        UDataStrategyBase* p_strategy = IsDataFromDefaultStrategy(var.GetId(), cond.pQualifier, cond.nIndex)
                                            ? m_pDefaultStrategy
                                            : m_pCandidateStrategy;
        // Stays 1 when there is no strategy or no stored sign, so the value then passes with the
        // sign it already has.
        int32_t n_factor = 1;
        std::string str_sign;
        const std::string str_qualifier = cond.pQualifier != nullptr ? cond.pQualifier->GetQualifier() : std::string();
        if (p_strategy != nullptr &&
            p_strategy->GetSpecialData(str_sign, var.GetId(), str_qualifier.c_str(), data.GetIndex(), kSignInfo) &&
            !str_sign.empty())
            n_factor = static_cast<int32_t>(std::strtol(str_sign.c_str(), nullptr, 10));
        // A sign text of "-1" turns 12.5 into "-12.5". The stream writes six significant digits by
        // default, so 12.34567 becomes "12.3457".
        std::ostringstream stream;
        stream << data.GetFloatValue() * static_cast<float>(n_factor);
        data.SetValueStr(stream.str());
    }
    AppendSources(data, sources);
    return CheckAndSetVarTable(vec_data, var, param);
}

bool UKeenPFCalcVerifier::CheckAndSetVarTable(std::vector<UMeasDBData>& vec_data, const Variable& var,
                                              UCalcDataParam& param)
{
    // Only the first record's valid flag is tested; the loop below takes the records as they come.
    if (vec_data.empty() || vec_data.front().GetValidFlag() == 0)
        return false;
    for (const UMeasDBData& data : vec_data)
    {
        param.vecScanMode.push_back(data.GetScanMode());
        const float f_stored = data.GetFloatValue();
        // The magnitude is converted and the sign put back afterwards: a stored -12 in mm for a
        // variable in cm is converted as 12 to 1.2 and enters as -1.2.
        float f_value = UUnitConverter::Convert(data.GetUnit(), std::fabs(f_stored), var.GetUnit());
        if (f_stored < -kTolerance)
            f_value = -f_value;
        param.varTable.SetVarValue(var.GetVarName(), f_value);
    }
    return true;
}

bool UKeenPFCalcVerifier::IsDataFromDefaultStrategy(int32_t n_item_id, const UMeasQualifier* p_qualifier,
                                                    UDataIndex n_index)
{
    UMeasDBData data;
    // The value read is dropped; only whether the lookup succeeded matters.
    return GetMeasValueFrom(m_pDefaultStrategy, data, n_item_id, p_qualifier, n_index);
}
