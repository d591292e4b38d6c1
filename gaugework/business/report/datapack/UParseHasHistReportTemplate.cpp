/*
 * Builds one exam's history tree on top of the base walk's helpers. ParseRootStudy resets the root
 * and descends through the template; a group is created unlinked, filled with text entries, and
 * then linked to its parent or deleted depending on what it holds. Within a study or operation row
 * the exam date goes in first, the item values follow in result list order, and the row is filed
 * once they are in. The tables in the constructor decide which studies take part, so a study
 * missing there gets no values.
 */
#include "UParseHasHistReportTemplate.h"

#include "UBaseMeasItemDefEx.h"
#include "UBaseMeasOpDef.h"
#include "UDBData.h"
#include "UDBInterface.h"
#include "UDataBase.h"
#include "UDataFormatTool.h"
#include "UDateTime.h"
#include "UException.h"
#include "UMeasDefManagerEx.h"
#include "UMeasOpResultTools.h"
#include "UMeasPackDefEx.h"
#include "UMeasQualifier.h"
#include "UMeasReportAccessor.h"
#include "UMeasReportData.h"
#include "UMeasReportIndexData.h"
#include "UReportDataManagerV2.h"
#include "UReportItemInfo.h"
#include "UReportTemplate.h"
#include "UUnitConverter.h"

#include <algorithm>
#include <vector>

namespace
{
constexpr int32_t kHistRootKind = 28;
// Node taken as an operation by its id, whatever graph type it reports.
constexpr int32_t kFixedOpId = 101;
constexpr int32_t kOwnExamKey = 0;
// Studies whose items without data add no blank entry.
constexpr int32_t kNoBlankStudies[] = {110427, 110465};
// Items shown in their stored unit with three digits.
constexpr int32_t kFirstStoredUnitItem = 113416;
// Both ends belong to the range: 113416 and 113431 keep the stored unit, while 113415 and 113432
// are converted.
constexpr int32_t kLastStoredUnitItem = 113431;
constexpr int kStoredUnitDigits = 3;

template <size_t N>
bool Contains(const int32_t (&ids)[N], int32_t n_id)
{
    return std::find(std::begin(ids), std::end(ids), n_id) != std::end(ids);
}
} // namespace

// The date text is read once here and reused by the groups filled later. Without an accessor or
// manager it stays empty, and an empty date entry does not count in HasContent.
UParseHasHistReportTemplate::UParseHasHistReportTemplate(UReportDataManagerV2* p_manager, UDBInterface* p_store,
                                                         int32_t n_exam)
    : UParseReportTemplate(p_manager, p_store)
{
    m_mapHistStudyTypes = {{112362, 30}, {112363, 31}, {112364, 32}, {110427, 33}, {110465, 33}};
    // The upper bound is inclusive, so these 16 ids share type 29 and leave the entries for 112362
    // to 112364 above untouched.
    for (int32_t n_id = 112365; n_id <= 112380; ++n_id)
        m_mapHistStudyTypes[n_id] = 29;
    UMeasReportAccessor* p_accessor = UMeasReportAccessorMng::Instance()->GetAccessor();
    if (p_accessor != nullptr && p_manager != nullptr)
    {
        UDateTime time;
        p_accessor->GetExamDateTime(n_exam, time, static_cast<UPatientArchives*>(p_manager->GetPatientArchives()));
        // Zeroed so that the text is empty, not garbage, should nothing be written into it.
        char sz_date[256] = {};
        time.ToString("%Y%m%d", sz_date, false);
        m_strExamDate = sz_date;
    }
}

// The tree stays with the walk: the pointer goes stale when ParseRootStudy runs again or the walk
// is deleted.
UMeasReportData* UParseHasHistReportTemplate::GetHistReportData()
{
    return m_pRootData;
}

int32_t UParseHasHistReportTemplate::GetHistStudyType(int32_t n_study_id) const
{
    const auto it = m_mapHistStudyTypes.find(n_study_id);
    return it == m_mapHistStudyTypes.end() ? -1 : it->second;
}

