// The walk of one report study: nested studies, operations and result items
// of the kind of root being built.

#include "UReportDataFilterBase.h"

#include "UBaseMeasItemDefEx.h"
#include "UBaseMeasOpDef.h"
#include "UEFWDefManager.h"
#include "UException.h"
#include "UMeasDefFacade.h"
#include "UMeasDefManagerEx.h"
#include "UMeasOpResultTools.h"
#include "UMeasPackDefEx.h"
#include "UReportGrpItems.h"
#include "UReportItemInfo.h"

#include <algorithm>
#include <iterator>

namespace
{
// Walks the visible sub-items of a report study and fills a group with what belongs to the kind of
// root being built. Nested studies and operations are first collected in a temporary group, and
// single results go through AddResultItem. Elastography content is admitted only under a root of
// the matching kind, and other roots skip it; the id lists here decide which studies count.
// Elastography operations and studies all end in AddElastDataItem, once for strain and twice for
// shear wave. FindRptGroupById keeps the older elastography study from being added a second time.
constexpr int32_t kKindSTE = 12;
constexpr int32_t kKindStrain = 13;

// These are bits and not plain values, so a sub-item can carry several of them and the order of
// the tests in the walk matters.
constexpr int32_t kTypeStudy = 4;
constexpr int32_t kTypeOperation = 16;
constexpr int32_t kTypeResult = 32;

constexpr int32_t kOpMeasurement = 2;
constexpr int32_t kOpCalculation = 4;

constexpr int32_t kQualHQEOn = 1;
constexpr int32_t kQualHQEOff = 2;

// Report studies of shear-wave elastography, in report order.
constexpr int32_t kSTERptStudies[] = {116322, 116323, 116324, 117203, 117204, 117205, 117209, 117210,
                                      117211, 117215, 117216, 117217, 117366, 117880, 117882, 117884,
                                      117886, 117888, 117890, 117892, 120076, 120077, 120078, 120082,
                                      120083, 120084, 120205, 120206, 120207};
// Report studies of strain elastography, in report order.
constexpr int32_t kStrainRptStudies[] = {116325, 116326, 116327, 116438, 116439, 116440, 116540, 116541,
                                         116542, 117200, 117201, 117202, 117206, 117207, 117208, 117212,
                                         117213, 117214, 117367, 117879, 117881, 117883, 117885, 117887,
                                         117889, 117891, 120079, 120080, 120081};
// Older elastography studies that count with the lists.
constexpr int32_t kSTEExtraStudies[] = {115343, 115354, 115436};
constexpr int32_t kStrainExtraStudy = 114915;

// The pelvic-floor CMPR study: each result with its two companions.
constexpr int32_t kCMPRStudy = 129678;
struct CMPRRow
{
    int32_t nResult;
    int32_t nFirst;
    int32_t nSecond;
};
// The companion ids rise by two per row: 129681 is the third result and has 129689 and 129690. The
// first companion is odd and the second even, which is how BuildCMPRStudy later tells closing from
// closed.
constexpr CMPRRow kCMPRCompanions[] = {{129679, 129685, 129686}, {129680, 129687, 129688}, {129681, 129689, 129690},
                                       {129682, 129691, 129692}, {129683, 129693, 129694}, {129684, 129695, 129696}};

template <size_t N>
bool Contains(const int32_t (&a_ids)[N], int32_t n_id)
{
    return std::find(std::begin(a_ids), std::end(a_ids), n_id) != std::end(a_ids);
}

bool IsEFWItem(int32_t n_id)
{
    return Contains(UEFWDefManager::m_sEFWItemId, n_id);
}
} // namespace

bool UReportDataFilterBase::IsInSTERptStudyList(int32_t n_study_id)
{
    return Contains(kSTERptStudies, n_study_id);
}

bool UReportDataFilterBase::IsInStrainRptStudyList(int32_t n_study_id)
{
    return Contains(kStrainRptStudies, n_study_id);
}

// Wider than IsInSTERptStudyList: it also accepts operations of the shear-wave application and the
// older studies. The walk uses the wide test to filter results and the narrow one to choose how a
// nested study is built.
bool UReportDataFilterBase::IsSTERptStudy(int32_t n_study_id)
{
    return IsInSTERptStudyList(n_study_id) || UMeasDefFacade::IsElasAppSTEOp(n_study_id) ||
           Contains(kSTEExtraStudies, n_study_id);
}

bool UReportDataFilterBase::IsStrainRptStudy(int32_t n_study_id)
{
    return IsInStrainRptStudyList(n_study_id) || UMeasDefFacade::IsElasAppStrainOp(n_study_id) ||
           n_study_id == kStrainExtraStudy;
}

