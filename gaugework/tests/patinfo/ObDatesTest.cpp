// The obstetric date calculations and their texts against the table that
// tests/data/patinfo/ob_dates.py works out (ob-dates.tsv), under both
// standard cycles, and where the cycle comes from.

#include "GACycleAccessor.h"
#include "NLSTranslate.h"
#include "OSFunctions.h"
#include "RudevUrudev.h"
#include "ScopedAssertRecorder.h"
#include "ScopedNlsTable.h"
#include "TextTableRows.h"
#include "UDate.h"
#include "UMeasPatientInfoDataDef.h"
#include "UMeasPresetInfoAccessor.h"
#include "UPatientInfoConvert.h"
#include "UPatientObCalculator.h"
#include "UPatientObStringCreator.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

namespace
{
// One row of the table: its ten columns in file order, plus the raw line that labels failures.
// Which columns count depends on the operation. The calculations from an EDD and the LMP check
// ignore eKind and nPrevGA, while the capacity and the length matter for the text operations.
struct DateCase
{
    std::string strOp;
    OBEDDTYPE eKind = OBEDD_NONE;
    UDate ref;
    UDate exam;
    int nPrevGA = 0;
    int nCycle = 280;
    int nCapacity = 0;
    bool bOk = false;
    // Holds a GA as a decimal number, a date as yyyy-mm-dd or a finished text, depending on strOp.
    // Rows that expect failure are not compared with it but with the values the check put in the
    // outputs beforehand.
    std::string strResult;
    // Expected value of the in-out length after a text call, checked on failure as well as on
    // success.
    int nLength = 0;
    std::string strLine;
};

// A text that does not give three numbers fails the expectation but does not stop the test: the
// parts not read stay 0 and the date is built from them.
UDate IsoDate(const std::string& str_text)
{
    int n_year = 0;
    int n_month = 0;
    int n_day = 0;
    EXPECT_EQ(std::sscanf(str_text.c_str(), "%d-%d-%d", &n_year, &n_month, &n_day), 3) << str_text;
    return UDate(n_year, n_month, n_day);
}

std::string IsoText(const UDate& date)
{
    char sz[16] = {};
    std::snprintf(sz, sizeof(sz), "%04d-%02d-%02d", date.Year(), date.Month(), date.Day());
    return sz;
}

// A packed date has the year from bit 16 up, the month in the next byte and the day in the lowest
// one. For 2024-10-07 the number is 132647431: shifting by 16 gives 2024, the middle byte 10 and
// the low byte 7.
std::string IsoText(int n_packed) { return IsoText(UDate(n_packed >> 16, (n_packed >> 8) & 0xFF, n_packed & 0xFF)); }

std::vector<DateCase> ReadDateTable()
{
    std::vector<DateCase> cases;
    for (const text_table::Row& row :
         text_table::ReadRows(std::string(TEST_DATA_DIR) + "/patinfo/ob-dates.tsv", 10))
    {
        const std::vector<std::string>& f = row.vecFields;
        DateCase c;
        c.strOp = f[0];
        c.eKind = static_cast<OBEDDTYPE>(std::stoi(f[1]));
        c.ref = IsoDate(f[2]);
        c.exam = IsoDate(f[3]);
        c.nPrevGA = std::stoi(f[4]);
        c.nCycle = std::stoi(f[5]);
        c.nCapacity = std::stoi(f[6]);
        // Only the exact text 1 means that the call should succeed; other contents count as an
        // expected failure.
        c.bOk = f[7] == "1";
        c.strResult = f[8];
        // std::stoi throws on an empty string, so a blank length column has to be caught here and
        // becomes 0.
        c.nLength = f[9].empty() ? 0 : std::stoi(f[9]);
        c.strLine = row.strLine;
        cases.push_back(c);
    }
    return cases;
}

// The main task is the test's thread; the cached cycle and the preset
// accessor are put back afterwards.
class ObDatesTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        m_nSavedMainTask = RudevUrudev::GetMainTaskThreadID();
        // A host's cycle is taken on the main task, so the thread running the test has to pose as
        // it before a calculation asks for the cycle.
        RudevUrudev::SetMainTaskThreadID(OS_Current_Task_Id());
        m_nSavedCycle = UMeasPatientInfoDataDef::s_std_ga_cycle.load();
        // With no accessor registered the cached cycle decides, which lets a test choose the cycle
        // by storing s_std_ga_cycle.
        UMeasPresetInfoAccessorMng::Instance()->RegisterAccessor(nullptr);
    }
    void TearDown() override
    {
        // Clears what a test registered, also when a fatal assertion left the test body before its
        // own clean-up.
        UMeasPresetInfoAccessorMng::Instance()->RegisterAccessor(nullptr);
        UMeasPatientInfoDataDef::s_std_ga_cycle.store(m_nSavedCycle);
        RudevUrudev::SetMainTaskThreadID(m_nSavedMainTask);
    }

    uint32_t m_nSavedMainTask = 0;
    int32_t m_nSavedCycle = 280;
    ScopedNlsTable m_nls;
};


