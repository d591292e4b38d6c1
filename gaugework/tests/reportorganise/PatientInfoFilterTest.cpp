// The patient-information rows measured by ultrasound: the age by the last
// menstrual period, the average or composite ultrasound age and the
// delivery date derived from it. Dates and week-day texts are worked out by
// Python's datetime and divmod.

#include "ReportOrganiseSupport.h"

#include "../obstetric/ObTestSupport.h"
#include "MeasValueSaver.h"
#include "UAvgGACalcManager.h"
#include "UCUACalcMng.h"
#include "UGACalculator.h"
#include "UGACalculatorMng.h"
#include "UHCCACCDefManager.h"
#include "UMeasPatientInfoDataFilterV2.h"
#include "UMeasPatientInfoViewData.h"
#include "UOBCalculator.h"
#include "UStrConvertor.h"

#include <gtest/gtest.h>

#include <array>
#include <iterator>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

namespace
{
using organise_test::MakeTemplate;
using organise_test::OrganiseFixture;

constexpr int32_t kBPD = 110514;
constexpr int32_t kFL = 110517;

// Rows "key|caption|value", one per line.
std::string Rows(UMeasPatientInfoViewData* p_view)
{
    if (p_view == nullptr)
        return "null";
    std::string str_rows;
    for (const FormatItem& row : p_view->GetItems())
        str_rows += row.m_strType + "|" + row.m_strValue + "|" + row.m_strWidth + "\n";
    return str_rows;
}

// Python's answers, worked out in one run for the whole suite (each run of
// the interpreter costs about a second): divmod(n, 7) for the day counts a
// test may show, the date n days after each exam date of the tests, and the
// days between the last menstrual period and its exam.
constexpr int32_t kMaxDays = 300;
constexpr int kExamDates[][3] = {{2024, 2, 20}, {2023, 1, 31}, {2024, 3, 1}};

struct PythonAnswers
{
    std::vector<std::pair<int32_t, int32_t>> vecWeekDays;     // by day count
    std::vector<std::vector<std::array<int, 3>>> vecDates;    // by exam date, then day count
    int32_t nLmpDays = -1;                                     // 2023-11-01 to 2024-02-20

