/*
 * Supplies the neutral answers and the shared lookups that the menu searches build on. SelectItem
 * and CorrectNextItem return -1, meaning no proposal, so a subclass overrides just what it
 * searches. FindItem covers the whole menu while DispCount limits the automatic search to the
 * leading entries, so an index from FindItem can lie beyond DispCount.
 */
#include "UDefaultMeasStrategy.h"

#include "UMeasItemInfo.h"

#include <algorithm>
#include <array>

namespace
{
// The first column of the ruler library's automatic-ruler table.
constexpr std::array<int32_t, 9> kStrategyAutoRulers = {90, 106, 91, 107, 92, 94, 96, 93, 95};
constexpr std::array<int32_t, 8> kStrategyOtherSpecialRulers = {34, 97, 111, 112, 122, 151, 152, 165};
} // namespace

int32_t UDefaultMeasStrategy::SelectItem(int32_t, const std::vector<UMeasItemInfo>*, RULER_TYPE)
{
    return -1;
}

int32_t UDefaultMeasStrategy::CorrectNextItem(int32_t, std::vector<int32_t>*, std::vector<UMeasItemInfo>*)
{
    return -1;
}

int32_t UDefaultMeasStrategy::FindItem(int32_t n_item_id, const std::vector<UMeasItemInfo>* p_items)
{
    if (p_items == nullptr)
    {
        return -1;
    }
    for (size_t i = 0; i < p_items->size(); ++i)
    {
        if ((*p_items)[i].m_nItemId == n_item_id)
        {
            return static_cast<int32_t>(i);
        }
    }
    return -1;
}

bool UDefaultMeasStrategy::IsAutoRulerType(int32_t n_ruler)
{
    return std::find(kStrategyAutoRulers.begin(), kStrategyAutoRulers.end(), n_ruler) != kStrategyAutoRulers.end();
}

bool UDefaultMeasStrategy::IsSpecialRulerType(int32_t n_ruler)
{
    return IsAutoRulerType(n_ruler) || std::find(kStrategyOtherSpecialRulers.begin(),
                                                 kStrategyOtherSpecialRulers.end(),
                                                 n_ruler) != kStrategyOtherSpecialRulers.end();
}

int32_t UDefaultMeasStrategy::DispCount(const std::vector<UMeasItemInfo>* p_items) const
{
    // The display count starts at 0, so the automatic search sees no entries until it is set.
    if (p_items == nullptr || m_nDispItemNum <= 0)
    {
        return 0;
    }
    // A display count of 8 on a menu of 5 entries gives 5, which keeps indices below the result
    // inside the vector.
    return std::min(m_nDispItemNum, static_cast<int32_t>(p_items->size()));
}