int Packed(const UDate& date) { return UPatientObCalculator::PackDate(date); }

// One calculation of the table through the int-date and the date-object
// forms; both must agree with the table.
void CheckCalculation(const DateCase& c)
{
    // The operation name picks the pair of calls, and the result is judged by kind: a GA number, a
    // bare yes or no, or a date. An unknown name ends in FAIL, which returns from the function, so
    // this helper must stay void.
    const int n_ref = Packed(c.ref);
    const int n_exam = Packed(c.exam);
    if (c.strOp == "GA" || c.strOp == "GAFROMEDD")
    {
        // -7 marks an output that was not written. A failing call that stored 0, for instance,
        // would be caught by the comparison below.
        int n_ga = -7;
        int n_object_ga = -7;
        const bool b_ok = c.strOp == "GA" ? UPatientObCalculator::CalculateGa(n_ref, c.eKind, n_exam, c.nPrevGA, n_ga)
                                          : UPatientObCalculator::CalculateGaFromEdd(n_ref, n_exam, n_ga);
        const bool b_object_ok = c.strOp == "GA"
                                     ? UPatientObCalculator::CalculateGa(c.ref, c.eKind, c.exam, c.nPrevGA, n_object_ga)
                                     : UPatientObCalculator::CalculateGaFromEdd(c.ref, c.exam, n_object_ga);
        EXPECT_EQ(b_ok, c.bOk);
        EXPECT_EQ(b_object_ok, c.bOk);
        // The expected text is converted only for rows that succeed, since a failing row need not
        // hold a number there.
        EXPECT_EQ(n_ga, c.bOk ? std::stoi(c.strResult) : -7) << "nothing is stored on failure";
        EXPECT_EQ(n_object_ga, n_ga);
        return;
    }
    if (c.strOp == "ISVALIDLMP")
    {
        EXPECT_EQ(UPatientObCalculator::IsValidLmp(n_ref, n_exam), c.bOk);
        EXPECT_EQ(UPatientObCalculator::IsValidLmp(c.ref, c.exam), c.bOk);
        return;
    }
    int n_date = -7;
    // The date-object counterpart of -7: after a failed call this date must still read 2000-02-02.
    UDate object_date(2000, 2, 2);
    bool b_ok = false;
    bool b_object_ok = false;
    if (c.strOp == "EDD")
    {
        b_ok = UPatientObCalculator::CalculateEdd(n_ref, c.eKind, n_exam, c.nPrevGA, n_date);
        b_object_ok = UPatientObCalculator::CalculateEdd(c.ref, c.eKind, c.exam, c.nPrevGA, object_date);
    }
    else if (c.strOp == "LMP")
    {
        b_ok = UPatientObCalculator::CalculateLmp(n_ref, c.eKind, n_exam, c.nPrevGA, n_date);
        b_object_ok = UPatientObCalculator::CalculateLmp(c.ref, c.eKind, c.exam, c.nPrevGA, object_date);
    }
    else if (c.strOp == "BBT")
    {
        b_ok = UPatientObCalculator::CalculateBbt(n_ref, c.eKind, n_exam, c.nPrevGA, n_date);
        b_object_ok = UPatientObCalculator::CalculateBbt(c.ref, c.eKind, c.exam, c.nPrevGA, object_date);
    }
    else if (c.strOp == "LMPFROMEDD")
    {
        b_ok = UPatientObCalculator::CalculateLmpFromEdd(n_ref, n_exam, n_date);
        b_object_ok = UPatientObCalculator::CalculateLmpFromEdd(c.ref, c.exam, object_date);
    }
    else
        FAIL() << "unknown operation";
    EXPECT_EQ(b_ok, c.bOk);
    EXPECT_EQ(b_object_ok, c.bOk);
    // A number is unpacked as a date only after a successful call; otherwise it is printed as it
    // stands, so an untouched output reads -7. If success and expectation differ, the two texts
    // differ as well.
    EXPECT_EQ(b_ok ? IsoText(n_date) : std::to_string(n_date), c.bOk ? c.strResult : "-7");
    EXPECT_EQ(IsoText(object_date), c.bOk ? c.strResult : "2000-02-02");
}

