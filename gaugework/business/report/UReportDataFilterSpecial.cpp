// Elastography data and shell groups, the header rows of the automatic
// studies, the CMPR regrouping and the qualifier lists of definitions.

#include "UReportDataFilterBase.h"

#include "UBaseMeasItemDefEx.h"
#include "UDBInterface.h"
#include "UDataBase.h"
#include "UEnvironmentConfig.h"
#include "UException.h"
#include "UMeasDBData.h"
#include "UMeasDefFacade.h"
#include "UMeasDefManagerEx.h"
#include "UMeasQualInfoWrapper.h"
#include "UMeasRptDataConvertor.h"
#include "UPartContainer.h"
#include "UReportGrpItems.h"
#include "UUnitConverter.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <unordered_map>

namespace
{
// Builds and reshapes report groups: elastography values split by shell, header rows for the VTI,
// follicle and IVC tables, CMPR results sorted by phase, and the qualifier combinations of a
// definition. The methods change the group or list that the caller passes in, and those that take
// a group return at once when it is null. Header cells are appended from left to right, so the
// order of the AddHeaderData calls is the column order. New groups are filled first and then
// handed to their parent; where one can end up empty, it is deleted instead.
constexpr int32_t kShellFirst = 2;
constexpr int32_t kShellLast = 40;
constexpr int32_t kHeaderColumns = 8;
constexpr int32_t kIVCColumns = 6;
constexpr int32_t kSingleResults = 6;
constexpr int32_t kMsPerHour = 3600000;
constexpr int32_t kMsPerMinute = 60000;
constexpr int32_t kMinutesPerHour = 60;
constexpr int32_t kHoursPerDay = 24;
constexpr int32_t kLocLeft = 1;
constexpr int32_t kLocRight = 2;
constexpr int32_t kDistValues[] = {4, 3, 2, 1};
constexpr int32_t kPoleValues[] = {1, 2, 3};
constexpr int32_t kFollicleHeaderItems[] = {131855, 131853, 131854, 131856};
constexpr const char* kVTITimeItem = "CAR.KeenVTI.LVOT.Time.Time";
constexpr const char* kIVCBreathItem = "CAR.KeenIVC.Breath.Style";

// CMPR results: open 129679 to 129684, then closing (odd) and closed (even)
// up to 129696.
constexpr int32_t kCMPROpenFirst = 129679;
constexpr int32_t kCMPROpenLast = 129684;
constexpr int32_t kCMPRPairFirst = 129685;
constexpr int32_t kCMPRPairLast = 129696;

// A custom item: kind bit 1 set and bit 8 clear.
bool IsCustomItem(const UBaseMeasItemDefEx* p_item)
{
    return (p_item->GetType() & 1) != 0 && (p_item->GetType() & 8) == 0;
}

// The value -1 skips the caption lookup. It then gives the same text as a shell value without a
// caption, "Shell  mm".
std::string ShellCaption(int32_t n_shell)
{
    std::string str_caption = "Shell  ";
    const char* sz_value = n_shell == -1 ? nullptr : UMeasQualInfoWrapper::GetQualValueCaption(QUAL_SHELL, n_shell);
    if (sz_value != nullptr)
        str_caption += sz_value;
    return str_caption + "mm";
}

// A time of day held in milliseconds as "hh:mm"; a value that is no
// whole-day time in the int range shows the empty time.
std::string TimeOfDayText(const std::string& str_value)
{
    const auto f_ms = static_cast<float>(std::strtod(str_value.c_str(), nullptr));
    // The range test is negated so that a NaN, which fails every comparison, also ends up here.
    // Text that is not a number parses as 0 and takes the same way out. The upper bound is 2^31,
    // which keeps the cast to int32_t defined.
    if (!(f_ms >= 1.0F && f_ms < 2147483648.0F))
        return "00:00";
    const auto n_ms = static_cast<int32_t>(f_ms);
    char sz_text[16];
    // Hours wrap at 24 and minutes at 60. For example 45296000 ms gives 12 hours and 754 minutes,
    // 754 % 60 = 34, so "12:34"; 90000000 ms is 25 hours and shows "01:00".
    std::snprintf(sz_text, sizeof(sz_text), "%02d:%02d", (n_ms / kMsPerHour) % kHoursPerDay,
                  (n_ms / kMsPerMinute) % kMinutesPerHour);
    return sz_text;
}
} // namespace

