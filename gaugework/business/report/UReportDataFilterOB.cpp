// Obstetric organisation of the report tree: one branch per fetus, and a
// branch captioned "Maternal" for the mother's measurements and the
// user-assigned items.

#include "UReportDataFilterBase.h"

#include "UBaseMeasItemDefEx.h"
#include "UMeasDefManagerEx.h"
#include "UReportFilterGroupTools.h"

#include <memory>
#include <string>
#include <vector>

using namespace report_filter_tools;

namespace
{
// The type given to each per-fetus branch that OrganizeOBGrp builds; groups nested below are
// created with kSubGroupType or with the type of the group they stand for.
constexpr int32_t kFetusGroupType = 1;
// IsMaternalItem asks each item definition for this parameter and takes its absence to mean that
// the measurement belongs to the mother.
constexpr int32_t kFetusParam = 4;

bool HasFetusValue(const UMeasQualifier& qualifier) { return qualifier.GetFetusQualifier() != -1; }

// Whether the qualifier names that fetus; a fetus qualifier without a value
// (no current fetus) names none.
bool IsOfFetus(const UMeasQualifier* p_qualifier, int n_fetus)
{
    // The -1 test has to stay: without it, two qualifiers that both lack a fetus value would
    // compare equal and count as the same fetus.
    return n_fetus != -1 && FetusOf(p_qualifier) == n_fetus;
}

bool AnyFetusValue(const std::vector<UMeasQualifier>& lst)
{
    for (const UMeasQualifier& qualifier : lst)
    {
        if (HasFetusValue(qualifier))
            return true;
    }
    return false;
}

// The first group item of the group that carries the maternal mark.
UReportGrpItems* FirstMaternalGroup(UReportGrpItems* p_group)
{
    for (int32_t i = 0; i < ItemCount(p_group); ++i)
    {
        UReportGrpItems* p_sub = AsGroup(p_group->GetItemByIndex(i));
        if (p_sub != nullptr && p_sub->HasMaternalData())
            return p_sub;
    }
    return nullptr;
}

// Returns null when the group is empty or holds only leaves, so callers need a fallback.
UReportGrpItems* FirstGroup(UReportGrpItems* p_group)
{
    for (int32_t i = 0; i < ItemCount(p_group); ++i)
    {
        if (UReportGrpItems* p_sub = AsGroup(p_group->GetItemByIndex(i)))
            return p_sub;
    }
    return nullptr;
}

UReportGrpItems* NewMaternalGroup(int32_t n_id, const std::string& str_caption)
{
    UReportGrpItems* p_group = NewGroup(kSubGroupType, n_id, str_caption);
    MakeMaternal(p_group);
    return p_group;
}

// Ownership of the groups passes to the target in list order. The list is cleared so that the
// caller keeps no pointers to groups it no longer owns.
void AppendAll(UReportGrpItems* p_target, std::vector<UReportGrpItems*>& vec_groups)
{
    for (UReportGrpItems* p_group : vec_groups)
        p_target->AddItem(p_group);
    vec_groups.clear();
}
} // namespace

bool UReportDataFilterBase::IsOBHasFetusQualifier(std::vector<UMeasQualifier>& lst) { return AnyFetusValue(lst); }

bool UReportDataFilterBase::IsOBHasOtherQualifier(std::vector<UMeasQualifier>& lst)
{
    for (const UMeasQualifier& qualifier : lst)
    {
        // A category counts only if it is present and its value is not -1; one such category on
        // one qualifier is enough.
        for (const UQualifierCategory e_category :
             {QUAL_LOC, QUAL_DIST, UQualifierCategory(3), UQualifierCategory(4), QUAL_MASS_NO, QUAL_POLE,
              QUAL_POSITION, QUAL_POSITION_PROPERTY})
        {
            if (qualifier.HasCategory(e_category) && qualifier.GetValueByCategory(e_category) != -1)
                return true;
        }
    }
    return false;
}

