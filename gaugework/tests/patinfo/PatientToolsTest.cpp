// The patient tools (gender, fetus and metric texts) and the ultrasound GA
// and EDD of a fetus over the report template's averaging items.

#include "PatInfoFixture.h"

#include "NLSTranslate.h"
#include "ScopedAssertRecorder.h"
#include "UAvgGACalcManager.h"
#include "UDBData.h"
#include "UMeasConfig.h"
#include "UMeasPatientTools.h"
#include "UPatientInfoParaCalculator.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace
{
using patinfo_test::kAC;
using patinfo_test::kBPD;
using patinfo_test::kFL;
using patinfo_test::kHC;

// Building a std::string from a null pointer is undefined, so null becomes the text "(null)",
// which the expectation tables can name like any other result.
std::string TextOf(const char* sz) { return sz != nullptr ? std::string(sz) : std::string("(null)"); }

// The host without the "SW STE CS" licence.
class NoCsHost : public reportmgr_test::FakeReportHost
{
public:
    // Refuses that one pack and grants any other number, so a difference in results comes from
    // this licence alone.
    bool IsMeasPackAvailable(int32_t n_pack) override
    {
        return n_pack != UMeasConfig::GetPackNumber("SW STE CS");
    }
};

// Saves measurements for two fetuses and works out the expected mean from the store itself, as a
// second way to the result of UPatientInfoParaCalculator. Measurements are saved before the report
// is opened.
class PatientToolsTest : public patinfo_test::PatInfoFixture
{
protected:
    // Fetus 2: BPD 230, HC 110, AC 50 and FL 170 days by the test tables;
    // fetus 1 has other values, which must not count.
    void SaveTwoFetuses()
    {
        SaveBiometry(kBPD, 100.0F, 2);
        SaveBiometry(kHC, 40.0F, 2);
        SaveBiometry(kAC, 10.0F, 2);
        SaveBiometry(kFL, 70.0F, 2);
        SaveBiometry(kHC, 90.0F, 1);
        SaveBiometry(kFL, 90.0F, 1);
    }
    // The AUA of the items' GAs as the store gives them.
    int32_t MeanGA(UDBInterface* p_db, const std::vector<int32_t>& vec_items, int32_t n_fetus)
    {
        // The qualifier limits the lookup to one fetus; its text is parsed before the store is
        // asked.
        UMeasQualifier qualifier(patinfo_test::FetusQualifier(n_fetus));
        qualifier.ParseQualifierString();
        int32_t n_sum = 0;
        for (int32_t n_item : vec_items)
        {
            UDBIntData ga;
            p_db->GetGAValueByFinalData(ga, n_item, &qualifier);
            // EXPECT and not ASSERT, because a fatal assertion cannot be used in a function that
            // returns a value. The loop goes on after a failure, and the item's value still enters
            // the sum.
            EXPECT_EQ(ga.GetFlag(), MEAS_DATA_IN_RANGE) << n_item;
            n_sum += ga.GetValue();
        }
        // Whole days, with the fraction cut off: HC and FL give (110 + 170) / 2 = 140. The list
        // must not be empty, as its size is the divisor.
        return n_sum / static_cast<int32_t>(vec_items.size());
    }
};
} // namespace