bool UParseHasHistReportTemplate::HasContent(const UMeasReportData* p_node)
{
    if (p_node == nullptr)
        return false;
    // Groups linked through KeepIfContent have passed this test themselves, so empty branches drop
    // out from the bottom up.
    if (p_node->GetCountOfSubItems() > 0)
        return true;
    int32_t n_filled = 0;
    for (const UMeasReportIndexData* p_entry : p_node->GetMeasReportIndexData())
        if (!p_entry->m_strValue.empty() && p_entry->m_strValue != " ")
            ++n_filled;
    // Date, one blank and one value count two, and the group stays; date and two blanks count one,
    // and it goes.
    return n_filled > 1;
}

void UParseHasHistReportTemplate::AppendEntry(UMeasReportData* p_group, const std::string& str_text)
{
    auto* p_entry = new UMeasReportIndexData();
    p_entry->m_strValue = str_text;
    p_group->InsertData(p_entry);
}

// Call it last, once the group is filled, and do not use the group afterwards, since it may be
// gone. It relies on InitGroupNode having left the group off its parent; otherwise the delete
// would leave a dangling link there.
void UParseHasHistReportTemplate::KeepIfContent(UMeasReportData* p_group, UMeasReportData* p_parent_group)
{
    if (HasContent(p_group))
        p_parent_group->AddSubItem(p_group);
    else
        delete p_group;
}

void UParseHasHistReportTemplate::ParseRootStudy()
{
    UBaseMeasRptStudyDef* p_study = ResetRootData();
    if (p_study == nullptr)
        return;
    ParseHistStudyChildren(m_pRootData, p_study);
    // Set after the walk because ParseRptItem may put a study type on the group it fills, which is
    // the root for result items directly below it.
    m_pRootData->SetMeasItemType(kHistRootKind);
}

void UParseHasHistReportTemplate::ParseHistStudyChildren(UMeasReportData* p_parent_group,
                                                         UBaseMeasRptStudyDef* p_rpt_study)
{
    if (p_rpt_study == nullptr || p_parent_group == nullptr)
    {
        UException::Assert("p_rpt_study && p_parent_group", "", __FILE__, __LINE__);
        return;
    }
    UMeasDefManagerEx* p_defs = UMeasDefManagerEx::GetInstance();
    for (const UReportItemInfo::SubItem& sub : WalkedSubItems(p_rpt_study))
    {
        // A stop keeps what has been linked so far, so the tree may be partial.
        if (m_pRptDataMng->GetDataThreadStopFlag())
            break;
        const int32_t n_id = sub.pNode->GetNodeId();
        if ((sub.nType & UReportItemInfo::RPT_ITEM_STUDY) != 0)
        {
            UBaseMeasRptStudyDef* p_study = p_defs->GetReportStudyDef(n_id);
            auto* p_group = new UMeasReportData();
            InitGroupNode(p_group, p_parent_group, n_id, nullptr);
            // HasOnlyItems is false for a null study, which then goes to ParseHistStudyChildren;
            // that asserts and returns, and the empty group is deleted below.
            if (HasOnlyItems(p_study))
                ParseRptStudy(p_group, p_study, nullptr, false);
            else
                ParseHistStudyChildren(p_group, p_study);
            KeepIfContent(p_group, p_parent_group);
        }
        else if ((sub.nType & UReportItemInfo::RPT_ITEM_RESULT) != 0)
        {
            // With a null qualifier ParseRptItem composes the item's own qualifiers despite the
            // true flag.
            ParseRptItem(p_parent_group, n_id, nullptr, true);
        }
        else if ((sub.nType & UReportItemInfo::RPT_ITEM_OP) != 0)
        {
            if (!HasReportData(n_id, nullptr))
                continue;
            UBaseMeasOpDef* p_op = nullptr;
            // For other node types p_op stays null: ParseMeasOp returns after its assertion and
            // the empty group is deleted.
            if (n_id == kFixedOpId || IsOpNodeType(sub.pNode->GetNodeType()))
                p_op = p_defs->GetOpItemById(n_id);
            auto* p_group = new UMeasReportData();
            InitGroupNode(p_group, p_parent_group, n_id, nullptr);
            ParseMeasOp(p_group, p_op, nullptr, false);
            KeepIfContent(p_group, p_parent_group);
        }
        else
        {
            UException::Assert("false", "", __FILE__, __LINE__);
        }
    }
}