bool UReportDataFilterBase::IsQualifierHasSomeFetus(std::vector<UMeasQualifier>& lst, UMeasQualifier* p_qualifier)
{
    // An empty text is rejected up front, because it would otherwise match any qualifier in the
    // list whose text is empty too.
    if (p_qualifier == nullptr || QualText(*p_qualifier).empty())
        return false;
    const std::string str_text = QualText(*p_qualifier);
    for (const UMeasQualifier& qualifier : lst)
    {
        if (QualText(qualifier) == str_text)
            return true;
    }
    return false;
}

// An id without a definition gives false, so OrganizeOBChildStudy sorts such an item by its
// qualifier, like a fetal one, if that qualifier has a text.
bool UReportDataFilterBase::IsMaternalItem(int32_t n_def_id)
{
    const UBaseMeasItemDefEx* p_item = UMeasDefManagerEx::GetInstance()->GetItemById(n_def_id);
    return p_item != nullptr && !p_item->HasParameter(kFetusParam);
}

// Consumes the tree: what belongs in the result is taken out of p_root, which is then deleted and
// set to null in the caller. The returned group is new and belongs to the caller.
UReportGrpItems* UReportDataFilterBase::OrganizeOBGrp(UReportGrpItems*& p_root)
{
    if (p_root == nullptr)
        return nullptr;
    // A count of 0 also splits: the fetus loop below then runs zero times, no fetus branch is
    // made, and everything in the root ends up in the maternal branch.
    const bool b_split = m_bSplitFetus && m_nFetusNum != 1;

    // Keeps the assigned items apart from the root until the branches exist. The choice below
    // depends on m_bSplitFetus, not b_split, so they are kept apart for a single fetus as well;
    // without fetus splitting they go straight into the root and are sorted with the rest.
    auto* p_assigned = new UReportGrpItems(p_root->GetGroupType(), 0);
    if (m_bAssignedDataPending)
        m_bAssignedDataPending = AddAssignedDataModule(m_bSplitFetus ? p_assigned : p_root);
    const bool b_assigned = m_bAssignedDataPending;

    UReportGrpItems* p_result = NewGroup(p_root->GetGroupType(), p_root->GetId(), p_root->GetCaption());

    std::vector<UMeasQualifier> vec_fetuses;
    if (b_split)
    {
        // Fetus numbers start at 1, so three fetuses give qualifiers 1, 2 and 3. FetusQualifier
        // returns an object the caller must free; the unique_ptr does so once the value is copied.
        for (int32_t n_fetus = 1; n_fetus <= m_nFetusNum; ++n_fetus)
            vec_fetuses.push_back(*std::unique_ptr<UMeasQualifier>(FetusQualifier(n_fetus)));
    }
    else
    {
        vec_fetuses.push_back(*std::unique_ptr<UMeasQualifier>(FetusQualifier(m_eCurFetus)));
    }

    // Each pass takes out of the root what it can claim for its fetus, so a later pass sees only
    // what earlier ones left, and the remainder after the last pass goes to the maternal side.
    for (UMeasQualifier& fetus : vec_fetuses)
    {
        UReportGrpItems* p_fetus_group = NewGroup(kFetusGroupType, 0, std::string());
        p_fetus_group->SetMeasQualifier(new UMeasQualifier(fetus));
        const int n_fetus = fetus.GetFetusQualifier();
        // The index advances only when an item stays. Removing item i brings the next one to
        // position i, and an increment there would skip it.
        for (int32_t i = 0; i < ItemCount(p_root);)
        {
            UReportSingleItem* p_item = p_root->GetItemByIndex(i);
            p_fetus_group->SetId(p_item->GetId());
            UReportGrpItems* p_group = AsGroup(p_item);
            if (p_group == nullptr)
            {
                // When splitting, a leaf needs a qualifier that names this fetus, otherwise it
                // waits for another pass or the maternal branch. Without splitting, the single
                // branch takes every leaf.
                if (b_split &&
                    (p_item->GetMeasQualifier() == nullptr || FetusOf(p_item->GetMeasQualifier()) != n_fetus))
                {
                    ++i;
                    continue;
                }
                p_fetus_group->AddItem(CopyLeaf(p_item));
                delete p_root->RemoveItem(i);
                continue;
            }
            // The cases go from specific to general: a group tagged with this fetus, then a group
            // with no fetus in its list when there is no splitting, and last a mixed group that
            // OrganizeOBStudy has to search. Only the last two can take the group out of the root.
            if (IsOfFetus(p_group->GetMeasQualifier(), n_fetus))
            {
                InsertDeputyItem(p_fetus_group, p_group);
                ++i;
            }
            else if (!b_split && !AnyFetusValue(p_group->GetGrpQualifierList()))
            {
                MoveItem(p_root, i, p_fetus_group);
            }
            else if (OrganizeOBStudy(p_group, &fetus, p_fetus_group))
            {
                // A true result from OrganizeOBStudy means that the group has been emptied, so the
                // shell can go.
                delete p_root->RemoveItem(i);
            }
            else
            {
                ++i;
            }
        }
        AppendOrFree(p_result, p_fetus_group);
    }

    // Read once here, because the loop below empties the root while the placing of the assigned
    // items still needs to know whether anything was left over.
    const bool b_left = ItemCount(p_root) > 0;
    if (b_left && b_split)
    {
        UReportGrpItems* p_maternal = NewMaternalGroup(0, std::string());
        for (int32_t i = 0; i < ItemCount(p_root);)
        {
            UReportGrpItems* p_group = AsGroup(p_root->GetItemByIndex(i));
            // A group already marked maternal goes through InsertDeputyItem and remains in the
            // root, so the index moves on; anything else is moved whole and the index stays.
            if (p_group != nullptr && p_group->HasMaternalData())
            {
                InsertDeputyItem(p_maternal, p_group);
                ++i;
            }
            else
            {
                MoveItem(p_root, i, p_maternal);
            }
        }
        p_result->AddItem(p_maternal);
    }
    else if (b_left)
    {
        InsertDeputyItem(p_result, p_root);
    }

    // The separate group is empty when the assigned items went into the root or none were added;
    // it was never attached to the tree and must be freed here.
    if (!b_assigned || ItemCount(p_assigned) == 0)
    {
        delete p_assigned;
    }
    else
    {
        // With leftovers, the assigned items join the first maternal group. For a single fetus
        // with splitting on, there may be no such group, and the first group of the result takes
        // them instead.
        UReportGrpItems* p_receiver = nullptr;
        if (b_left)
        {
            p_receiver = FirstMaternalGroup(p_result);
            if (p_receiver == nullptr && m_bSplitFetus && m_nFetusNum == 1)
                p_receiver = FirstGroup(p_result);
        }
        if (p_receiver != nullptr)
        {
            InsertDeputyItem(p_receiver, p_assigned);
            delete p_assigned;
        }
        else
        {
            // Nothing maternal to join (or no group to take them): the
            // assigned items form the maternal branch of their own, so none
            // is lost.
            MakeMaternal(p_assigned);
            p_result->AddItem(p_assigned);
        }
    }

    // Comes last because the steps above still read from the root, including the InsertDeputyItem
    // calls that use it or its groups as source.
    delete p_root;
    p_root = nullptr;
    return p_result;
}

