/*
 * Collects the intima-media thickness values of a patient, from earlier exams through the host's
 * report accessor and from the open exam's store, and shapes them into dated records, table rows
 * and qualifier choices. The constructor picks the first operation that has any data and keeps its
 * qualifier texts in m_setQualifiers. The wall is then chosen for the current side and the angle
 * for that wall, so a change of side or wall calls for the later choices to be made again.
 * PrepareGraphData and GetRIMTHistoryData both gather values through CollectItemValues and join
 * them by exam series.
 */
#include "UIMTGraphDataProvider.h"

#include "UDBMeasManage.h"
#include "UDBSession.h"
#include "UDateTime.h"
#include "UException.h"
#include "UMeasDBData.h"
#include "UMeasDataManager.h"
#include "UMeasDefManagerEx.h"
#include "UMeasPatientInfoDataDef.h"
#include "UMeasQualInfoWrapper.h"
#include "UMeasQualifier.h"
#include "UMeasReportAccessor.h"
#include "UBaseMeasOpDef.h"
#include "UPersistDAGData.h"
#include "UReportDataManagerV2.h"
#include "UStrConvertor.h"
#include "UTrendText.h"

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <memory>

namespace
{
// The order matters: InitOpList tries these from the front and stops at the first one with data.
constexpr int32_t kIMTOps[] = {113268, 113269, 113270, 113271};
constexpr const char* kQIMTMean = "B.GEN.QIMT.Mean";
constexpr const char* kQIMTStd = "B.GEN.QIMT.Std";
constexpr const char* kQIMTROILength = "B.GEN.QIMT.ROI.Length";
// What the host reads for every value of the earlier exams here.
constexpr int32_t kHistoryDataIndex = -10;
constexpr int32_t kMeanMethodAverage = 1;

// Looks the id up anew on each call. The callers treat -1 as a name that the definitions do not
// know.
int32_t IdOf(const char* sz_name) { return UMeasDefManagerEx::GetInstance()->GetIdByUniqueName(sz_name); }

// Lets GetChildOpIdsByPosition refuse a node that was found under the id but is not of an
// operation type.
bool IsMeasurementOpNode(int32_t n_type)
{
    return (n_type >= 10 && n_type <= 12) || (n_type >= 30 && n_type <= 33) || (n_type >= 40 && n_type <= 42);
}

// The qualifier texts of the set, parsed, in set order.
std::vector<UMeasQualifier> ParseTexts(const std::set<std::string>& set_texts)
{
    std::vector<UMeasQualifier> vec_parsed;
    vec_parsed.reserve(set_texts.size());
    for (const std::string& str_text : set_texts)
    {
        UMeasQualifier qualifier(str_text);
        qualifier.ParseQualifierString();
        vec_parsed.push_back(std::move(qualifier));
    }
    return vec_parsed;
}

// Takes the list by value, so the caller's own stays unsorted. Sorting has to come first because
// std::unique drops only neighbouring repeats: {3, 1, 3} becomes {1, 3, 3} and then {1, 3}.
std::vector<int32_t> Distinct(std::vector<int32_t> vec_values)
{
    std::sort(vec_values.begin(), vec_values.end());
    vec_values.erase(std::unique(vec_values.begin(), vec_values.end()), vec_values.end());
    return vec_values;
}

UMeasQualifier IMTQualifier(int32_t n_location, int32_t n_wall, int32_t n_angle)
{
    UMeasQualifier qualifier;
    qualifier.SetValueByCategory(QUAL_LOC, n_location);
    qualifier.SetValueByCategory(QUAL_WALL, n_wall);
    qualifier.SetValueByCategory(QUAL_ANGLE, n_angle);
    return qualifier;
}

// Only the day is printed, so the time part is simply zero.
std::string DateText(const UDate& date)
{
    char sz_text[64] = {};
    UDateTime(date, UTime(0)).ToString("%Y%m%d", sz_text, false);
    return sz_text;
}

std::string ValueText(float f_value, int n_decimals, const char* sz_unit)
{
    // The exact comparison works because missing values are set to the literal -1.0f and not
    // computed. An empty text is returned without the unit, so the cell stays blank.
    if (f_value == -1.0f)
        return std::string();
    return UStrConvertor::fToChar2(f_value, n_decimals) + sz_unit;
}

std::vector<IMT_QUALIFIER_OPTION> OptionsOf(int32_t n_category, const std::vector<int32_t>& vec_values)
{
    std::vector<IMT_QUALIFIER_OPTION> vec_options;
    for (const int32_t n_value : vec_values)
    {
        const char* sz_caption = UMeasQualInfoWrapper::GetQualValueCaption(n_category, n_value);
        // A null caption becomes an empty text, since building a std::string from a null pointer
        // is undefined.
        vec_options.push_back({n_value, sz_caption != nullptr ? sz_caption : ""});
    }
    return vec_options;
}
} // namespace

