// The obstetric and z-score queries of the query interface over a working
// database filled through its save: GA, SD, EDD (dates against Python's
// datetime), growth percentile, stored formula choices and OB table SD
// types, and fetal z-scores against (ln v - (ln ref x b + a)) / s.

#include "ObQueryTestSupport.h"
#include "ScopedAssertRecorder.h"
#include "UBSACalculator.h"
#include "UCardiacPedZScoreCalculator.h"
#include "UDBInterface.h"
#include "UDBMeasManage.h"
#include "UGPCalculator.h"
#include "UMeasQualifier.h"
#include "UObExamSDTypeSource.h"
#include "UOBTableManager.h"
#include "UUnivMeasData.h"
#include "UZScoreParamHolder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <string>

using namespace query_test;

namespace
{
// Fixture for the tests below: a test starts with an empty working database over default patient
// info, and what it changes in process-wide objects is put back afterwards, so the tests do not
// depend on the order they run in.
class ObInterfaceTest : public ObQueryTest
{
protected:
    void SetUp() override
    {
        // The base goes first: it binds the definition file and resets the process-wide state that
        // the database made below is built on.
        ObQueryTest::SetUp();
        // Dropping the holder here means a test gets z-score coefficients from an instance made
        // after the definitions were bound, not one left by an earlier test.
        UZScoreParamHolder::ReleaseInstance();
        m_pDb = std::make_unique<UDBMeasManage>(UMeasPatientInfoDataDef());
    }
    void TearDown() override
    {
        // The database goes before the base puts the definition state back, the reverse of the
        // order in SetUp.
        m_pDb.reset();
        UZScoreParamHolder::ReleaseInstance();
        // The growth percentile test registers an SD source with this process-wide manager;
        // without the null accessor it would still be in place for the tests that follow.
        UObExamSDTypeSourceMng::Instance()->RegisterAccessor(nullptr);
        // The author ids sit in a static table. The growth percentile test fills entry 0; clearing
        // the whole table keeps this right when a test chooses authors for other entries.
        for (UOBTableManager::GPMapEntry& entry : UOBTableManager::m_obGpMap)
            entry.strAuthorId.clear();
        ObQueryTest::TearDown();
    }

    // Saves one float value as a record of its own and returns what SaveData reports. Several
    // values of one item need different n_index values, as in the mean test, which stores at 0, 1
    // and 2. Unit 3001 is centimetres and 3002 millimetres, so 6.0 with 3001 is the same length as
    // 60.0 with 3002.
    bool Store(UDBMeasManage& db, int32_t n_item, float f_value, int32_t n_unit, int32_t n_state = 2,
                      const std::string& str_qualifier = "", int32_t n_index = 0)
    {
        UUnivMeasData data;
        data.m_nItemId = n_item;
        data.m_strQualifier = str_qualifier;
        data.m_nMeasSequence = n_index;
        data.m_nScanMode = 0;
        // The valid mark is derived from the same n_state as the data flag below, so the two
        // cannot contradict each other: state 0 gives an invalid record, any other state a valid
        // one.
        data.m_bValid = n_state != 0;
        UResultDataItem value;
        value.m_nKind = 0;
        value.m_nUnit = n_unit;
        value.m_nValueType = 0;
        value.m_nDataFlag = n_state;
        value.m_value.fValue = f_value;
        data.m_vecData.push_back(value);
        return db.SaveData(&data, false, nullptr);
    }
    // Shortcut to the fixture's own database, without qualifier and at index 0. Tests with a
    // second database or several indices call the longer form.
    bool Store(int32_t n_item, float f_value, int32_t n_unit, int32_t n_state = 2)
    {
        return Store(*m_pDb, n_item, f_value, n_unit, n_state);
    }

    // UDBInterface is built on the raw pointer, so after a test replaces this database it has to
    // make a new interface before it queries again.
    std::unique_ptr<UDBMeasManage> m_pDb;
    UMeasQualifier m_q; // no category
};
} // namespace

