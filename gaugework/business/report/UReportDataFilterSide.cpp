// Routine, position and side organisation of report studies: how the items
// a study group holds for every stored qualifier at once are laid out under
// the parent group, and the side and position marks of studies.

#include "UReportDataFilterBase.h"

#include "UDBInterface.h"
#include "UException.h"
#include "UMeasDAGNode.h"
#include "UMeasDefFacade.h"
#include "UMeasDefManagerEx.h"
#include "UMeasPackDefEx.h"
#include "UMeasQualInfoWrapper.h"
#include "UReportFilterGroupTools.h"
#include "UReportTemplate.h"
#include "UBaseMeasOpDef.h"
#include "UBaseMeasItemDefEx.h"

#include <cstring>
#include <functional>

using namespace report_filter_tools;

namespace
{
// MarksOf passes this id and the one below to HasParameter and getParameter. Side and position are
// therefore read from a definition node's own parameters, not from its name or caption.
constexpr int32_t kSideParam = 2;
constexpr int32_t kPositionParam = 22;
// The item types are bits tested with a mask, so one sub-item can carry several of them at once.
constexpr int32_t kItemTypeStudy = 4;
constexpr int32_t kItemTypeOp = 16;
constexpr int32_t kItemTypeResult = 32;
constexpr const char* kIVFTemplateId = "IVFReportTemplate";

// The marks a study or operation is measured with: on both sides (1), and
// the position set it is measured at (above 0).
struct SideMarks
{
    bool bSide = false;
    // Kept apart from bSide because a missing side parameter leaves both flags false. Negating
    // bSide would not tell "no side given" from "a side other than 1".
    bool bSideNotOne = false;
    // Stays -1 when the node has no position parameter. The tests below count 0 as no position as
    // well, so only values from 1 up name a set.
    int32_t nPosition = -1;
};

// Needs a non-null node; callers check first. A side value of 1 gives bSide, a value of 2 gives
// bSideNotOne, and no side parameter gives neither.
SideMarks MarksOf(const UMeasDAGNode* p_node)
{
    SideMarks marks;
    marks.bSide = p_node->HasParameter(kSideParam) && p_node->getParameter(kSideParam) == 1;
    marks.bSideNotOne = p_node->HasParameter(kSideParam) && p_node->getParameter(kSideParam) != 1;
    marks.nPosition = p_node->HasParameter(kPositionParam) ? p_node->getParameter(kPositionParam) : -1;
    return marks;
}

// A standard study answers from its own marks.
int32_t StandardPositionSet(const UBaseMeasRptStudyDef* p_study)
{
    // Both helpers delegate to the static readers of UReportDataFilterBase. Marks of standard
    // studies thus come from there, while MarksOf serves operations and the result items of custom
    // studies.
    return UReportDataFilterBase::GetRptStudyPositionSet(p_study);
}

bool StandardSide(const UBaseMeasRptStudyDef* p_study)
{
    return UReportDataFilterBase::GetRptStudySideMark(p_study) == 1;
}

// Runs the test on every result item of a custom study (its visible
// sub-items): false for a missing or standard study and as soon as a
// sub-item is a study or an operation; true when at least one result item
// passed and none failed.
template <typename SubItems>
bool EveryCustomResult(UBaseMeasRptStudyDef* p_study, const SubItems& vec_items,
                       const std::function<bool(const SideMarks&)>& test)
{
    if (p_study == nullptr || p_study->IsStandard())
        return false;
    UMeasDefManagerEx* p_defs = UMeasDefManagerEx::GetInstance();
    bool b_any = false;
    for (const auto& sub : vec_items)
    {
        const int32_t n_type = sub.nType;
        // An operation is accepted only when it is also a result: type 16 ends the test with
        // false, 48 (16 + 32) goes on. The study bit rejects regardless of the others, so 36 (4 +
        // 32) fails.
        if ((n_type & kItemTypeStudy) != 0 || ((n_type & kItemTypeOp) != 0 && (n_type & kItemTypeResult) == 0))
            return false;
        if ((n_type & kItemTypeResult) == 0)
        {
            UException::Assert("false", "", __FILE__, __LINE__);
            continue;
        }
        const UBaseMeasItemDefEx* p_item = p_defs->GetItemById(sub.pNode->GetNodeId());
        // An id without an item definition neither passes nor fails. If no sub-item has a
        // definition, b_any stays false and so does the answer.
        if (p_item == nullptr)
            continue;
        if (!test(MarksOf(p_item)))
            return false;
        b_any = true;
    }
    return b_any;
}
} // namespace

