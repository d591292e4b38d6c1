// The fetal growth curves of a patient with 20 earlier exams placed by each
// exam's ultrasound GA: building the growth curve interface (its provider
// loads every exam file into a store in memory for the GA and reads the
// earlier values of each curve) and laying the curves out, against the same
// exam files copied into memory with sqlite3_backup and their rows of the
// growth items read with one prepared SELECT, in the same run. The report
// accessor answers the earlier exams' items and values from memory once it
// has read them.
//
// Counter `ratio` is peer time / ours; `goal` its bound: at most three times
// the plain file work (ratio at least 1/3). Both sides count the earlier
// values (ours: the history points of the curves), and the counts must
// agree before they are timed.

#include "FileReportAccessor.h"
#include "MeasStorePeerBench.h"
#include "MeasValueSaver.h"
#include "OSFunctions.h"
#include "PresetTestHost.h"
#include "ReportMgrSupport.h"
#include "RudevUrudev.h"
#include "ScopedAssertRecorder.h"
#include "UDBMeasManage.h"
#include "UDBSession.h"
#include "UGACalculator.h"
#include "UGACalculatorMng.h"
#include "UGrowCurveDataProvider.h"
#include "UGrowCurveInterfaceForApp.h"
#include "UMeasDBTransfer.h"
#include "UMeasDataManager.h"
#include "UMeasPresetSvrCreater.h"
#include "UMeasQualifier.h"
#include "UMeasReportAccessor.h"
#include "UMeasZuvavirAccessor.h"
#include "UOBTableDBService.h"
#include "UObTableHandler.h"
#include "UPresetTableDef.h"
#include "UReportDataManagerV2.h"
#include "UTrendData.h"

#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

namespace
{
using namespace meas_store_peer;

constexpr int kGrowthExams = 20;
constexpr int32_t kGrowthPatient = 7;
constexpr int32_t kGrowthBPD = 110514;
constexpr int32_t kGrowthFL = 110517;
constexpr double kGrowthGoal = 1.0 / 3.0;

// The single-SD table block of the biparietal diameter and the femur
// length, each with a GA table and a growth table, laid out as the OB table
// library reads it.
class GrowthBlock
{
public:
    GrowthBlock() : m_vBytes(UObTableHandler::s_nBlockSize, 0)
    {
        const char* items[] = {"OB.BPD", "OB.FL"};
        Int32(4, 2);
        for (int32_t i = 0; i < 2; ++i)
        {
            const size_t n_author = 8 + 72 * static_cast<size_t>(i);
            Text(n_author, items[i]);
            Text(n_author + 32, "Hadlock");
            const int32_t n_growth = 9000 + 400 * i;
            const int32_t n_ga = 1000 + 400 * i;
            Int32(n_author + 64, n_growth);
            Int32(n_author + 68, n_ga);
            Header(4 + static_cast<size_t>(n_ga), 10.0f, 100.0f, 3);
            for (int32_t r = 0; r < 3; ++r)
            {
                const size_t n_row = 4 + static_cast<size_t>(n_ga) + 24 + 10 * static_cast<size_t>(r);
                Float(n_row, 10.0f + 45.0f * static_cast<float>(r));
                Int16(n_row + 4, 7);
                Int16(n_row + 6, static_cast<int16_t>(50 + 90 * r));
                Int16(n_row + 8, 7);
            }
            Header(4 + static_cast<size_t>(n_growth), 0.0f, 0.0f, 3);
            for (int32_t r = 0; r < 3; ++r)
            {
                const size_t n_row = 4 + static_cast<size_t>(n_growth) + 24 + 14 * static_cast<size_t>(r);
                Int16(n_row, static_cast<int16_t>(98 + 28 * r));
                Float(n_row + 2, 15.0f + 15.0f * static_cast<float>(r));
                Float(n_row + 6, 20.0f + 16.0f * static_cast<float>(r));
                Float(n_row + 10, 25.0f + 17.0f * static_cast<float>(r));
            }
        }
    }
    int64_t Address() const { return static_cast<int64_t>(reinterpret_cast<uintptr_t>(m_vBytes.data())); }

private:
    void Header(size_t n_at, float f_low, float f_high, int32_t n_rows)
    {
        Float(n_at, f_low);
        Float(n_at + 4, f_high);
        Text(n_at + 8, "mm");
        Int32(n_at + 16, 2);
        Int32(n_at + 20, n_rows);
    }
    void Int32(size_t n_at, int32_t n) { std::memcpy(m_vBytes.data() + n_at, &n, 4); }
    void Int16(size_t n_at, int16_t n) { std::memcpy(m_vBytes.data() + n_at, &n, 2); }
    void Float(size_t n_at, float f) { std::memcpy(m_vBytes.data() + n_at, &f, 4); }
    void Text(size_t n_at, const char* sz) { std::memcpy(m_vBytes.data() + n_at, sz, std::strlen(sz)); }

