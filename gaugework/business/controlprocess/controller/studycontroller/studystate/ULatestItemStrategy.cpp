/*
 * Decides whether the entry of an item that was just started is offered once more. SelectItem
 * first asks IsSpecialOp, which looks the op up and weighs its ruler, its op class and a few CPP
 * shapes. A special op gives -1, and any other item gives the result of the inherited FindItem.
 * The strategy adds no state of its own, so Clone simply builds a fresh object.
 */
#include "ULatestItemStrategy.h"

#include "UBaseMeasOpDef.h"
#include "UMeasDefFacade.h"
#include "UMeasDefManagerEx.h"
#include "UMeasItemInfo.h"

#include <algorithm>
#include <array>

namespace
{
// Rulers that need their own start on top of the special ones.
constexpr std::array<int32_t, 13> kLatestOwnStartRulers = {22, 23, 25, 26, 27, 28, 88, 89, 99, 130, 160, 161, 162};
} // namespace

UDefaultMeasStrategy* ULatestItemStrategy::Clone()
{
    return new ULatestItemStrategy();
}

int32_t ULatestItemStrategy::SelectItem(int32_t n_item_id, const std::vector<UMeasItemInfo>* p_items,
                                        RULER_TYPE e_ruler)
{
    if (IsSpecialOp(n_item_id, e_ruler))
    {
        // UMeasStudyDesc::SelectItem stores this as its next index, so a special op leaves the
        // menu without a next entry.
        return -1;
    }
    return FindItem(n_item_id, p_items);
}

bool ULatestItemStrategy::IsSpecialOp(int32_t n_item_id, RULER_TYPE e_ruler)
{
    const UBaseMeasOpDef* p_op = UMeasDefManagerEx::GetInstance()->GetOpItemById(n_item_id);
    if (p_op == nullptr || !p_op->IsMeasOp())
    {
        // Unknown ids, calculations and studies are not special, so SelectItem goes on to look
        // them up in the menu.
        return false;
    }
    const int32_t n_op_id = p_op->GetNodeId();
    bool b_special = IsSpecialRulerType(e_ruler);
    if (UMeasDefFacade::IsHCOp(n_op_id))
    {
        b_special = true;
    }
    else if (!b_special)
    {
        // Ruler 22 is special for whatever op uses it, while 143 is special only when the item
        // also passes IsElasSupportExportOp.
        b_special = std::find(kLatestOwnStartRulers.begin(), kLatestOwnStartRulers.end(), e_ruler) !=
                        kLatestOwnStartRulers.end() ||
                    (e_ruler == 143 && UMeasDefFacade::IsElasSupportExportOp(n_item_id));
    }
    // These shapes are special whatever the ruler says, so they override a false b_special.
    if (UMeasDefFacade::IsCppEllipseOp(n_op_id) || UMeasDefFacade::IsCppTraceOp(n_op_id) ||
        UMeasDefFacade::IsCppRectangleOp(n_op_id) || UMeasDefFacade::IsCppCopyOp(n_op_id))
    {
        return true;
    }
    return b_special;
}