// ---- Predicates ----
//
// A report study answers from its own marks when it is standard; a custom
// study from its result items; any other id as an operation.

bool UReportDataFilterBase::IsLeftRightStudy(int32_t n_id)
{
    UMeasDefManagerEx* p_defs = UMeasDefManagerEx::GetInstance();
    UBaseMeasRptStudyDef* p_study = p_defs->GetReportStudyDef(n_id);
    // A standard study is decided here for good, even when the answer is no. Only a missing study
    // or a custom one that fails its test goes on to the operation lookup with the same id.
    if (p_study != nullptr && p_study->IsStandard())
        return StandardSide(p_study) && StandardPositionSet(p_study) <= 0;
    if (IsLeftRightNotPosCustomRptStudy(p_study))
        return true;
    const UBaseMeasOpDef* p_op = p_defs->GetOpItemById(n_id);
    if (p_op == nullptr)
        return false;
    const SideMarks marks = MarksOf(p_op);
    return marks.bSide && marks.nPosition < 1;
}

// n_position_set is written only when the result is true. On false it keeps the caller's value, so
// it must not be read as a position unless the call succeeded.
bool UReportDataFilterBase::IsLeftRightAndPosiStudy(int32_t n_id, int32_t& n_position_set)
{
    UMeasDefManagerEx* p_defs = UMeasDefManagerEx::GetInstance();
    UBaseMeasRptStudyDef* p_study = p_defs->GetReportStudyDef(n_id);
    if (p_study != nullptr && p_study->IsStandard())
    {
        const int32_t n_set = StandardPositionSet(p_study);
        if (!StandardSide(p_study) || n_set <= 0)
            return false;
        n_position_set = n_set;
        return true;
    }
    if (IsLeftRightAndPosiCustomRptStudy(p_study, n_position_set))
        return true;
    const UBaseMeasOpDef* p_op = p_defs->GetOpItemById(n_id);
    if (p_op == nullptr)
        return false;
    const SideMarks marks = MarksOf(p_op);
    if (!marks.bSide || marks.nPosition <= 0)
        return false;
    n_position_set = marks.nPosition;
    return true;
}

// Position without side. For a standard study or operation with side mark 1 and position set 3,
// this and IsLeftRightStudy say no, while IsLeftRightAndPosiStudy, IsHasPosRptStudy and
// IsHasLeftRightRptStudy say yes.
bool UReportDataFilterBase::IsNearMidFarStudy(int32_t n_id)
{
    UMeasDefManagerEx* p_defs = UMeasDefManagerEx::GetInstance();
    UBaseMeasRptStudyDef* p_study = p_defs->GetReportStudyDef(n_id);
    if (p_study != nullptr && p_study->IsStandard())
        return StandardPositionSet(p_study) > 0 && !StandardSide(p_study);
    if (IsPosNotLRCustomRptStudy(p_study))
        return true;
    const UBaseMeasOpDef* p_op = p_defs->GetOpItemById(n_id);
    if (p_op == nullptr)
        return false;
    const SideMarks marks = MarksOf(p_op);
    return marks.nPosition > 0 && !marks.bSide;
}

// Looks at the position alone, so it holds for studies with and without a side mark.
// IsNearMidFarStudy is the narrower test.
bool UReportDataFilterBase::IsHasPosRptStudy(int32_t n_id)
{
    UMeasDefManagerEx* p_defs = UMeasDefManagerEx::GetInstance();
    UBaseMeasRptStudyDef* p_study = p_defs->GetReportStudyDef(n_id);
    if (p_study != nullptr && p_study->IsStandard())
        return StandardPositionSet(p_study) > 0;
    if (IsHasPosCustomRptStudy(p_study))
        return true;
    const UBaseMeasOpDef* p_op = p_defs->GetOpItemById(n_id);
    return p_op != nullptr && MarksOf(p_op).nPosition > 0;
}