// Returns the transferred path of an icon between two '#' signs, for embedding in a header text.
// When the transfer fails the result is just "##", so callers can append it without a check.
std::string UReportDataFilterBase::GetCapsuleIconMark(const std::string& str_file)
{
    const char* sz_folder = UEnvironmentConfig::GetInstance()->GetLocation("CAPSULE", true);
    const std::string str_path = std::string(sz_folder != nullptr ? sz_folder : "") + "/" + str_file;
    char* sz_copy = nullptr;
    std::string str_mark = "#";
    if (UPartContainer::instance()->TransferPath(str_path.c_str(), &sz_copy))
    {
        str_mark += sz_copy;
        // The buffer filled by TransferPath belongs to this method once the call succeeds and has
        // to be released with the array form of delete.
        delete[] sz_copy;
    }
    return str_mark + "#";
}

// Builds one group for an operation or study: first the values under the base qualifier, then one
// subgroup for each valid shell. The base qualifier may be null, which means an empty one. Only
// its text is used, so the caller keeps the object and may change it after the call.
void UReportDataFilterBase::AddElastDataItem(UReportGrpItems* p_parent, int32_t n_group_id, std::string str_caption,
                                             std::vector<int>& vec_item_ids, UMeasQualifier* p_qualifier)
{
    if (p_parent == nullptr)
        return;
    UMeasDefManagerEx* p_defs = UMeasDefManagerEx::GetInstance();
    const std::string str_base = p_qualifier != nullptr ? p_qualifier->GetQualifier() : std::string();
    auto* p_data_group = new UReportGrpItems(p_parent->GetGroupType(), n_group_id);
    p_data_group->SetCaption(str_caption);
    for (int n_id : vec_item_ids)
    {
        UBaseMeasItemDefEx* p_item = p_defs->GetItemById(n_id);
        // Custom items are left out of the values without a shell, but the shell loop below has no
        // such test and offers them to AddMeasLeafItem.
        if (p_item == nullptr || IsCustomItem(p_item))
            continue;
        // Each item gets a freshly parsed qualifier, so nothing an earlier call may have set in it
        // can carry over to the next item.
        UMeasQualifier qualifier = ParsedQualifier(str_base);
        AddMeasLeafItem(p_data_group, p_item, &qualifier, false, false);
    }
    // Walking the fixed range from 2 to 40 gives the subgroups in ascending shell order, whatever
    // the order inside m_setValidShell. A shell outside this range gets no subgroup even if the
    // set contains it.
    for (int32_t n_shell = kShellFirst; n_shell <= kShellLast; ++n_shell)
    {
        if (m_setValidShell.count(n_shell) == 0)
            continue;
        auto* p_shell_group = new UReportGrpItems(p_parent->GetGroupType(), 0);
        // The shell is added on top of the base qualifier, so settings such as metric and HQE
        // still apply inside the subgroup.
        auto* p_shell = new UMeasQualifier(ParsedQualifier(str_base));
        p_shell->SetValueByCategory(QUAL_SHELL, n_shell);
        p_shell_group->SetMeasQualifier(p_shell);
        p_shell_group->SetCaption(ShellCaption(n_shell));
        for (int n_id : vec_item_ids)
        {
            UBaseMeasItemDefEx* p_item = p_defs->GetItemById(n_id);
            if (p_item != nullptr)
                AddMeasLeafItem(p_shell_group, p_item, p_shell_group->GetMeasQualifier(), false, false);
        }
        if (ItemCount(p_shell_group) > 0)
            p_data_group->AddItem(p_shell_group);
        else
            delete p_shell_group;
    }
    // With an empty id list, or when no item produced an entry, the parent stays unchanged and
    // shows no bare caption.
    if (ItemCount(p_data_group) > 0)
        p_parent->AddItem(p_data_group);
    else
        delete p_data_group;
}

