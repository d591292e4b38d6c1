// The patient record: the gestational age through the OB calculator, the
// EDD from a BBT date, ages and item values.

#include "ManagerTestSupport.h"
#include "UDBData.h"
#include "UMeasParamPreData.h"
#include "UMeasPatientInfoDataDef.h"
#include "UOBCalculator.h"

#include <gtest/gtest.h>

#include <thread>

using namespace manager_test;

namespace
{
// Year, month and day lie in separate bit fields, so Packed(2026, 1, 15) is 0x07EA010F. Nothing is
// checked, which lets a test pack the impossible day 2026-13-40. Month and day must stay below
// 256, or they would run into the next field.
constexpr int32_t Packed(int y, int m, int d) { return (y << 16) | (m << 8) | d; }

// Stands in for the host and answers with one fixed cycle, so that a test can tell the host's
// value from the cached one.
class CycleAccessor : public UMeasPresetInfoAccessor
{
public:
    explicit CycleAccessor(int32_t n_cycle) : m_nCycle(n_cycle) {}
    int32_t GetGACycleForEDD() override { return m_nCycle; }

private:
    int32_t m_nCycle;
};

// The tests change state that outlives them: the main task id, the registered accessor and the
// static cycle cache. TearDown puts these back so that the order of the tests does not matter.
class PatientInfoTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        m_nSavedMainTask = RudevUrudev::GetMainTaskThreadID();
        // The host is asked for the cycle on the main task only, so the thread that runs the test
        // has to be that task.
        RudevUrudev::SetMainTaskThreadID(OS_Current_Task_Id());
        // All expected gestational ages below are counted up to this exam day.
        m_info.m_ExamDateTime = UDateTime(UDate(2026, 3, 1), UTime());
    }
    void TearDown() override
    {
        PutBackProcessState();
        // The cache is a static member, so a 287 left by one test would shift every EDD result of
        // the next by 7 days.
        UMeasPatientInfoDataDef::s_std_ga_cycle = UOBCalculator::HUMAN_STD_GA;
        RudevUrudev::SetMainTaskThreadID(m_nSavedMainTask);
    }

    UMeasPatientInfoDataDef m_info;
    uint32_t m_nSavedMainTask = 0;
};
} // namespace

TEST_F(PatientInfoTest, GestationalAgeFromEachReference)
{
    // Days run to the exam on 2026-03-01. From the LMP that is 31 + 28 = 59, from the BBT date 45
    // + 14 = 59, and from the previous exam 28 + 30 = 58. A missing reference or date gives -1,
    // while a reference that is set but leads to no age gives s_nGAUnknown.
    const struct
    {
        int32_t type;
        int32_t date;
        // Used by kind 2 only; the other rows leave it at -1.
        int32_t prev_ga;
        int32_t ga;
    } cases[] = {
        {5, Packed(2026, 1, 1), -1, -1},                               // no reference
        {0, -1, -1, -1},                                               // no date
        {0, Packed(2026, 1, 1), -1, 59},                               // LMP
        {3, Packed(2026, 1, 15), -1, 59},                              // BBT: 14 days after the LMP
        {1, Packed(2026, 1, 15), -1, 59},                              // IVF counts as BBT
        {2, Packed(2026, 2, 1), 30, 58},                               // previous exam's GA
        {4, Packed(2026, 10, 7), -1, 280 - 220},                       // EDD
        {9, Packed(2026, 1, 1), -1, UMeasPatientInfoDataDef::s_nGAUnknown},  // no such kind
        {0, Packed(2026, 13, 40), -1, UMeasPatientInfoDataDef::s_nGAUnknown}, // no such day
        {0, Packed(2027, 1, 1), -1, UMeasPatientInfoDataDef::s_nGAUnknown},   // after the exam
    };
    for (const auto& c : cases)
    {
        m_info.m_nOBRefType = c.type;
        m_info.m_nOBRefDate = c.date;
        m_info.m_nOBRefGA = c.prev_ga;
        EXPECT_EQ(m_info.GetGA(), c.ga) << "kind " << c.type << " date " << c.date;
    }
}

TEST_F(PatientInfoTest, CycleComesFromTheHostOnTheMainTaskOnlyElseFromTheCache)
{
    m_info.m_nOBRefType = 4;
    m_info.m_nOBRefDate = Packed(2026, 10, 7); // 220 days after the exam
    EXPECT_EQ(m_info.GetGA(), 60);              // no accessor: 280
    UMeasPresetInfoAccessorMng::Instance()->RegisterAccessor(new CycleAccessor(287));
    // 287 - 220 = 67, so the host's cycle goes before the cached one.
    EXPECT_EQ(m_info.GetGA(), 67);
    int32_t n_other_thread = 0;
    std::thread([&] { n_other_thread = m_info.GetGA(); }).join();
    // Still 280 - 220 = 60: the other thread does not ask the accessor, and the main task's call
    // just before did not write 287 into the cache. The join comes before the read, so the value
    // is complete.
    EXPECT_EQ(n_other_thread, 60);
    UMeasPatientInfoDataDef::s_std_ga_cycle = 287;
    std::thread([&] { n_other_thread = m_info.GetGA(); }).join();
    EXPECT_EQ(n_other_thread, 67);
    // A cycle that is not a standard one is not used.
    UMeasPresetInfoAccessorMng::Instance()->RegisterAccessor(new CycleAccessor(-1));
    // With -1 refused, the cycle comes from the cache, which was set to 287 above. Falling back to
    // the fixed 280 would give 60.
    EXPECT_EQ(m_info.GetGA(), 67);
}