bool UReportDataFilterBase::IsHasLeftRightRptStudy(int32_t n_id)
{
    UMeasDefManagerEx* p_defs = UMeasDefManagerEx::GetInstance();
    UBaseMeasRptStudyDef* p_study = p_defs->GetReportStudyDef(n_id);
    if (p_study != nullptr && p_study->IsStandard())
        return StandardSide(p_study);
    if (IsHasLeftRightCustomRptStudy(p_study))
        return true;
    const UBaseMeasOpDef* p_op = p_defs->GetOpItemById(n_id);
    return p_op != nullptr && MarksOf(p_op).bSide;
}

bool UReportDataFilterBase::IsLeftRightNotPosCustomRptStudy(UBaseMeasRptStudyDef* p_study)
{
    return EveryCustomResult(p_study, GetVisibleSubItems(p_study),
                             [](const SideMarks& m) { return m.bSide && m.nPosition <= 0; });
}

// Each result item must have both marks, but they need not share one position set. The last tested
// item decides: sets 3 and then 5 report 5. The local n_last keeps the caller's variable untouched
// when a later item fails.
bool UReportDataFilterBase::IsLeftRightAndPosiCustomRptStudy(UBaseMeasRptStudyDef* p_study, int32_t& n_position_set)
{
    int32_t n_last = -1;
    const bool b_all = EveryCustomResult(p_study, GetVisibleSubItems(p_study), [&n_last](const SideMarks& m) {
        n_last = m.nPosition;
        return m.bSide && m.nPosition >= 1;
    });
    if (b_all)
        n_position_set = n_last;
    return b_all;
}

// Stricter than the operation branch of IsNearMidFarStudy: each item must carry a side parameter
// that differs from 1. An item with no side parameter fails here, whereas such an operation passes
// there.
bool UReportDataFilterBase::IsPosNotLRCustomRptStudy(UBaseMeasRptStudyDef* p_study)
{
    return EveryCustomResult(p_study, GetVisibleSubItems(p_study),
                             [](const SideMarks& m) { return m.bSideNotOne && m.nPosition >= 1; });
}

bool UReportDataFilterBase::IsHasPosCustomRptStudy(UBaseMeasRptStudyDef* p_study)
{
    return EveryCustomResult(p_study, GetVisibleSubItems(p_study), [](const SideMarks& m) { return m.nPosition >= 1; });
}

bool UReportDataFilterBase::IsHasLeftRightCustomRptStudy(UBaseMeasRptStudyDef* p_study)
{
    return EveryCustomResult(p_study, GetVisibleSubItems(p_study), [](const SideMarks& m) { return m.bSide; });
}

// True when at least one qualifier has text and names no fetus (-1). Qualifiers that carry a fetus
// are passed over, so a list made up only of those gives false, as does an empty list.
bool UReportDataFilterBase::IsParentHasQualifier(std::vector<UMeasQualifier>& lst)
{
    for (const UMeasQualifier& qualifier : lst)
    {
        if (!QualText(qualifier).empty() && qualifier.GetFetusQualifier() == -1)
            return true;
    }
    return false;
}

bool UReportDataFilterBase::IsHasLocQualifier(std::vector<UMeasQualifier>& lst)
{
    for (const UMeasQualifier& qualifier : lst)
    {
        // The category being present is not enough: a stored value of -1 counts as no location.
        if (qualifier.HasCategory(QUAL_LOC) && qualifier.GetValueByCategory(QUAL_LOC) != -1)
            return true;
    }
    return false;
}

// ---- Organisation ----