// Moves the entries that have a qualifier into subgroups, one for each distinct qualifier text.
// Entries without one stay directly in the group and end up in front. For example A(q1), B(none),
// C(q2), D(q1) becomes B, [A, D], [C].
void UReportDataFilterBase::RefactorElastShellItems(UReportGrpItems* p_group, int32_t n_group_type)
{
    if (p_group == nullptr)
        return;
    // Groups in the order their qualifier texts first occur, so that the
    // same store always gives the same report.
    std::unordered_map<std::string, UReportGrpItems*> map_groups;
    std::vector<UReportGrpItems*> vec_order;
    // The index advances only past entries that stay. Removing entry i brings the next one to the
    // same index, so an increment there would skip it.
    for (int32_t i = 0; i < ItemCount(p_group);)
    {
        UReportSingleItem* p_item = p_group->GetItemByIndex(i);
        UMeasQualifier* p_qualifier = p_item->GetMeasQualifier();
        if (p_qualifier == nullptr || p_qualifier->GetQualifier().empty())
        {
            ++i;
            continue;
        }
        // This is a reference to the map slot, so the assignment below also registers the new
        // group for later entries with the same text.
        UReportGrpItems*& p_shell_group = map_groups[p_qualifier->GetQualifier()];
        if (p_shell_group == nullptr)
        {
            p_shell_group = new UReportGrpItems(n_group_type, 0);
            p_shell_group->SetCaption(ShellCaption(p_qualifier->GetValueByCategory(QUAL_SHELL)));
            vec_order.push_back(p_shell_group);
        }
        p_shell_group->AddItem(p_group->RemoveItem(i));
    }
    // The subgroups are added after the loop has ended; added earlier, they would be visited as
    // entries themselves.
    for (UReportGrpItems* p_shell_group : vec_order)
        p_group->AddItem(p_shell_group);
}

// Writes header cells of the form time, icon mark, heart rate. Times and rates are paired by
// index, and a cell stays empty when either part is missing.
void UReportDataFilterBase::RefactorVTIHeaderData(UReportGrpItems* p_group)
{
    if (p_group == nullptr || ItemCount(p_group) == 0)
        return;
    std::vector<std::string> vec_rates;
    for (UReportSingleItem* p_item : p_group->GetRptItems())
    {
        if (p_item->GetType() != UReportGrpItems::s_nGroupItemType && UMeasDefFacade::IsKeenVTIHR(p_item->GetId()))
        {
            vec_rates = p_item->GetHeaderData();
            break;
        }
    }
    // The empty entry in front shifts the times by one, so the first record is paired with index 1
    // of the rates.
    std::vector<std::string> vec_times{std::string()};
    UDataBase* p_store = m_pDBInterface != nullptr ? m_pDBInterface->GetDataSource() : nullptr;
    if (p_store != nullptr)
    {
        const int32_t n_time_item = UMeasDefManagerEx::GetInstance()->GetIdByUniqueName(kVTITimeItem);
        const UMeasQualifier empty;
        std::vector<UMeasDBData> vec_records;
        p_store->GetDataList(vec_records, n_time_item, &empty);
        for (const UMeasDBData& record : vec_records)
        {
            UMeasDBData data;
            if (p_store->GetDataByIndex(data, n_time_item, &empty, record.m_nIndex))
                vec_times.push_back(TimeOfDayText(data.m_strValue));
            else
                vec_times.emplace_back("00:00");
        }
    }
    vec_times.emplace_back();
    const std::string str_mark = GetCapsuleIconMark("POC_HR.png");
    const size_t n_pairs = std::min(vec_times.size(), vec_rates.size());
    for (size_t k = 0; k < n_pairs; ++k)
    {
        if (!vec_times[k].empty() && !vec_rates[k].empty())
            p_group->AddHeaderData(vec_times[k] + str_mark + vec_rates[k]);
        else
            p_group->AddHeaderData(std::string());
    }
    // Fills the row up to eight cells. With three records and eight rates there are five time
    // entries, so n_pairs is 5: one empty cell, three filled, one empty, and three more added
    // here. Without any rates all eight cells are empty.
    for (size_t k = n_pairs; k < static_cast<size_t>(kHeaderColumns); ++k)
        p_group->AddHeaderData(std::string());
}

