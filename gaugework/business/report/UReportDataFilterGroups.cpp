// Study groups and the moves of items between report groups.

#include "UReportDataFilterBase.h"

#include "UBaseMeasOpDef.h"
#include "UException.h"
#include "UMeasDefFacade.h"
#include "UMeasDefManagerEx.h"
#include "UMeasPackDefEx.h"
#include "UReportGrpItems.h"

#include <map>

namespace
{
constexpr int32_t kKindSTE = 12;
constexpr int32_t kKindStrain = 13;
constexpr int32_t kCMPRStudy = 129678;
// "Right\Thmus\Left": studies of this position set keep their short caption.
constexpr int32_t kThyroidPositionSet = 31;
constexpr int32_t kOpMeasurement = 2;

bool IsGroup(const UReportSingleItem* p_item)
{
    return p_item->GetType() == UReportGrpItems::s_nGroupItemType;
}

// The id of a group may belong to a report study or to an operation. Groups with another id have
// no definition to take an order from, so callers leave them alone.
bool IsStudyOrOperation(int32_t n_id)
{
    UMeasDefManagerEx* p_defs = UMeasDefManagerEx::GetInstance();
    return p_defs->GetReportStudyDef(n_id) != nullptr || p_defs->GetOpItemById(n_id) != nullptr;
}
} // namespace

// Builds a group for one study, fills it from the definition, adapts the header data of the
// special studies and attaches it to the parent. A study without data leaves no trace in the
// parent.
void UReportDataFilterBase::AddStudyItem(UReportGrpItems* p_group, UBaseMeasRptStudyDef* p_rpt_study)
{
    if (p_rpt_study == nullptr || p_group == nullptr)
    {
        UException::Assert("p_rpt_study", "", __FILE__, __LINE__);
        return;
    }
    const int32_t n_kind = p_group->GetGroupType();
    const int32_t n_id = p_rpt_study->GetNodeId();
    // For a standard study both pairs must agree. An STE study goes into a group of type 12 and no
    // other, a strain study into type 13, and a plain study into neither: in group 12 it compares
    // true with false and is turned away. Studies that are not standard skip the test.
    if (p_rpt_study->IsStandard() &&
        ((n_kind == kKindSTE) != IsSTERptStudy(n_id) || (n_kind == kKindStrain) != IsStrainRptStudy(n_id)))
    {
        return;
    }
    auto* p_study_group = new UReportGrpItems(n_kind, n_id);
    if (p_rpt_study->IsStandard() && GetRptStudyPositionSet(p_rpt_study) != kThyroidPositionSet)
        p_study_group->SetCaption(p_rpt_study->GetFullName());
    else
        p_study_group->SetCaption(p_rpt_study->GetCaption());
    AddSubItemsOfRptStudy2Group(p_study_group, p_rpt_study, n_kind, false);

    if (UMeasDefFacade::IsKeenVTIReportStudy(n_id))
        RefactorVTIHeaderData(p_study_group);
    else if (UMeasDefFacade::IsKeenIVCReportStudy(n_id))
        RefactorIVCHeaderData(p_study_group);
    else if (UMeasDefFacade::IsKeenFLCReportStudy(n_id))
        RefactorFLCHeaderData(p_study_group);

    // The new group is still owned here, so it has to be freed before leaving. The test follows
    // the filling and the header changes, since until then the group has not got its final
    // content.
    if (!p_study_group->HasData())
    {
        delete p_study_group;
        return;
    }
    if (n_id == kCMPRStudy)
        BuildCMPRStudy(n_kind, kCMPRStudy, p_study_group);
    else if (p_study_group->GetGrpQualifierList().size() > 1 && IsOBReport())
        p_group->SetGrpQualiferList(p_study_group->GetGrpQualifierList());
    p_group->AddItem(p_study_group);
}

// Moves the items one by one from the front, which keeps their order and leaves the source empty
// but alive.
void UReportDataFilterBase::InsertAllItems(UReportGrpItems* p_target, UReportGrpItems* p_source)
{
    if (p_target == nullptr || p_source == nullptr)
        return;
    while (ItemCount(p_source) > 0)
        p_target->AddItem(p_source->RemoveItem(0));
}

// Moves the first item whose qualifier text equals the given one and returns the index it had in
// the source, or -1 if none matched or an argument is null. Items behind it have moved up by one
// afterwards.
int32_t UReportDataFilterBase::InsertDeputyItem(UReportGrpItems* p_target, UReportGrpItems* p_source,
                                                UMeasQualifier* p_qualifier)
{
    if (p_target == nullptr || p_source == nullptr || p_qualifier == nullptr)
        return -1;
    const std::string& str_text = p_qualifier->GetQualifier();
    for (int32_t i = 0; i < ItemCount(p_source); ++i)
    {
        UMeasQualifier* p_own = p_source->GetItemByIndex(i)->GetMeasQualifier();
        if (p_own != nullptr && p_own->GetQualifier() == str_text)
        {
            p_target->AddItem(p_source->RemoveItem(i));
            return i;
        }
    }
    return -1;
}

