#include "UQASTrendDataSource.h"

#include "UDBData.h"
#include "UDBInterface.h"
#include "UDBMeasManage.h"
#include "UDateTime.h"
#include "UMeasDBData.h"
#include "UMeasDBTransfer.h"
#include "UMeasHistTable.h"
#include "UMeasItemData.h"
#include "UMeasPatientInfoDataDef.h"
#include "UMeasQualifier.h"
#include "UMeasReportAccessor.h"
#include "UReportDataManagerV2.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>

namespace
{
constexpr int32_t kMeanMethodAverage = 1;
constexpr UnitType kNoUnit = 13000;
constexpr UnitType kMetrePerSecond = 5000;

UMeasQualifier SideQualifier(bool b_left)
{
    UMeasQualifier qualifier;
    qualifier.SetValueByCategory(QUAL_LOC, b_left ? QUAL_LOC_LEFT : QUAL_LOC_RIGHT);
    return qualifier;
}

// Opening a store would make a missing file: an exam without one is
// passed over, as one whose file does not load.
bool HasStoreFile(const std::string& str_path)
{
    std::error_code error;
    return !str_path.empty() && std::filesystem::is_regular_file(str_path, error);
}

// Both sides of one quantity, right first; an empty curve for a side
// without values.
template <typename Side>
bool BothSides(std::vector<UQASTrendDataSource::Curve>& vec_out, const Side& side)
{
    vec_out.clear();
    bool b_any = false;
    for (const bool b_left : {false, true})
    {
        UQASTrendDataSource::Curve curve;
        if (side(curve, b_left))
            b_any = true;
        vec_out.push_back(std::move(curve));
    }
    return b_any;
}
} // namespace

UQASTrendDataSource::UQASTrendDataSource(UDBMeasManage* p_open_store, UReportDataManagerV2* p_manager,
                                         int32_t n_patient, UDBInterface* p_db, int32_t n_series, const UDate& birthday)
    : m_pOpenStore(p_open_store), m_pManager(p_manager), m_nPatientIndex(n_patient), m_pDBInterface(p_db),
      m_nSeriesIndex(n_series), m_Birthday(birthday)
{
}

UMeasReportAccessor* UQASTrendDataSource::Host() const { return UMeasReportAccessorMng::Instance()->GetAccessor(); }

bool UQASTrendDataSource::OpenExamCounts() const
{
    if (m_pManager == nullptr || !m_pManager->IsCurrentExam() || m_pOpenStore == nullptr ||
        m_pOpenStore->GetPatientInfo().m_nPatientKey != m_nPatientIndex)
        return false;
    UMeasReportAccessor* p_host = Host();
    return p_host == nullptr || p_host->IsOpenStoreDataUsed();
}

bool UQASTrendDataSource::GetItemTrendPoints(int32_t n_item_id, UnitType e_unit, std::vector<Curve>& vec_out)
{
    return BothSides(vec_out, [&](Curve& curve, bool b_left) { return CollectSideItemValues(n_item_id, curve, e_unit, b_left); });
}

bool UQASTrendDataSource::GetHardnessTrendPoints(std::vector<Curve>& vec_out)
{
    return BothSides(vec_out, [&](Curve& curve, bool b_left) { return CollectSideHardnessValues(curve, b_left); });
}

bool UQASTrendDataSource::GetPWVTrendPoints(std::vector<Curve>& vec_out)
{
    return BothSides(vec_out, [&](Curve& curve, bool b_left) { return CollectSidePWVValues(curve, b_left); });
}

bool UQASTrendDataSource::CollectSideItemValues(int32_t n_item_id, Curve& out, UnitType e_unit, bool b_left)
{
    const UMeasQualifier qualifier = SideQualifier(b_left);
    std::vector<UReportHistValue> vec_values;
    CollectItemHistory(vec_values, n_item_id, &qualifier);
    UReportHistValue open;
    if (OpenExamCounts() && GetOpenExamItemValue(open, n_item_id, &qualifier))
        vec_values.push_back(open);
    if (vec_values.empty())
        return false;
    SortAndDropDuplicateValues(vec_values);
    ToAgePoints(vec_values, out, m_Birthday, e_unit);
    return true;
}

bool UQASTrendDataSource::CollectItemHistory(std::vector<UReportHistValue>& vec_values, int32_t n_item_id,
                                             const UMeasQualifier* p_qualifier)
{
    UMeasReportAccessor* p_host = Host();
    if (p_host == nullptr)
        return false;
    auto* p_archives = m_pManager != nullptr ? static_cast<UPatientArchives*>(m_pManager->GetPatientArchives()) : nullptr;
    std::vector<int32_t> vec_series;
    p_host->GetSeriesIndexList(m_nPatientIndex, vec_series, p_archives);
    if (vec_series.empty())
        return false;
    const std::string& str_qualifier = p_qualifier->GetQualifier();
    for (const int32_t n_series : vec_series)
    {
        UDateTime exam_time;
        std::string str_path;
        p_host->GetSeriesExamDateTime(n_series, exam_time, p_archives);
        p_host->GetSeriesMeasDBPath(n_series, str_path, p_archives);
        if (!HasStoreFile(str_path))
            continue;
        std::vector<UMeasItemData> vec_items;
        UMeasHistTable(str_path.c_str()).GetMeasData(n_item_id, str_qualifier.c_str(), n_series, exam_time, vec_items);
        for (const UMeasItemData& item : vec_items)
            vec_values.push_back(UReportHistValue::FromItemData(item));
    }
    return true;
}