// The SD types of an item are one stored text of "table:type" pairs joined by semicolons. The
// first half saves through the interface and compares the raw text; the second stores raw text and
// reads it through the interface.
TEST_F(ObInterfaceTest, SDTypeTextsAreReadAndRewrittenPieceByPiece)
{
    UDBInterface db(m_pDb.get());
    struct Case
    {
        const char* szStored; // null: nothing stored
        const char* szTable;
        int32_t nSD;
        const char* szExpected;
    };
    // A known table has its number replaced in place, an unknown one is appended ("A:1;B:2" with C
    // and 3 ends in ";C:3"), and with nothing stored the new pair is the whole text. An empty
    // piece vanishes on rewriting: "A:1;;B:2" becomes "A:1;B:4".
    const Case cases[] = {
        {"A:1;B:2", "B", 3, "A:1;B:3"}, {"A:1;B:2", "C", 3, "A:1;B:2;C:3"}, {nullptr, "C", 3, "C:3"},
        {"AB:1;A:2", "A", 3, "A:3;A:3"}, {"A:1;;B:2", "B", 4, "A:1;B:4"},
    };
    for (bool b_custom : {false, true})
    {
        // Custom tables are kept under formula type 6 and the others under type 5, so the two sets
        // of choices for one item stay apart.
        const int32_t n_type = b_custom ? 6 : 5;
        const int32_t n_other = b_custom ? 5 : 6;
        for (const Case& c : cases)
        {
            SCOPED_TRACE(testing::Message() << (c.szStored ? c.szStored : "none") << " " << c.szTable << " "
                                            << b_custom);
            // A new database per case, or the text of the previous case or of the other formula
            // type would still be there and spoil the checks below.
            m_pDb = std::make_unique<UDBMeasManage>(UMeasPatientInfoDataDef());
            UDBInterface fresh(m_pDb.get());
            if (c.szStored != nullptr) {
                ASSERT_TRUE(m_pDb->SaveFormula(c.szStored, kBPD, nullptr, n_type));
            }
            ASSERT_TRUE(fresh.SaveObTableSDType(kBPD, c.szTable, b_custom, nullptr, c.nSD));
            std::string str_text;
            // Read from the database directly, not through the interface, so that the exact text
            // is compared and not its interpretation.
            ASSERT_TRUE(m_pDb->GetFormula(str_text, kBPD, nullptr, n_type));
            EXPECT_EQ(str_text, c.szExpected);
            // The seed and the save both went to n_type; finding text under the other type would
            // mean that b_custom was ignored or both were written.
            EXPECT_FALSE(m_pDb->GetFormula(str_text, kBPD, nullptr, n_other));
        }
    }
    struct Read
    {
        const char* szStored;
        const char* szTable;
        // Tells whether any text is stored for the item, not whether the table occurs in it:
        // "A:1;B:2" asked for C gives true with type -1.
        bool bFound;
        int32_t nSD;
    };
    // When a table occurs twice the last pair counts, so "A:1;A:2" gives 2. A pair with two
    // colons, with none, or with a type that is no number gives -1.
    const Read reads[] = {
        {"A:1;A:2", "A", true, 2}, {"A:1;B:2", "C", true, -1}, {"AB:1;A:5", "A", true, 5},
        {"A:1:2;A", "A", true, -1}, {"A:x;B:2", "A", true, -1}, {nullptr, "A", false, -1},
    };
    for (const Read& r : reads)
    {
        SCOPED_TRACE(r.szStored ? r.szStored : "none");
        m_pDb = std::make_unique<UDBMeasManage>(UMeasPatientInfoDataDef());
        UDBInterface fresh(m_pDb.get());
        if (r.szStored != nullptr) {
            ASSERT_TRUE(m_pDb->SaveFormula(r.szStored, kFL, nullptr, 5));
        }
        // 99 is neither a stored type nor -1, so the comparison below also proves that the output
        // is written when nothing is stored.
        int32_t n_sd = 99;
        EXPECT_EQ(fresh.GetObTableSDType(n_sd, kFL, r.szTable, false, &m_q), r.bFound);
        EXPECT_EQ(n_sd, r.nSD);
    }
}

// Pins the longest pair that can be saved, name, colon and number together, at 255 characters.
TEST_F(ObInterfaceTest, SDTypePairThatDoesNotFitIsRefused)
{
    UDBInterface db(m_pDb.get());
    // Set up before the first save, so that the count of 0 below covers the fitting pair and the
    // count of 3 the refusals alone.
    ScopedAssertRecorder asserts;
    const std::string str_fits(253, 'T'); // "T...T:3" is 255 characters
    ASSERT_TRUE(db.SaveObTableSDType(kBPD, str_fits, false, nullptr, 3));
    int32_t n_sd = -1;
    ASSERT_TRUE(db.GetObTableSDType(n_sd, kBPD, str_fits, false, &m_q));
    EXPECT_EQ(n_sd, 3);
    EXPECT_EQ(asserts.Count(), 0u);
    // One character more (or a two-digit type) does not fit: refused, and
    // the stored text is kept as it was, never cut into another name.
    EXPECT_FALSE(db.SaveObTableSDType(kBPD, str_fits + "T", false, nullptr, 3));
    // 253 characters plus ":10" make 256, as long as the 254 characters plus ":3" of the call
    // before; the length of the number counts too.
    EXPECT_FALSE(db.SaveObTableSDType(kBPD, str_fits, false, nullptr, 10));
    // An empty name is refused for itself, since ":3" would fit easily.
    EXPECT_FALSE(db.SaveObTableSDType(kBPD, "", false, nullptr, 3));
    // One report for each of the three refusals.
    EXPECT_EQ(asserts.Count(), 3u);
    std::string str_text;
    ASSERT_TRUE(m_pDb->GetFormula(str_text, kBPD, nullptr, 5));
    EXPECT_EQ(str_text, str_fits + ":3");
}