TEST_F(PatientToolsTest, GenderFetusAndMetricTexts)
{
    // "Male" has no entry and comes back untranslated. "B" has one, which changes the identifier
    // of fetus 2 to "Be" while its flag stays "Fetus B".
    static const char kTable[] = "Female\0Weiblich\0Unknown\0Unbekannt\0B\0Be";
    NLSSetup(kTable, sizeof(kTable));
    ScopedAssertRecorder asserts;
    EXPECT_EQ(TextOf(UMeasPatientTools::GetGenderString(GENDER_MALE)), "Male");
    EXPECT_EQ(TextOf(UMeasPatientTools::GetGenderString(GENDER_FEMALE)), "Weiblich");
    // Values outside the enumeration get the text for unknown and report no assert; the list
    // checked further down holds fetus entries only.
    EXPECT_EQ(TextOf(UMeasPatientTools::GetGenderString(static_cast<Gender>(2))), "Unbekannt");
    EXPECT_EQ(TextOf(UMeasPatientTools::GetGenderString(static_cast<Gender>(-1))), "Unbekannt");

    struct FetusCase
    {
        int nFetus;
        const char* szFlag;
        const char* szIdentifier;
    };
    // Fetus numbers run from 1 to 15 and the letter follows from the number less one: 1 gives A,
    // 15 gives O. 0, 16 and -1 fall outside and give null.
    const FetusCase fetuses[] = {{1, "Fetus A", "A"}, {2, "Fetus B", "Be"}, {15, "Fetus O", "O"},
                                 {0, "(null)", "(null)"}, {16, "(null)", "(null)"}, {-1, "(null)", "(null)"}};
    for (const FetusCase& c : fetuses)
    {
        EXPECT_EQ(TextOf(UMeasPatientTools::GetFetusFlag(c.nFetus)), c.szFlag) << c.nFetus;
        EXPECT_EQ(TextOf(UMeasPatientTools::GetFetusIdentifier(c.nFetus)), c.szIdentifier) << c.nFetus;
    }
    // Three invalid numbers, each passed to two functions, make six reports.
    EXPECT_EQ(asserts.Reported(), std::vector<std::string>(6, "0 <= index && index < FetusNum"));
    asserts.Clear();
    // The reverse lookup compares the exact text, including case. Unknown names and null give -1
    // without an assert, as the list checked after the metric calls shows.
    EXPECT_EQ(UMeasPatientTools::GetFetusID("Fetus C"), 3);
    EXPECT_EQ(UMeasPatientTools::GetFetusID("Fetus O"), 15);
    EXPECT_EQ(UMeasPatientTools::GetFetusID("fetus a"), -1);
    EXPECT_EQ(UMeasPatientTools::GetFetusID("Fetus P"), -1);
    EXPECT_EQ(UMeasPatientTools::GetFetusID(nullptr), -1);

    EXPECT_EQ(TextOf(UMeasPatientTools::GetMetricFlag(0)), "E");
    EXPECT_EQ(TextOf(UMeasPatientTools::GetMetricFlag(1)), "Cs");
    EXPECT_EQ(TextOf(UMeasPatientTools::GetMetricFlag(2)), "G");
    EXPECT_EQ(TextOf(UMeasPatientTools::GetMetricFlag(3)), "(null)");
    EXPECT_EQ(asserts.Reported(), std::vector<std::string>{"0 <= index && index < MetricNum"});
    EXPECT_EQ(UMeasPatientTools::GetMetricID("G"), 2);
    EXPECT_EQ(UMeasPatientTools::GetMetricID("cs"), -1);
}

// With the licence, index and metric type are the same. Without it Cs drops out of the choice, so
// index 1 moves on to type 2 (G), while index 0 stays E and index 2 stays G.
TEST_F(PatientToolsTest, MetricTypeFollowsTheCsLicence)
{
    EXPECT_EQ(UMeasPatientTools::GetMetricTypeByIndex(1), 1);
    EXPECT_EQ(UMeasPatientTools::GetMetricTypeByIndex(0), 0);
    m_pHost = new NoCsHost();
    UMeasZuvavirAccessorMng::Instance()->RegisterAccessor(m_pHost);
    EXPECT_EQ(UMeasPatientTools::GetMetricTypeByIndex(1), 2);
    EXPECT_EQ(UMeasPatientTools::GetMetricTypeByIndex(0), 0);
    EXPECT_EQ(UMeasPatientTools::GetMetricTypeByIndex(2), 2);
}