// One text operation of the table, int-date and date-object forms.
void CheckText(const DateCase& c)
{
    const int n_ref = Packed(c.ref);
    const int n_exam = Packed(c.exam);
    // Both forms run against the same expectations, each with a freshly filled buffer and a fresh
    // length, so the second pass cannot pass on leftovers of the first.
    for (int n_form = 0; n_form < 2; ++n_form)
    {
        SCOPED_TRACE(n_form == 0 ? "int dates" : "date objects");
        char sz_buffer[64];
        // The filler leaves no terminator, so a stray write, even of a single zero byte, shows up
        // when all 64 bytes are compared after a failure.
        std::memset(sz_buffer, 'z', sizeof(sz_buffer));
        // Goes in as the capacity and comes out as the length to check. The capacity in the table
        // must not exceed the 64 bytes of the buffer.
        int n_length = c.nCapacity;
        bool b_ok = false;
        // The last branch takes whatever text operation is left as the LMP from an EDD, so a new
        // operation needs its own branch ahead of it.
        if (c.strOp == "GATEXT")
            b_ok = n_form == 0 ? UPatientObStringCreator::CreateGaString(sz_buffer, &n_length, n_ref, c.eKind, n_exam,
                                                                         c.nPrevGA)
                               : UPatientObStringCreator::CreateGaString(sz_buffer, &n_length, c.ref, c.eKind, c.exam,
                                                                         c.nPrevGA);
        else if (c.strOp == "EDDTEXT")
            b_ok = n_form == 0 ? UPatientObStringCreator::CreateEddString(sz_buffer, &n_length, n_ref, c.eKind, n_exam,
                                                                          c.nPrevGA)
                               : UPatientObStringCreator::CreateEddString(sz_buffer, &n_length, c.ref, c.eKind,
                                                                          c.exam, c.nPrevGA);
        else if (c.strOp == "GAFROMEDDTEXT")
            b_ok = n_form == 0 ? UPatientObStringCreator::CreateGaStringFromEdd(sz_buffer, &n_length, n_ref, n_exam)
                               : UPatientObStringCreator::CreateGaStringFromEdd(sz_buffer, &n_length, c.ref, c.exam);
        else
            b_ok = n_form == 0 ? UPatientObStringCreator::CreateLmpStringFromEdd(sz_buffer, &n_length, n_ref, n_exam)
                               : UPatientObStringCreator::CreateLmpStringFromEdd(sz_buffer, &n_length, c.ref, c.exam);
        EXPECT_EQ(b_ok, c.bOk);
        EXPECT_EQ(n_length, c.nLength);
        if (c.bOk)
            EXPECT_STREQ(sz_buffer, c.strResult.c_str());
        else
            EXPECT_EQ(std::string(sz_buffer, sizeof(sz_buffer)), std::string(sizeof(sz_buffer), 'z'))
                << "the buffer is untouched";
    }
}
} // namespace

TEST_F(ObDatesTest, EveryCaseOfTheTableUnderItsCycle)
{
    const std::vector<DateCase> cases = ReadDateTable();
    // Without this minimum a table that was cut short or came back empty would pass with few
    // checks or none.
    ASSERT_GE(cases.size(), 140U);
    for (const DateCase& c : cases)
    {
        SCOPED_TRACE(c.strLine);
        UMeasPatientInfoDataDef::s_std_ga_cycle.store(c.nCycle);
        // Operation names containing TEXT, such as GATEXT, go to the text check; GA or EDD alone
        // go to the calculations.
        if (c.strOp.find("TEXT") != std::string::npos)
            CheckText(c);
        else
            CheckCalculation(c);
    }
}