// Formula choices share one store and are told apart by the type number: 1 is read back by
// GetGAFormula, 2 by GetEFWFormula, 3 by GetEFWGPFormula and 4 by GetHCCACCFormula. The getters
// answer with flag 2 when a choice is stored and 0 when not.
TEST_F(ObInterfaceTest, StoredFormulaChoices)
{
    UDBInterface db(m_pDb.get());
    UMeasQualifier fetus_b;
    ASSERT_TRUE(fetus_b.SetValueByCategory(QUAL_FETUS, 1));
    UMeasQualifier fetus_b_left = fetus_b;
    // Same fetus with one more category. The formula is saved under the fetus alone, so it is
    // found with this qualifier only if the extra category is dropped on reading.
    ASSERT_TRUE(fetus_b_left.SetValueByCategory(QUAL_LOC, 1));
    // The GA formula is chosen per fetus: other categories are dropped.
    ASSERT_TRUE(m_pDb->SaveFormula("OB.BPD_Hadlock", kBPD, &fetus_b, 1));
    ASSERT_TRUE(m_pDb->SaveFormula(std::string(1500, 'x'), kEFW, nullptr, 2));
    ASSERT_TRUE(m_pDb->SaveFormula("OB.HCc_Jeanty", kHCc, nullptr, 4));
    // Stored as text like the others, but read back below as the integer 3.
    ASSERT_TRUE(m_pDb->SaveFormula("3", UDBInterface::s_nEFWGPItemId, nullptr, 3));
    UDBStrData text;
    db.GetGAFormula(text, kBPD, &fetus_b_left);
    EXPECT_EQ(text.GetFlag(), 2);
    EXPECT_EQ(text.GetUnit(), 13000);
    EXPECT_STREQ(text.GetValue(), "OB.BPD_Hadlock");
    db.GetGAFormula(text, kFL, &fetus_b);
    // The object still held flag 2 from the call before, so the 0 is written on a miss and not
    // merely left over.
    EXPECT_EQ(text.GetFlag(), 0);
    db.GetEFWFormula(text, kEFW, &m_q);
    EXPECT_EQ(text.GetFlag(), 2);
    // The store keeps the 1500 characters, but the text handed out ends after 1024.
    EXPECT_EQ(std::string(text.GetValue()), std::string(1024, 'x'));
    db.GetHCCACCFormula(text, kHCc, &m_q);
    EXPECT_STREQ(text.GetValue(), "OB.HCc_Jeanty");
    db.GetHCCACCFormula(text, kACc, &m_q);
    EXPECT_EQ(text.GetFlag(), 0);
    UDBIntData number;
    db.GetEFWGPFormula(number, &m_q);
    EXPECT_EQ(number.GetFlag(), 2);
    EXPECT_EQ(number.GetValue(), 3);
    ScopedAssertRecorder asserts;
    // With no database the getter reports flag 0, though number came in with flag 2, and the SD
    // type calls return false.
    UDBInterface none(nullptr);
    none.GetEFWGPFormula(number, &m_q);
    EXPECT_EQ(number.GetFlag(), 0);
    int32_t n_sd = 5;
    EXPECT_FALSE(none.GetObTableSDType(n_sd, kBPD, "A", false, &m_q));
    EXPECT_FALSE(none.SaveObTableSDType(kBPD, "A", false, nullptr, 1));
}