// Moves everything like InsertAllItems, but frees child groups that hold no items. Plain items are
// moved whatever they contain.
void UReportDataFilterBase::InsertDeputyItem(UReportGrpItems* p_target, UReportGrpItems* p_source)
{
    if (p_target == nullptr || p_source == nullptr)
        return;
    while (ItemCount(p_source) > 0)
    {
        UReportSingleItem* p_item = p_source->RemoveItem(0);
        if (IsGroup(p_item) && ItemCount(static_cast<const UReportGrpItems*>(p_item)) == 0)
            delete p_item;
        else
            p_target->AddItem(p_item);
    }
}

// Takes the child groups of one fetus out of the source and makes their qualifiers the list of the
// target.
void UReportDataFilterBase::InsertFetusDeputyItem(UReportGrpItems* p_target, UReportGrpItems* p_source,
                                                  QUAL_FETUS_ENUM e_fetus)
{
    if (p_target == nullptr || p_source == nullptr || ItemCount(p_source) == 0)
        return;
    std::vector<UMeasQualifier> vec_collected;
    // The index advances just when an item stays. After a removal the next item stands at the same
    // index and would otherwise be skipped.
    for (int32_t i = 0; i < ItemCount(p_source);)
    {
        UReportSingleItem* p_item = p_source->GetItemByIndex(i);
        UMeasQualifier* p_qualifier = p_item->GetMeasQualifier();
        if (IsGroup(p_item) && p_qualifier != nullptr && p_qualifier->GetFetusQualifier() == e_fetus)
        {
            vec_collected.push_back(*p_qualifier);
            p_target->AddItem(p_source->RemoveItem(i));
        }
        else
        {
            ++i;
        }
    }
    // Replaces the old list instead of extending it, so without a match the target ends up with an
    // empty list.
    p_target->GetGrpQualifierList() = vec_collected;
}

// Merges two groups of the same study or operation. Items already in the target win; the source is
// emptied in either case.
void UReportDataFilterBase::AddSubItems4Group(UReportGrpItems* p_target, UReportGrpItems* p_source)
{
    if (p_target == nullptr || p_source == nullptr)
    {
        UException::Assert("NULL != p_target_group && NULL != p_source_group", "", __FILE__, __LINE__);
        return;
    }
    const int32_t n_id = p_target->GetId();
    if (n_id != p_source->GetId() || !IsStudyOrOperation(n_id) || ItemCount(p_source) == 0)
        return;
    while (ItemCount(p_source) > 0)
    {
        UReportSingleItem* p_item = p_source->RemoveItem(0);
        bool b_held = false;
        // The target is searched anew for each item, so a second item with the same id within the
        // source is dropped too.
        for (UReportSingleItem* p_own : p_target->GetRptItems())
            b_held = b_held || p_own->GetId() == p_item->GetId();
        if (b_held)
            delete p_item;
        else
            p_target->AddItem(p_item);
    }
}

// Empties the group into a map by id and puts the items back in the order of the definition.
void UReportDataFilterBase::SortReportItems(UReportGrpItems* p_group)
{
    if (p_group == nullptr || !IsStudyOrOperation(p_group->GetId()))
        return;
    std::map<int32_t, UReportSingleItem*> map_items;
    while (ItemCount(p_group) > 0)
    {
        UReportSingleItem* p_item = p_group->RemoveItem(0);
        // When two items share an id, the first one is kept; emplace refuses the second, which has
        // no owner any more and is freed.
        if (!map_items.emplace(p_item->GetId(), p_item).second)
            delete p_item;
    }
    const auto take = [&map_items, p_group](int32_t n_id) {
        auto it = map_items.find(n_id);
        if (it == map_items.end())
            return;
        p_group->AddItem(it->second);
        // Erased once handed back, so an id listed twice in the definition is added once and the
        // clean-up below does not free an item the group owns.
        map_items.erase(it);
    };
    UMeasDefManagerEx* p_defs = UMeasDefManagerEx::GetInstance();
    if (UBaseMeasRptStudyDef* p_study = p_defs->GetReportStudyDef(p_group->GetId()))
    {
        for (const URptSubItem& sub : GetVisibleSubItems(p_study))
            take(sub.pNode->GetNodeId());
    }
    else if (UBaseMeasOpDef* p_op = p_defs->GetOpItemById(p_group->GetId());
             p_op != nullptr && (p_op->GetOpType() & kOpMeasurement) != 0)
    {
        UPersistDAGData::ChildIterator it(p_op);
        while (it.Next())
        {
            if (it.CurrentData() != nullptr)
                take(it.CurrentData()->GetNodeId());
        }
    }
    // What the definition did not claim is owned by the map's raw pointers alone and has to be
    // freed here.
    for (auto& entry : map_items)
        delete entry.second;
}