void UReportDataFilterBase::AddParentStudyItem(UReportGrpItems* p_temp_study, UReportGrpItems* p_parent,
                                               UBaseMeasRptStudyDef* p_rpt_study, bool b_top_study)
{
    if (p_temp_study == nullptr || p_parent == nullptr || p_rpt_study == nullptr ||
        ItemCount(p_temp_study) == 0)
        return;
    const int32_t n_study_id = p_rpt_study->GetNodeId();
    const std::string str_caption =
        p_rpt_study->IsStandard() ? p_rpt_study->GetFullName() : std::string(p_rpt_study->GetCaption());
    int32_t n_position_set = -1;
    // The two predicates exclude each other on the position, so together they cover side studies
    // with and without positions. The position set is needed only as an out argument and is not
    // used further.
    const bool b_side_study = IsLeftRightStudy(n_study_id) || IsLeftRightAndPosiStudy(n_study_id, n_position_set);
    const bool b_ivf = m_pReportTemplate != nullptr && std::strcmp(m_pReportTemplate->GetId(), kIVFTemplateId) == 0;
    // The study group: made again when an earlier sub-group handed the last
    // one to the parent or freed it, so that no group is owned twice.
    UReportGrpItems* p_study_group = nullptr;
    auto make_study_group = [&]() {
        UReportGrpItems* p_group = NewGroup(p_temp_study->GetGroupType(), n_study_id, str_caption);
        p_group->SetTopStudyFlag(b_top_study);
        return p_group;
    };
    for (int32_t i = 0; i < ItemCount(p_temp_study); ++i)
    {
        UReportGrpItems* p_sub = AsGroup(p_temp_study->GetItemByIndex(i));
        if (p_sub == nullptr)
        {
            UException::Assert("pItem->GetType() == UReportSingleItemType::GROUP_ITEM", "", __FILE__, __LINE__);
            continue;
        }
        std::vector<UMeasQualifier> lst = p_sub->GetGrpQualifierList();
        // Decided anew for each sub-group, because the fetus test depends on that sub-group's
        // qualifiers. The IVF and side conditions hold for the whole study.
        const bool b_child = (IsOBReport() && IsOBHasFetusQualifier(lst)) || b_ivf || b_side_study;
        if (!b_child)
        {
            // OrganizeRoutineStudy only ever sets this flag to true, so it must start as false for
            // each sub-group. If it stays false, as with an empty qualifier list, the study is
            // inserted into the parent as it stands.
            bool b_organised = false;
            OrganizeRoutineStudy(lst, b_organised, p_parent, p_temp_study, b_top_study);
            if (!b_organised)
                InsertDeputyItem(p_parent, p_temp_study);
            delete p_study_group;
            p_study_group = nullptr;
            continue;
        }
        if (p_study_group == nullptr)
            p_study_group = make_study_group();
        OrganizeChildStudy(p_temp_study, p_study_group, p_sub, p_parent,
                           UChildStudyDesc{b_top_study, str_caption, n_study_id, p_temp_study->GetGroupType()});
    }
    // Frees a group the last child call left with this method. When it was handed over or freed
    // the pointer is null, and deleting null does nothing.
    delete p_study_group;
}