bool UQASTrendDataSource::GetOpenExamItemValue(UReportHistValue& out, int32_t n_item_id,
                                               const UMeasQualifier* p_qualifier)
{
    UMeasDBData record;
    if (!m_pOpenStore->GetDataByMethod(record, n_item_id, p_qualifier, static_cast<UMeasMeanMethod>(kMeanMethodAverage)) ||
        record.GetValueStr().empty())
        return false;
    out = UReportHistValue::FromOpenStore(record, m_pOpenStore->GetPatientInfo());
    return true;
}

bool UQASTrendDataSource::ReadDerived(Derived e_kind, UDBInterface& db, const UMeasQualifier& qualifier, double& d_value)
{
    UDBStrData text;
    if (e_kind == Derived::Hardness)
        db.GetQASHardnessCoeffData(text, &qualifier);
    else
        db.GetQASPWVData(text, &qualifier);
    if (!text.HasValue())
        return false;
    std::string str_text = text.GetValue();
    // The velocity text carries its unit name; the number comes first.
    const std::string str_unit = UUnitConverter::GetUnitName(kMetrePerSecond);
    const size_t n_unit = str_text.find(str_unit);
    if (e_kind == Derived::PWV && n_unit != std::string::npos)
        str_text.erase(n_unit, str_unit.size());
    d_value = std::strtod(str_text.c_str(), nullptr);
    return true;
}

bool UQASTrendDataSource::CollectSideDerivedValues(Derived e_kind, Curve& out, bool b_left)
{
    const UMeasQualifier qualifier = SideQualifier(b_left);
    const UnitType e_unit = e_kind == Derived::Hardness ? kNoUnit : kMetrePerSecond;
    bool b_found = false;
    std::vector<UReportHistValue> vec_values;
    // History records carry no exam number (0): two exams at the same
    // time and unit count once.
    const auto add_value = [&](double d_value, int64_t n_exam_time)
    {
        UReportHistValue value;
        value.m_nId = -1;
        value.m_nSeriesIndex = 0;
        value.m_nUnit = e_unit;
        value.m_dValue = d_value;
        value.m_nExamTime = n_exam_time;
        vec_values.push_back(value);
        b_found = true;
    };
    UMeasReportAccessor* p_host = Host();
    auto* p_archives = m_pManager != nullptr ? static_cast<UPatientArchives*>(m_pManager->GetPatientArchives()) : nullptr;
    std::vector<int32_t> vec_series;
    if (p_host != nullptr)
        p_host->GetSeriesIndexList(m_nPatientIndex, vec_series, p_archives);
    for (const int32_t n_series : vec_series)
    {
        UDateTime exam_time;
        std::string str_path;
        p_host->GetSeriesExamDateTime(n_series, exam_time, p_archives);
        p_host->GetSeriesMeasDBPath(n_series, str_path, p_archives);
        if (!HasStoreFile(str_path))
            continue;
        UMeasPatientInfoDataDef info;
        if (m_pDBInterface != nullptr)
            m_pDBInterface->GetPatientBasicData(info);
        UDBMeasManage store(info);
        UMeasDBTransfer::LoadMeasData(&store, str_path.c_str(), false);
        UDBInterface db(&store);
        double d_value = 0.0;
        if (ReadDerived(e_kind, db, qualifier, d_value))
            add_value(d_value, UMeasItemData::ExamTime(exam_time));
    }
    double d_open = 0.0;
    if (OpenExamCounts() && m_pDBInterface != nullptr && ReadDerived(e_kind, *m_pDBInterface, qualifier, d_open) &&
        m_pOpenStore != nullptr)
        add_value(d_open, UReportHistValue::ExamTimeOf(m_pOpenStore->GetPatientInfo()));
    SortAndDropDuplicateValues(vec_values);
    ToAgePoints(vec_values, out, m_Birthday, e_unit);
    return b_found;
}

void UQASTrendDataSource::SortAndDropDuplicateValues(std::vector<UReportHistValue>& vec_values)
{
    std::stable_sort(vec_values.begin(), vec_values.end(), [](const UReportHistValue& a, const UReportHistValue& b)
                     { return a.m_nExamTime < b.m_nExamTime; });
    std::vector<UReportHistValue> vec_kept;
    for (const UReportHistValue& value : vec_values)
    {
        if (!vec_kept.empty() && vec_kept.back().m_nSeriesIndex == value.m_nSeriesIndex &&
            vec_kept.back().m_nExamTime == value.m_nExamTime && vec_kept.back().m_nUnit == value.m_nUnit)
            continue;
        vec_kept.push_back(value);
    }
    vec_values = std::move(vec_kept);
}

void UQASTrendDataSource::ToAgePoints(const std::vector<UReportHistValue>& vec_values, Curve& out,
                                      const UDate& birthday, UnitType e_unit)
{
    out.clear();
    for (const UReportHistValue& value : vec_values)
    {
        FloatPoint point{-1.0f, -1.0f};
        if (value.m_dValue != -1.0)
        {
            point.y = UUnitConverter::Convert(static_cast<UnitType>(value.m_nUnit), static_cast<float>(value.m_dValue),
                                              e_unit);
            point.x = static_cast<float>(birthday.DaysTo(UDate(value.ExamDay())) / 365.0);
        }
        out.push_back(point);
    }
}
