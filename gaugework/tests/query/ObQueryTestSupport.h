#pragma once

// The definition fixture plus the items of the obstetric and z-score
// queries (tests/data/query/obquery.sql), made once per suite and loaded by
// every test, a GA calculator over built-in
// table blocks laid out in memory, and the process-wide obstetric state put
// back before and after each test.

#include "../obstetric/ObTestSupport.h"
#include "MeasDefFixture.h"
#include "UAvgGACalcManager.h"
#include "UCUACalcMng.h"
#include "UCardiacPedZScoreParam.h"
#include "UGACalculator.h"
#include "UGACalculatorMng.h"
#include "UHCCACCDefManager.h"
#include "UMeasPatientInfoDataDef.h"

#include <gtest/gtest.h>

#include <fstream>
#include <memory>
#include <string>
#include <vector>

namespace query_test
{
constexpr int32_t kBPD = 110514;
constexpr int32_t kHC = 110515;
constexpr int32_t kAC = 110516;
constexpr int32_t kFL = 110517;
constexpr int32_t kACc = 114884;
constexpr int32_t kHCc = 110559;
constexpr int32_t kEFW = 100034;
constexpr int32_t kFirstPed = 120001; // the regression table's rows in order
constexpr int32_t kAoZ = 121001;     // fetal aorta, with z-score regressions
constexpr int32_t kNoZ = 121002;     // a fetal item without

// Built-in GA tables, values in millimetres, GA exact at each row:
// OB.BPD/HC/AC/FL/ACc/HCc_Hadlock have rows every 10 mm from 10 mm (50
// days) to 100 mm (230 days), and OB.FL_Edge rows that give the GAs 0, 1,
// 315 and 316.

// The process-wide obstetric state the tests change.
inline void PutBackObState()
{
    UCUACalcMng::ResetParam();
    UCUACalcMng::ResetParamMeasId();
    UHCCACCDefManager::ReleaseInstance();
    UAvgGACalcManager::ReleaseInstance();
}

// The exam of 2026-03-15 with the last menstrual period n_ga days before
// it (no clinical date for a negative n_ga).
inline UMeasPatientInfoDataDef ExamWithGA(int32_t n_ga)
{
    UMeasPatientInfoDataDef info;
    info.m_ExamDateTime = UDateTime(UDate(2026, 3, 15), UTime(10, 0, 0, 0));
    if (n_ga >= 0)
    {
        const UDate lmp = UDate(2026, 3, 15).AddDays(-n_ga);
        info.m_eGAInputType = OBEDD_LMP;
        info.m_nGAInputDate = lmp.Year() * 65536 + lmp.Month() * 256 + lmp.Day();
    }
    return info;
}

// The GA of a row value of the Hadlock tables.
inline int32_t HadlockGA(float f_mm) { return 30 + static_cast<int32_t>(f_mm / 10.0f) * 20; }

// The table blocks described above, laid out as the OB table library reads
// them.
inline std::unique_ptr<ob_test::BlockWriter> MakeTestObBlock()
{
    auto p_block = std::make_unique<ob_test::BlockWriter>();
    const char* items[] = {"OB.BPD", "OB.HC", "OB.AC", "OB.FL", "OB.ACc", "OB.HCc"};
    const int32_t n_authors = 7;
    p_block->Int32(4, n_authors);
    std::vector<UGATableItem> rows;
    for (int32_t i = 1; i <= 10; ++i)
    {
        const float f_mm = 10.0f * static_cast<float>(i);
        rows.push_back({f_mm, 7, static_cast<uint16_t>(HadlockGA(f_mm)), 7});
    }
    for (int32_t i = 0; i < 6; ++i)
    {
        // BPD also has a growth table (mm) from 98 to 154 days.
        p_block->SingleAuthor(i, items[i], "Hadlock", i == 0 ? 9000 : -1, 1000 * (i + 1));
        p_block->GARecord(1000 * (i + 1), 10, 100, "mm", SD_TYPE_2SD, rows, static_cast<int32_t>(rows.size()));
    }
    p_block->SingleAuthor(6, "OB.FL", "Edge", -1, 8000);
    p_block->GARecord(8000, 10, 40, "mm", SD_TYPE_2SD, {{10.0f, 0, 0, 0}, {20.0f, 0, 1, 0}, {30.0f, 0, 315, 0},
                                                       {40.0f, 0, 316, 0}}, 4);
    p_block->FGRecord(9000, 0, 0, "mm", SD_TYPE_2SD,
                      {{98, 15.0f, 20.0f, 25.0f}, {126, 30.0f, 36.0f, 42.0f}, {154, 45.0f, 52.0f, 59.0f}});
    return p_block;
}

class ObQueryTest : public ::testing::Test
{
protected:
    // The definition file is made once per suite; each test loads it anew.
    static void SetUpTestSuite()
    {
        s_pFolder = new TempFolder();
        const std::string str_script =
            meas_test::ReadDefinitionFixture() + meas_test::ReadTestScript("query/obquery.sql");
        meas_test::WriteDefinitionFile(*s_pFolder, str_script, s_strDb, s_strIni);
    }
    static void TearDownTestSuite()
    {
        delete s_pFolder;
        s_pFolder = nullptr;
    }

    void SetUp() override
    {
        m_nSavedMainTask = RudevUrudev::GetMainTaskThreadID();
        RudevUrudev::SetMainTaskThreadID(OS_Current_Task_Id());
        meas_test::PutBackDefinitionState();
        BindConfig();
        PutBackObState();
        // The process-wide regression table keeps the ids of the first
        // definitions it saw; every test here loads the same ones.
        UCardiacPedZScoreParam::Instance()->Init();
    }
    void TearDown() override
    {
        RemoveCalculator();
        PutBackObState();
        meas_test::PutBackDefinitionState();
        RudevUrudev::SetMainTaskThreadID(m_nSavedMainTask);
    }

    static void BindConfig() { UEnvironmentConfig::GetInstance()->BindProfileFile(s_strIni.c_str()); }

    static void PutBackObState() { query_test::PutBackObState(); }

    static int32_t HadlockGA(float f_mm) { return query_test::HadlockGA(f_mm); }

    void InstallCalculator()
    {
        m_block = MakeTestObBlock();
        m_pCalc = new UGACalculator(nullptr, m_block->Address(), 0);
        UGACalculatorMng::GetInstance()->SetCalculator(m_pCalc);
    }
    void RemoveCalculator()
    {
        UGACalculatorMng::GetInstance()->SetCalculator(nullptr);
        delete m_pCalc;
        m_pCalc = nullptr;
        m_block.reset();
    }

    static inline TempFolder* s_pFolder = nullptr;
    static inline std::string s_strDb;
    static inline std::string s_strIni;
    std::unique_ptr<ob_test::BlockWriter> m_block;
    UGACalculator* m_pCalc = nullptr;
    uint32_t m_nSavedMainTask = 0;
};
} // namespace query_test