// With at most one qualifier the given group becomes the row itself. With more, one sub-group per
// qualifier is made and the method calls itself with b_expanded true, which makes StudyQualifiers
// return nothing and ends the recursion after one level.
void UParseHasHistReportTemplate::ParseRptStudy(UMeasReportData* p_parent_group, UBaseMeasRptStudyDef* p_rpt_study,
                                                UMeasQualifier* p_qualifier, bool b_expanded)
{
    if (p_parent_group == nullptr || p_rpt_study == nullptr)
    {
        UException::Assert("p_parent_group && p_rpt_study", "", __FILE__, __LINE__);
        return;
    }
    std::vector<UMeasQualifier> vec_qualifiers = StudyQualifiers(p_rpt_study, b_expanded);
    if (vec_qualifiers.size() <= 1)
    {
        const std::vector<int32_t> vec_ids = SetStudyResultList(p_parent_group, p_rpt_study);
        // The result list is set before this test, so a study without a history type still carries
        // its list but gets neither date nor values.
        const int32_t n_type = GetHistStudyType(p_parent_group->GetMeasId());
        if (n_type == -1)
            return;
        p_parent_group->SetMeasItemType(n_type);
        UMeasQualifier working = WorkingQualifier(vec_qualifiers, p_qualifier);
        AppendEntry(p_parent_group, m_strExamDate);
        for (int32_t n_id : vec_ids)
            ParseRptItem(p_parent_group, n_id, &working, true);
        p_parent_group->AddProperty("IsLocTitleNode", "yes");
        p_parent_group->OrganizeHistIndexToData(kOwnExamKey, {});
        return;
    }
    const int32_t n_study_id = p_rpt_study->GetNodeId();
    for (UMeasQualifier& entry : vec_qualifiers)
    {
        auto* p_group = new UMeasReportData();
        InitGroupNode(p_group, p_parent_group, n_study_id, &entry);
        if (IsFollicleStudyId(n_study_id))
            ParseKeenFollicleStudy(p_group, p_rpt_study, &entry);
        else
            ParseRptStudy(p_group, p_rpt_study, &entry, true);
        KeepIfContent(p_group, p_parent_group);
    }
}

void UParseHasHistReportTemplate::ParseMeasOp(UMeasReportData* p_op_group, UBaseMeasOpDef* p_meas_op,
                                              UMeasQualifier* p_qualifier, bool b_expanded)
{
    if (p_op_group == nullptr || p_meas_op == nullptr)
    {
        UException::Assert("p_op_group && p_meas_op", "", __FILE__, __LINE__);
        return;
    }
    // Added before the split, so an operation with several qualifiers holds a date of its own
    // beside those of its sub-groups. If all of these are dropped, the lone date is not enough to
    // keep the outer group.
    AppendEntry(p_op_group, m_strExamDate);
    std::vector<UMeasQualifier> vec_qualifiers;
    if (!b_expanded)
        ComposeOpQualifier(p_meas_op, m_pRptDataMng->GetCurFetus(), vec_qualifiers);
    const int32_t n_op_id = p_meas_op->GetNodeId();
    if (vec_qualifiers.size() <= 1)
    {
        for (int32_t n_id : SetOpResultList(p_op_group, p_meas_op))
            ParseRptItem(p_op_group, n_id, p_qualifier, true);
    }
    else
    {
        for (const UMeasQualifier& entry : vec_qualifiers)
        {
            // The entry is const while ParseMeasOp takes a mutable pointer, so a copy is rebuilt
            // from the qualifier text and parsed before its categories are read.
            UMeasQualifier parsed(entry.GetQualifier());
            parsed.ParseQualifierString();
            auto* p_group = new UMeasReportData();
            InitGroupNode(p_group, p_op_group, n_op_id, &parsed);
            ParseMeasOp(p_group, p_meas_op, &parsed, true);
            KeepIfContent(p_group, p_op_group);
        }
    }
    p_op_group->OrganizeHistIndexToData(kOwnExamKey, {});
}