// One database session per earlier exam of the patient, opened on the
// exam's store file and closed on every way out. An exam whose file is
// missing gets a session that is not open (opening one would create the
// file and its folders), and a file that does not open still gets its
// session: the host decides what to make of them.
class UIMTGraphDataProvider::ExamSessions
{
public:
    // Keeps series and sessions in step: entry i of one list belongs to entry i of the other,
    // which is why an exam without a usable file still gets an entry. Without a host both lists
    // stay empty.
    ExamSessions(UMeasReportAccessor* p_host, int32_t n_patient, void* p_archives)
    {
        if (p_host == nullptr)
            return;
        auto* p_patient_archives = static_cast<UPatientArchives*>(p_archives);
        p_host->GetSeriesIndexList(n_patient, m_vecSeries, p_patient_archives);
        for (const int32_t n_series : m_vecSeries)
        {
            std::string str_path;
            p_host->GetSeriesMeasDBPath(n_series, str_path, p_patient_archives);
            std::error_code error;
            // The overload with an error code reports an unreadable path as false instead of
            // throwing.
            if (!str_path.empty() && std::filesystem::is_regular_file(str_path, error))
                m_vecOwned.push_back(std::make_unique<UDBSession>(str_path.c_str()));
            else
                m_vecOwned.push_back(std::make_unique<UDBSession>());
            // The plain pointer stays valid while m_vecOwned grows, because only the owning
            // pointers move and not the sessions. It must not be used after this object is gone.
            m_vecSessions.push_back(m_vecOwned.back().get());
        }
    }
    const std::vector<int32_t>& Series() const { return m_vecSeries; }
    const std::vector<UDBSession*>& Sessions() const { return m_vecSessions; }

private:
    std::vector<int32_t> m_vecSeries;
    std::vector<std::unique_ptr<UDBSession>> m_vecOwned;
    std::vector<UDBSession*> m_vecSessions;
};

// Writes only the ids it finds. If the operation is unknown, is of another type or has fewer than
// three children, the remaining arguments keep what the caller put in them.
void GetChildOpIdsByPosition(int32_t n_op_id, int32_t& n_max_id, int32_t& n_min_id, int32_t& n_mean_id)
{
    UMeasDefManagerEx* p_defs = UMeasDefManagerEx::GetInstance();
    UPersistDAGData* p_node = nullptr;
    // This one id is looked up with GetOpItemById and skips the node type check that the others go
    // through.
    if (n_op_id == UMeasDefManagerEx::s_nAutoCalcOpId)
        p_node = p_defs->GetOpItemById(n_op_id);
    else
    {
        p_node = p_defs->SearchNode(n_op_id);
        if (p_node != nullptr && !IsMeasurementOpNode(p_node->GetNodeType()))
            p_node = nullptr;
    }
    if (p_node == nullptr)
        return;
    // A child's position is its place among the op's children.
    UPersistDAGData::ChildIterator it(p_node);
    for (int32_t n_position = 0; it.Next(); ++n_position)
    {
        UPersistDAGData* p_child = it.CurrentData();
        // A null child still uses up its position, since the loop header does the counting; the
        // children after it keep their meaning.
        if (p_child == nullptr)
            continue;
        if (n_position == 0)
            n_max_id = p_child->GetNodeId();
        else if (n_position == 1)
            n_min_id = p_child->GetNodeId();
        else if (n_position == 2)
            n_mean_id = p_child->GetNodeId();
    }
}