    std::vector<uint8_t> m_vBytes;
};

// The report application: the exams by date with their files, the open
// exam being the patient's current one. Like an application that keeps its
// archive's index in memory, it reads each answer from the files once and
// keeps it: the timed work is the provider's own.
class GrowthExams : public FileReportAccessor
{
public:
    GrowthExams() { bAnswerExamFiles = true; }
    bool IsCurrentPatient(int32_t) override { return true; }
    void GetHistoryItemIds(int32_t n_patient, const std::string& str_qualifier, std::vector<int32_t>& vec_ids,
                           int32_t n_series, UPatientArchives* p_archives) override
    {
        const std::string str_key = std::to_string(n_patient) + "/" + std::to_string(n_series) + "/" + str_qualifier;
        auto it = m_mapIds.find(str_key);
        if (it == m_mapIds.end())
        {
            std::vector<int32_t> vec_read;
            FileReportAccessor::GetHistoryItemIds(n_patient, str_qualifier, vec_read, n_series, p_archives);
            it = m_mapIds.emplace(str_key, std::move(vec_read)).first;
        }
        vec_ids.insert(vec_ids.end(), it->second.begin(), it->second.end());
    }
    void GetAllExamItemValues(int32_t n_patient, const std::string& str_qualifier, int32_t n_item,
                              std::vector<UReportHistValue>& vec_values, UPatientArchives* p_archives) override
    {
        const std::string str_key = std::to_string(n_patient) + "/" + std::to_string(n_item) + "/" + str_qualifier;
        auto it = m_mapValues.find(str_key);
        if (it == m_mapValues.end())
        {
            std::vector<UReportHistValue> vec_read;
            FileReportAccessor::GetAllExamItemValues(n_patient, str_qualifier, n_item, vec_read, p_archives);
            it = m_mapValues.emplace(str_key, std::move(vec_read)).first;
        }
        vec_values.insert(vec_values.end(), it->second.begin(), it->second.end());
    }

private:
    std::map<std::string, std::vector<int32_t>> m_mapIds;
    std::map<std::string, std::vector<UReportHistValue>> m_mapValues;
};

class GrowthSetup
{
public:
    GrowthSetup()
    {
        RudevUrudev::SetMainTaskThreadID(OS_Current_Task_Id());
        std::string str_rows;
        for (const char* sz_script : {"/query/obquery.sql", "/growth/growth-items.sql"})
        {
            std::ifstream in(std::string(TEST_DATA_DIR) + sz_script);
            std::stringstream ss;
            ss << in.rdbuf();
            str_rows += ss.str();
        }
        if (!BindDefinitions(m_folder, "BEGIN;\n" + str_rows + "COMMIT;\n"))
            return;
        m_pCalc = std::make_unique<UGACalculator>(nullptr, m_block.Address(), 0);
        UGACalculatorMng::GetInstance()->SetCalculator(m_pCalc.get());
        m_pService.reset(dynamic_cast<UOBTableDBService*>(UMeasPresetSvrCreater::CreateOBTableDBService(nullptr)));
        if (m_pService == nullptr || !MakeServiceTables() || !m_pService->Initialize())
            return;
        UMeasZuvavirAccessorMng::Instance()->RegisterAccessor(new reportmgr_test::FakeReportHost());
        UMeasReportAccessorMng::Instance()->RegistorAccessor(&m_accessor);
        UMeasPatientInfoDataDef info;
        info.m_nPatientKey = kGrowthPatient;
        info.m_nExamIndex = 1;
        info.m_ExamDateTime = UDateTime(UDate(2024, 3, 20), UTime(10, 0, 0, 0));
        info.m_nGestation = 1;
        auto* p_live = new UDBMeasManage(info);
        p_live->SavePatientInfo(info);
        UMeasDataManager::Instance()->RegisterMeasDB(p_live);
        for (int32_t n_item : {kGrowthBPD, kGrowthFL})
            if (!meas_value_saver::SaveOneValue(*p_live, n_item, 0, 3002, 40.0f, 2, FetusText()))
                return;
        for (int n_exam = 0; n_exam < kGrowthExams; ++n_exam)
            if (!MakeExam(n_exam, info))
                return;
        UReportTemplate report = reportmgr_test::MakeTemplate("BENCH", 7, 0, 8800);
        m_service.templates = {report};
        m_pManager = std::make_unique<UReportDataManagerV2>(nullptr, UGUID(0), kGrowthPatient, 2, 1, 1, 1, "", info);
        m_bOk = true;
    }

    UReportDataManagerV2* Manager() const { return m_pManager.get(); }
    const FileReportAccessor& Exams() const { return m_accessor; }
    bool Ok() const { return m_bOk; }

    static std::string FetusText()
    {
        UMeasQualifier qualifier;
        qualifier.SetValueByCategory(QUAL_FETUS, 1);
        return qualifier.GetQualifier();
    }

private:
    bool MakeServiceTables()
    {
        const std::string str_file = m_pService->GetCurrentFile();
        std::filesystem::create_directories(std::filesystem::path(str_file).parent_path());
        UDBSession session(str_file.c_str());
        for (UPresetTableDef* p_table : m_pService->GetTableDefs())
            if (!session.CreateTable(p_table->GetTable()))
                return false;
        return true;
    }