// Follows one stored BPD from value to GA, SD and due date. A GA needs three things at once: a
// stored value, a GA formula for the item and the installed calculator; the test takes them away
// in turn.
TEST_F(ObInterfaceTest, GAAndSDOfAStoredValueAndTheEDDAgainstPython)
{
    InstallCalculator();
    UDBInterface db(m_pDb.get());
    ASSERT_TRUE(Store(kBPD, 6.0f, 3001)); // 60 mm: 150 days
    UDBIntData ga;
    db.GetGAValueByFinalData(ga, kBPD, &m_q);
    EXPECT_EQ(ga.GetFlag(), 0); // no formula yet
    ASSERT_TRUE(m_pDb->SaveFormula("OB.BPD_Hadlock", kBPD, nullptr, 1));
    db.GetGAValueByFinalData(ga, kBPD, &m_q);
    EXPECT_EQ(ga.GetFlag(), 2);
    EXPECT_EQ(ga.GetUnit(), 4);
    EXPECT_EQ(ga.GetValue(), HadlockGA(60.0f));
    // With a single stored value the maximum is that value, so this has to agree with the report
    // display method above.
    db.GetGAValueByMethod(ga, kBPD, nullptr, MEAN_USE_MAX);
    EXPECT_EQ(ga.GetValue(), HadlockGA(60.0f));
    db.GetGAValueByFinalData(ga, kFL, &m_q);
    EXPECT_EQ(ga.GetFlag(), 0);

    UDBFloatData sd;
    db.GetSdData(sd, kBPD, &m_q);
    // An SD is marked with flag 3, where a GA has 2, but shares its unit 4.
    EXPECT_EQ(sd.GetFlag(), 3);
    EXPECT_EQ(sd.GetUnit(), 4);
    db.GetSdData(sd, kFL, &m_q);
    EXPECT_EQ(sd.GetFlag(), 0);

    // EDD = exam date + (cycle - GA) days, for several exam dates.
    const UDate exams[] = {UDate(2026, 3, 15), UDate(2024, 2, 29), UDate(2025, 12, 31)};
    std::string program = "from datetime import date,timedelta\n";
    for (const UDate& d : exams)
        program += "e=date(" + std::to_string(d.Year()) + "," + std::to_string(d.Month()) + "," +
                   std::to_string(d.Day()) + ")+timedelta(days=280-" + std::to_string(HadlockGA(60.0f)) +
                   ")\nprint(e.year,e.month,e.day)\n";
    const std::vector<double> expected = ob_test::PythonNumbers(program);
    // Stops the test if Python printed fewer numbers than three per date; the loop below would
    // otherwise index past the end.
    ASSERT_EQ(expected.size(), 3 * std::size(exams));
    for (size_t i = 0; i < std::size(exams); ++i)
    {
        UMeasPatientInfoDataDef info;
        info.m_ExamDateTime = UDateTime(exams[i], UTime(9, 30, 0, 0));
        // Replaces the patient info alone. The BPD value and its formula stay stored, so the exam
        // date is all that changes between rounds.
        m_pDb->SavePatientInfo(info);
        UDBDateData edd;
        db.GetEDDValue(edd, kBPD, &m_q);
        ASSERT_EQ(edd.GetFlag(), 2) << i;
        EXPECT_EQ(edd.GetValue().Year(), expected[3 * i]);
        EXPECT_EQ(edd.GetValue().Month(), expected[3 * i + 1]);
        EXPECT_EQ(edd.GetValue().Day(), expected[3 * i + 2]);
    }
    // No valid exam date, or a GA outside the valid range: no EDD.
    m_pDb->SavePatientInfo(UMeasPatientInfoDataDef());
    UDBDateData edd;
    db.GetEDDValue(edd, kBPD, &m_q);
    EXPECT_EQ(edd.GetFlag(), 0);
    // Puts a valid exam date back, so that the missing EDD below can come from the GA alone. The
    // edge table gives 316 days at 40 mm, one row past 315.
    m_pDb->SavePatientInfo(ExamWithGA(-1));
    ASSERT_TRUE(m_pDb->SaveFormula("OB.FL_Edge", kFL, nullptr, 1));
    ASSERT_TRUE(Store(kFL, 40.0f, 3002)); // GA 316
    db.GetEDDValue(edd, kFL, &m_q);
    EXPECT_EQ(edd.GetFlag(), 0);
    // Without the calculator there is no GA at all.
    RemoveCalculator();
    db.GetGAValueByFinalData(ga, kBPD, &m_q);
    EXPECT_EQ(ga.GetFlag(), 0);
    db.GetSdData(sd, kBPD, &m_q);
    EXPECT_EQ(sd.GetFlag(), 0);
}