// Searches p_study to any depth and moves what belongs to the fetus directly into p_fetus_group,
// so the levels in between are not rebuilt. Returns true when the caller should delete p_study; it
// never deletes p_study itself.
bool UReportDataFilterBase::OrganizeOBStudy(UReportGrpItems* p_study, UMeasQualifier* p_fetus,
                                            UReportGrpItems* p_fetus_group)
{
    if (p_study == nullptr || p_fetus == nullptr || p_fetus_group == nullptr)
        return false;
    const std::string str_fetus = QualText(*p_fetus);
    const int n_fetus = p_fetus->GetFetusQualifier();
    bool b_group_moved = false;
    bool b_empty_after_move = false;
    for (int32_t i = 0; i < ItemCount(p_study);)
    {
        UReportSingleItem* p_item = p_study->GetItemByIndex(i);
        UReportGrpItems* p_group = AsGroup(p_item);
        if (p_group == nullptr)
        {
            // Leaves are compared by the full qualifier text, groups by fetus number alone. A leaf
            // whose text says more than the plain fetus qualifier therefore stays in the study.
            if (QualText(p_item) == str_fetus)
                MoveItem(p_study, i, p_fetus_group);
            else
                ++i;
            continue;
        }
        if (IsOfFetus(p_group->GetMeasQualifier(), n_fetus))
        {
            MoveItem(p_study, i, p_fetus_group);
            b_group_moved = true;
            b_empty_after_move = ItemCount(p_study) == 0;
            continue;
        }
        if (OrganizeOBStudy(p_group, p_fetus, p_fetus_group))
            delete p_study->RemoveItem(i);
        else
            ++i;
    }
    // Once a tagged group has been moved, the answer is the state right after the last such move,
    // and later removals do not change it. Example: a matching leaf followed by a tagged group
    // leaves a count of 0 at the group's move, which gives true.
    return b_group_moved ? b_empty_after_move : ItemCount(p_study) == 0;
}