TEST_F(PatientInfoTest, EddFromBbtDate)
{
    const struct
    {
        int32_t type;
        int32_t date;
        // 0 stands for no EDD, 1 for a BBT date that gives no valid age, and 2 for a usable date.
        // The value is looked at only for 2.
        int32_t flag;
    } cases[] = {
        {0, Packed(2026, 1, 1), 0}, // not a BBT reference
        {3, -1, 0},                 // no BBT date
        {3, Packed(2026, 1, 15), 2},
        {3, Packed(2026, 4, 1), 1}, // after the exam: the GA is not valid
    };
    for (const auto& c : cases)
    {
        m_info.m_nOBRefType = c.type;
        m_info.m_nOBRefDate = c.date;
        // Made anew for each case, so a flag left by the case before cannot satisfy the check.
        UDBDateData edd;
        m_info.GetBBTEDDDate(edd);
        EXPECT_EQ(edd.GetFlag(), c.flag) << c.date;
        if (c.flag == 2)
        {
            // BBT 2026-01-15 less 14 days is the LMP of 2026-01-01. No accessor is registered
            // here, so the cycle is 280.
            EXPECT_EQ(edd.GetValue(), UDate(2026, 1, 1).AddDays(280)); // the LMP plus the cycle
        }
    }
}

TEST_F(PatientInfoTest, AgesRecordStateAndItemValues)
{
    m_info.m_nBirthDate = Packed(2000, 3, 15);
    // Units 0 to 3 are years, months, weeks and days, counted in full: one day before the birthday
    // is still 25, and 14 days make 2 weeks. A date before the birth, unit 9 and a date of -1 are
    // refused.
    const struct
    {
        int32_t date;
        int32_t unit;
        bool ok;
        int32_t age;
    } cases[] = {
        {Packed(2026, 3, 14), 0, true, 25}, {Packed(2026, 3, 15), 0, true, 26}, {Packed(2000, 5, 14), 1, true, 1},
        {Packed(2000, 3, 29), 2, true, 2},  {Packed(2000, 3, 20), 3, true, 5},  {Packed(1999, 1, 1), 0, false, 0},
        {Packed(2026, 3, 15), 9, false, 0}, {-1, 0, false, 0},
    };
    for (const auto& c : cases)
    {
        int32_t n_age = 0;
        EXPECT_EQ(m_info.CalcAge(c.date, c.unit, n_age), c.ok) << c.date << " " << c.unit;
        if (c.ok)
        {
            EXPECT_EQ(n_age, c.age) << c.date << " " << c.unit;
        }
    }
    m_info.m_nBirthDate = -1;
    int32_t n_age = 0;
    EXPECT_FALSE(m_info.CalcAge(Packed(2026, 1, 1), 0, n_age));

    // m_nStudyIndex decides both answers: a new record is not valid, index 0 is valid but
    // anonymous, and 12 is no longer anonymous.
    EXPECT_FALSE(m_info.IsValid());
    m_info.m_nStudyIndex = 0;
    EXPECT_TRUE(m_info.IsValid());
    EXPECT_TRUE(m_info.IsAnonymous());
    m_info.m_nStudyIndex = 12;
    EXPECT_FALSE(m_info.IsAnonymous());

    int32_t n_first = 0;
    int32_t n_second = 0;
    // An id without a value overwrites both outputs with -1, so the zeros set above do not
    // survive.
    m_info.GetItemValueById(500, n_first, n_second);
    EXPECT_EQ(n_first, -1);
    EXPECT_EQ(n_second, -1);
    m_info.SetItemValueById(500, 7, 3);
    // The values are read from the copy, which shows that copying a record takes its item values
    // along.
    UMeasPatientInfoDataDef copy = m_info;
    copy.GetItemValueById(500, n_first, n_second);
    EXPECT_EQ(n_first, 7);
    EXPECT_EQ(n_second, 3);
}

TEST(MeasParamPreDataTest, VesselRatioDefaults)
{
    // Const and never written, so the four positions can only come from default construction.
    const UMeasParamPreData data;
    EXPECT_EQ(data.nICAPosition, 5);
    EXPECT_EQ(data.nCCAPosition, 1);
    EXPECT_EQ(data.nRenalArteryPosition, 5);
    EXPECT_EQ(data.nAortaPosition, 2);
}
