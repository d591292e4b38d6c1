#pragma once

// Small steps the report data filter's organising members share: reading an
// item's qualifier text, telling groups from leaves, moving items between
// groups and making the plain sub-groups of the organised tree.

#include "UMeasQualifier.h"
#include "UReportDataFilterBase.h"
#include "UReportGrpItems.h"
#include "UReportMeasItem.h"

#include <cstdint>
#include <string>
#include <vector>

namespace report_filter_tools
{
constexpr int32_t kSubGroupType = 4;

// The number of items of a group. Through a non-constant pointer the
// inherited item count answers 0, so counts always go through this.
inline int32_t ItemCount(const UReportGrpItems* p_group) { return p_group->GetCountOfItem(); }

inline std::string Translate(const char* sz_key) { return UReportDataFilterBase::Translate(sz_key); }

// The text of an item's qualifier; empty when it has none.
inline std::string QualText(const UReportSingleItem* p_item)
{
    const UMeasQualifier* p_qualifier = p_item != nullptr ? p_item->GetMeasQualifier() : nullptr;
    return p_qualifier != nullptr ? p_qualifier->GetQualifier() : std::string();
}

inline std::string QualText(const UMeasQualifier& qualifier) { return qualifier.GetQualifier(); }

inline UReportGrpItems* AsGroup(UReportSingleItem* p_item)
{
    if (p_item == nullptr || p_item->GetType() != UReportGrpItems::s_nGroupItemType)
        return nullptr;
    return static_cast<UReportGrpItems*>(p_item);
}

// The fetus value of a qualifier; -1 when category 0 is not set.
inline int FetusOf(const UMeasQualifier* p_qualifier)
{
    return p_qualifier != nullptr ? p_qualifier->GetFetusQualifier() : -1;
}

inline UMeasQualifier* FetusQualifier(int n_fetus)
{
    auto* p_qualifier = new UMeasQualifier();
    p_qualifier->SetValueByCategory(QUAL_FETUS, n_fetus);
    return p_qualifier;
}

// Moves the item at the index from one group to the end of another.
inline void MoveItem(UReportGrpItems* p_from, int32_t n_index, UReportGrpItems* p_to)
{
    p_to->AddItem(p_from->RemoveItem(n_index));
}

// Moves every item, front first.
inline void MoveAll(UReportGrpItems* p_from, UReportGrpItems* p_to)
{
    while (ItemCount(p_from) > 0)
        MoveItem(p_from, 0, p_to);
}

// A plain group of the organised tree: report data type 1, one column.
inline UReportGrpItems* NewGroup(int32_t n_type, int32_t n_id, const std::string& str_caption)
{
    auto* p_group = new UReportGrpItems(n_type, n_id);
    p_group->SetCaption(str_caption);
    return p_group;
}

inline void MakeMaternal(UReportGrpItems* p_group)
{
    p_group->SetMaternalDataFlag(true);
    p_group->SetMaternalCaption(Translate("Maternal"));
}

// A copy of a leaf: the measurement item keeps its value texts.
inline UReportSingleItem* CopyLeaf(const UReportSingleItem* p_item)
{
    if (const auto* p_meas = dynamic_cast<const UReportMeasItem*>(p_item))
        return new UReportMeasItem(*p_meas);
    return new UReportSingleItem(*p_item);
}

// Appends a non-empty group, frees an empty one.
inline void AppendOrFree(UReportGrpItems* p_parent, UReportGrpItems* p_child)
{
    if (ItemCount(p_child) > 0)
        p_parent->AddItem(p_child);
    else
        delete p_child;
}
} // namespace report_filter_tools