// Writes an empty first cell and then a "caption(unit)" cell for each follicle item, in the order
// of kFollicleHeaderItems. The unit is the one set for the user; without a unit name the brackets
// stay empty.
void UReportDataFilterBase::RefactorFLCHeaderData(UReportGrpItems* p_group)
{
    if (p_group == nullptr)
        return;
    p_group->AddHeaderData(std::string());
    for (int32_t n_id : kFollicleHeaderItems)
    {
        UBaseMeasItemDefEx* p_item = UMeasDefManagerEx::GetInstance()->GetItemById(n_id);
        if (p_item == nullptr)
        {
            UException::Assert("pItem", "", __FILE__, __LINE__);
            continue;
        }
        const char* sz_unit = UUnitConverter::GetUnitName(p_item->GetUserUnit());
        p_group->AddHeaderData(std::string(p_item->GetCaption()) + "(" + (sz_unit != nullptr ? sz_unit : "") + ")");
    }
}

// Writes eight cells: an empty one, the numbers 1 to 6, and another empty one. A number gets the
// ventilator icon when the breath style stored for that column reads "0".
void UReportDataFilterBase::RefactorIVCHeaderData(UReportGrpItems* p_group)
{
    if (p_group == nullptr)
        return;
    std::vector<UMeasDBData> vec_rows;
    UDataBase* p_store = m_pDBInterface != nullptr ? m_pDBInterface->GetDataSource() : nullptr;
    if (p_store != nullptr)
    {
        const int32_t n_item = UMeasDefManagerEx::GetInstance()->GetIdByUniqueName(kIVCBreathItem);
        const UMeasQualifier empty;
        std::vector<UMeasDBData> vec_records;
        if (p_store->GetDataList(vec_records, n_item, &empty))
        {
            // Puts the records into index order and takes the first one for each index from 0 to
            // 5. Records stored as 3, 0, 1 come out as 0, 1, 3 and serve columns 1 to 3.
            for (int32_t n_index = 0; n_index < kSingleResults; ++n_index)
            {
                for (const UMeasDBData& record : vec_records)
                {
                    if (record.m_nIndex == n_index)
                    {
                        vec_rows.push_back(record);
                        break;
                    }
                }
            }
        }
    }
    const std::string str_mark = GetCapsuleIconMark("POC_Lung_ventilator.png");
    p_group->AddHeaderData(std::string());
    for (int32_t i = 1; i <= kIVCColumns; ++i)
    {
        std::string str_column = std::to_string(i);
        if (static_cast<int32_t>(vec_rows.size()) >= i)
        {
            const UMeasDBData& row = vec_rows[static_cast<size_t>(i - 1)];
            UMeasQualifier qualifier = ParsedQualifier(row.m_strQualifier);
            UMeasRptDataConvertor convertor(m_pDBInterface, &qualifier, 0);
            std::string str_value;
            // The stored index counts from zero while this call is given a number counting from
            // one, hence the + 1.
            convertor.GetItemStringValue(row.m_nIndex + 1, row.m_nItemId, str_value);
            if (str_value == "0")
                str_column += str_mark;
        }
        p_group->AddHeaderData(str_column);
    }
    p_group->AddHeaderData(std::string());
}