// Each row has five cells in the order date, maximum, minimum, mean, deviation, which is not the
// field order of UIMTData.
std::vector<std::vector<std::string>> FormatIMTTableRows(const std::vector<UIMTData>& vec_data)
{
    std::vector<std::vector<std::string>> vec_rows;
    for (const UIMTData& data : vec_data)
    {
        std::vector<std::string> vec_row{DateText(data.date)};
        // Any value of -1 or below gives an empty cell, so the columns stay aligned when an exam
        // lacks a value.
        for (const float f_value : {data.max, data.min, data.mean, data.sd})
            vec_row.push_back(f_value > -1.0f ? UStrConvertor::fToChar2(f_value, 2) : std::string());
        vec_rows.push_back(std::move(vec_row));
    }
    return vec_rows;
}

// Each row has four cells with the unit in the text: mean and deviation with three decimals, the
// ROI length with one.
std::vector<std::vector<std::string>> FormatRIMTTableRows(const std::vector<URIMTData>& vec_data)
{
    std::vector<std::vector<std::string>> vec_rows;
    for (const URIMTData& data : vec_data)
        vec_rows.push_back({DateText(data.date), ValueText(data.mean, 3, "mm"), ValueText(data.sd, 3, "mm"),
                            ValueText(data.roiLength, 1, "mm")});
    return vec_rows;
}

// The calls depend on each other. InitOpList needs the store and patient index and fills the
// qualifier set, SetSideCaption sets the location, CollectQualifierValues finds the wall for that
// location, and CollectQualifierValuesEx finds the angle for that wall.
UIMTGraphDataProvider::UIMTGraphDataProvider(UReportDataManagerV2* p_manager) : m_pManager(p_manager)
{
    if (p_manager != nullptr)
    {
        m_pOpenStore = p_manager->GetDBMeasManage();
        m_nPatientIndex = p_manager->GetPatientIndex();
    }
    InitOpList();
    SetSideCaption();
    CollectQualifierValues();
    CollectQualifierValuesEx();
}

UIMTGraphDataProvider::~UIMTGraphDataProvider() = default;

// Can return null, so each caller tests the result or passes it on to code that does.
UMeasReportAccessor* UIMTGraphDataProvider::Host() const { return UMeasReportAccessorMng::Instance()->GetAccessor(); }

void* UIMTGraphDataProvider::Archives() const
{
    return m_pManager != nullptr ? m_pManager->GetPatientArchives() : nullptr;
}

// The open store counts only if it holds this very patient. Without a host it is then the sole
// source and is used; with a host, the host decides.
bool UIMTGraphDataProvider::UsesOpenStore(int32_t n_patient) const
{
    if (m_pOpenStore == nullptr || m_pOpenStore->GetPatientInfo().m_nPatientKey != n_patient)
        return false;
    UMeasReportAccessor* p_host = Host();
    return p_host == nullptr || p_host->IsOpenStoreDataUsed();
}

void UIMTGraphDataProvider::InitOpList()
{
    m_vecOpIds.assign(std::begin(kIMTOps), std::end(kIMTOps));
    for (const int32_t n_op : m_vecOpIds)
    {
        SetChildOpIds(n_op);
        // Emptied for each operation, so that the set describes only the operation that is finally
        // chosen.
        m_setQualifiers.clear();
        GetOpHistoryData(m_nPatientIndex, m_setQualifiers);
        if (!m_setQualifiers.empty())
        {
            m_nCurrentOp = n_op;
            return;
        }
    }
    // Reached only when none of the operations had a qualifier; m_setQualifiers is empty then, and
    // the wall and angle searches find nothing.
    m_nCurrentOp = s_nNoDataOp;
}

// Adds the open store's texts to those of the host. A qualifier known to both appears once,
// because the target is a set.
void UIMTGraphDataProvider::AddItemQualifiers(int32_t n_patient, int32_t n_item_id,
                                              std::set<std::string>& set_qualifiers)
{
    if (UMeasReportAccessor* p_host = Host())
        p_host->GetItemQualifiers(n_patient, n_item_id, set_qualifiers, static_cast<UPatientArchives*>(Archives()));
    if (!UsesOpenStore(n_patient))
        return;
    std::vector<std::string> vec_open;
    m_pOpenStore->GetAllQualifier(n_item_id, vec_open);
    set_qualifiers.insert(vec_open.begin(), vec_open.end());
}