TEST_F(PatientToolsTest, BlankStringsAndFetusSelectors)
{
    EXPECT_EQ(UPatientInfoParaCalculator::GenerateBlankString(3), "   ");
    EXPECT_EQ(UPatientInfoParaCalculator::GenerateBlankString(0), "");
    // A negative count has to be caught, since converted to an unsigned length it would ask for an
    // enormous string.
    EXPECT_EQ(UPatientInfoParaCalculator::GenerateBlankString(-4), "");
    struct SelectorCase
    {
        int nFetuses;
        MEAS_PACK_TYPE ePack;
        bool bNeeded;
    };
    // Both conditions must hold: more than one fetus and the obstetrics pack. Three fetuses in
    // gynecology are therefore not enough.
    const SelectorCase cases[] = {{2, MEAS_PACK_OBSTETRICS, true}, {15, MEAS_PACK_OBSTETRICS, true},
                                  {1, MEAS_PACK_OBSTETRICS, false}, {3, MEAS_PACK_GYNECOLOGY, false},
                                  {0, MEAS_PACK_OBSTETRICS, false}};
    for (const SelectorCase& c : cases)
        EXPECT_EQ(UPatientInfoParaCalculator::IsNeedCreateFetusSelectCtrls(c.nFetuses, c.ePack), c.bNeeded)
            << c.nFetuses << " " << c.ePack;
}

// The template of the report holds only HC and FL: BPD and AC of the same
// fetus do not count, nor the other fetus.
TEST_F(PatientToolsTest, UltrasoundGAAveragesTheTemplatesItemsOfTheFetus)
{
    SaveTwoFetuses();
    UReportDataManagerV2* p_report = OpenReport(2);
    UAvgGACalcManager::GetInstance()->SetUAType(UOB_UA_AUA);
    UDBInterface* p_db = p_report->GetDBInterface();
    const int32_t n_mean = MeanGA(p_db, {kHC, kFL}, 2);
    // Pins the mean to a known number, so the text "20w0d" below can be checked by hand: 140 days
    // are 20 weeks and 0 days.
    ASSERT_EQ(n_mean, 140);

    UDBIntData ga;
    UPatientInfoParaCalculator::GetUltraSoundGA(p_db, p_report->GetCurReportTemplate(), 2, ga);
    EXPECT_EQ(ga.GetFlag(), MEAS_DATA_IN_RANGE);
    EXPECT_EQ(ga.GetValue(), n_mean);
    EXPECT_EQ(ga.GetUnit(), 4);

    std::string str_text = "kept";
    UDBIntData copy;
    // This overload writes the formatted text and also hands the underlying record back through
    // the optional last argument.
    UPatientInfoParaCalculator::GetUltraSoundGA(p_db, p_report->GetCurReportTemplate(), 2, str_text, &copy);
    EXPECT_EQ(str_text, "20w0d");
    EXPECT_EQ(copy.GetValue(), n_mean);

    // Every averaging item of the other template.
    p_report->SetCurReportTemplate("GYN");
    // Makes sure the switch took effect before the averages of the new template are compared.
    ASSERT_STREQ(p_report->GetCurReportTemplate()->GetId(), "GYN");
    UPatientInfoParaCalculator::GetUltraSoundGA(p_db, p_report->GetCurReportTemplate(), 2, ga);
    EXPECT_EQ(ga.GetValue(), MeanGA(p_db, {kBPD, kHC, kAC, kFL}, 2));
}