// Empties the study and refills it with up to three subgroups: open, closing and closed. The
// qualifiers of the moved entries become the list of their subgroup.
void UReportDataFilterBase::BuildCMPRStudy(int32_t n_group_type, int32_t n_study_id, UReportGrpItems* p_study_group)
{
    if (p_study_group == nullptr)
        return;
    struct Target
    {
        UReportGrpItems* pGroup;
        std::vector<UMeasQualifier> vecQualifiers;
    };
    Target a_targets[] = {{new UReportGrpItems(n_group_type, n_study_id), {}},
                          {new UReportGrpItems(n_group_type, n_study_id), {}},
                          {new UReportGrpItems(n_group_type, n_study_id), {}}};
    a_targets[0].pGroup->SetCaption(Translate("Open"));
    a_targets[1].pGroup->SetCaption(Translate("Closing"));
    a_targets[2].pGroup->SetCaption(Translate("Closed"));
    while (ItemCount(p_study_group) > 0)
    {
        UReportSingleItem* p_item = p_study_group->RemoveItem(0);
        if (p_item->GetType() == UReportGrpItems::s_nGroupItemType)
            UException::Assert("UReportSingleItemType::GROUP_ITEM != p_item->GetType()", "", __FILE__, __LINE__);
        const int32_t n_id = p_item->GetId();
        Target* p_target = nullptr;
        if (n_id >= kCMPROpenFirst && n_id <= kCMPROpenLast)
            p_target = &a_targets[0];
        else if (n_id >= kCMPRPairFirst && n_id <= kCMPRPairLast)
            p_target = (n_id % 2 != 0) ? &a_targets[1] : &a_targets[2];
        if (p_target == nullptr)
        {
            // RemoveItem has already taken the entry out of the study, so one with an id outside
            // both ranges must be deleted here.
            delete p_item;
            continue;
        }
        if (p_item->GetMeasQualifier() != nullptr)
            p_target->vecQualifiers.push_back(*p_item->GetMeasQualifier());
        p_target->pGroup->AddItem(p_item);
    }
    // The old list described the entries that have just been moved out; the qualifiers now belong
    // to the subgroups.
    p_study_group->ClearQualifierList();
    for (Target& target : a_targets)
    {
        if (target.pGroup->HasData())
        {
            target.pGroup->GetGrpQualifierList() = target.vecQualifiers;
            p_study_group->AddItem(target.pGroup);
        }
        else
        {
            delete target.pGroup;
        }
    }
}

// Appends one qualifier for each combination of the requested categories. Right comes before left,
// and the distances run from 4 down to 1, so location with distance gives 2 x 4 = 8 entries. With
// neither of them a single base entry is added, which the later steps can build on.
void UReportDataFilterBase::ComposeQualifier(std::vector<UMeasQualifier>& lst, bool b_loc, bool b_dist, bool b_fetus,
                                             bool b_segment, int32_t n_position_set, int32_t n_fetus)
{
    UMeasQualifier base;
    if (b_fetus)
        base.SetValueByCategory(QUAL_FETUS, n_fetus);
    // The value -1 means that the category is left unset in the new entry.
    const auto append = [&lst, &base](int32_t n_loc, int32_t n_dist) {
        UMeasQualifier qualifier = base;
        if (n_loc != -1)
            qualifier.SetValueByCategory(QUAL_LOC, n_loc);
        if (n_dist != -1)
            qualifier.SetValueByCategory(QUAL_DIST, n_dist);
        lst.push_back(qualifier);
    };
    if (b_loc)
    {
        for (int32_t n_loc : {kLocRight, kLocLeft})
        {
            if (!b_dist)
            {
                append(n_loc, -1);
                continue;
            }
            for (int32_t n_dist : kDistValues)
                append(n_loc, n_dist);
        }
    }
    else if (b_dist)
    {
        for (int32_t n_dist : kDistValues)
            append(-1, n_dist);
    }
    else
    {
        append(-1, -1);
    }
    if (n_position_set >= 0)
        UMeasQualInfoWrapper::AddPositionQualifier(n_position_set, lst);
    // Segments come last because they split every entry that exists by then: eight entries become
    // 24. The split covers the whole list, including entries that were in it before the call.
    if (b_segment)
        AddSegmentQualifier(lst);
}

// Replaces each entry by three copies with pole 1, 2 and 3, kept side by side: [R, L] becomes R1,
// R2, R3, L1, L2, L3. An empty list stays empty.
void UReportDataFilterBase::AddSegmentQualifier(std::vector<UMeasQualifier>& lst)
{
    std::vector<UMeasQualifier> vec_split;
    vec_split.reserve(lst.size() * 3);
    for (const UMeasQualifier& qualifier : lst)
    {
        for (int32_t n_pole : kPoleValues)
        {
            UMeasQualifier copy = qualifier;
            copy.SetValueByCategory(QUAL_POLE, n_pole);
            vec_split.push_back(copy);
        }
    }
    lst.swap(vec_split);
}