// Without the program's preset accessor, and with one that has no preset
// (it answers 0), the cached standard cycle dates the pregnancy; a host's
// standard cycle is taken on the main task.
TEST_F(ObDatesTest, CycleIsTheCachedStandardOneUnlessTheHostGivesAStandardOne)
{
    const int n_lmp = Packed(UDate(2024, 1, 1));
    const int n_exam = Packed(UDate(2024, 4, 10));
    struct CycleCase
    {
        int32_t nHostCycle; // -1: no accessor
        int32_t nCached;
        const char* szEdd;
    };
    // From an LMP of 2024-01-01, 280 days lead to 2024-10-07 and 287 days to 2024-10-14. The
    // host's 287 overrides a cached 280, whereas its 300 is not a standard cycle and leaves the
    // cached 280 in force.
    const CycleCase cases[] = {
        {-1, 280, "2024-10-07"}, {-1, 287, "2024-10-14"}, {0, 287, "2024-10-14"},
        {287, 280, "2024-10-14"}, {300, 280, "2024-10-07"},
    };
    for (const CycleCase& c : cases)
    {
        SCOPED_TRACE(c.nHostCycle);
        // A host cycle of 0 still makes an accessor; only -1 stands for having none.
        meas_test::GACycleAccessor* p_accessor =
            c.nHostCycle >= 0 ? new meas_test::GACycleAccessor(c.nHostCycle) : nullptr;
        UMeasPresetInfoAccessorMng::Instance()->RegisterAccessor(p_accessor);
        UMeasPatientInfoDataDef::s_std_ga_cycle.store(c.nCached);
        int n_edd = 0;
        ASSERT_TRUE(UPatientObCalculator::CalculateEdd(n_lmp, OBEDD_LMP, n_exam, 0, n_edd));
        EXPECT_EQ(IsoText(n_edd), c.szEdd);
        UMeasPresetInfoAccessorMng::Instance()->RegisterAccessor(nullptr);
    }
}

TEST_F(ObDatesTest, NullBufferOrLengthIsReportedAndChangesNothing)
{
    ScopedAssertRecorder asserts;
    const int n_lmp = Packed(UDate(2024, 1, 1));
    const int n_exam = Packed(UDate(2024, 4, 10));
    int n_length = 64;
    EXPECT_FALSE(UPatientObStringCreator::CreateGaString(nullptr, &n_length, n_lmp, OBEDD_LMP, n_exam, 0));
    EXPECT_EQ(n_length, 64);
    char sz_buffer[8] = "keep";
    EXPECT_FALSE(UPatientObStringCreator::CreateEddString(sz_buffer, nullptr, n_lmp, OBEDD_LMP, n_exam, 0));
    EXPECT_STREQ(sz_buffer, "keep");
    // Each call reports one condition, in call order. The texts include the parameter names, so
    // renaming those in the creator changes what is expected here.
    EXPECT_EQ(asserts.Reported(), (std::vector<std::string>{"p_buffer != NULL", "p_length != NULL"}));
}

TEST_F(ObDatesTest, TheCalculationFreeGaTextIsAlwaysEmptyAndFalse)
{
    std::string str_text = "before";
    // The text starts as "before" to show that this form clears its output, unlike the buffer
    // forms, which leave theirs untouched on failure.
    EXPECT_FALSE(UPatientObStringCreator::CreateGaString(OBEDD_LMP, 1, 2, UDate(2024, 1, 1), str_text));
    EXPECT_EQ(str_text, "");
}

// The two caption tables differ in the keys of LMP and EDD.
TEST_F(ObDatesTest, ReferenceKindCaptionsAreTranslated)
{
    // Keys and texts alternate, each ended by a zero byte. The entry for UNDEFINED TYPE proves
    // that this fallback is not translated: a lookup would give "never". A text starting with a
    // digit from 0 to 7 would merge with the preceding \0 into one octal escape.
    static const char kTable[] = "LMP#\0lmp-hash\0LMP\0lmp\0EDD#\0edd-hash\0EDD\0edd\0IVF\0ivf\0PRV\0prv\0BBT\0bbt\0"
                                 "DOC\0doc\0UNDEFINED TYPE\0never";
    // The size has to come from sizeof, because strlen would stop at the first zero byte, after
    // the four characters of LMP#.
    NLSSetup(kTable, sizeof(kTable));
    struct CaptionCase
    {
        // Kept as an int so that rows can also carry 7 and -1, which have no caption; the cast
        // happens at the call.
        int nKind;
        const char* szClinic;
        const char* szItem;
    };
    const CaptionCase cases[] = {
        {0, "lmp-hash", "lmp"}, {1, "ivf", "ivf"}, {2, "prv", "prv"}, {3, "bbt", "bbt"},
        {4, "edd-hash", "edd"}, {5, "UNDEFINED TYPE", "UNDEFINED TYPE"}, {6, "doc", "doc"},
        {7, "UNDEFINED TYPE", "UNDEFINED TYPE"}, {-1, "UNDEFINED TYPE", "UNDEFINED TYPE"},
    };
    for (const CaptionCase& c : cases)
    {
        SCOPED_TRACE(c.nKind);
        EXPECT_STREQ(UPatientObStringCreator::CreateClinicParamString(static_cast<OBEDDTYPE>(c.nKind)), c.szClinic);
        EXPECT_EQ(UPatientInfoConvert::GetGAAndEDDItemStringFromType(static_cast<OBEDDTYPE>(c.nKind)), c.szItem);
    }
}