std::pair<int32_t, int32_t> UReportDataFilterBase::GetCMPRCompanionIds(int32_t n_result_id)
{
    for (const CMPRRow& row : kCMPRCompanions)
    {
        if (row.nResult == n_result_id)
            return {row.nFirst, row.nSecond};
    }
    // An id that is not in the table gives -1 for both companions.
    return {-1, -1};
}

std::vector<UReportDataFilterBase::URptSubItem> UReportDataFilterBase::GetVisibleSubItems(
    UBaseMeasRptStudyDef* p_study)
{
    return UReportItemInfo::GetShownSubItems(p_study);
}

// Sub-items are handled in the order in which they are listed. The study bit is tested first; an
// operation counts as one only without the result bit, so a type of 16 + 32 is treated as a
// result.
void UReportDataFilterBase::AddSubItemsOfRptStudy2Group(UReportGrpItems* p_group, UBaseMeasRptStudyDef* p_rpt_study,
                                                        int32_t n_kind, bool b_top_level)
{
    if (p_rpt_study == nullptr || p_group == nullptr)
    {
        UException::Assert("p_rpt_study", "", __FILE__, __LINE__);
        return;
    }
    UMeasDefManagerEx* p_defs = UMeasDefManagerEx::GetInstance();
    const int32_t n_study_id = p_rpt_study->GetNodeId();
    const bool b_ste_study = IsSTERptStudy(n_study_id);
    const bool b_strain_study = IsStrainRptStudy(n_study_id);
    for (const URptSubItem& sub : GetVisibleSubItems(p_rpt_study))
    {
        const int32_t n_id = sub.pNode->GetNodeId();
        if ((sub.nType & kTypeStudy) != 0)
        {
            UBaseMeasRptStudyDef* p_child = p_defs->GetReportStudyDef(n_id);
            if (p_child == nullptr)
            {
                UException::Assert("p_rpt_study", "", __FILE__, __LINE__);
                continue;
            }
            auto* p_temp = new UReportGrpItems(n_kind, n_id);
            // The child must be in the list that fits the root. Study 116325 is built as
            // elastography under a strain root (13), but goes through AddStudyItem under a
            // shear-wave root (12).
            if ((n_kind == kKindStrain && IsInStrainRptStudyList(n_id)) ||
                (n_kind == kKindSTE && IsInSTERptStudyList(n_id)))
            {
                AddElastStudyItem(p_temp, p_child);
            }
            else
            {
                AddStudyItem(p_temp, p_child);
            }
            AddParentStudyItem(p_temp, p_group, p_child, b_top_level);
            // The temporary group is deleted right after this call, so AddParentStudyItem must not
            // leave a pointer to it in p_group.
            delete p_temp;
        }
        else if ((sub.nType & kTypeOperation) != 0 && (sub.nType & kTypeResult) == 0)
        {
            UBaseMeasOpDef* p_op = p_defs->GetOpItemById(n_id);
            auto* p_op_group = new UReportGrpItems(n_kind, 0);
            AnalyseReportOpItem(p_op_group, p_op);
            // This check also covers an unknown operation: AnalyseReportOpItem adds nothing for a
            // null p_op, so the loop continues before p_op is used for the caption.
            if (ItemCount(p_op_group) == 0)
            {
                delete p_op_group;
                continue;
            }
            p_op_group->SetExpandFlag(true);
            p_op_group->SetGroupId(n_id);
            p_op_group->SetCaption(p_op->GetCaption());
            if (IsOBReport())
                p_group->SetGrpQualiferList(p_op_group->GetGrpQualifierList());
            if (IsHasLeftRightRptStudy(n_id))
            {
                // Here the group itself becomes part of p_group and must not be deleted. In the
                // other branch its content is inserted and the emptied wrapper is freed.
                p_group->AddItem(p_op_group);
            }
            else
            {
                InsertDeputyItem(p_group, p_op_group);
                delete p_op_group;
            }
        }
        else if ((sub.nType & kTypeResult) != 0)
        {
            // Kind and study must agree in both directions. A shear-wave root takes results from
            // shear-wave studies only, and a root that is neither 12 nor 13 takes none from an
            // elastography study.
            if ((n_kind == kKindSTE) != b_ste_study || (n_kind == kKindStrain) != b_strain_study)
                continue;
            AddResultItem(p_group, n_id, n_kind, n_study_id);
            if (n_study_id == kCMPRStudy)
            {
                const auto companions = GetCMPRCompanionIds(n_id);
                // The companions are inserted directly after their result, so the open, closing
                // and closed values of one row are added one after the other.
                AddResultItem(p_group, companions.first, n_kind, kCMPRStudy);
                AddResultItem(p_group, companions.second, n_kind, kCMPRStudy);
            }
        }
        else
        {
            UException::Assert("false", "", __FILE__, __LINE__);
        }
    }
}

