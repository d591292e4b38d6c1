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

// Right (0) and left (1).
UMeasQualifier SideQualifierOf(int n_side) { return SideQualifier(n_side == 1); }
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
    return CollectItemValues(n_item_id, e_unit, vec_out);
}

bool UQASTrendDataSource::GetHardnessTrendPoints(std::vector<Curve>& vec_out)
{
    std::vector<Curve>* p_outs[2] = {&vec_out, nullptr};
    bool b_found[2] = {false, false};
    CollectDerivedValues(p_outs, b_found);
    return b_found[0];
}

bool UQASTrendDataSource::GetPWVTrendPoints(std::vector<Curve>& vec_out)
{
    std::vector<Curve>* p_outs[2] = {nullptr, &vec_out};
    bool b_found[2] = {false, false};
    CollectDerivedValues(p_outs, b_found);
    return b_found[1];
}

void UQASTrendDataSource::GetHardnessAndPWVTrendPoints(std::vector<Curve>& vec_hardness, bool& b_hardness,
                                                       std::vector<Curve>& vec_pwv, bool& b_pwv)
{
    std::vector<Curve>* p_outs[2] = {&vec_hardness, &vec_pwv};
    bool b_found[2] = {false, false};
    CollectDerivedValues(p_outs, b_found);
    b_hardness = b_found[0];
    b_pwv = b_found[1];
}

bool UQASTrendDataSource::CollectItemValues(int32_t n_item_id, UnitType e_unit, std::vector<Curve>& vec_out)
{
    vec_out.assign(2, Curve());
    SideValues values;
    CollectItemHistory(values, n_item_id);
    bool b_any = false;
    for (int n_side = 0; n_side < 2; ++n_side)
    {
        const UMeasQualifier qualifier = SideQualifierOf(n_side);
        UReportHistValue open;
        if (OpenExamCounts() && GetOpenExamItemValue(open, n_item_id, &qualifier))
            values[n_side].push_back(open);
        if (values[n_side].empty())
            continue;
        SortAndDropDuplicateValues(values[n_side]);
        ToAgePoints(values[n_side], vec_out[static_cast<size_t>(n_side)], m_Birthday, e_unit);
        b_any = true;
    }
    return b_any;
}

bool UQASTrendDataSource::ForEachExamFile(
    const std::function<void(int32_t, const UDateTime&, const std::string&)>& visit) const
{
    UMeasReportAccessor* p_host = Host();
    if (p_host == nullptr)
        return false;
    auto* p_archives = m_pManager != nullptr ? static_cast<UPatientArchives*>(m_pManager->GetPatientArchives()) : nullptr;
    std::vector<int32_t> vec_series;
    p_host->GetSeriesIndexList(m_nPatientIndex, vec_series, p_archives);
    for (const int32_t n_series : vec_series)
    {
        UDateTime exam_time;
        std::string str_path;
        p_host->GetSeriesExamDateTime(n_series, exam_time, p_archives);
        p_host->GetSeriesMeasDBPath(n_series, str_path, p_archives);
        if (HasStoreFile(str_path))
            visit(n_series, exam_time, str_path);
    }
    return !vec_series.empty();
}

bool UQASTrendDataSource::CollectItemHistory(SideValues& values, int32_t n_item_id)
{
    const std::string str_sides[2] = {SideQualifierOf(0).GetQualifier(), SideQualifierOf(1).GetQualifier()};
    return ForEachExamFile(
        [&](int32_t n_series, const UDateTime& exam_time, const std::string& str_path)
        {
            // One connection serves both sides.
            UMeasHistTable table(str_path.c_str());
            for (int n_side = 0; n_side < 2; ++n_side)
            {
                std::vector<UMeasItemData> vec_items;
                table.GetMeasData(n_item_id, str_sides[n_side].c_str(), n_series, exam_time, vec_items);
                for (const UMeasItemData& item : vec_items)
                    values[n_side].push_back(UReportHistValue::FromItemData(item));
            }
        });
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

void UQASTrendDataSource::CollectDerivedValues(std::vector<Curve>* p_outs[2], bool b_found[2])
{
    const Derived kinds[2] = {Derived::Hardness, Derived::PWV};
    const UnitType units[2] = {kNoUnit, kMetrePerSecond};
    const UMeasQualifier qualifiers[2] = {SideQualifierOf(0), SideQualifierOf(1)};
    // By quantity and side.
    std::vector<UReportHistValue> values[2][2];
    bool b_side_found[2][2] = {{false, false}, {false, false}};
    // History records carry no exam number (0): two exams at the same
    // time and unit count once.
    const auto add_value = [&](int n_kind, int n_side, double d_value, int64_t n_exam_time)
    {
        UReportHistValue value;
        value.m_nId = -1;
        value.m_nSeriesIndex = 0;
        value.m_nUnit = units[n_kind];
        value.m_dValue = d_value;
        value.m_nExamTime = n_exam_time;
        values[n_kind][n_side].push_back(value);
        b_side_found[n_kind][n_side] = true;
    };
    ForEachExamFile(
        [&](int32_t, const UDateTime& exam_time, const std::string& str_path)
        {
            UMeasPatientInfoDataDef info;
            if (m_pDBInterface != nullptr)
                m_pDBInterface->GetPatientBasicData(info);
            // One temporary store serves both sides and both quantities.
            UDBMeasManage store(info);
            UMeasDBTransfer::LoadMeasData(&store, str_path.c_str(), false);
            UDBInterface db(&store);
            for (int n_kind = 0; n_kind < 2; ++n_kind)
            {
                if (p_outs[n_kind] == nullptr)
                    continue;
                for (int n_side = 0; n_side < 2; ++n_side)
                {
                    double d_value = 0.0;
                    if (ReadDerived(kinds[n_kind], db, qualifiers[n_side], d_value))
                        add_value(n_kind, n_side, d_value, UMeasItemData::ExamTime(exam_time));
                }
            }
        });
    for (int n_kind = 0; n_kind < 2; ++n_kind)
    {
        if (p_outs[n_kind] == nullptr)
            continue;
        p_outs[n_kind]->assign(2, Curve());
        for (int n_side = 0; n_side < 2; ++n_side)
        {
            double d_open = 0.0;
            if (OpenExamCounts() && m_pDBInterface != nullptr &&
                ReadDerived(kinds[n_kind], *m_pDBInterface, qualifiers[n_side], d_open) && m_pOpenStore != nullptr)
                add_value(n_kind, n_side, d_open, UReportHistValue::ExamTimeOf(m_pOpenStore->GetPatientInfo()));
            SortAndDropDuplicateValues(values[n_kind][n_side]);
            ToAgePoints(values[n_kind][n_side], (*p_outs[n_kind])[static_cast<size_t>(n_side)], m_Birthday,
                        units[n_kind]);
        }
        b_found[n_kind] = b_side_found[n_kind][0] || b_side_found[n_kind][1];
    }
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