TEST_F(ObInterfaceTest, GAOfACalculatedItemIsThatOfItsMean)
{
    InstallCalculator();
    UDBInterface db(m_pDb.get());
    // 40, 90 and 50 mm at indices 0 to 2: mean 60 mm.
    const float values[] = {40.0f, 90.0f, 50.0f};
    for (int32_t n_item : {kBPD, kACc})
    {
        for (int32_t i = 0; i < 3; ++i)
            ASSERT_TRUE(Store(*m_pDb, n_item, values[i], 3002, 2, "", i)) << n_item << " " << i;
    }
    ASSERT_TRUE(m_pDb->SaveFormula("OB.BPD_Hadlock", kBPD, nullptr, 1));
    ASSERT_TRUE(m_pDb->SaveFormula("OB.ACc_Hadlock", kACc, nullptr, 1));
    // The measured item follows the method; the calculated one (type flags
    // carry 4) is always read by its mean.
    struct Case
    {
        UMeasMeanMethod eMethod;
        float fMeasured;
    } cases[] = {
        {MEAN_USE_LATEST, 50.0f},
        {MEAN_USE_AVERAGE, 60.0f},
        {MEAN_USE_MAX, 90.0f},
        {MEAN_USE_MIN, 40.0f},
        {static_cast<UMeasMeanMethod>(5), 90.0f}, // index 1 itself
        {MEAN_USE_NONE, -1.0f},                   // no value
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(testing::Message() << "method " << c.eMethod);
        UDBIntData ga;
        db.GetGAValueByMethod(ga, kBPD, &m_q, c.eMethod);
        // A negative fMeasured marks the method that picks no value, for which the measured item
        // has no GA.
        if (c.fMeasured < 0.0f)
        {
            EXPECT_EQ(ga.GetFlag(), 0);
        }
        else
        {
            EXPECT_EQ(ga.GetFlag(), 2);
            EXPECT_EQ(ga.GetValue(), HadlockGA(c.fMeasured));
        }
        // Asked with the same method as the measured item, MEAN_USE_NONE included, and still
        // expected at 150 days for the 60 mm mean.
        db.GetGAValueByMethod(ga, kACc, &m_q, c.eMethod);
        EXPECT_EQ(ga.GetFlag(), 2);
        EXPECT_EQ(ga.GetUnit(), 4);
        EXPECT_EQ(ga.GetValue(), HadlockGA(60.0f));
    }
    // By the report display method too.
    UDBIntData ga;
    db.GetGAValueByFinalData(ga, kACc, &m_q);
    EXPECT_EQ(ga.GetValue(), HadlockGA(60.0f));
    db.GetGAValueByFinalData(ga, kBPD, &m_q);
    EXPECT_EQ(ga.GetValue(), HadlockGA(50.0f)); // latest, as its definition shows it
}

// GetGrowPercent has to agree with a direct call of the percentile library, and must not leave the
// library tied to the database it was asked about once that is deleted.
TEST_F(ObInterfaceTest, GrowthPercentileFeedsTheTableAndPutsTheSDSourceBack)
{
    InstallCalculator();
    UDBInterface::RegisterObExamSDTypeSource();
    // Picks the author whose growth table is used for BPD. FL gets none, which is what the last
    // case relies on.
    UOBTableManager::m_obGpMap[0].strAuthorId = "OB.BPD_Hadlock"; // item 110514
    UDBIntData ga126;
    ga126.SetFlag(2);
    ga126.SetValue(126);
    float f_oracle = -1.0f;
    int32_t n_oracle_sd = -1;
    // The reference is asked from the library directly, at 126 days and 40 mm, a value between the
    // 36 and 42 of that table row.
    ASSERT_TRUE(UGPCalculator::CalcPercent(ga126, "OB.BPD_Hadlock", 40.0f, f_oracle, n_oracle_sd));

    struct Case
    {
        const char* szName;
        int32_t nPatientGA; // -1 none
        int32_t nItem;
        bool bStoreValue;
        bool bPercent;
    };
    const Case cases[] = {
        {"percentile", 126, kBPD, true, true},   {"no value", 126, kBPD, false, false},
        {"no patient GA", -1, kBPD, true, false}, {"GA out of range", 400, kBPD, true, false},
        {"no growth table", 126, kFL, true, false},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.szName);
        // A store of its own, not the current exam's, deleted after the call.
        auto p_store = std::make_unique<UDBMeasManage>(ExamWithGA(c.nPatientGA));
        p_store->SavePatientInfo(ExamWithGA(c.nPatientGA));
        if (c.bStoreValue)
        {
            ASSERT_TRUE(Store(*p_store, c.nItem, 4.0f, 3001)); // centimetres: fed as 40 mm
        }
        UDBFloatData percent;
        // This value and the -9 below cannot come from a calculation, so finding them again shows
        // that a refused call leaves both outputs alone and sets just the flag.
        percent.SetValue(-7.0f);
        int32_t n_sd = -9;
        UDBInterface(p_store.get()).GetGrowPercent(percent, n_sd, c.nItem, &m_q);
        if (c.bPercent)
        {
            EXPECT_EQ(percent.GetFlag(), 3);
            EXPECT_FLOAT_EQ(percent.GetValue(), f_oracle);
            EXPECT_EQ(n_sd, n_oracle_sd);
        }
        else
        {
            EXPECT_EQ(percent.GetFlag(), 0);
            EXPECT_EQ(percent.GetValue(), -7.0f);
            EXPECT_EQ(n_sd, -9);
        }
        p_store.reset();
        // The library asks its SD source again: a store left behind would
        // be read after it was deleted (ASan).
        float f_again = -1.0f;
        int32_t n_again = -1;
        // Always the 126 days and 40 mm of the reference, whatever the case used, so one expected
        // value serves after refused calls too.
        EXPECT_TRUE(UGPCalculator::CalcPercent(ga126, "OB.BPD_Hadlock", 40.0f, f_again, n_again));
        EXPECT_FLOAT_EQ(f_again, f_oracle);
    }
}

