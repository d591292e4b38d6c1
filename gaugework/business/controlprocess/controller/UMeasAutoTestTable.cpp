/*
 * Keeps the tables of the measurement self-test and reports its results. The constructor fills the
 * fixed name, id and meaning maps and then reads an ini file whose sections name tests and whose
 * keys name result meanings; from these it derives report flags for each measurement item. When a
 * measurement ends, NotifyAutoTestResult picks the flagged results, writes each as text and
 * publishes the list. Flags and ruler points can also be set from outside, which replaces what was
 * held for that item.
 */
#include "UMeasAutoTestTable.h"

#include "UBaseMeasOpDef.h"
#include "UEnvironmentConfig.h"
#include "UIniProfile.h"
#include "UMeasDefManagerEx.h"
#include "UMeasOpResultTools.h"
#include "UObject.h"
#include "UString.h"
#include "UStringArray.h"

#include <cstdio>

namespace
{
constexpr int32_t s_nRootStudyOp = 101;
constexpr int s_nTextSize = 100;

struct AutoTest
{
    const char* szName;
    int32_t nId;
    int32_t nItemId;
};

constexpr AutoTest s_autoTests[] = {
    {"AT_DISTANCE_B", 1, 100010}, {"AT_ANGLE_2Line", 2, 100047}, {"AT_PW_VEL", 3, 100064},
    {"AT_PW_HR", 4, 100063},      {"AT_COLOR_VEL", 5, 100054},   {"AT_D_TRACE", 6, 100066},
    {"AT_DEPTH", 7, 100055}};

struct Meaning
{
    const char* szName;
    int32_t nMeaning;
};

constexpr Meaning s_meanings[] = {
    {"VM_LINE1", 0},     {"VM_LINE2", 1},     {"VM_ANGLE", 4},      {"VM_DISTANCE", 15},
    {"VM_TIME", 19},     {"VM_HEARTRATE", 21}, {"VM_VELO_C", 28},    {"VM_DEPTH", 31},
    {"VM_VELOPW", 32},   {"VM_VELOPW_PG", 35}, {"VM_SPECTRUM_TAMEAN_VMEAN", 54}, {"VM_PW_ANGLE", 69}};

// The operation node types that carry results.
bool IsOperationType(int32_t n_type)
{
    return (n_type >= 10 && n_type <= 12) || (n_type >= 30 && n_type <= 33) || (n_type >= 40 && n_type <= 42);
}

// Returns the first entry of kind 0, or null when there is none. The pointer leads into the data's
// own vector, so it holds only while that vector is unchanged.
const UResultDataItem* FirstValueEntry(const UUnivMeasData& data)
{
    for (const UResultDataItem& item : data.m_vecData)
    {
        if (item.m_nKind == 0)
            return &item;
    }
    return nullptr;
}
} // namespace

UMeasAutoTestTable* UMeasAutoTestTable::GetMeasAutoTestTable()
{
    // Built on the first call, which also reads the configuration; later calls return the same
    // object.
    static UMeasAutoTestTable s_table;
    return &s_table;
}

UMeasAutoTestTable::UMeasAutoTestTable()
{
    for (const AutoTest& test : s_autoTests)
    {
        m_mapNameToId[test.szName] = test.nId;
        m_mapIdToItem[test.nId] = test.nItemId;
    }
    for (const Meaning& meaning : s_meanings)
        m_mapMeaningByName[meaning.szName] = meaning.nMeaning;
    // Has to come after the loops above, since loading looks up section names, test ids and
    // meanings in the maps they fill.
    LoadAutoTestConfig();
}

void UMeasAutoTestTable::ClearItems()
{
    m_mapItemPoints.clear();
    m_mapItemFlags.clear();
}

void UMeasAutoTestTable::LoadAutoTestConfig()
{
    const char* sz_path = UEnvironmentConfig::GetInstance()->GetLocation("Meas_AutoTest", true);
    // A missing path or an unreadable file leaves the flags empty, and then nothing is reported
    // until SetResultFlags is called.
    if (sz_path == nullptr || *sz_path == '\0')
        return;
    UIniProfile profile;
    if (!profile.LoadFile(sz_path))
        return;
    UStringArray sections;
    profile.EnumSections(sections);
    for (int n_section = 0; n_section < sections.size(); ++n_section)
    {
        const std::string str_section = sections[n_section];
        // An unknown section name gives -1, which is no test id either, so the second lookup also
        // answers -1 and the section is skipped.
        const int32_t n_item_id = GetItemIdByAutoTestId(GetAutoTestIdByName(str_section));
        if (n_item_id < 0)
            continue;
        UStringArray keys;
        UStringArray values;
        profile.EnumSectionKeys(str_section.c_str(), keys, values);
        std::map<int32_t, bool> map_flags;
        // Keys and values come as two parallel lists, and the shorter one sets the limit.
        for (int n_key = 0; n_key < keys.size() && n_key < values.size(); ++n_key)
        {
            const auto it = m_mapMeaningByName.find(keys[n_key]);
            if (it == m_mapMeaningByName.end())
                continue;
            const int32_t n_result_id = GetAutoTestResultId(n_item_id, it->second);
            // Only the first character of the value counts: "1" and "10" switch the report on,
            // while "0", "true" and an empty value switch it off. Should two keys lead to the same
            // result id, the later one wins.
            if (n_result_id > 0)
                map_flags[n_result_id] = values[n_key] != nullptr && values[n_key][0] == '1';
        }
        // Stored even when no key was usable. Such an item still publishes an empty list later,
        // whereas an item without an entry publishes nothing.
        m_mapItemFlags[n_item_id] = map_flags;
    }
}