void UIMTGraphDataProvider::GetOpHistoryData(int32_t n_patient, std::set<std::string>& set_qualifiers)
{
    // The deviation has no id of its own among the members: it is taken as the mean's id plus one,
    // here and in PrepareGraphData. The definitions have to keep these two ids adjacent.
    for (const int32_t n_item_id : {m_nMaxId, m_nMinId, m_nMeanId, m_nMeanId + 1})
        AddItemQualifiers(n_patient, n_item_id, set_qualifiers);
}

void UIMTGraphDataProvider::GetQIMTMeanData(int32_t n_patient, std::set<std::string>& set_qualifiers)
{
    const int32_t n_mean_id = IdOf(kQIMTMean);
    if (n_mean_id == -1)
        return;
    AddItemQualifiers(n_patient, n_mean_id, set_qualifiers);
}

// Separates the three QIMT items from the others. For them the history query leaves out wall and
// angle, and the open store is read by index instead of by averaging method.
bool UIMTGraphDataProvider::IsQIMTItem(int32_t n_item_id)
{
    return n_item_id == IdOf(kQIMTMean) || n_item_id == IdOf(kQIMTStd) || n_item_id == IdOf(kQIMTROILength);
}

void UIMTGraphDataProvider::GetItemHistoryValues(const ExamSessions& sessions, int32_t n_location, int32_t n_wall,
                                                 int32_t n_angle, int32_t n_item_id,
                                                 std::vector<UReportHistValue>& vec_out)
{
    UMeasQualifier qualifier;
    qualifier.SetValueByCategory(QUAL_LOC, n_location);
    if (!IsQIMTItem(n_item_id))
    {
        qualifier.SetValueByCategory(QUAL_WALL, n_wall);
        qualifier.SetValueByCategory(QUAL_ANGLE, n_angle);
    }
    // Cleared before the host is tested, so without a host the caller gets an empty list and not
    // its old content.
    vec_out.clear();
    if (UMeasReportAccessor* p_host = Host())
        p_host->GetItemValuesInSessions(sessions.Series(), sessions.Sessions(), qualifier.GetQualifier(), n_item_id,
                                        kHistoryDataIndex, vec_out, static_cast<UPatientArchives*>(Archives()));
}

// The steps rely on their order: the history fills the list, the open exam's value goes to the
// front, and then a repeated series loses its later entry. With open series 7 the list 7 (open),
// 5, 7 (archived), 3 becomes 7 (open), 5, 3. When the open store does not apply, the host's list
// is returned as it came.
void UIMTGraphDataProvider::CollectItemValues(int32_t n_patient, const ExamSessions& sessions, int32_t n_location,
                                              int32_t n_wall, int32_t n_angle, int32_t n_item_id,
                                              std::vector<UReportHistValue>& vec_out)
{
    GetItemHistoryValues(sessions, n_location, n_wall, n_angle, n_item_id, vec_out);
    if (!UsesOpenStore(n_patient))
        return;
    // The report's store, unless the program has another exam open; then
    // that exam's store.
    UDBMeasManage* p_store = m_pOpenStore;
    UDBMeasManage* p_current = UMeasDataManager::Instance()->GetCurMeasDB();
    if (p_current != nullptr && p_current->GetPatientInfo().m_nExamIndex != m_pOpenStore->GetPatientInfo().m_nExamIndex)
        p_store = p_current;
    AddOpenExamValue(p_store, vec_out, n_location, n_wall, n_angle, n_item_id);
    // The open exam's archived copy goes: of the first two entries of one
    // exam the later one is dropped.
    for (size_t i = 0; i < vec_out.size(); ++i)
    {
        for (size_t j = i + 1; j < vec_out.size(); ++j)
        {
            if (vec_out[j].m_nSeriesIndex == vec_out[i].m_nSeriesIndex)
            {
                vec_out.erase(vec_out.begin() + static_cast<std::ptrdiff_t>(j));
                // Returning at once ends both loops after a single removal, so the indexes are not
                // used on the shortened list.
                return;
            }
        }
    }
}

