// The vessel quality-analysis trend graphs of a patient with 30 earlier
// exams, each a store file of 5,000 rows, against the same file work done
// through SQLite's C interface in the same run: for the diameter and the
// distention each file is opened once per side and its values read with
// one prepared SELECT; for the hardness coefficient and the pulse-wave
// velocity each file is copied into memory once per side (sqlite3_backup)
// and the two values they are worked out from are read there with one
// prepared SELECT each.
//
// Counter `ratio` is peer time / ours; `goal` its bound: the graphs within
// twice the plain file work (ratio at least 0.5). Both sides count the
// curve points (ours) or the values read that make them (the peer), and
// the counts must agree before they are timed.

#include "FileReportAccessor.h"
#include "MeasStorePeerBench.h"
#include "MeasValueSaver.h"
#include "OSFunctions.h"
#include "ReportMgrSupport.h"
#include "RudevUrudev.h"
#include "ScopedAssertRecorder.h"
#include "UDBMeasManage.h"
#include "UMeasDBTransfer.h"
#include "UMeasDataManager.h"
#include "UMeasQualifier.h"
#include "UMeasReportAccessor.h"
#include "UMeasZuvavirAccessor.h"
#include "UQASCurveInterfaceForApp.h"
#include "UReportDataManagerV2.h"

#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <cmath>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

namespace
{
using namespace meas_store_peer;

constexpr int kTrendExams = 30;
constexpr int kTrendRows = 5000;
constexpr int32_t kTrendPatient = 7;
constexpr int32_t kDiameterItem = 115998;
constexpr int32_t kDistentionItem = 115994;
constexpr double kTrendGoal = 0.5;
const char* const kTrendSides[] = {"Loc=Right", "Loc=Left"};
// Filler rows: items of the graph fixture under many qualifiers.
constexpr int32_t kFillerItems[] = {6001, 6002, 100000001};

class TrendSetup
{
public:
    TrendSetup()
    {
        RudevUrudev::SetMainTaskThreadID(OS_Current_Task_Id());
        std::ifstream in(std::string(TEST_DATA_DIR) + "/trend/trend-items.sql");
        std::stringstream ss;
        ss << in.rdbuf();
        if (ss.str().empty() || !BindDefinitions(m_folder, "BEGIN;\n" + ss.str() + "COMMIT;\n"))
            return;
        UMeasZuvavirAccessorMng::Instance()->RegisterAccessor(new reportmgr_test::FakeReportHost());
        UMeasReportAccessorMng::Instance()->RegistorAccessor(&m_accessor);
        UMeasPatientInfoDataDef info;
        info.m_nPatientKey = kTrendPatient;
        info.m_nExamIndex = 1;
        info.m_ExamDateTime = UDateTime(UDate(2024, 3, 20), UTime(10, 0, 0, 0));
        info.m_nBirthday = 1960 * 65536 + 6 * 256 + 1;
        info.m_nBPRLow = 80;
        info.m_nBPRHigh = 120;
        info.m_nBPLLow = 75;
        info.m_nBPLHigh = 125;
        UMeasDataManager::Instance()->RegisterMeasDB(new UDBMeasManage(info));
        for (int n_exam = 0; n_exam < kTrendExams; ++n_exam)
            if (!MakeExam(n_exam, info))
                return;
        m_service.templates = {reportmgr_test::MakeTemplate("BENCH", 12, 8, 0)};
        m_pManager = std::make_unique<UReportDataManagerV2>(nullptr, UGUID(0), kTrendPatient, 2, 1, 1, 1, "", info);
        m_bOk = true;
    }

    UReportDataManagerV2* Manager() const { return m_pManager.get(); }
    const FileReportAccessor& Exams() const { return m_accessor; }
    bool Ok() const { return m_bOk; }

private:
    // One exam's file: the diameter and distention of both sides at data
    // index 0 and filler rows up to 5,000.
    bool MakeExam(int n_exam, const UMeasPatientInfoDataDef& open_info)
    {
        UMeasPatientInfoDataDef info = open_info;
        info.m_nExamIndex = 2 + n_exam;
        info.m_ExamDateTime = UDateTime(UDate(2000, 1, 1).AddDays(97 * n_exam), UTime(9, 0, 0, 0));
        UDBMeasManage store(info);
        store.StartTransaction();
        int n_rows = 0;
        for (const char* sz_side : kTrendSides)
        {
            const float f_step = static_cast<float>(n_exam) * 0.01f;
            if (!meas_value_saver::SaveOneValue(store, kDiameterItem, 0, 3002, 6.0f + f_step, 2, sz_side) ||
                !meas_value_saver::SaveOneValue(store, kDistentionItem, 0, 3005, 300.0f + f_step, 2, sz_side))
                return false;
            n_rows += 2;
        }
        for (int n_fetus = 1; n_fetus <= 15 && n_rows < kTrendRows; ++n_fetus)
        {
            for (int n_mass = 1; n_mass <= 12 && n_rows < kTrendRows; ++n_mass)
            {
                for (int n_side = 1; n_side <= 2 && n_rows < kTrendRows; ++n_side)
                {
                    UMeasQualifier qualifier;
                    qualifier.SetValueByCategory(QUAL_FETUS, n_fetus);
                    qualifier.SetValueByCategory(QUAL_MASS_NO, n_mass);
                    qualifier.SetValueByCategory(QUAL_LOC, n_side);
                    for (const int32_t n_item : kFillerItems)
                    {
                        for (int n_index = 0; n_index < 5 && n_rows < kTrendRows; ++n_index, ++n_rows)
                            if (!meas_value_saver::SaveOneValue(store, n_item, n_index, 3001, 1.0f + n_index, 2,
                                                                qualifier.GetQualifier()))
                                return false;
                    }
                }
            }
        }
        store.CommitTransaction();
        const std::string str_path = m_folder.File("exam" + std::to_string(n_exam) + ".db");
        if (!UMeasDBTransfer::SaveMeasData(&store, str_path.c_str()))
            return false;
        m_accessor.vecExams.push_back({kTrendPatient, info.m_nExamIndex, info.m_ExamDateTime, str_path});
        return true;
    }