    void Load()
    {
        std::ostringstream program;
        program << "import datetime\nN=" << kMaxDays << "\nfor n in range(N+1): print(*divmod(n, 7))\n";
        for (const auto& date : kExamDates)
            program << "for n in range(N+1):\n  d=datetime.date(" << date[0] << "," << date[1] << "," << date[2]
                    << ")+datetime.timedelta(days=n)\n  print(d.year,d.month,d.day)\n";
        program << "print((datetime.date(2024,2,20)-datetime.date(2023,11,1)).days)\n";
        const std::vector<double> out = ob_test::PythonNumbers(program.str());
        const size_t n_count = static_cast<size_t>(kMaxDays) + 1;
        ASSERT_EQ(out.size(), n_count * 2 + std::size(kExamDates) * n_count * 3 + 1);
        size_t n_at = 0;
        auto next = [&out, &n_at] { return static_cast<int32_t>(out[n_at++]); };
        vecWeekDays.clear();
        for (size_t i = 0; i < n_count; ++i)
        {
            const int32_t n_weeks = next();
            vecWeekDays.emplace_back(n_weeks, next());
        }
        vecDates.assign(std::size(kExamDates), {});
        for (auto& vec_dates : vecDates)
        {
            for (size_t i = 0; i < n_count; ++i)
            {
                const int n_year = next();
                const int n_month = next();
                vec_dates.push_back({n_year, n_month, next()});
            }
        }
        nLmpDays = next();
    }
};
PythonAnswers g_python;

// The week-day text of a day count and the delivery date text of the day
// that many days after an exam date (year, month, day), by Python.
std::string PyWeekDay(int32_t n_days)
{
    EXPECT_TRUE(n_days >= 0 && static_cast<size_t>(n_days) < g_python.vecWeekDays.size()) << n_days;
    if (n_days < 0 || static_cast<size_t>(n_days) >= g_python.vecWeekDays.size())
        return std::string();
    const auto [n_weeks, n_rest] = g_python.vecWeekDays[static_cast<size_t>(n_days)];
    return std::to_string(n_weeks) + "w" + std::to_string(n_rest) + "d";
}
std::string PyDateAfter(int n_year, int n_month, int n_day, int32_t n_days)
{
    for (size_t i = 0; i < std::size(kExamDates); ++i)
    {
        if (kExamDates[i][0] != n_year || kExamDates[i][1] != n_month || kExamDates[i][2] != n_day ||
            i >= g_python.vecDates.size() || n_days < 0 || static_cast<size_t>(n_days) >= g_python.vecDates[i].size())
            continue;
        const auto& date = g_python.vecDates[i][static_cast<size_t>(n_days)];
        char sz_date[64] = {};
        UStrConvertor::BuildDate(static_cast<short>(date[0]), static_cast<short>(date[1]),
                                 static_cast<short>(date[2]), sz_date, DATE_STR_YEAR4, ULocale::SLASH_SEPARATOR);
        return sz_date;
    }
    ADD_FAILURE() << "no Python date for " << n_year << "-" << n_month << "-" << n_day << " + " << n_days;
    return std::string();
}

class PatientInfoFilterTest : public OrganiseFixture
{
protected:
    static void SetUpTestSuite()
    {
        MakeSuiteDefinitions({kOrganiseRows, "query/obquery.sql", "reportorganise/patinfo-items.sql"});
        g_python.Load();
    }
    static void TearDownTestSuite()
    {
        g_python = PythonAnswers();
        DropSuiteDefinitions();
    }
    void SetUp() override
    {
        OrganiseFixture::SetUp();
        PutBackObState();
        m_nSavedCycle = UMeasPatientInfoDataDef::s_std_ga_cycle.load();
        UMeasPatientInfoDataDef::s_std_ga_cycle = 280;
        InstallCalculator();
    }
    void TearDown() override
    {
        UGACalculatorMng::GetInstance()->SetCalculator(nullptr);
        delete m_pCalc;
        m_pCalc = nullptr;
        PutBackObState();
        UMeasPatientInfoDataDef::s_std_ga_cycle = m_nSavedCycle;
        OrganiseFixture::TearDown();
    }
    static void PutBackObState()
    {
        UCUACalcMng::ResetParam();
        UCUACalcMng::ResetParamMeasId();
        UHCCACCDefManager::ReleaseInstance();
        UAvgGACalcManager::ReleaseInstance();
    }
    // Hadlock BPD and FL tables with rows every 10 mm from 10 mm; the GA of
    // a row value is 30 + mm / 10 x 20 days.
    void InstallCalculator()
    {
        const char* items[] = {"OB.BPD", "OB.FL"};
        m_block.Int32(4, 2);
        std::vector<UGATableItem> rows;
        for (int32_t i = 1; i <= 10; ++i)
        {
            const float f_mm = 10.0f * static_cast<float>(i);
            rows.push_back({f_mm, 7, static_cast<uint16_t>(30 + i * 20), 7});
        }
        for (int32_t i = 0; i < 2; ++i)
        {
            m_block.SingleAuthor(i, items[i], "Hadlock", -1, 1000 * (i + 1));
            m_block.GARecord(1000 * (i + 1), 10, 100, "mm", SD_TYPE_2SD, rows, static_cast<int32_t>(rows.size()));
        }
        m_pCalc = new UGACalculator(nullptr, m_block.Address(), 0);
        UGACalculatorMng::GetInstance()->SetCalculator(m_pCalc);
    }
    // An exam on the date, with the last menstrual period when given.
    void OpenExam(int32_t n_fetuses, int32_t n_fetus, int n_year, int n_month, int n_day, int32_t n_lmp_packed = -1)
    {
        m_info.m_ExamDateTime = UDateTime(UDate(n_year, n_month, n_day), UTime(10, 0, 0, 0));
        m_info.m_nGAInputDate = n_lmp_packed;
        m_info.m_eGAInputType = n_lmp_packed > 0 ? OBEDD_LMP : OBEDD_NONE;
        UReportTemplate report_template = MakeTemplate("OB", 7, 7, 9690);
        Open(report_template, n_fetuses, n_fetus);
    }
    // A biometry value in millimetres for a fetus, with its Hadlock formula.
    void Measure(int32_t n_item, const char* sz_formula, int n_fetus, float f_mm)
    {
        UMeasQualifier fetus;
        fetus.SetValueByCategory(QUAL_FETUS, n_fetus);
        ASSERT_TRUE(meas_value_saver::SaveOneValue(*m_pLive, n_item, 0, 3002, f_mm, 2, fetus.GetQualifier()));
        ASSERT_TRUE(Db()->SaveFormula(sz_formula, n_item, &fetus, 1));
    }
    std::string BuildRows(bool b_split)
    {
        UMeasPatientInfoDataFilterV2 filter(m_pManager.get(), m_pManager->GetCurFetus());
        filter.SetDisplayParamFlag(b_split, false);
        m_pView.reset(filter.GetPatientInfoViewData());
        return Rows(m_pView.get());
    }