void UIMTGraphDataProvider::AddOpenExamValue(UDBMeasManage* p_store, std::vector<UReportHistValue>& vec_out,
                                             int32_t n_location, int32_t n_wall, int32_t n_angle, int32_t n_item_id)
{
    const UMeasQualifier qualifier = IMTQualifier(n_location, n_wall, n_angle);
    UMeasDBData record;
    // QIMT items take the record at index 0; for the others the store is asked for the average.
    const bool b_found = IsQIMTItem(n_item_id)
                             ? p_store->GetDataByIndex(record, n_item_id, &qualifier, 0)
                             : p_store->GetDataByMethod(record, n_item_id, &qualifier,
                                                        static_cast<UMeasMeanMethod>(kMeanMethodAverage));
    if (!b_found || record.GetValueStr().empty())
        return;
    UReportHistValue value = UReportHistValue::FromOpenStore(record, p_store->GetPatientInfo());
    // The unit and both codes are reset whatever the record held. The code that joins the lists
    // reads only series, value and exam day.
    value.m_nUnit = 0;
    value.m_nCode1 = 0;
    value.m_nCode2 = 0;
    // The front place is what lets CollectItemValues keep this value and drop the archived one of
    // the same exam.
    vec_out.insert(vec_out.begin(), value);
}

// Builds one record per exam that has at least one of the four values. An exam with only a maximum
// and a mean gets a record whose minimum and deviation stay -1.
void UIMTGraphDataProvider::PrepareGraphData(int32_t n_patient, int32_t n_location, int32_t n_wall, int32_t n_angle,
                                             const void*, std::vector<UIMTData>& vec_out)
{
    // Opened once and shared by the four queries; the sessions close when the method returns.
    const ExamSessions sessions(Host(), n_patient, Archives());
    std::vector<UReportHistValue> vec_lists[4];
    // The order has to match p_fields below, since the same index picks the item's list and the
    // field it fills.
    const int32_t n_items[4] = {m_nMaxId, m_nMinId, m_nMeanId, m_nMeanId + 1};
    for (int i = 0; i < 4; ++i)
        CollectItemValues(n_patient, sessions, n_location, n_wall, n_angle, n_items[i], vec_lists[i]);
    std::vector<int32_t> vec_series;
    for (const auto& vec_list : vec_lists)
        for (const UReportHistValue& value : vec_list)
            vec_series.push_back(value.m_nSeriesIndex);
    vec_out.clear();
    // Taking the series from all four lists keeps an exam that lacks, say, the maximum. Distinct
    // leaves one entry per series.
    for (const int32_t n_series : Distinct(vec_series))
    {
        UIMTData data;
        float* p_fields[4] = {&data.max, &data.min, &data.mean, &data.sd};
        for (int i = 0; i < 4; ++i)
        {
            // Takes the first entry of the series, which for the open exam is the value put at the
            // front.
            auto it = std::find_if(vec_lists[i].begin(), vec_lists[i].end(),
                                   [n_series](const UReportHistValue& v) { return v.m_nSeriesIndex == n_series; });
            if (it == vec_lists[i].end())
                continue;
            *p_fields[i] = static_cast<float>(it->m_dValue);
            // Set by every list that has the exam. The series came from these lists, so at least
            // one of them supplies the date.
            data.date = UDate(it->ExamDay());
        }
        vec_out.push_back(data);
    }
    SortIMTDataByDate(vec_out);
}

// The stable sort leaves exams of the same day in their earlier order, which PrepareGraphData
// makes ascending by series index.
void UIMTGraphDataProvider::SortIMTDataByDate(std::vector<UIMTData>& vec_data)
{
    std::stable_sort(vec_data.begin(), vec_data.end(), [](const UIMTData& a, const UIMTData& b)
                     { return a.date.GetJulian() < b.date.GetJulian(); });
}

void UIMTGraphDataProvider::GetRIMTHistoryData(int32_t n_patient, int32_t n_location, std::vector<URIMTData>& vec_out)
{
    vec_out.clear();
    const ExamSessions sessions(Host(), n_patient, Archives());
    const int32_t n_ids[3] = {IdOf(kQIMTMean), IdOf(kQIMTStd), IdOf(kQIMTROILength)};
    // All three items must be defined; if one name is unknown, the result stays empty instead of
    // holding partial rows.
    if (std::find(std::begin(n_ids), std::end(n_ids), -1) != std::end(n_ids))
        return;
    std::vector<UReportHistValue> vec_lists[3];
    // Wall and angle are -1 because the QIMT items are told apart by side only in the history
    // query.
    for (int i = 0; i < 3; ++i)
        CollectItemValues(n_patient, sessions, n_location, -1, -1, n_ids[i], vec_lists[i]);
    MergeRIMTData(vec_lists[0], vec_lists[1], vec_lists[2], vec_out);
}