// Scores a fetal aorta against BPD, FL or GA and compares with the regression worked out here in
// double from the holder's own coefficients.
TEST_F(ObInterfaceTest, FetalZScoresAgainstTheirReference)
{
    UDBInterface db(m_pDb.get());
    EXPECT_TRUE(db.HasZScore(kAoZ));
    EXPECT_FALSE(db.HasZScore(kNoZ));
    UZScoreParamHolder* p_holder = UZScoreParamHolder::Instance();
    const UZScoreCoeff* p_bpd = p_holder->GetBPDCoeff(kAoZ);
    const UZScoreCoeff* p_fl = p_holder->GetFLCoeff(kAoZ);
    const UZScoreCoeff* p_ga = p_holder->GetGACoeff(kAoZ);
    ASSERT_TRUE(p_bpd && p_fl && p_ga);
    // Value and reference are in centimetres, or weeks for a GA; millimetres would shift both
    // logarithms. The member c is the divisor.
    auto z = [](double v, double ref, const UZScoreCoeff* c) {
        return (std::log(v) - (std::log(ref) * c->b + c->a)) / c->c;
    };

    ASSERT_TRUE(Store(kAoZ, 4.2f, 3002));  // 0.42 cm
    ASSERT_TRUE(Store(kBPD, 62.0f, 3002)); // 6.2 cm
    ASSERT_TRUE(Store(kFL, 4.5f, 3001));
    ASSERT_TRUE(Store(kNoZ, 0.3f, 3001));
    struct Case
    {
        const char* szName;
        int32_t nPatientGA; // days, -1 none
        UDBInterface::UZScoreDataItemType eType;
        int32_t nFlag;
        double dExpected;
    };
    // A known patient GA limits all scoring, BPD reference included: 14w6d is refused and 25w
    // accepted, 39w6d (279 days, 39.857 weeks) accepted and 40w refused. Without a patient GA the
    // BPD and FL references still score, and the GA reference has nothing to work with.
    const Case cases[] = {
        {"BPD, no patient GA", -1, UDBInterface::ZSCORE_REF_BPD, 2, z(0.42, 6.2, p_bpd)},
        {"FL, no patient GA", -1, UDBInterface::ZSCORE_REF_FL, 2, z(0.42, 4.5, p_fl)},
        {"GA, no patient GA", -1, UDBInterface::ZSCORE_REF_GA, 0, 0},
        {"GA 14w6d", 14 * 7 + 6, UDBInterface::ZSCORE_REF_BPD, 0, 0},
        {"GA 39w6d", 39 * 7 + 6, UDBInterface::ZSCORE_REF_GA, 2, z(0.42, (39 * 7 + 6) / 7.0, p_ga)},
        {"GA 40w", 40 * 7, UDBInterface::ZSCORE_REF_GA, 0, 0},
        {"GA 25w, BPD", 25 * 7, UDBInterface::ZSCORE_REF_BPD, 2, z(0.42, 6.2, p_bpd)},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.szName);
        m_pDb->SavePatientInfo(ExamWithGA(c.nPatientGA));
        UDBFloatData out;
        out.SetValue(99.0f);
        db.GetZScoreValueByFinalData(out, kAoZ, c.eType, &m_q);
        EXPECT_EQ(out.GetFlag(), c.nFlag);
        if (c.nFlag != 0)
        {
            // The interface returns a float and the expected value is a double, hence a tolerance
            // and not an exact comparison.
            EXPECT_NEAR(out.GetValue(), c.dExpected, 1e-4);
            EXPECT_EQ(out.GetUnit(), 0);
        }
        UDBFloatData by_method;
        // One aorta value is stored, so the latest is also the one the report shows, and both ways
        // must give exactly the same number.
        db.GetZScoreValue(by_method, kAoZ, MEAN_USE_LATEST, c.eType, &m_q);
        EXPECT_EQ(by_method.GetFlag(), out.GetFlag());
        if (c.nFlag != 0) {
            EXPECT_EQ(by_method.GetValue(), out.GetValue());
        }
    }
    // An item without regressions scores 0 (a null set); no stored value
    // leaves the output untouched; a reference without value gives state 0.
    m_pDb->SavePatientInfo(ExamWithGA(-1));
    UDBFloatData out;
    db.GetZScoreValueByFinalData(out, kNoZ, UDBInterface::ZSCORE_REF_BPD, &m_q);
    EXPECT_EQ(out.GetFlag(), 2);
    EXPECT_EQ(out.GetValue(), 0.0f);
    UDBFloatData untouched;
    untouched.SetFlag(2);
    untouched.SetValue(5.0f);
    db.GetZScoreValueByFinalData(untouched, kHC, UDBInterface::ZSCORE_REF_BPD, &m_q);
    EXPECT_EQ(untouched.GetFlag(), 2);
    EXPECT_EQ(untouched.GetValue(), 5.0f);
    // Holds the aorta but no FL. As out comes in with flag 2, the 0 afterwards is written by the
    // call.
    auto p_empty = std::make_unique<UDBMeasManage>(UMeasPatientInfoDataDef());
    ASSERT_TRUE(Store(*p_empty, kAoZ, 4.2f, 3002));
    UDBInterface(p_empty.get()).GetZScoreValueByFinalData(out, kAoZ, UDBInterface::ZSCORE_REF_FL, &m_q);
    EXPECT_EQ(out.GetFlag(), 0);
    ScopedAssertRecorder asserts;
    // A reference type outside the known ones is reported by exactly one assertion with the text
    // "false", and no score is given.
    db.GetZScoreValueByFinalData(out, kAoZ, static_cast<UDBInterface::UZScoreDataItemType>(3), &m_q);
    EXPECT_EQ(out.GetFlag(), 0);
    EXPECT_EQ(std::count(asserts.Reported().begin(), asserts.Reported().end(), "false"), 1);
}

