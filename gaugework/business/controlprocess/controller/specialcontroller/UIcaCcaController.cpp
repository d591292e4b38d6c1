/*
 * Pins the distance qualifier of one part of a ratio, the CCA, to a constant and leaves the rest
 * of the calculation to UCalcStepController. There are two ways in: a child's request that carries
 * an op id with the qualifier to fill, and the ApplyItemQualifier override that is given an item
 * definition. Both pick the CCA by comparing unique names.
 */
#include "UIcaCcaController.h"

#include "UBaseMeasItemDefEx.h"
#include "UBaseMeasOpDef.h"
#include "UChildMessage.h"
#include "UException.h"
#include "UMeasDefManagerEx.h"
#include "UMeasQualifier.h"
#include "UQualifierTypes.h"

#include <cstring>
#include <utility>

UIcaCcaController::UIcaCcaController(UObject* p_parent, int32_t n_group_id, int32_t n_meas_id, const char* sz_name,
                                     int16_t n_channel, UDataStrategyBase* p_candidate, UDataStrategyBase* p_save,
                                     bool b_root, CALCITEMMEASMETHOD e_method)
    : UCalcStepController(p_parent, n_group_id, n_meas_id, sz_name, n_channel, p_candidate, p_save, b_root, e_method)
{
}

UIcaCcaController::~UIcaCcaController() = default;

const char* UIcaCcaController::RequestOpName(const UChildMessage& request, UMeasQualifier*& p_qualifier)
{
    // The sub controller sends its op id and the qualifier it fills.
    const auto* p_request =
        reinterpret_cast<const std::pair<int64_t, UMeasQualifier*>*>(static_cast<intptr_t>(request.LParam));
    // The output is written on every path, so a caller's old pointer does not survive a request
    // with a null LParam.
    p_qualifier = p_request != nullptr ? p_request->second : nullptr;
    const UBaseMeasOpDef* p_meas_op =
        p_request != nullptr ? UMeasDefManagerEx::GetInstance()->GetOpItemById(static_cast<int32_t>(p_request->first))
                             : nullptr;
    ZUF_ASSERT(p_meas_op);
    // A name comes back only together with a usable qualifier, so callers need to test just the
    // name before they write through p_qualifier.
    return p_meas_op != nullptr && p_qualifier != nullptr ? p_meas_op->GetUniqueName() : nullptr;
}

void UIcaCcaController::HandleChildRequest(UChildMessage* p_request)
{
    if (p_request->Message != s_nReqApplyQualifier)
    {
        UCalcStepController::HandleChildRequest(p_request);
        return;
    }
    UMeasQualifier* p_qualifier = nullptr;
    const char* sz_op = RequestOpName(*p_request, p_qualifier);
    if (sz_op != nullptr && std::strcmp(sz_op, "MOPID.VAS.ICACCA.CCA") == 0)
        p_qualifier->SetValueByCategory(QUAL_DIST, s_nFarDistance);
}

void UIcaCcaController::ApplyItemQualifier(UMeasQualifier& qualifier, const UBaseMeasItemDefEx* p_item)
{
    // The base goes first so that the fixed distance, written afterwards, has the last word for
    // the CCA item.
    UCalcStepController::ApplyItemQualifier(qualifier, p_item);
    if (p_item != nullptr && std::strcmp(p_item->GetUniqueName(), "VAS.CCA.PS") == 0)
        qualifier.SetValueByCategory(QUAL_DIST, s_nFarDistance);
}