    TempFolder m_folder;
    reportmgr_test::FakeReportPresetService m_service;
    FileReportAccessor m_accessor;
    std::unique_ptr<UReportDataManagerV2> m_pManager;
    bool m_bOk = false;
};

TrendSetup& TheTrendSetup()
{
    static ScopedAssertRecorder s_quiet;
    static TrendSetup s_setup;
    return s_setup;
}

const char* const kTrendValueSql =
    "SELECT Value FROM MeasData WHERE ItemId = ? AND Qualifier = ? AND MeasSequence >= 0 ORDER BY rowid";

// The values of one item and side in an open connection.
int ReadValues(sqlite3* p_db, int32_t n_item, const char* sz_side)
{
    Stmt st(p_db, kTrendValueSql);
    if (!st.Ok())
        return 0;
    sqlite3_bind_int(*st, 1, n_item);
    sqlite3_bind_text(*st, 2, sz_side, -1, SQLITE_STATIC);
    int n_values = 0;
    while (sqlite3_step(*st) == SQLITE_ROW)
        n_values += sqlite3_column_text(*st, 0) != nullptr ? 1 : 0;
    return n_values;
}

// The peer's file work for one exam and side of a worked-out quantity: the
// file copied into memory, the diameter and distention read there.
int ReadDerived(const std::string& str_path, const char* sz_side)
{
    Db memory(":memory:");
    if (!CopyFileToMemory(str_path, memory))
        return 0;
    const bool b_diameter = ReadValues(memory.Get(), kDiameterItem, sz_side) > 0;
    const bool b_distention = ReadValues(memory.Get(), kDistentionItem, sz_side) > 0;
    return b_diameter && b_distention ? 1 : 0;
}

void BM_QASTrendCurves(benchmark::State& state)
{
    TrendSetup& setup = TheTrendSetup();
    if (!setup.Ok())
    {
        state.SkipWithError("the definitions, the exam files or the report could not be made");
        return;
    }
    UQASCurveInterfaceForApp curves(setup.Manager());
    auto ours = [&](std::vector<float>& vec_out) {
        std::vector<CURVE_ITEM_INFO*> vec_items;
        curves.GetCurveInfo(vec_items);
        int n_points = 0;
        for (const SQASGraphInfo& graph : curves.GetGraphs())
            for (const std::vector<FloatPoint>& vec_curve : graph.curves)
                n_points += static_cast<int>(vec_curve.size());
        for (CURVE_ITEM_INFO* p_item : vec_items)
            delete p_item;
        vec_out[0] = static_cast<float>(n_points);
    };
    auto peer = [&](std::vector<float>& vec_out) {
        int n_values = 0;
        for (const int32_t n_item : {kDiameterItem, kDistentionItem})
        {
            for (const char* sz_side : kTrendSides)
            {
                for (const FileReportAccessor::Exam& exam : setup.Exams().vecExams)
                {
                    Db file(exam.strPath, SQLITE_OPEN_READONLY);
                    n_values += ReadValues(file.Get(), n_item, sz_side);
                }
            }
        }
        // The hardness coefficient, then the velocity, which is worked out
        // from it.
        for (int n_quantity = 0; n_quantity < 2; ++n_quantity)
            for (const char* sz_side : kTrendSides)
                for (const FileReportAccessor::Exam& exam : setup.Exams().vecExams)
                    n_values += ReadDerived(exam.strPath, sz_side);
        vec_out[0] = static_cast<float>(n_values);
    };
    state.counters["exams"] = kTrendExams;
    state.counters["rows"] = kTrendRows;
    Race(state, 1, ours, peer, "ours_ms", kTrendGoal);
}
BENCHMARK(BM_QASTrendCurves)->Unit(benchmark::kMillisecond)->MinTime(2.0);
} // namespace