void UReportDataFilterBase::OrganizeRoutineStudy(std::vector<UMeasQualifier>& lst, bool& b_organised,
                                                 UReportGrpItems* p_parent, UReportGrpItems* p_temp_study,
                                                 bool b_top_study)
{
    // The list only gates the work here; the items themselves come from p_temp_study.
    if (lst.empty())
        return;
    for (int32_t i = 0; i < ItemCount(p_temp_study); ++i)
    {
        UReportSingleItem* p_item = p_temp_study->GetItemByIndex(i);
        // Each item gets a wrapper under its own id and caption. The wrapper belongs to this
        // method until AddItem passes it to the parent; the other paths delete it.
        UReportGrpItems* p_group = NewGroup(kSubGroupType, p_item->GetId(), p_item->GetCaption());
        p_group->SetTopStudyFlag(b_top_study);
        bool b_split = false;
        if (UReportGrpItems* p_sub = AsGroup(p_item))
        {
            b_split = IsNearMidFarStudy(p_sub->GetId());
            if (IsOBReport())
            {
                UReportGrpItems* p_fetus = NewGroup(kSubGroupType, p_sub->GetId(), p_sub->GetCaption());
                p_fetus->SetMeasQualifier(FetusQualifier(m_eCurFetus));
                AddPosStudySubItem(p_sub, p_fetus, b_split);
                // Nothing was moved, so p_group stays empty too and is dropped by the count check
                // further down.
                if (ItemCount(p_fetus) == 0)
                {
                    delete p_fetus;
                }
                else if (m_bSplitFetus && m_nFetusNum != 1)
                {
                    OrganizeMultiFetusItem(p_fetus, p_group, p_parent, b_top_study);
                    // Needed because p_group may still be empty after the fetus split. The check
                    // below then skips the line that marks success, and the caller would insert
                    // the study a second time.
                    if (ItemCount(p_fetus) == 0)
                        b_organised = true;
                    delete p_fetus;
                }
                else
                {
                    // The outer group gets its own copy of the qualifier, so the two nested groups
                    // do not share one object.
                    p_group->SetMeasQualifier(new UMeasQualifier(*p_fetus->GetMeasQualifier()));
                    p_group->AddItem(p_fetus);
                }
            }
            else
            {
                AddPosStudySubItem(p_sub, p_group, b_split);
            }
        }
        else
        {
            // A copy goes into the wrapper, so p_temp_study keeps its item and the loop index
            // stays valid.
            p_group->AddItem(CopyLeaf(p_item));
        }
        if (ItemCount(p_group) == 0)
        {
            delete p_group;
            continue;
        }
        if (b_split)
        {
            // Here the wrapper is only a carrier: its content goes to the parent through
            // InsertDeputyItem and the wrapper is freed. In the other branch the parent takes the
            // wrapper itself, so it must not be deleted.
            InsertDeputyItem(p_parent, p_group);
            delete p_group;
        }
        else
        {
            p_parent->AddItem(p_group);
        }
        b_organised = true;
    }
}

// Without a split, everything moves straight to the target. With one, the target receives a
// sub-group per qualifier that has text, holding the items whose text equals it; items that match
// none stay in the source.
void UReportDataFilterBase::AddPosStudySubItem(UReportGrpItems* p_source, UReportGrpItems* p_target, bool b_split)
{
    if (p_source == nullptr || p_target == nullptr)
    {
        UException::Assert("pGrp || pMeasGrp", "", __FILE__, __LINE__);
        return;
    }
    if (!b_split)
    {
        MoveAll(p_source, p_target);
        return;
    }
    // A separate copy of the list, so moving items out of the source cannot disturb this loop.
    const std::vector<UMeasQualifier> lst = p_source->GetGrpQualifierList();
    for (const UMeasQualifier& qualifier : lst)
    {
        const std::string str_text = QualText(qualifier);
        if (str_text.empty())
            continue;
        UReportGrpItems* p_position = NewGroup(kSubGroupType, p_target->GetId(), p_target->GetCaption());
        p_position->SetMeasQualifier(new UMeasQualifier(qualifier));
        // The index advances only when an item stays, because a moved one leaves the source and
        // the next takes its place. With texts A, B, A and a search for A, index 0 is tested
        // twice, then index 1, and B remains.
        for (int32_t i = 0; i < ItemCount(p_source);)
        {
            UReportSingleItem* p_item = p_source->GetItemByIndex(i);
            if (p_item->GetType() == UReportGrpItems::s_nGroupItemType)
                UException::Assert("pSubItem->GetType() != UReportSingleItemType::GROUP_ITEM", "", __FILE__,
                                   __LINE__);
            if (QualText(p_item) == str_text)
                MoveItem(p_source, i, p_position);
            else
                ++i;
        }
        p_target->SetGrpQualiferList(p_source->GetGrpQualifierList());
        // Added even when no item matched, so a target with one usable qualifier is not empty
        // afterwards.
        p_target->AddItem(p_position);
    }
}

// p_study_group is a reference to the caller's pointer, so that the method doing the work can null
// it once the group has been handed over or freed.
void UReportDataFilterBase::OrganizeChildStudy(UReportGrpItems* p_temp_study, UReportGrpItems*& p_study_group,
                                               UReportGrpItems* p_sub, UReportGrpItems* p_parent,
                                               const UChildStudyDesc& desc)
{
    if (IsOBReport())
        OrganizeOBChildStudy(p_temp_study, p_study_group, p_sub, p_parent, desc);
    else
        OrganizeOtherRegionChildStudy(p_temp_study, p_study_group, p_sub, p_parent, desc);
}