// Spreads the items of p_sub over one branch per qualifier in its list and hangs the result under
// p_parent. p_study_group is null on every return, since it has been handed over or deleted.
// p_temp_study is used only when no branch and no maternal group came out.
void UReportDataFilterBase::OrganizeOBChildStudy(UReportGrpItems* p_temp_study, UReportGrpItems*& p_study_group,
                                                 UReportGrpItems* p_sub, UReportGrpItems* p_parent,
                                                 const UChildStudyDesc& desc)
{
    const bool b_split = m_bSplitFetus && m_nFetusNum != 1;
    // Differs from b_split for a count of 0: b_split is then true and this is false, so branches
    // without a fetus stay in the study group instead of going to the maternal list.
    const bool b_split_strict = m_bSplitFetus && m_nFetusNum > 1;
    std::vector<UMeasQualifier> lst = p_sub->GetGrpQualifierList();
    p_study_group->SetGrpQualiferList(lst);
    const bool b_has_fetus = AnyFetusValue(lst);
    const int32_t n_sub_id = p_sub->GetId();
    int32_t n_position_set = -1;
    // IsLeftRightAndPosiStudy is asked only if the first test fails. For positional studies,
    // leaves must match by full text, since one fetus can have several sides or positions that a
    // fetus number cannot tell apart.
    const bool b_side = IsLeftRightStudy(n_sub_id) || IsLeftRightAndPosiStudy(n_sub_id, n_position_set);
    const bool b_positional = b_side || IsNearMidFarStudy(n_sub_id);

    // These groups hang nowhere in the tree until BuildOBArrayMaternalData places them, so an exit
    // added in between would have to free or place them.
    std::vector<UReportGrpItems*> vec_maternal;
    UReportGrpItems* p_maternal_leaves = nullptr;
    for (UMeasQualifier& qualifier : lst)
    {
        const std::string str_text = QualText(qualifier);
        if (str_text.empty())
            continue;
        const int n_fetus = qualifier.GetFetusQualifier();
        UReportGrpItems* p_branch = NewGroup(desc.nGroupType, desc.nStudyId, desc.strCaption);
        p_branch->SetMeasQualifier(new UMeasQualifier(qualifier));
        // Moved items leave p_sub, so an item that suits several qualifiers goes to the first one
        // in the list.
        for (int32_t i = 0; i < ItemCount(p_sub);)
        {
            UReportSingleItem* p_item = p_sub->GetItemByIndex(i);
            if (UReportGrpItems* p_group = AsGroup(p_item))
            {
                std::vector<UMeasQualifier>& group_lst = p_group->GetGrpQualifierList();
                if (group_lst.empty())
                {
                    if (!QualText(p_group).empty() && FetusOf(p_group->GetMeasQualifier()) == n_fetus)
                        MoveItem(p_sub, i, p_branch);
                    else
                        ++i;
                }
                else if (AnyFetusValue(group_lst))
                {
                    // The group may hold data of several fetuses, so it stays in p_sub and each
                    // qualifier gets a part of its own for its fetus number. Later qualifiers meet
                    // the same group again.
                    UReportGrpItems* p_fetus_part =
                        NewGroup(kSubGroupType, p_group->GetId(), p_group->GetCaption());
                    p_fetus_part->SetExpandFlag(true);
                    InsertFetusDeputyItem(p_fetus_part, p_group, n_fetus);
                    AppendOrFree(p_branch, p_fetus_part);
                    ++i;
                }
                else if (b_split)
                {
                    vec_maternal.push_back(static_cast<UReportGrpItems*>(p_sub->RemoveItem(i)));
                }
                else
                {
                    MoveItem(p_sub, i, p_branch);
                }
                continue;
            }
            if (p_item->GetMeasQualifier() == nullptr)
            {
                // A leaf without a qualifier object cannot be assigned to a branch and stays in
                // p_sub.
                ++i;
                continue;
            }
            const std::string str_item = QualText(p_item);
            if (!str_item.empty() && !IsMaternalItem(p_item->GetId()))
            {
                // Example: in a non-positional study, a leaf of fetus 2 with extra qualifiers
                // still goes to the branch of fetus 2 although the texts differ. The test n_fetus
                // > 0 keeps items without a fetus from matching each other through -1.
                if (str_item == str_text ||
                    (!b_positional && n_fetus > 0 && n_fetus == FetusOf(p_item->GetMeasQualifier())))
                    MoveItem(p_sub, i, p_branch);
                else
                    ++i;
                continue;
            }
            // Reached by leaves with an empty qualifier text or a maternal definition. Without
            // positions and splitting, the first branch takes them all.
            if (b_positional)
            {
                if (str_item == str_text)
                    MoveItem(p_sub, i, p_branch);
                else
                    ++i;
            }
            else if (b_split)
            {
                // Created on first use and shared by all qualifiers, so the mother's leaves end up
                // in one group and no empty group reaches the maternal list.
                if (p_maternal_leaves == nullptr)
                    p_maternal_leaves = NewGroup(p_sub->GetGroupType(), n_sub_id, p_sub->GetCaption());
                MoveItem(p_sub, i, p_maternal_leaves);
            }
            else
            {
                MoveItem(p_sub, i, p_branch);
            }
        }
        if (ItemCount(p_branch) == 0)
        {
            delete p_branch;
            continue;
        }
        p_study_group->SetExpandFlag(true);
        // Example: with two fetuses and a list of fetus 1, fetus 2 and no fetus, the first two
        // branches go under the study group and the third goes to the maternal list.
        if (b_split_strict && n_fetus == -1)
            vec_maternal.push_back(p_branch);
        else
            p_study_group->AddItem(p_branch);
    }
    if (p_maternal_leaves != nullptr)
        vec_maternal.push_back(p_maternal_leaves);

    if (ItemCount(p_study_group) == 0 && vec_maternal.empty())
    {
        // p_parent is passed twice on purpose of placement: if it has no maternal group yet, the
        // parent itself is marked maternal and receives the items.
        if (b_split_strict)
            BuildOBMaternalData(p_parent, p_temp_study, p_parent, desc.bTopStudy);
        else
            InsertDeputyItem(p_parent, p_temp_study);
        delete p_study_group;
        p_study_group = nullptr;
        return;
    }

    UReportGrpItems* p_wrap = nullptr;
    // Left/right studies get a fetus level above the sides. Example: two fetuses, each with left
    // and right, turn four sibling branches into two fetus groups of two branches each.
    if (b_has_fetus && b_side)
    {
        p_wrap = NewGroup(p_study_group->GetGroupType(), p_study_group->GetId(), p_study_group->GetCaption());
        if (b_split)
        {
            std::vector<UMeasQualifier> vec_fetuses;
            for (int32_t n_fetus = 1; n_fetus <= m_nFetusNum; ++n_fetus)
                vec_fetuses.push_back(*std::unique_ptr<UMeasQualifier>(FetusQualifier(n_fetus)));
            p_wrap->SetGrpQualiferList(vec_fetuses);
            for (const UMeasQualifier& fetus : vec_fetuses)
            {
                UReportGrpItems* p_per_fetus =
                    NewGroup(p_study_group->GetGroupType(), p_study_group->GetId(), p_study_group->GetCaption());
                p_per_fetus->SetExpandFlag(true);
                p_per_fetus->SetMeasQualifier(new UMeasQualifier(fetus));
                for (int32_t i = 0; i < ItemCount(p_study_group);)
                {
                    UReportSingleItem* p_item = p_study_group->GetItemByIndex(i);
                    if (FetusOf(p_item->GetMeasQualifier()) == fetus.GetFetusQualifier())
                    {
                        std::vector<UMeasQualifier> vec_one{*p_item->GetMeasQualifier()};
                        p_per_fetus->SetGrpQualiferList(vec_one);
                        MoveItem(p_study_group, i, p_per_fetus);
                    }
                    else
                    {
                        ++i;
                    }
                }
                AppendOrFree(p_wrap, p_per_fetus);
            }
            // Items of no listed fetus stay visible under the wrap.
            if (ItemCount(p_study_group) > 0)
                p_wrap->AddItem(p_study_group);
            else
                delete p_study_group;
        }
        else
        {
            std::unique_ptr<UMeasQualifier> p_fetus(FetusQualifier(m_eCurFetus));
            // The value must be copied before release() passes the object to the wrap, because
            // p_fetus is null afterwards.
            std::vector<UMeasQualifier> vec_one{*p_fetus};
            p_wrap->SetGrpQualiferList(vec_one);
            p_wrap->SetMeasQualifier(p_fetus.release());
            p_wrap->AddItem(p_study_group);
        }
        // The study group now belongs to the wrap or has been deleted, so p_placed must not pick
        // it up.
        p_study_group = nullptr;
    }
    UReportGrpItems* p_placed = p_wrap != nullptr ? p_wrap : p_study_group;
    if (b_split_strict)
        p_parent->SetGrpQualiferList(lst);
    // In split mode without a fetus to split into, the maternal list is
    // placed the same way, so that nothing measured is dropped.
    if (!vec_maternal.empty())
        BuildOBArrayMaternalData(p_parent, p_placed, vec_maternal, desc.bTopStudy);
    // Added only after the maternal groups are placed, so the search for a maternal group in
    // p_parent sees just the groups that were there before, not this one.
    p_parent->AddItem(p_placed);
    p_study_group = nullptr;
}