// The mean list leads: each mean makes one record, and deviation and ROI length are looked up by
// series. A series without a mean makes no record, and a missing partner stays -1, which
// FormatRIMTTableRows shows as an empty cell.
void UIMTGraphDataProvider::MergeRIMTData(const std::vector<UReportHistValue>& vec_mean,
                                          const std::vector<UReportHistValue>& vec_sd,
                                          const std::vector<UReportHistValue>& vec_roi, std::vector<URIMTData>& vec_out)
{
    if (vec_mean.size() != vec_sd.size())
        UException::Assert("v_Mean_data.size() == v_SD_data.size()", "", __FILE__, __LINE__);
    if (vec_mean.size() != vec_roi.size())
        UException::Assert("v_Mean_data.size() == v_ROILen_data.size()", "", __FILE__, __LINE__);
    const auto value_of_series = [](const std::vector<UReportHistValue>& vec_list, int32_t n_series)
    {
        for (const UReportHistValue& value : vec_list)
            if (value.m_nSeriesIndex == n_series)
                return static_cast<float>(value.m_dValue);
        return -1.0f;
    };
    for (const UReportHistValue& mean : vec_mean)
    {
        URIMTData data;
        data.date = UDate(mean.ExamDay());
        data.mean = static_cast<float>(mean.m_dValue);
        data.sd = value_of_series(vec_sd, mean.m_nSeriesIndex);
        data.roiLength = value_of_series(vec_roi, mean.m_nSeriesIndex);
        // Inserting before the first later date keeps the list ascending, provided it was so on
        // entry; GetRIMTHistoryData passes it empty. With days 10 and 12 held, another day 10
        // lands between them, and a day 15 goes to the end.
        auto it = std::find_if(vec_out.begin(), vec_out.end(), [&data](const URIMTData& held)
                               { return held.date.GetJulian() > data.date.GetJulian(); });
        vec_out.insert(it, data);
    }
}

// The location codes are 1 for left and 2 for right, as in GetLocationOptions.
void UIMTGraphDataProvider::SetSideCaption() { m_nLocation = m_bRightShown ? 2 : 1; }

void UIMTGraphDataProvider::CollectQualifierValues()
{
    std::vector<int32_t> vec_walls;
    for (const UMeasQualifier& q : ParseTexts(m_setQualifiers))
        if (q.GetLocationQualifier() == m_nLocation)
            vec_walls.push_back(q.GetWallQualifier());
    // Picks the smallest wall value that has data on the current side. Without one, m_nWall keeps
    // its value, whereas PickWall sets it to 0.
    if (!vec_walls.empty())
        m_nWall = *std::min_element(vec_walls.begin(), vec_walls.end());
}

// Reads m_nWall, so it has to run after the wall is chosen. If nothing matches, the angle is left
// as it was.
void UIMTGraphDataProvider::CollectQualifierValuesEx()
{
    std::vector<int32_t> vec_angles;
    for (const UMeasQualifier& q : ParseTexts(m_setQualifiers))
        if (q.GetLocationQualifier() == m_nLocation && q.GetWallQualifier() == m_nWall)
            vec_angles.push_back(q.GetAngleQualifier());
    if (!vec_angles.empty())
        m_nAngle = *std::min_element(vec_angles.begin(), vec_angles.end());
}

// Chooses between the two ends of the sorted walls of the current side: of 1 and 3, true gives 3
// and false gives 1. The angle is not touched and still belongs to the former wall until PickAngle
// runs.
void UIMTGraphDataProvider::PickWall(bool b_largest)
{
    std::vector<int32_t> vec_walls;
    for (const UMeasQualifier& q : ParseTexts(m_setQualifiers))
        if (q.GetLocationQualifier() == m_nLocation)
            vec_walls.push_back(q.GetWallQualifier());
    vec_walls = Distinct(vec_walls);
    if (vec_walls.empty())
        m_nWall = 0;
    else
        m_nWall = b_largest ? vec_walls.back() : vec_walls.front();
}

void UIMTGraphDataProvider::PickAngle(bool b_first)
{
    std::vector<int32_t> vec_angles;
    for (const UMeasQualifier& q : ParseTexts(m_setQualifiers))
        if (q.GetLocationQualifier() == m_nLocation && q.GetWallQualifier() == m_nWall)
            vec_angles.push_back(q.GetAngleQualifier());
    vec_angles = Distinct(vec_angles);
    if (vec_angles.empty())
        m_nAngle = 0;
    else
        m_nAngle = (b_first || vec_angles.size() == 1) ? vec_angles[0] : vec_angles[1];
}

