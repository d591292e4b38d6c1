/*
 * Sends a finished general measurement to the helper that fits its kind: the simple one for plain
 * measurement ops, the composite one for calculations. GetMatchedList collects candidates over
 * whole packages, while IsMatch tests a single pair and touches no list. The helpers are
 * temporaries built for one call, so nothing is kept between calls.
 */
#include "UMatchHelperWrapper.h"

#include "UBaseMeasOpDef.h"
#include "UCompositeItemMatchHelper.h"
#include "UException.h"
#include "UMeasDefManagerEx.h"
#include "USimpleItemMatchHelper.h"

namespace
{
constexpr int32_t kRulerNone = 255;
}

void UMatchHelperWrapper::GetMatchedList(UBaseMeasOpDef* p_src, std::vector<UBaseMeasOpDef*>& vec_matched,
                                         const std::vector<UMeasResultItemProperty>& properties,
                                         const std::vector<int32_t>& vec_selected)
{
    if (p_src == nullptr)
        return;
    // The order matters: the unique name is looked up only when the op is neither a measurement
    // nor a calculation. It lets one named op take the composite path although it is no
    // calculation op. An op that fails all three tests adds nothing.
    if (p_src->IsMeasOp())
        GetSimpleItemMatchedList(p_src, vec_matched, properties);
    else if (p_src->IsCalcOp() ||
             UMeasDefManagerEx::GetInstance()->GetMeasItemUniquename(p_src) == "SOPID.GEN.Volume.Flow")
        GetCompositeItemMatchedList(p_src, vec_matched, properties, vec_selected);
}

bool UMatchHelperWrapper::IsMatch(UBaseMeasOpDef* p_general_meas, UBaseMeasOpDef* p_app_meas,
                                  const std::vector<UMeasResultItemProperty>& properties)
{
    ZUF_ASSERT(p_general_meas && p_app_meas);
    if (p_general_meas == nullptr || p_app_meas == nullptr)
        return false;
    // Both ops must be of the same kind; a measurement paired with a calculation ends in false.
    if (p_general_meas->IsMeasOp() && p_app_meas->IsMeasOp())
        return USimpleItemMatchHelper().CanBeAssignToAppMeas(p_general_meas, p_app_meas, properties);
    if (p_general_meas->IsCalcOp() && p_app_meas->IsCalcOp())
        return UCompositeItemMatchHelper().IsCompositeMatched(p_general_meas, p_app_meas);
    return false;
}

void UMatchHelperWrapper::GetSimpleItemMatchedList(UBaseMeasOpDef* p_src, std::vector<UBaseMeasOpDef*>& vec_matched,
                                                   const std::vector<UMeasResultItemProperty>& properties)
{
    int32_t n_ruler = p_src->GetRulerType();
    // A pseudo op is judged by the ruler of its context, so without a context there is nothing to
    // match.
    if (p_src->IsPseudoOp())
    {
        auto* p_pseudo = dynamic_cast<UMeasPseudoOpDef*>(p_src);
        UBaseMeasOpDef* p_context = p_pseudo == nullptr ? nullptr : p_pseudo->GetContext();
        ZUF_ASSERT(NULL != p_context);
        if (p_context == nullptr)
            return;
        n_ruler = p_context->GetRulerType();
    }
    // Ruler type 255 ends the search with the list unchanged.
    if (n_ruler == kRulerNone)
        return;
    USimpleItemMatchHelper().Execute(p_src, vec_matched, properties, {});
}

void UMatchHelperWrapper::GetCompositeItemMatchedList(UBaseMeasOpDef* p_src,
                                                      std::vector<UBaseMeasOpDef*>& vec_matched,
                                                      const std::vector<UMeasResultItemProperty>& properties,
                                                      const std::vector<int32_t>& vec_selected)
{
    UCompositeItemMatchHelper().Execute(p_src, vec_matched, properties, vec_selected);
}