// Gives each fetus in the tagged group's list a group of its own under p_study_group.
// p_fetus_tagged is not deleted here and keeps whatever was not moved.
void UReportDataFilterBase::OrganizeMultiFetusItem(UReportGrpItems* p_fetus_tagged, UReportGrpItems* p_study_group,
                                                   UReportGrpItems* p_parent, bool b_top_study)
{
    std::vector<UMeasQualifier> lst = p_fetus_tagged->GetGrpQualifierList();
    for (UMeasQualifier& qualifier : lst)
    {
        if (!HasFetusValue(qualifier))
            continue;
        std::vector<UMeasQualifier> vec_one{qualifier};
        p_study_group->SetGrpQualiferList(vec_one);
        const std::string str_text = QualText(qualifier);
        UReportGrpItems* p_fetus = NewGroup(kSubGroupType, p_fetus_tagged->GetId(), p_fetus_tagged->GetCaption());
        p_fetus->SetMeasQualifier(new UMeasQualifier(qualifier));
        for (int32_t i = 0; i < ItemCount(p_fetus_tagged);)
        {
            UReportSingleItem* p_item = p_fetus_tagged->GetItemByIndex(i);
            if (UReportGrpItems* p_group = AsGroup(p_item))
            {
                // A nested group can list several fetuses, so it stays in place for the later
                // qualifiers; the qualifier passed along names the fetus being collected.
                if (IsQualifierHasSomeFetus(p_group->GetGrpQualifierList(), &qualifier))
                    InsertDeputyItem(p_fetus, p_group, &qualifier);
                ++i;
            }
            else if (QualText(p_item) == str_text)
            {
                MoveItem(p_fetus_tagged, i, p_fetus);
            }
            else
            {
                ++i;
            }
        }
        AppendOrFree(p_study_group, p_fetus);
    }
    // Has to follow the loop, since only then is it known what no fetus has claimed.
    if (ItemCount(p_fetus_tagged) > 0 && m_bSplitFetus && m_nFetusNum > 1)
        BuildOBMaternalData(p_parent, p_fetus_tagged, p_study_group, b_top_study);
}