// Counts qualifier texts and not exams, so "many" means more than one combination of qualifiers on
// that side. Texts of any other location count for neither side.
void UIMTGraphDataProvider::GetSidePresence(bool& b_has_right, bool& b_has_left, bool& b_right_many,
                                            bool& b_left_many) const
{
    int n_left = 0;
    int n_right = 0;
    for (const UMeasQualifier& q : ParseTexts(m_setQualifiers))
    {
        if (q.GetLocationQualifier() == 1)
            ++n_left;
        else if (q.GetLocationQualifier() == 2)
            ++n_right;
    }
    b_has_left = n_left > 0;
    b_has_right = n_right > 0;
    b_left_many = n_left > 1;
    b_right_many = n_right > 1;
}

// The walls come in the order of the qualifier texts and only neighbouring repeats collapse,
// unlike GetWallOptions, which sorts them through Distinct.
void UIMTGraphDataProvider::GetWallIdsByLoc(int32_t n_location, std::vector<int32_t>& vec_out) const
{
    vec_out.clear();
    for (const UMeasQualifier& q : ParseTexts(m_setQualifiers))
        if (q.GetLocationQualifier() == n_location)
            vec_out.push_back(q.GetWallQualifier());
    vec_out.erase(std::unique(vec_out.begin(), vec_out.end()), vec_out.end());
}

// Returns the angles in ascending order with repeats kept; GetAngleOptions removes them
// afterwards.
void UIMTGraphDataProvider::GetAngleIdsByLocWall(int32_t n_location, int32_t n_wall, std::vector<int32_t>& vec_out) const
{
    vec_out.clear();
    for (const UMeasQualifier& q : ParseTexts(m_setQualifiers))
        if (q.GetLocationQualifier() == n_location && q.GetWallQualifier() == n_wall)
            vec_out.push_back(q.GetAngleQualifier());
    std::sort(vec_out.begin(), vec_out.end());
}

// Layout type 1 offers both sides. Otherwise the side shown is the single option, the left one
// being tested first, and if neither is shown an option with value 0 and no text stands in, so the
// list is not empty.
std::vector<IMT_QUALIFIER_OPTION> UIMTGraphDataProvider::GetLocationOptions(int32_t n_layout_type) const
{
    const IMT_QUALIFIER_OPTION left{1, UTrendText::Translate("Left")};
    const IMT_QUALIFIER_OPTION right{2, UTrendText::Translate("Right")};
    if (n_layout_type == 1)
        return {left, right};
    if (m_bLeftShown)
        return {left};
    if (m_bRightShown)
        return {right};
    return {IMT_QUALIFIER_OPTION{0, ""}};
}

std::vector<IMT_QUALIFIER_OPTION> UIMTGraphDataProvider::GetWallOptions() const
{
    std::vector<int32_t> vec_walls;
    for (const UMeasQualifier& q : ParseTexts(m_setQualifiers))
        if (q.GetLocationQualifier() == m_nLocation)
            vec_walls.push_back(q.GetWallQualifier());
    return OptionsOf(QUAL_WALL, Distinct(vec_walls));
}

// Offers only the angles that have data for the current side and wall, so the choices change with
// m_nLocation and m_nWall.
std::vector<IMT_QUALIFIER_OPTION> UIMTGraphDataProvider::GetAngleOptions() const
{
    std::vector<int32_t> vec_angles;
    GetAngleIdsByLocWall(m_nLocation, m_nWall, vec_angles);
    return OptionsOf(QUAL_ANGLE, Distinct(vec_angles));
}

int32_t UIMTGraphDataProvider::GetAngleOptionIndex() const
{
    std::vector<int32_t> vec_angles;
    GetAngleIdsByLocWall(m_nLocation, m_nWall, vec_angles);
    auto it = std::find(vec_angles.begin(), vec_angles.end(), m_nAngle);
    // An angle that is not found gives 0, the same answer as for the first entry.
    return it == vec_angles.end() ? 0 : static_cast<int32_t>(it - vec_angles.begin());
}
