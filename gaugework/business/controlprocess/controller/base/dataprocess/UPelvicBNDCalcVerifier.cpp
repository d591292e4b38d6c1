#include "UPelvicBNDCalcVerifier.h"

#include "UMeasDefFacade.h"

namespace
{
// The scan mode of a descent measured on a 3-D volume.
constexpr int32_t kVolumeScanMode = 3;
} // namespace

bool UPelvicBNDCalcVerifier::CheckAndSetVarTable(std::vector<UMeasDBData>& vec_data, const Variable& var,
                                                 UCalcDataParam& param)
{
    if (!vec_data.empty() && vec_data.front().GetScanMode() == kVolumeScanMode &&
        UMeasDefFacade::IsPelvicBSDResult(vec_data.front().GetItemId()))
        return false;
    return UCalcConditionVerifier::CheckAndSetVarTable(vec_data, var, param);
}
