/*
 * Answers yes-or-no questions about an op from its definition, its ruler and the views on screen.
 * The functions are static and keep no state, so each call looks the op up again and an unknown id
 * gives false. Those that take just an id serve as tests for UMeasStudyDesc, which runs them over
 * its menu entries and their sub ops. CanSelMethod also depends on the images shown at that
 * moment, so its answer can change while the op stays the same.
 */
#include "UMeasItemProperty.h"

#include "UBaseMeasOpDef.h"
#include "UMeasDefFacade.h"
#include "UMeasDefManagerEx.h"
#include "UMeasViewParser.h"
#include "UObject.h"
#include "URulerLib.h"

#include <algorithm>
#include <array>

namespace
{
// Rulers whose kind is an automatic PW measurement.
constexpr std::array<int32_t, 7> kItemPropertyPwRulers = {34, 48, 65, 66, 108, 118, 136};
// The measurement layer and its request for the shown images' view mask.
constexpr int kItemPropertyLayerId = 2469;
constexpr int kItemPropertyMsgViewMask = 26132;

UBaseMeasOpDef* ItemPropertyOp(int32_t n_id)
{
    return UMeasDefManagerEx::GetInstance()->GetOpItemById(n_id);
}
} // namespace

bool UMeasItemProperty::IsAutoPwOp(int32_t n_op_id)
{
    const UBaseMeasOpDef* p_op = ItemPropertyOp(n_op_id);
    return p_op != nullptr && p_op->IsMeasOp() && IsAutoPwMeas(p_op);
}

bool UMeasItemProperty::IsAutoPwMeas(const UBaseMeasOpDef* p_op)
{
    // The list is compared with the kind held by the ruler's property record, not with the op's
    // ruler type itself. A ruler without a record counts as not automatic.
    const URulerProperty* p_property = URulerLib::GetRulerProperty(p_op->GetRulerType());
    if (p_property == nullptr)
    {
        return false;
    }
    const int32_t n_kind = p_property->GetRulerType();
    return std::find(kItemPropertyPwRulers.begin(), kItemPropertyPwRulers.end(), n_kind) !=
           kItemPropertyPwRulers.end();
}

bool UMeasItemProperty::HasAutoPwMeas(UBaseMeasOpDef* p_op)
{
    if (p_op == nullptr)
    {
        return false;
    }
    if (p_op->IsMeasOp())
    {
        return IsAutoPwMeas(p_op);
    }
    if (p_op->IsCalcOp() || p_op->IsStudyOp())
    {
        // The cast also chooses the overload: a UMeasCompositeOpDef pointer goes to the private
        // version that walks the sub ops. Passing p_op uncast would call this same function again
        // without end. A failed cast gives null, which that version answers with false.
        return HasAutoPwMeas(dynamic_cast<UMeasCompositeOpDef*>(p_op));
    }
    return false;
}

bool UMeasItemProperty::HasAutoPwMeas(UMeasCompositeOpDef* p_op)
{
    if (p_op == nullptr)
    {
        return false;
    }
    UMeasCompositeOpDef::SubOpIterator it(p_op);
    // The walk stops at the first hit. Nested calculations and studies are entered through the
    // public version, so any depth is covered.
    while (it.Next())
    {
        if (HasAutoPwMeas(it.Current()))
        {
            return true;
        }
    }
    return false;
}

bool UMeasItemProperty::IsStudyOp(int32_t n_op_id)
{
    UBaseMeasOpDef* p_op = ItemPropertyOp(n_op_id);
    if (p_op == nullptr || !p_op->IsStudyOp())
    {
        return false;
    }
    auto* p_study = dynamic_cast<UMeasCompositeOpDef*>(p_op);
    // A study without counted sub ops is treated like a plain entry, as there would be nothing to
    // open.
    return p_study != nullptr && p_study->GetSubOpCount(true) > 0 && !UMeasDefFacade::IsNotExtendedStudy(n_op_id);
}

bool UMeasItemProperty::IsPositionMeas(int32_t n_op_id)
{
    const UBaseMeasOpDef* p_op = ItemPropertyOp(n_op_id);
    return p_op != nullptr && p_op->HasParameter(22) && p_op->getParameter(22) > 0;
}

bool UMeasItemProperty::CanSelMethod(int32_t n_op_id)
{
    const UBaseMeasOpDef* p_op = ItemPropertyOp(n_op_id);
    // These checks need no message, so ops without a real choice are turned away before the
    // measurement layer is asked.
    if (p_op == nullptr || !p_op->IsMeasOp() || !URulerLib::IsAbstractRulerType(p_op->GetRulerType()) ||
        !p_op->GetCanSelectMeasMethod())
    {
        return false;
    }
    long long n_mask = 0;
    {
        // The sender exists only for this request, and the block ends its life as soon as the mask
        // is known.
        UObject sender(nullptr, 0);
        n_mask = sender.SendSyncMessage(kItemPropertyLayerId, kItemPropertyMsgViewMask, 0, 0);
    }
    const std::vector<RULER_TYPE> vec_concrete = URulerLib::GetConerectListOfAbstract(p_op->GetRulerType());
    const auto n_supported = std::count_if(vec_concrete.begin(), vec_concrete.end(), [n_mask](RULER_TYPE e_ruler) {
        return UMeasViewParser::IsRulerSupportedByViews(e_ruler, static_cast<int>(n_mask));
    });
    // One usable ruler leaves nothing to choose. If an abstract ruler has three concrete ones and
    // the views support two, the answer is true; with one supported it is false.
    return n_supported >= 2;
}
