/*
 * Picks the next entry by finding the started item, walking forward through the displayed part of
 * the menu and wrapping to its start. SelectItem first rules out the cases with no follower, then
 * asks the virtual two-argument FindNextIndex, so a subclass can replace the search and keep the
 * checks around it. Results are menu indices, not item ids, and -1 means no proposal.
 */
#include "UAutoItemStrategy.h"

#include "NLSTranslate.h"
#include "UBaseMeasOpDef.h"
#include "UMeasDefFacade.h"
#include "UMeasDefManagerEx.h"
#include "UMeasItemInfo.h"

#include <cstring>

UDefaultMeasStrategy* UAutoItemStrategy::Clone()
{
    return new UAutoItemStrategy();
}

int32_t UAutoItemStrategy::SelectItem(int32_t n_item_id, const std::vector<UMeasItemInfo>* p_items,
                                      RULER_TYPE e_ruler)
{
    if (n_item_id == -1)
    {
        return -1;
    }
    const UBaseMeasOpDef* p_op = UMeasDefManagerEx::GetInstance()->GetOpItemById(n_item_id);
    if (p_op == nullptr)
    {
        return -1;
    }
    // The right-atrium pressure is typed in, never measured in turn.
    char sz_key[] = "RAP";
    const char* sz_rap = NLSTranslate(sz_key);
    if (sz_rap != nullptr && std::strcmp(p_op->GetCaption(), sz_rap) == 0)
    {
        return -1;
    }
    if (p_items == nullptr || p_items->empty())
    {
        return -1;
    }
    const int32_t n_found = FindItem(n_item_id, p_items);
    if (n_found < 0)
    {
        return -1;
    }
    const UMeasItemInfo& found = (*p_items)[static_cast<size_t>(n_found)];
    // An enabled but skipped entry proposes itself, not a successor, except with ruler 143 on an
    // op that IsElasSupportExportOp accepts. This precedes the display count test, so it also
    // holds for entries beyond that count.
    if (found.m_bEnabled && found.m_bSkip)
    {
        if (e_ruler == 143 && UMeasDefFacade::IsElasSupportExportOp(n_item_id))
        {
            return -1;
        }
        return n_found;
    }
    const int32_t n_count = DispCount(p_items);
    if (n_found >= n_count)
    {
        return -1;
    }
    const int32_t n_next = FindNextIndex(n_found, p_items);
    // An override may search the whole menu and return an index past the display count, so the
    // range is tested before the entry is read.
    if (n_next < 0 || n_next >= n_count)
    {
        return -1;
    }
    if (IsSpecialOp(n_item_id, (*p_items)[static_cast<size_t>(n_next)].m_eRulerType))
    {
        return -1;
    }
    return n_next;
}

bool UAutoItemStrategy::IsSpecialOp(int32_t, RULER_TYPE e_ruler)
{
    return IsSpecialRulerType(e_ruler);
}

bool UAutoItemStrategy::IsUsable(const UMeasItemInfo& item)
{
    return item.m_bEnabled && !item.m_bSkip;
}

bool UAutoItemStrategy::IsMatchItem(const UMeasItemInfo& item, bool b_ruler83)
{
    return IsUsable(item) && ((item.m_eRulerType == 83) == b_ruler83);
}

int32_t UAutoItemStrategy::FirstUsable(const std::vector<UMeasItemInfo>* p_items, int32_t n_from, int32_t n_to)
{
    for (int32_t i = n_from < 0 ? 0 : n_from; i < n_to; ++i)
    {
        if (IsUsable((*p_items)[static_cast<size_t>(i)]))
        {
            return i;
        }
    }
    return -1;
}

// With four displayed entries of which 0 and 2 are usable, index 2 finds nothing at 3 and wraps to
// 0. The wrap covers the whole range, so a lone usable entry follows itself.
int32_t UAutoItemStrategy::FindNextIndex(int32_t n_index, const std::vector<UMeasItemInfo>* p_items)
{
    const int32_t n_count = DispCount(p_items);
    const int32_t n_after = FirstUsable(p_items, n_index + 1, n_count);
    return n_after >= 0 ? n_after : FirstUsable(p_items, 0, n_count);
}

int32_t UAutoItemStrategy::FindNextIndex(int32_t n_index, const std::vector<UMeasItemInfo>* p_items,
                                         bool b_ruler83)
{
    const int32_t n_count = DispCount(p_items);
    if (n_count == 0)
    {
        return -1;
    }
    // From index 2 of 4 the steps visit 3, 0, 1 and 2, so the starting entry is tried last.
    for (int32_t n_step = 1; n_step <= n_count; ++n_step)
    {
        // Wrap in 64 bits: an index near the top of the range must not overflow.
        const auto n_pos = static_cast<int32_t>((static_cast<int64_t>(n_index) + n_step) % n_count);
        if (n_pos >= 0 && IsMatchItem((*p_items)[static_cast<size_t>(n_pos)], b_ruler83))
        {
            return n_pos;
        }
    }
    return -1;
}