// Collects the entries of one result in a local group and then inserts them into p_group. An
// unknown result id adds nothing. The study id decides how qualifiers are passed on and whether
// they show in the captions.
void UReportDataFilterBase::AddResultItem(UReportGrpItems* p_group, int32_t n_result_id, int32_t n_kind,
                                          int32_t n_study_id)
{
    UBaseMeasItemDefEx* p_item = UMeasDefManagerEx::GetInstance()->GetItemById(n_result_id);
    if (p_item == nullptr || p_group == nullptr)
        return;
    UReportGrpItems temp(n_kind, n_result_id);
    temp.SetCaption(p_item->GetCaption());
    std::vector<int> vec_fetus;
    AddBaseItem(&temp, p_item, vec_fetus);

    int32_t n_position_set = -1;
    const bool b_near_mid_far = IsNearMidFarStudy(n_study_id);
    const bool b_left_right = IsLeftRightStudy(n_study_id);
    const bool b_has_left_right = IsHasLeftRightRptStudy(n_study_id);
    const bool b_has_position = IsHasPosRptStudy(n_study_id);
    const bool b_left_right_position = IsLeftRightAndPosiStudy(n_study_id, n_position_set);

    if (!temp.GetGrpQualifierList().empty())
    {
        // In these layouts the target group receives the full qualifier list.
        if (b_left_right || b_left_right_position || b_near_mid_far)
        {
            p_group->SetGrpQualiferList(temp.GetGrpQualifierList());
        }
        else if (IsOBReport())
        {
            // An obstetric report passes on the fetus alone and leaves out the other categories:
            // fetuses 1 and 2 give two qualifiers with nothing else set.
            std::vector<UMeasQualifier> vec_fetus_qualifiers;
            for (int n_fetus : vec_fetus)
            {
                UMeasQualifier qualifier;
                qualifier.SetValueByCategory(QUAL_FETUS, n_fetus);
                vec_fetus_qualifiers.push_back(qualifier);
            }
            p_group->SetGrpQualiferList(vec_fetus_qualifiers);
        }
    }
    const bool b_routine =
        !(b_near_mid_far || b_left_right || b_has_left_right || b_has_position || b_left_right_position);
    // In a study without a side or position layout there is no such arrangement to tell entries
    // apart, so the qualifier is written into the caption. This has to happen before the entries
    // are inserted.
    if (b_routine)
    {
        for (UReportSingleItem* p_entry : temp.GetRptItems())
            AddQualifierToItemCaption(p_entry);
    }
    // Items from the fetal-weight list are inserted with all their entries, the rest through
    // InsertDeputyItem.
    if (IsEFWItem(n_result_id))
        InsertAllItems(p_group, &temp);
    else
        InsertDeputyItem(p_group, &temp);
}

// Determines the result ids of an operation and passes them to the builder for its kind. The group
// stays empty when the operation doesn't fit the group's type, and the walk relies on that to drop
// it.
void UReportDataFilterBase::AnalyseReportOpItem(UReportGrpItems* p_group, const UBaseMeasOpDef* p_op)
{
    if (p_group == nullptr || p_op == nullptr)
        return;
    const int32_t n_op_id = p_op->GetNodeId();
    const bool b_ste = UMeasDefFacade::IsElasAppSTEOp(n_op_id);
    const bool b_strain = UMeasDefFacade::IsElasAppStrainOp(n_op_id);
    if ((p_group->GetGroupType() == kKindSTE) != b_ste || (p_group->GetGroupType() == kKindStrain) != b_strain)
        return;
    std::vector<int> vec_results;
    const int32_t n_op_type = p_op->GetOpType();
    // The measurement bit is tested first, so an operation with both bits takes its report results
    // and not the full list.
    if ((n_op_type & kOpMeasurement) != 0)
    {
        UMeasOpResultTools::GetMeasOpRptResult(n_op_id, vec_results);
    }
    else if ((n_op_type & kOpCalculation) != 0)
    {
        std::vector<int> vec_all;
        UMeasOpResultTools::GetAllResultList(n_op_id, vec_all);
        for (int n_id : vec_all)
        {
            // Repeated ids are dropped and the first occurrence keeps its place: 5, 7, 5 becomes
            // 5, 7. Otherwise the same value would appear twice in the report.
            if (std::find(vec_results.begin(), vec_results.end(), n_id) == vec_results.end())
                vec_results.push_back(n_id);
        }
    }
    if (b_strain)
        AddElastDataItem(p_group, n_op_id, p_op->GetFullName(), vec_results, nullptr);
    else if (b_ste)
        AddSTEElastDataItems(p_group, n_op_id, p_op->GetFullName(), vec_results);
    else
        AddResultDataItem(p_group, p_op, vec_results);
}