    ob_test::BlockWriter m_block;
    UGACalculator* m_pCalc = nullptr;
    int32_t m_nSavedCycle = 0;
    std::unique_ptr<UMeasPatientInfoViewData> m_pView;
};

TEST_F(PatientInfoFilterTest, AverageAgeRowsForOneFetus)
{
    // 2024-02-20, leap year: the delivery date lies 140 days later, across
    // the leap day.
    OpenExam(1, 1, 2024, 2, 20, 2023 * 65536 + 11 * 256 + 1);
    UAvgGACalcManager::GetInstance()->SetUAType(1);
    Measure(kBPD, "OB.BPD_Hadlock", 1, 50.0f); // 130 days
    Measure(kFL, "OB.FL_Hadlock", 1, 60.0f);   // 150 days
    const std::string str_lmp_age = PyWeekDay(g_python.nLmpDays);
    const std::string str_expected = "Age by Last Ultz|Age by Last Ultz|" + str_lmp_age + "\nCUA/AUA|AUA|" +
                                     PyWeekDay(140) + "\nEDD_CUA/AUA|EDD#02(AUA)|" +
                                     PyDateAfter(2024, 2, 20, 280 - 140) + "\n";
    EXPECT_EQ(BuildRows(false), str_expected);
}

TEST_F(PatientInfoFilterTest, DeliveryDateAcrossAMonthEnd)
{
    OpenExam(1, 1, 2023, 1, 31);
    UAvgGACalcManager::GetInstance()->SetUAType(1);
    Measure(kBPD, "OB.BPD_Hadlock", 1, 100.0f); // 230 days
    const std::string str_expected = "CUA/AUA|AUA|" + PyWeekDay(230) + "\nEDD_CUA/AUA|EDD#02(AUA)|" +
                                     PyDateAfter(2023, 1, 31, 280 - 230) + "\n";
    EXPECT_EQ(BuildRows(false), str_expected);
}

TEST_F(PatientInfoFilterTest, TwinsListEveryFetusWithAnAgeByLetter)
{
    OpenExam(3, 1, 2024, 3, 1);
    UAvgGACalcManager::GetInstance()->SetUAType(1);
    // Fetus A has no age; B and C have.
    Measure(kBPD, "OB.BPD_Hadlock", 2, 50.0f);
    Measure(kBPD, "OB.BPD_Hadlock", 3, 70.0f);
    const std::string str_edd_b = PyDateAfter(2024, 3, 1, 280 - 130);
    const std::string str_edd_c = PyDateAfter(2024, 3, 1, 280 - 170);
    EXPECT_EQ(BuildRows(true), "CUA/AUA|AUA|" + PyWeekDay(130) + "(B)  " + PyWeekDay(170) +
                                   "(C)\nEDD_CUA/AUA|EDD#02(AUA)|" + str_edd_b + "(B)  " + str_edd_c + "(C)\n");
    // Without the split only the current fetus is shown: fetus A, no age.
    EXPECT_EQ(BuildRows(false), "");
}

TEST_F(PatientInfoFilterTest, CompositeAgeCaptionsAndSameObjectOnEveryCall)
{
    OpenExam(1, 1, 2024, 2, 20);
    UAvgGACalcManager::GetInstance()->SetUAType(0);
    UMeasPatientInfoDataFilterV2 filter(m_pManager.get(), 1);
    UMeasPatientInfoViewData* p_first = filter.GetPatientInfoViewData();
    ASSERT_NE(p_first, nullptr);
    std::unique_ptr<UMeasPatientInfoViewData> p_owned(p_first);
    EXPECT_EQ(filter.GetPatientInfoViewData(), p_first);
    // Nothing measured: no row at all, and a second call adds none.
    EXPECT_TRUE(p_first->GetItems().empty());
    EXPECT_EQ(filter.GetRptViewData(), nullptr);
}

TEST_F(PatientInfoFilterTest, CompositeAgeOfTheBiparietalDiameter)
{
    OpenExam(1, 1, 2024, 2, 20);
    UAvgGACalcManager::GetInstance()->SetUAType(0);
    Measure(kBPD, "OB.BPD_Hadlock", 1, 50.0f);
    // The published regression of BPD alone in weeks (5 cm), in days as the
    // store rounds them: single-precision weeks x 7, plus 0.5, truncated.
    const std::vector<double> out = ob_test::PythonNumbers(
        "import struct\nf=lambda x: struct.unpack('f',struct.pack('f',x))[0]\n"
        "print(int(f(f(9.54+1.482*5+0.1676*5**2)*7.0)+0.5))\n");
    ASSERT_EQ(out.size(), 1U);
    const int32_t n_days = static_cast<int32_t>(out[0]);
    EXPECT_EQ(BuildRows(false), "CUA/AUA|CUA|" + PyWeekDay(n_days) + "\nEDD_CUA/AUA|EDD#02(CUA)|" +
                                    PyDateAfter(2024, 2, 20, 280 - n_days) + "\n");
}
} // namespace
