/*
 * Decides whether a dependent item is computed for a source qualifier and, if it is, copies the
 * values of the item's own categories into the result. The decision comes first, so a refusal
 * leaves the result untouched. Both steps look the item up by id in the definition manager and
 * read its categories afresh; nothing is kept between calls.
 */
#include "UMeasQualifierMng.h"

#include "UBaseMeasItemDefEx.h"
#include "UException.h"
#include "UMeasDefFacade.h"
#include "UMeasDefManagerEx.h"
#include "UMeasQualifier.h"

#include <algorithm>
#include <vector>

namespace
{
// Items computed whatever qualifier their sources carry.
constexpr int kAnyQualifierItems[] = {112358, 114772, 115045, 115046, 118176};
} // namespace

UMeasQualifierMng* UMeasQualifierMng::GetInstance()
{
    static UMeasQualifierMng s_instance;
    return &s_instance;
}

bool UMeasQualifierMng::PrepareRelativeCalcQualifier(int n_source_id, const UMeasQualifier& source, int n_item_id,
                                                     UMeasQualifier& result)
{
    if (!NeedCalcForQualifier(n_source_id, source, n_item_id))
        return false;
    NewQualifierForResultId(n_item_id, source, result);
    return true;
}

bool UMeasQualifierMng::NeedCalcForQualifier(int /*n_source_id*/, const UMeasQualifier& source, int n_item_id)
{
    const UBaseMeasItemDefEx* p_item = UMeasDefManagerEx::GetInstance()->GetItemById(n_item_id);
    ZUF_ASSERT(p_item);
    std::vector<UQualifierCategory> vec_categories;
    if (p_item != nullptr)
        p_item->GetQualCategories(vec_categories);
    // An item without a definition gets here with an empty category list. The two tests after this
    // one go by the id alone, so such an item can still be accepted.
    if (source.HasEqualCategorys(vec_categories))
        return true;
    if (std::find(std::begin(kAnyQualifierItems), std::end(kAnyQualifierItems), n_item_id) !=
        std::end(kAnyQualifierItems))
        return true;
    return UMeasDefFacade::IsElasAppCalcItem(n_item_id);
}

void UMeasQualifierMng::NewQualifierForResultId(int n_item_id, const UMeasQualifier& source, UMeasQualifier& result)
{
    const UBaseMeasItemDefEx* p_item = UMeasDefManagerEx::GetInstance()->GetItemById(n_item_id);
    ZUF_ASSERT(p_item);
    if (p_item == nullptr)
        return;
    // The item's categories, not the source's, drive the copy. An item accepted by its id may have
    // fewer categories than the source, and the surplus ones are not carried over.
    std::vector<UQualifierCategory> vec_categories;
    p_item->GetQualCategories(vec_categories);
    // A category the source lacks reads -1, which leaves it unset.
    for (UQualifierCategory e_category : vec_categories)
        result.SetValueByCategory(e_category, source.GetValueByCategory(e_category));
}