// Checks which items and ages get a score, the conversion to millimetres and the need for a body
// surface. The expected scores come from the calculator itself, so its regressions are not tested
// here.
TEST_F(ObInterfaceTest, PaediatricZScoreOfAStoredItemByAgeAndBodySize)
{
    UDBInterface db(m_pDb.get());
    const int32_t n_av = kFirstPed;        // set 0, ln
    const int32_t n_mv = kFirstPed + 10;   // set 0, sqrt
    const int32_t n_lvidd = kFirstPed + 19; // set 1
    EXPECT_TRUE(db.HasCardiPedZScore(n_mv));
    EXPECT_FALSE(db.HasCardiPedZScore(kBPD));
    ASSERT_TRUE(Store(n_av, 1.65f, 3001)); // centimetres: 16.5 mm
    ASSERT_TRUE(Store(n_mv, 20.0f, 3002));
    ASSERT_TRUE(Store(n_lvidd, 35.0f, 3002));
    // Computed once, since the cases that expect a score all use 110 and 19 for height and weight.
    const float f_bsa = UBSACalculator::CalculateCardiPedBSA(110.0f, 3001, 19.0f, 8000);
    UCardiacPedZScoreCalculator calc;
    struct Case
    {
        const char* szName;
        int32_t nBirthYear; // exam 2026-03-15; born on 15 March
        float fHeight;
        float fWeight;
        int32_t nItem;
        bool bScore;
        float fMM;
    };
    // The exam falls on the birthday, which already counts as the new age: born in 2022 is four
    // and loses the mitral score, born in 2008 is eighteen and loses all. A height of -1 or a
    // weight of 0 leaves no body surface to score with.
    const Case cases[] = {
        {"age 3, aortic valve in cm", 2023, 110.0f, 19.0f, n_av, true, 16.5f},
        {"age 3, mitral valve", 2023, 110.0f, 19.0f, n_mv, true, 20.0f},
        {"age 4, mitral valve (under four only)", 2022, 110.0f, 19.0f, n_mv, false, 0},
        {"age 4, LV diameter", 2022, 110.0f, 19.0f, n_lvidd, true, 35.0f},
        {"age 17, LV diameter", 2009, 110.0f, 19.0f, n_lvidd, true, 35.0f},
        {"age 18", 2008, 110.0f, 19.0f, n_lvidd, false, 0},
        {"no height", 2023, -1.0f, 19.0f, n_av, false, 0},
        {"no weight", 2023, 110.0f, 0.0f, n_av, false, 0},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.szName);
        UMeasPatientInfoDataDef info = ExamWithGA(-1);
        // Packed as year, month and day in one integer, like the date in ExamWithGA: 15 March 2023
        // is 2023 * 65536 + 3 * 256 + 15 = 132580111.
        info.m_nBirthday = c.nBirthYear * 65536 + 3 * 256 + 15;
        info.m_fHeight = c.fHeight;
        info.m_eHeightUnit = 3001;
        info.m_fWeight = c.fWeight;
        info.m_eWeightUnit = 8000;
        m_pDb->SavePatientInfo(info);
        UDBFloatData out;
        // Preset to the flag of a good score, so that a 0 in the refused cases has to be written
        // by the call.
        out.SetFlag(2);
        db.GetCardiPedZScoreValueByFinalData(out, c.nItem, &m_q);
        if (!c.bScore)
        {
            EXPECT_EQ(out.GetFlag(), 0);
            continue;
        }
        EXPECT_EQ(out.GetFlag(), 2);
        EXPECT_EQ(out.GetUnit(), 0);
        // fMM is the stored value in millimetres; for the aortic valve, 1.65 stored in centimetres
        // must reach the calculator as 16.5.
        EXPECT_FLOAT_EQ(out.GetValue(), calc.CalcCardiPedZScore(c.nItem, c.fMM, f_bsa));
    }
}