void UReportDataFilterBase::BuildOBMaternalData(UReportGrpItems* p_parent, UReportGrpItems* p_source,
                                                UReportGrpItems* p_study_group, bool b_top_study)
{
    std::vector<UMeasQualifier> lst = p_source->GetGrpQualifierList();
    const bool b_near_mid_far = IsNearMidFarStudy(p_source->GetId());
    // Built on demand, because it already runs the source through InsertDeputyItem; the
    // near/mid/far path below does that itself and must not do it twice.
    auto make_wrap = [&]() {
        UReportGrpItems* p_wrap = NewGroup(kSubGroupType, p_source->GetId(), p_source->GetCaption());
        p_wrap->SetGrpQualiferList(lst);
        InsertDeputyItem(p_wrap, p_source);
        return p_wrap;
    };
    if (UReportGrpItems* p_maternal = FirstMaternalGroup(p_parent))
    {
        if (!b_near_mid_far)
        {
            p_maternal->AddItem(make_wrap());
            return;
        }
        // Near/mid/far items go straight into the existing maternal group without a level of their
        // own, so that group takes over the qualifier list.
        p_maternal->SetGrpQualiferList(lst);
        p_source->ClearMeasQualifier();
        InsertDeputyItem(p_maternal, p_source);
        return;
    }
    UReportGrpItems* p_wrap = make_wrap();
    // Checked before MakeMaternal, so that a study with nothing to add is not marked maternal.
    if (ItemCount(p_wrap) == 0)
    {
        delete p_wrap;
        return;
    }
    MakeMaternal(p_study_group);
    const int32_t n_id = p_study_group->GetId();
    // A top-level left/right study gets an extra maternal level with the same id and caption, and
    // the wrap sits inside it. For near/mid/far, the inner group takes the content directly and
    // the wrap is dropped.
    if (b_top_study && IsHasLeftRightRptStudy(n_id))
    {
        UReportGrpItems* p_inner = NewMaternalGroup(n_id, p_study_group->GetCaption());
        p_inner->AddItem(p_wrap);
        p_study_group->AddItem(p_inner);
    }
    else if (b_top_study && IsNearMidFarStudy(n_id))
    {
        UReportGrpItems* p_inner = NewMaternalGroup(n_id, p_study_group->GetCaption());
        InsertDeputyItem(p_inner, p_wrap);
        delete p_wrap;
        p_study_group->AddItem(p_inner);
    }
    else
    {
        p_study_group->AddItem(p_wrap);
    }
}

// Places all groups and leaves vec_groups empty on every path. There is no check for an empty
// list, which would still mark the study maternal, so callers should test for that first.
void UReportDataFilterBase::BuildOBArrayMaternalData(UReportGrpItems* p_parent, UReportGrpItems* p_study_group,
                                                     std::vector<UReportGrpItems*>& vec_groups, bool b_top_study)
{
    if (UReportGrpItems* p_maternal = FirstMaternalGroup(p_parent))
    {
        AppendAll(p_maternal, vec_groups);
        return;
    }
    MakeMaternal(p_study_group);
    if (!b_top_study || !IsHasLeftRightRptStudy(p_study_group->GetId()))
    {
        AppendAll(p_study_group, vec_groups);
        return;
    }
    UReportGrpItems* p_inner = NewMaternalGroup(p_study_group->GetId(), p_study_group->GetCaption());
    p_inner->SetExpandFlag(true);
    AppendAll(p_inner, vec_groups);
    p_study_group->AddItem(p_inner);
}