// Adds the values measured without HQE and then those with it, as two groups under the same id
// that differ in caption. A half without values adds no group.
void UReportDataFilterBase::AddSTEElastDataItems(UReportGrpItems* p_group, int32_t n_id, const std::string& str_name,
                                                 std::vector<int>& vec_results)
{
    UMeasQualifier qualifier;
    qualifier.SetValueByCategory(QUAL_METRIC, m_eElasMetric);
    qualifier.SetValueByCategory(QUAL_HQE, kQualHQEOff);
    AddElastDataItem(p_group, n_id, str_name, vec_results, &qualifier);
    // Setting the category again replaces the earlier value. The object can be reused because
    // AddElastDataItem works from a copy of its text.
    qualifier.SetValueByCategory(QUAL_HQE, kQualHQEOn);
    AddElastDataItem(p_group, n_id, str_name + "(HQE On)", vec_results, &qualifier);
}

void UReportDataFilterBase::AddElastStudyItem(UReportGrpItems* p_group, UBaseMeasRptStudyDef* p_rpt_study)
{
    if (p_group == nullptr || p_rpt_study == nullptr)
        return;
    std::vector<int> vec_results;
    for (const URptSubItem& sub : GetVisibleSubItems(p_rpt_study))
    {
        // Only direct results of the study are collected; nested studies and plain operations are
        // not followed here.
        if ((sub.nType & kTypeResult) != 0)
            vec_results.push_back(sub.pNode->GetNodeId());
    }
    const int32_t n_study_id = p_rpt_study->GetNodeId();
    // A study outside the strain list is treated as shear wave, so callers must have checked that
    // it belongs to one of the two lists.
    if (IsInStrainRptStudyList(n_study_id))
        AddElastDataItem(p_group, n_study_id, p_rpt_study->GetFullName(), vec_results, nullptr);
    else
        AddSTEElastDataItems(p_group, n_study_id, p_rpt_study->GetFullName(), vec_results);
}

// Adds the older elastography study that belongs to the kind, 115343 for shear wave and 114915 for
// strain. Other kinds keep the id -1 and leave the group unchanged.
void UReportDataFilterBase::AddElasRptOldStudy2Group(UReportGrpItems* p_group, UBaseMeasRptStudyDef*, int32_t n_kind)
{
    int32_t n_study_id = -1;
    if (n_kind == kKindSTE)
        n_study_id = kSTEExtraStudies[0];
    else if (n_kind == kKindStrain)
        n_study_id = kStrainExtraStudy;
    if (n_study_id == -1 || p_group == nullptr)
        return;
    bool b_found = false;
    // The search covers the group and everything below it, so a study that the walk has already
    // added is not added again.
    FindRptGroupById(p_group, n_study_id, b_found);
    if (b_found)
        return;
    UBaseMeasRptStudyDef* p_study = UMeasDefManagerEx::GetInstance()->GetReportStudyDef(n_study_id);
    if (p_study == nullptr)
        return;
    UReportGrpItems temp(p_group->GetGroupType(), n_study_id);
    AddStudyItem(&temp, p_study);
    InsertAllItems(p_group, &temp);
}

// Searches depth first, beginning with the group itself. The caller must set b_found to false
// beforehand, because a true value ends the search at once; the same flag stops the remaining
// branches after a hit.
void UReportDataFilterBase::FindRptGroupById(UReportGrpItems* p_group, int32_t n_id, bool& b_found)
{
    if (p_group == nullptr || b_found)
        return;
    if (p_group->GetId() == n_id)
    {
        b_found = true;
        return;
    }
    for (UReportSingleItem* p_item : p_group->GetRptItems())
    {
        // The type test makes the cast below valid, as only group entries are UReportGrpItems.
        if (p_item->GetType() != UReportGrpItems::s_nGroupItemType)
            continue;
        FindRptGroupById(static_cast<UReportGrpItems*>(p_item), n_id, b_found);
        if (b_found)
            return;
    }
}