// Covers the mean GA over several items, the names of the formulas behind it, the clinical GA and
// the names of the corrected circumference formulas.
TEST_F(ObInterfaceTest, UltrasoundAgeAverageListClinicalGAAndCorrectedFormulaNames)
{
    InstallCalculator();
    UDBInterface db(m_pDb.get());
    ASSERT_TRUE(Store(kBPD, 40.0f, 3002)); // 110 days
    ASSERT_TRUE(Store(kAC, 5.0f, 3001));   // 130 days
    ASSERT_TRUE(Store(kFL, 30.0f, 3002));  // no formula
    ASSERT_TRUE(Store(kEFW, 40.0f, 3002));
    for (int32_t n_item : {kBPD, kAC, kEFW})
        ASSERT_TRUE(m_pDb->SaveFormula(n_item == kAC ? "OB.AC_Hadlock" : "OB.BPD_Hadlock", n_item, &m_q, 1));
    // Set on a process-wide manager; the fixture releases that instance before and after the test,
    // so the choice does not spread.
    UAvgGACalcManager::GetInstance()->SetUAType(1);
    UDBIntData ua;
    db.GetUA(ua, &m_q);
    // 120 days. EFW has a value and a formula too, but does not count: its 110 days would pull the
    // mean below 117.
    EXPECT_EQ(ua.GetValue(), (110 + 130) / 2);
    EXPECT_EQ(ua.GetFlag(), 2);
    db.GetUA(ua, &m_q, std::vector<int32_t>{kBPD, kEFW});
    // With a list given, AC and its 130 days stay out of the mean.
    EXPECT_EQ(ua.GetValue(), 110);
    std::vector<std::string> names{"kept"};
    db.GetListForAvgGA(&m_q, {kFL, kAC, kEFW, kBPD, kHC}, names);
    // Names are appended after what the vector held, in the order of the list asked for and
    // without the author. FL lacks a formula, HC a value, and EFW is left out although it has
    // both.
    EXPECT_EQ(names, (std::vector<std::string>{"kept", "OB.AC", "OB.BPD"}));

    EXPECT_FALSE(db.HasClinicGa());
    m_pDb->SavePatientInfo(ExamWithGA(120));
    EXPECT_TRUE(db.HasClinicGa());

    ScopedAssertRecorder asserts;
    std::string str_name = "before";
    EXPECT_EQ(db.GetHCCACCFormulaName(kHCc, &m_q, str_name), -1);
    EXPECT_EQ(str_name, "before"); // no formula stored
    ASSERT_TRUE(m_pDb->SaveFormula("OB.HCc_CFEF_2006", kHCc, &m_q, 4));
    ASSERT_TRUE(m_pDb->SaveFormula("OB.ACc_Nicolaides", kACc, &m_q, 4));
    // An ACc formula stored under BPD on purpose: the refusal at the end then comes from the item
    // and not from a missing formula.
    ASSERT_TRUE(m_pDb->SaveFormula("OB.ACc_Hansmann", kBPD, &m_q, 4));
    // The result is -1 here as it was without a formula, so the name is what tells the two apart.
    // It loses its "OB." and keeps the rest, second underscore included.
    EXPECT_EQ(db.GetHCCACCFormulaName(kHCc, &m_q, str_name), -1);
    EXPECT_EQ(str_name, "HCc_CFEF_2006");
    db.GetHCCACCFormulaName(kACc, &m_q, str_name);
    EXPECT_EQ(str_name, "ACc_Nicolaides");
    EXPECT_EQ(asserts.Count(), 0u);
    db.GetHCCACCFormulaName(kBPD, &m_q, str_name); // not a corrected circumference
    EXPECT_EQ(str_name, "ACc_Nicolaides");
    EXPECT_EQ(asserts.Count(), 1u);
}