TEST_F(PatientToolsTest, MissingGAKeepsTheTextAndMissingInputsAreReported)
{
    UReportDataManagerV2* p_report = OpenReport(3);
    UAvgGACalcManager::GetInstance()->SetUAType(UOB_UA_AUA);
    std::string str_text = "kept";
    UDBIntData copy;
    // Filled with a valid value first, so that NO_VALUE afterwards proves the record was
    // overwritten.
    copy.SetValue(7);
    copy.SetFlag(MEAS_DATA_IN_RANGE);
    UPatientInfoParaCalculator::GetUltraSoundGA(p_report->GetDBInterface(), p_report->GetCurReportTemplate(), 3,
                                                str_text, &copy);
    EXPECT_EQ(str_text, "kept");
    EXPECT_EQ(copy.GetFlag(), MEAS_DATA_NO_VALUE) << "the record is handed back whatever its state";

    ScopedAssertRecorder asserts;
    UDBIntData untouched;
    untouched.SetValue(9);
    UPatientInfoParaCalculator::GetUltraSoundGA(nullptr, p_report->GetCurReportTemplate(), 1, untouched);
    UPatientInfoParaCalculator::GetUltraSoundGA(p_report->GetDBInterface(), nullptr, 1, untouched);
    // Both pointers are checked even when the first is null, so this call reports twice and the
    // three calls make four entries.
    UPatientInfoParaCalculator::GetUltraSoundGA(nullptr, nullptr, 1, untouched);
    EXPECT_EQ(untouched.GetValue(), 9);
    EXPECT_EQ(asserts.Reported(),
              (std::vector<std::string>{"p_db", "p_report_template", "p_db", "p_report_template"}));
    std::string str_edd = "kept";
    UPatientInfoParaCalculator::GetUltraSoundEDD(nullptr, p_report->GetCurReportTemplate(), 1, str_edd, nullptr);
    EXPECT_EQ(str_edd, "kept");
}

// An exam not stored yet (series index 0) is dated from today; a stored one
// from its exam date. A GA given is used as it is.
TEST_F(PatientToolsTest, UltrasoundEDDFromTodayOrTheExamDate)
{
    const std::map<std::string, std::string> texts = patinfo_test::PatientTexts();
    SaveTwoFetuses();
    UReportDataManagerV2* p_report = OpenReport(2);
    UAvgGACalcManager::GetInstance()->SetUAType(UOB_UA_AUA);
    UDBInterface* p_db = p_report->GetDBInterface();
    UReportTemplate* p_template = p_report->GetCurReportTemplate();
    // The due date is the start date plus the cycle less the gestational age, so a cycle of 287
    // gives a date seven days later than 280.
    for (int32_t n_cycle : {280, 287})
    {
        SCOPED_TRACE(n_cycle);
        UMeasPatientInfoDataDef::s_std_ga_cycle.store(n_cycle);
        std::string str_edd;
        UPatientInfoParaCalculator::GetUltraSoundEDD(p_db, p_template, 2, str_edd, nullptr);
        EXPECT_EQ(str_edd, texts.at("ultrasound-edd-" + std::to_string(n_cycle)));
    }
    // The cycle is static and keeps the loop's last value, 287; the dates below are worked out
    // with 280.
    UMeasPatientInfoDataDef::s_std_ga_cycle.store(280);
    UMeasPatientInfoDataDef stored = patinfo_test::FilledRecord();
    // Storing the record midway moves the same open report from today to the exam date, without
    // opening it again.
    m_pLive->SavePatientInfo(stored);
    std::string str_edd;
    UPatientInfoParaCalculator::GetUltraSoundEDD(p_db, p_template, 2, str_edd, nullptr);
    // With 140 of 280 days passed, 140 remain, and 20 April 2025 moves on to 7 September 2025.
    const UDate expected = UDate(2025, 4, 20).AddDays(280 - 140);
    char sz_expected[32] = {};
    std::snprintf(sz_expected, sizeof(sz_expected), "%04d/%02d/%02d", expected.Year(), expected.Month(),
                  expected.Day());
    EXPECT_EQ(str_edd, sz_expected);

    UDBIntData given;
    // A given age equal to the whole cycle leaves zero days, so the result is the exam date itself
    // and not the date from the measured 140 days.
    given.SetValue(280);
    given.SetFlag(MEAS_DATA_IN_RANGE);
    UPatientInfoParaCalculator::GetUltraSoundEDD(p_db, p_template, 2, str_edd, &given);
    EXPECT_EQ(str_edd, "2025/04/20");
    // A given record that is not in range is not replaced by the measured age: no date is written
    // and the text stays.
    given.SetFlag(MEAS_DATA_OUT_RANGE);
    str_edd = "kept";
    UPatientInfoParaCalculator::GetUltraSoundEDD(p_db, p_template, 2, str_edd, &given);
    EXPECT_EQ(str_edd, "kept");
}
