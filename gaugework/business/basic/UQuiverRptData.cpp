/*
 * Keeps vector-flow results in one unsorted list that is searched linearly by id and index.
 * SetItemValue overwrites a matching item before it would append, so a pair occurs at most once.
 */
#include "UQuiverRptData.h"

void UQuiverRptData::SetItemValue(QUIVER_ITEM_ID id, float value, UnitType unit, int index)
{
    for (UQuiverRptItem& item : m_vItems)
    {
        if (item.nItemId == id && item.nIndex == index)
        {
            item.dValue = value;
            item.eUnit = unit;
            return;
        }
    }
    UQuiverRptItem item;
    item.nItemId = id;
    item.nIndex = index;
    item.eUnit = unit;
    item.dValue = value;
    m_vItems.push_back(item);
}

bool UQuiverRptData::GetItemValue(QUIVER_ITEM_ID id, int index, float& value, UnitType& unit) const
{
    for (const UQuiverRptItem& item : m_vItems)
    {
        if (item.nItemId == id && item.nIndex == index)
        {
            // Values enter as float, so narrowing the stored double loses nothing.
            value = static_cast<float>(item.dValue);
            unit = item.eUnit;
            return true;
        }
    }
    return false;
}