void UParseHasHistReportTemplate::ParseRptItem(UMeasReportData* p_parent_group, int32_t n_item_id,
                                               UMeasQualifier* p_qualifier, bool b_expanded)
{
    if (p_parent_group == nullptr)
    {
        UException::Assert("p_parent_group", "", __FILE__, __LINE__);
        return;
    }
    if (!HasReportData(n_item_id, nullptr))
    {
        // The blank holds the place of the missing value: three items of which the second has no
        // data give date, first value, blank, third value. HasContent does not count it.
        if (!Contains(kNoBlankStudies, p_parent_group->GetMeasId()))
            AppendEntry(p_parent_group, " ");
        return;
    }
    UBaseMeasItemDefEx* p_item = UMeasDefManagerEx::GetInstance()->GetItemById(n_item_id);
    const int32_t n_type = GetHistStudyType(p_parent_group->GetMeasId());
    if (n_type == -1)
        return;
    p_parent_group->SetMeasItemType(n_type);
    if (!IsItemShown(n_item_id, p_parent_group, p_item))
        return;
    std::vector<UMeasQualifier> vec_qualifiers;
    if (b_expanded && p_qualifier != nullptr && !p_qualifier->GetQualifier().empty())
        vec_qualifiers.push_back(*p_qualifier);
    else
        ComposeItemQualifier(p_item, m_pRptDataMng->GetCurFetus(), vec_qualifiers);
    // An empty qualifier makes the loop below run once for an item that has none.
    if (vec_qualifiers.empty())
        vec_qualifiers.emplace_back();
    for (UMeasQualifier& entry : vec_qualifiers)
    {
        const int32_t n_side = entry.GetLocationQualifier();
        bool b_create = HasReportData(n_item_id, &entry);
        // Data on the opposite side is enough to go on, but the original side is passed to
        // CreateItemNode, which adds no entry when it finds no row for it.
        if (!b_create && n_side != -1)
        {
            UMeasQualifier swapped(entry);
            swapped.SetValueByCategory(QUAL_LOC, n_side == QUAL_LOC_LEFT ? QUAL_LOC_RIGHT : QUAL_LOC_LEFT);
            b_create = HasReportData(n_item_id, &swapped);
        }
        if (b_create)
            CreateItemNode(p_parent_group, p_item, &entry);
    }
}

void UParseHasHistReportTemplate::InitGroupNode(UMeasReportData* p_group, UMeasReportData* p_parent_group,
                                                int32_t n_id, UMeasQualifier* p_qualifier)
{
    UParseReportTemplate::InitGroupNode(p_group, p_parent_group, n_id, p_qualifier);
    // The base call linked the group as the last sub-item; only that link is undone, while parent
    // pointer and level stay. The test mirrors the base's early return, where nothing was linked
    // and popping would take off an earlier sibling.
    if (p_group != nullptr && p_parent_group != nullptr)
        p_parent_group->PopSubItem();
}

// Adds one formatted text entry to the group and creates no node. A missing store or row leaves
// the group unchanged.
void UParseHasHistReportTemplate::CreateItemNode(UMeasReportData* p_parent_group, UBaseMeasItemDefEx* p_item,
                                                 UMeasQualifier* p_qualifier)
{
    if (p_parent_group == nullptr || p_item == nullptr)
    {
        UException::Assert("p_parent_group && p_item_def", "", __FILE__, __LINE__);
        return;
    }
    UDataBase* p_store = m_pDBInterface != nullptr ? m_pDBInterface->GetDataSource() : nullptr;
    if (p_store == nullptr)
        return;
    const int32_t n_id = p_item->GetNodeId();
    const UMeasMeanMethod e_method = p_store->GetRptDisplayMethod(n_id, p_qualifier);
    UMeasDBData row;
    if (!p_store->GetDataByMethod(row, n_id, p_qualifier, e_method))
        return;
    UnitType e_unit = static_cast<UnitType>(row.GetUnit());
    int n_digits = kStoredUnitDigits;
    float f_value = row.GetFloatValue();
    // Value, unit and digits change together here, so the printed unit matches the number.
    if (n_id < kFirstStoredUnitItem || n_id > kLastStoredUnitItem)
    {
        const UnitType e_user_unit = p_item->GetUserUnit();
        f_value = UUnitConverter::Convert(row.GetUnit(), f_value, e_user_unit);
        e_unit = e_user_unit;
        n_digits = UUnitConverter::GetUnitDigits(e_user_unit);
    }
    std::string str_value;
    std::string str_unit;
    UDataFormatTool::FormatData2String(f_value, e_unit, n_digits, str_value, str_unit);
    AppendEntry(p_parent_group, ToUtf8(str_value + str_unit));
}