int32_t UMeasAutoTestTable::GetAutoTestIdByName(const std::string& str_name) const
{
    const auto it = m_mapNameToId.find(str_name);
    return it != m_mapNameToId.end() ? it->second : -1;
}

int32_t UMeasAutoTestTable::GetItemIdByAutoTestId(int32_t n_auto_test_id) const
{
    const auto it = m_mapIdToItem.find(n_auto_test_id);
    return it != m_mapIdToItem.end() ? it->second : -1;
}

int32_t UMeasAutoTestTable::GetAutoTestIdByItem(int32_t n_item_id) const
{
    // The map runs from test id to item, so the reverse question needs a walk; item 100047, for
    // example, gives 2.
    for (const auto& [n_id, n_item] : m_mapIdToItem)
    {
        if (n_item == n_item_id)
            return n_id;
    }
    return s_nNoAutoTest;
}

int32_t UMeasAutoTestTable::GetAutoTestResultId(int32_t n_op_id, int32_t n_meaning)
{
    const UBaseMeasOpDef* p_op = UMeasDefManagerEx::GetInstance()->GetOpItemById(n_op_id);
    if (p_op == nullptr)
        return 0;
    // The root study 101 is let through without the type test; any other id must be a measuring
    // operation of a type that carries results.
    if (n_op_id != s_nRootStudyOp && (!IsOperationType(p_op->GetNodeType()) || !p_op->IsMeasOp()))
        return 0;
    const int32_t n_result = UMeasOpResultTools::GetResultByOutputType(p_op, n_meaning);
    return n_result > 0 ? n_result : 0;
}

void UMeasAutoTestTable::NotifyAutoTestResult(int32_t n_item_id, const std::vector<UUnivMeasData>& vec_results)
{
    const int32_t n_test_id = GetAutoTestIdByItem(n_item_id);
    const auto it_flags = m_mapItemFlags.find(n_item_id);
    if (it_flags == m_mapItemFlags.end())
        return;
    std::vector<std::string> vec_texts;
    // The outer loop runs over the flags, so the texts come in ascending order of result id and
    // not in the order of the measured data.
    for (const auto& [n_result_id, b_report] : it_flags->second)
    {
        if (!b_report)
            continue;
        for (const UUnivMeasData& data : vec_results)
        {
            // Invalid data does not end the search; a later entry with the same id can still
            // supply the value.
            if (data.m_nItemId != n_result_id || !data.m_bValid)
                continue;
            const UResultDataItem* p_value = FirstValueEntry(data);
            if (p_value == nullptr || (p_value->m_nDataFlag != 2 && p_value->m_nDataFlag != 3))
                continue;
            char sz_text[s_nTextSize];
            // Test 1 with the value 12.5 and unit 3 becomes "1_12.500000_3".
            std::snprintf(sz_text, sizeof(sz_text), "%d%s%f%s%d", n_test_id, "_",
                          static_cast<double>(p_value->m_value.fValue), "_", p_value->m_nUnit);
            vec_texts.emplace_back(sz_text);
            // One text for each flagged result: the first usable entry ends the inner search.
            break;
        }
    }
    UObject sender(nullptr, 0);
    // Sent even when no result was usable, so a receiver must expect an empty list.
    sender.PublishMessage(s_nMsgAutoTestResult, 0, reinterpret_cast<long long>(&vec_texts));
}

void UMeasAutoTestTable::SetItemPoints(int32_t n_item_id, const std::vector<UPoint>& vec_points)
{
    m_mapItemPoints[n_item_id] = vec_points;
}

std::vector<UPoint> UMeasAutoTestTable::GetItemPoints(int32_t n_item_id) const
{
    const auto it = m_mapItemPoints.find(n_item_id);
    return it != m_mapItemPoints.end() ? it->second : std::vector<UPoint>();
}

void UMeasAutoTestTable::SetResultFlags(int32_t n_item_id, const std::map<int32_t, bool>& map_flags)
{
    m_mapItemFlags[n_item_id] = map_flags;
}

bool UMeasAutoTestTable::GetResultFlags(int32_t n_item_id, std::map<int32_t, bool>& map_flags) const
{
    const auto it = m_mapItemFlags.find(n_item_id);
    // The caller's map is left as it was when the item has no entry.
    if (it == m_mapItemFlags.end())
        return false;
    map_flags = it->second;
    return true;
}