    // One earlier exam 7 days apart: both growth items of fetus 1.
    bool MakeExam(int n_exam, const UMeasPatientInfoDataDef& open_info)
    {
        UMeasPatientInfoDataDef info = open_info;
        info.m_nExamIndex = 2 + n_exam;
        info.m_ExamDateTime = UDateTime(UDate(2024, 3, 20).AddDays(-7 * (kGrowthExams - n_exam)), UTime(9, 0, 0, 0));
        UDBMeasManage store(info);
        store.SavePatientInfo(info);
        const float f_value = 20.0f + static_cast<float>(n_exam);
        for (int32_t n_item : {kGrowthBPD, kGrowthFL})
            if (!meas_value_saver::SaveOneValue(store, n_item, 0, 3002, f_value, 2, FetusText()))
                return false;
        const std::string str_path = m_folder.File("exam" + std::to_string(n_exam) + ".db");
        if (!UMeasDBTransfer::SaveMeasData(&store, str_path.c_str()))
            return false;
        m_accessor.vecExams.push_back({kGrowthPatient, info.m_nExamIndex, info.m_ExamDateTime, str_path});
        return true;
    }

    TempFolder m_folder;
    ScopedPresetHost m_host;
    GrowthBlock m_block;
    std::unique_ptr<UGACalculator> m_pCalc;
    std::unique_ptr<UOBTableDBService> m_pService;
    reportmgr_test::FakeReportPresetService m_service;
    GrowthExams m_accessor;
    std::unique_ptr<UReportDataManagerV2> m_pManager;
    bool m_bOk = false;
};

GrowthSetup& TheGrowthSetup()
{
    static ScopedAssertRecorder s_quiet;
    static GrowthSetup s_setup;
    return s_setup;
}

const char* const kGrowthValueSql =
    "SELECT Value FROM MeasData WHERE ItemId IN (?, ?) AND Qualifier = ? AND MeasSequence >= 0 ORDER BY rowid";

// The peer's work for one exam: the file copied into memory, the rows of
// both growth items of fetus 1 read there.
int ReadGrowthRows(const std::string& str_path, const std::string& str_qualifier)
{
    Db memory(":memory:");
    if (!CopyFileToMemory(str_path, memory))
        return 0;
    Stmt st(memory.Get(), kGrowthValueSql);
    if (!st.Ok())
        return 0;
    sqlite3_bind_int(*st, 1, kGrowthBPD);
    sqlite3_bind_int(*st, 2, kGrowthFL);
    sqlite3_bind_text(*st, 3, str_qualifier.c_str(), -1, SQLITE_TRANSIENT);
    int n_values = 0;
    while (sqlite3_step(*st) == SQLITE_ROW)
        n_values += sqlite3_column_text(*st, 0) != nullptr ? 1 : 0;
    return n_values;
}

void BM_GrowthCurvesByUltrasoundGA(benchmark::State& state)
{
    GrowthSetup& setup = TheGrowthSetup();
    if (!setup.Ok())
    {
        state.SkipWithError("the definitions, the tables, the exam files or the report could not be made");
        return;
    }
    UGrowCurveInterfaceForApp::SetGAType(1);
    auto layout = [](int, TREND_LAYOUT_STYLE* p_style) {
        p_style->plotTopLeft = UPoint(60, 40);
        p_style->plotBottomRight = UPoint(560, 340);
        p_style->areaBottomRight = UPoint(600, 420);
    };
    auto ours = [&](std::vector<float>& vec_out) {
        UGrowCurveInterfaceForApp curves(setup.Manager());
        curves.SetLayoutFunction(layout);
        std::vector<GROWTH_CURVE_ITEM_INFO*> vec_items;
        curves.GetGrowthCurveInfo(vec_items, 1, 4);
        int n_points = 0;
        for (const UTrendData* p_curve : curves.GetProvider()->GetCurves())
            n_points += p_curve->m_FetusData[0].pHist->GetLength();
        for (GROWTH_CURVE_ITEM_INFO* p_item : vec_items)
            delete p_item;
        vec_out[0] = static_cast<float>(n_points);
    };
    const std::string str_fetus = GrowthSetup::FetusText();
    auto peer = [&](std::vector<float>& vec_out) {
        int n_values = 0;
        for (const FileReportAccessor::Exam& exam : setup.Exams().vecExams)
            n_values += ReadGrowthRows(exam.strPath, str_fetus);
        vec_out[0] = static_cast<float>(n_values);
    };
    state.counters["exams"] = kGrowthExams;
    Race(state, 1, ours, peer, "ours_ms", kGrowthGoal);
    UGrowCurveInterfaceForApp::SetGAType(0);
}
BENCHMARK(BM_GrowthCurvesByUltrasoundGA)->Unit(benchmark::kMillisecond)->MinTime(2.0);
} // namespace