void UReportDataFilterBase::OrganizeOtherRegionChildStudy(UReportGrpItems* p_temp_study,
                                                          UReportGrpItems*& p_study_group, UReportGrpItems* p_sub,
                                                          UReportGrpItems* p_parent, const UChildStudyDesc& desc)
{
    std::vector<UMeasQualifier> lst = p_sub->GetGrpQualifierList();
    p_study_group->SetGrpQualiferList(lst);
    if (UMeasDefFacade::IsKeenFLCReportStudy(p_sub->GetId()))
    {
        for (const std::string& str_header : p_sub->GetHeaderData())
            p_study_group->AddHeaderData(str_header);
    }
    int32_t n_mass_item = -1;
    const bool b_mass = UMeasDefFacade::GetMassPositionId(desc.nStudyId, n_mass_item) && n_mass_item > 0;
    for (UMeasQualifier& qualifier : lst)
    {
        const std::string str_text = QualText(qualifier);
        // Ends the loop rather than skipping: qualifiers after the first one without text get no
        // side group.
        if (str_text.empty())
            break;
        // Starts again from the study caption for each qualifier, so the clock text of one side
        // does not carry over to the next.
        std::string str_caption = desc.strCaption;
        if (b_mass && m_pDBInterface != nullptr)
        {
            UDBFloatData clock;
            m_pDBInterface->GetMeasValueByIndex(clock, n_mass_item, 0, &qualifier);
            const float f_clock = clock.GetValue();
            // A clock position is a small whole number; anything that does
            // not fit an int is no position.
            if (clock.HasInRangeValue() && f_clock > -1e9F && f_clock < 1e9F && static_cast<int32_t>(f_clock) != 0)
                str_caption += "  " + std::to_string(static_cast<int32_t>(f_clock)) + ":00";
        }
        UReportGrpItems* p_side = NewGroup(desc.nGroupType, desc.nStudyId, str_caption);
        p_side->SetMeasQualifier(new UMeasQualifier(qualifier));
        for (int32_t i = 0; i < ItemCount(p_sub);)
        {
            UReportSingleItem* p_item = p_sub->GetItemByIndex(i);
            if (UReportGrpItems* p_group = AsGroup(p_item))
            {
                // A nested group is not moved, so it stays in p_sub and is offered again to the
                // next qualifier. Plain items go to the first side whose text matches.
                InsertDeputyItem(p_side, p_group, &qualifier);
                ++i;
            }
            else if (QualText(p_item) == str_text)
            {
                MoveItem(p_sub, i, p_side);
            }
            else
            {
                ++i;
            }
        }
        if (ItemCount(p_side) == 0)
        {
            delete p_side;
            continue;
        }
        p_study_group->SetExpandFlag(true);
        p_study_group->AddItem(p_side);
    }
    // No side received anything, so the study goes to the parent undivided. The unused group is
    // freed and nulled, which keeps the caller from deleting it again.
    if (ItemCount(p_study_group) == 0)
    {
        InsertDeputyItem(p_parent, p_temp_study);
        delete p_study_group;
        p_study_group = nullptr;
        return;
    }
    p_parent->AddItem(p_study_group);
    // The parent owns it now.
    p_study_group = nullptr;
}

// Only nested groups are reworked; plain items are passed over. The shells are given the group
// type of p_sub, not their own, and an empty qualifier list leaves everything unchanged.
void UReportDataFilterBase::OrganizeElastStudy(std::vector<UMeasQualifier>& lst, UReportGrpItems* p_group,
                                               UReportGrpItems* p_sub)
{
    (void)p_group;
    if (lst.empty() || p_sub == nullptr)
        return;
    for (int32_t i = 0; i < ItemCount(p_sub); ++i)
    {
        if (UReportGrpItems* p_shells = AsGroup(p_sub->GetItemByIndex(i)))
            RefactorElastShellItems(p_shells, p_sub->GetGroupType());
    }
}
