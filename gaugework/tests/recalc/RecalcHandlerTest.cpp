// The recalculation handler of the working database: dependent calculation
// items computed and stored after a save, after patient information
// changes, on request and after calculation methods change, and the fetal
// biophysical profile total kept in step with its parts. Expected values
// come from Python's math module on the same inputs.

#include "MeasDefFixture.h"
#include "RunProgram.h"
#include "ScopedAssertRecorder.h"
#include "UAvgGACalcManager.h"
#include "UDBMeasManage.h"
#include "UMeasDBCalcHandler.h"
#include "UMeasDBData.h"
#include "UMeasPatientInfoDataDef.h"
#include "UMeasQualifier.h"
#include "UResultDataItem.h"
#include "UUnivMeasData.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <set>
#include <sstream>
#include <string>
#include <vector>

namespace
{
// Items of definition/recalc-items.sql.
constexpr int32_t kItemA = 6701;
constexpr int32_t kItemB = 6702;
constexpr int32_t kItemP = 6703;
constexpr int32_t kItemQ = 6704;
constexpr int32_t kHyp = 7701;   // sqrt(a*a+b*b), per result (method 1)
constexpr int32_t kLnHyp = 7702; // ln(h)*2+1 on the final hypotenuse (method 0)
constexpr int32_t kRatio = 7703; // p/q per side, per result
constexpr int32_t kBMI = 7710;   // wt/(ht*ht)*10000, height in cm, weight in kg
constexpr int32_t kGAWeeks = 7711; // ga/7, ga in days
// Goes into m_nItemParam of the records. The value matters: a record with 0 there is reported and
// computes nothing, and one with 7 brings in the growth percentiles.
constexpr int32_t kGeneralPack = 12;

// The numbers a Python program prints.
std::vector<double> RecalcPython(const std::string& str_program)
{
    std::string str_out;
    // A failed run is only noted here and the function goes on, so callers assert the count of
    // numbers before they index the result.
    EXPECT_EQ(RunProgram({"python3", "-c", "import math, datetime\n" + str_program}, str_out), 0) << str_program;
    std::vector<double> vec;
    std::istringstream in(str_out);
    double d = 0;
    // Reading stops at the first text that is not a number. Line breaks count as plain spaces, so
    // the values of several print calls form one list: with two on the first line, the second line
    // starts at index 2.
    while (in >> d)
        vec.push_back(d);
    return vec;
}

std::string RecalcQualifier(UQualifierCategory e_category, int n_value)
{
    UMeasQualifier qualifier;
    qualifier.SetValueByCategory(e_category, n_value);
    return qualifier.CreateQualifierString();
}

// Builds a valid record with exactly one entry. Tests that need another value type or package
// change the returned record, as its m_vecData[0] is sure to exist.
UUnivMeasData RecalcRecord(int32_t n_item, float f_value, int32_t n_index, const std::string& str_qualifier = "")
{
    UUnivMeasData data;
    data.m_nItemId = n_item;
    data.m_nItemParam = kGeneralPack;
    data.m_nOpId = 3600;
    data.m_strQualifier = str_qualifier;
    // The index selects the row: 0 for the final value, 1 and up for single results. The tests
    // also use -3, together with value type 6.
    data.m_nMeasSequence = n_index;
    data.m_bValid = true;
    UResultDataItem entry;
    entry.m_nKind = 0;
    entry.m_nUnit = 3001;
    entry.m_nValueType = 0;
    entry.m_nDataFlag = 2;
    entry.m_value.fValue = f_value;
    data.m_vecData.push_back(entry);
    return data;
}

class RecalcHandlerTest : public meas_test::MeasDefFixture
{
protected:
    void SetUp() override
    {
        meas_test::MeasDefFixture::SetUp();
        AddRows("definition/recalc-items.sql");
        ASSERT_NE(Manager()->GetItemById(kHyp), nullptr);
        m_pAsserts = std::make_unique<ScopedAssertRecorder>();
        // Has to be set before the store is built on the next line, so that the store gets the
        // real recalculation handler.
        UDBMeasManage::m_pCalculatorCreator = &UMeasDBCalcHandler::Create;
        m_pStore = std::make_unique<UDBMeasManage>(UMeasPatientInfoDataDef());
        // The handler belongs to the store, so this pointer is for use only while m_pStore lives.
        // The cast gives null if the store holds another kind of handler.
        m_pHandler = dynamic_cast<UMeasDBCalcHandler*>(m_pStore->GetCalculator());
        ASSERT_NE(m_pHandler, nullptr);
        EXPECT_EQ(m_pHandler->GetMeasDB(), m_pStore.get());
    }
    void TearDown() override
    {
        // The store goes first, while the definitions its handler works with are still loaded.
        m_pStore.reset();
        UDBMeasManage::m_pCalculatorCreator = nullptr;
        // The averaged items were looked up in this test's definitions.
        UAvgGACalcManager::ReleaseInstance();
        m_pAsserts.reset();
        meas_test::MeasDefFixture::TearDown();
    }

    // The assertion inside leaves only this helper, not the calling test. With b_recalculate false
    // the input is stored and no dependent is computed, which lets a test set up its inputs
    // quietly.
    void Save(int32_t n_item, float f_value, int32_t n_index, const std::string& str_qualifier = "",
              std::vector<int32_t>* p_affected = nullptr, bool b_recalculate = true)
    {
        // New ids are added to the end of p_affected, so a vector used for two saves holds both
        // lists.
        UUnivMeasData data = RecalcRecord(n_item, f_value, n_index, str_qualifier);
        ASSERT_TRUE(m_pStore->SaveData(&data, b_recalculate, p_affected));
    }

    // The stored row of the item at the index (an invalid result removes it).
    bool Stored(int32_t n_item, int32_t n_index, float& f_value, const std::string& str_qualifier = "")
    {
        UMeasQualifier qualifier(str_qualifier);
        qualifier.ParseQualifierString();
        UMeasDBData row;
        // When there is no row, f_value keeps its former content, so it may be read only after a
        // true answer.
        if (!m_pStore->GetDataByIndex(row, n_item, &qualifier, n_index))
            return false;
        f_value = row.GetFloatValue();
        return true;
    }

    std::unique_ptr<ScopedAssertRecorder> m_pAsserts;
    std::unique_ptr<UDBMeasManage> m_pStore;
    UMeasDBCalcHandler* m_pHandler = nullptr;
};
} // namespace

TEST_F(RecalcHandlerTest, ChangeFlagsIndicesAndPatientCategoriesFollowTheirTables)
{
    // Differs from the plain record in its value type alone, so that any difference in the flag
    // comes from the type.
    UUnivMeasData six = RecalcRecord(kItemA, 1.0f, -3);
    six.m_vecData[0].m_nValueType = 6;
    const UUnivMeasData plain = RecalcRecord(kItemA, 1.0f, -3);
    UUnivMeasData empty = plain;
    empty.m_vecData.clear();
    // Indices 0 to 5 give 0x100 shifted left by the index, so index 5 gives 0x2000, and 6 has no
    // flag. The value type counts only at index -3: at index 2 the type 6 record still gives
    // 0x400. Null data and a record without entries give 0.
    const struct
    {
        int32_t index;
        const UUnivMeasData* data;
        int32_t flag;
    } flags[] = {{0, &plain, 0x100}, {1, &plain, 0x200}, {2, &plain, 0x400}, {3, &plain, 0x800},
                 {4, &plain, 0x1000}, {5, &plain, 0x2000}, {6, &plain, 0}, {-1, &plain, 0},
                 {-3, &six, 8}, {-3, &plain, 0}, {-3, &empty, 0}, {-3, nullptr, 0}, {2, &six, 0x400}};
    for (const auto& c : flags)
    {
        SCOPED_TRACE(c.index);
        EXPECT_EQ(UMeasDBCalcHandler::GetChangeFlag(c.index, c.data), c.flag);
    }

    // Methods 0 and 2 answer source -8 and target 0 for the flags tried. Method 1 works on the
    // flagged index itself, and on the lower one if two are set: 0x600 holds 0x200 and 0x400 and
    // gives 1. Without an index flag the source is -1.
    const struct
    {
        int32_t method, flags, source, target;
    } indices[] = {{0, 0x400, -8, 0},  {2, 0x100, -8, 0},     {1, 0x100, 0, 0},   {1, 0x200, 1, 1},
                   {1, 0x400, 2, 2},   {1, 0x800, 3, 3},      {1, 0x1000, 4, 4},  {1, 0x2000, 5, 5},
                   {1, 0x600, 1, 1},   {1, 8, -1, 0},         {1, 0, -1, 0}};
    for (const auto& c : indices)
    {
        SCOPED_TRACE(c.flags);
        // The value 99 occurs in no row, so both outputs must have been written by the call.
        int32_t n_source = 99;
        int32_t n_target = 99;
        UMeasDBCalcHandler::GetRelativeUpdateIndex(c.method, c.flags, n_source, n_target);
        EXPECT_EQ(n_source, c.source);
        EXPECT_EQ(n_target, c.target);
    }

    // Several items can share a category, as 1049 and 1050 do; an item outside the table gives -1.
    const std::pair<int32_t, int32_t> categories[] = {{1027, 4}, {1047, 2}, {1049, 6}, {1050, 6}, {1051, 2},
                                                      {1053, 7}, {1054, 2}, {1034, -1}, {1058, -1}, {9999, -1}};
    for (const auto& [n_item, n_category] : categories)
        EXPECT_EQ(UMeasDBCalcHandler::PatientItemCategory(n_item), n_category) << n_item;
}

TEST_F(RecalcHandlerTest, SavingAnInputStoresItsDependentsAsPythonComputesThem)
{
    // Formulas of the fixture: Hyp = sqrt(a*a + b*b) per result index;
    // LnHyp = ln(h)*2 + 1 of the final Hyp; Ratio = p/q per side.
    const std::vector<double> expected = RecalcPython(
        "h = math.sqrt(3.0*3.0 + 4.5*4.5)\n"
        "print(repr(h), repr(math.log(h)*2 + 1))\n"
        "print(repr(math.sqrt(6.0*6.0 + 8.25*8.25)), repr(math.sqrt(5.0*5.0 + 12.5*12.5)))\n"
        "print(repr(6.0/4.0))\n");
    // Stops the test before the list is indexed if Python could not be run.
    ASSERT_EQ(expected.size(), 5u);

    std::vector<int32_t> affected;
    // The first save already lists both dependents although b is still missing: the list names the
    // items that were tried, whether or not a value came out.
    Save(kItemA, 3.0f, 0, "", &affected);
    Save(kItemB, 4.5f, 0, "", &affected);
    // Each save lists what it computed, ascending.
    EXPECT_EQ(affected, (std::vector<int32_t>{kHyp, kLnHyp, kHyp, kLnHyp}));
    EXPECT_EQ(m_pHandler->GetCalculatedIds(), (std::set<int32_t>{kHyp, kLnHyp}));
    float f_value = 0.0f;
    ASSERT_TRUE(Stored(kHyp, 0, f_value));
    // The values are stored as float and Python computes in double, hence a tolerance relative to
    // the result. Here h is sqrt(9 + 20.25), about 5.408.
    EXPECT_NEAR(f_value, expected[0], 1e-5 * expected[0]);
    // LnHyp takes the final Hyp as its input, so Hyp has to be computed and stored first within
    // the same save. The result is about 4.376.
    ASSERT_TRUE(Stored(kLnHyp, 0, f_value));
    EXPECT_NEAR(f_value, expected[1], 1e-5 * expected[1]);

    // A result saved at index 1 or 2 recomputes the per-result item at that
    // index only; the other indices keep their values.
    Save(kItemA, 6.0f, 1);
    // Completes the pair at index 1: sqrt(36 + 68.0625), about 10.201.
    Save(kItemB, 8.25f, 1);
    Save(kItemA, 5.0f, 2);
    // Only a at index 2 so far: the hypotenuse at 2 cannot be computed.
    EXPECT_FALSE(Stored(kHyp, 2, f_value));
    // With b present the result at index 2 appears: sqrt(25 + 156.25), about 13.463.
    Save(kItemB, 12.5f, 2);
    // Index 0 is read again after the saves at 1 and 2 to show that its value still stands.
    ASSERT_TRUE(Stored(kHyp, 0, f_value));
    EXPECT_NEAR(f_value, expected[0], 1e-5 * expected[0]);
    ASSERT_TRUE(Stored(kHyp, 1, f_value));
    EXPECT_NEAR(f_value, expected[2], 1e-5 * expected[2]);
    ASSERT_TRUE(Stored(kHyp, 2, f_value));
    EXPECT_NEAR(f_value, expected[3], 1e-5 * expected[3]);

    // A side-qualified calculation is computed for that side only.
    const std::string str_left = RecalcQualifier(QUAL_LOC, QUAL_LOC_LEFT);
    const std::string str_right = RecalcQualifier(QUAL_LOC, QUAL_LOC_RIGHT);
    Save(kItemP, 6.0f, 0, str_left);
    // Both inputs carry the left qualifier, so 6 / 4 = 1.5 is stored under left and no row appears
    // under right.
    Save(kItemQ, 4.0f, 0, str_left);
    ASSERT_TRUE(Stored(kRatio, 0, f_value, str_left));
    EXPECT_NEAR(f_value, expected[4], 1e-6);
    EXPECT_FALSE(Stored(kRatio, 0, f_value, str_right));

    EXPECT_TRUE(m_pAsserts->Reported().empty());
}

TEST_F(RecalcHandlerTest, ATypeSixValueRecomputesOnlyDependentsNotComputedPerResult)
{
    Save(kItemA, 3.0f, 0, "", nullptr, false);
    Save(kItemB, 4.0f, 0, "", nullptr, false);
    // The calculated item is saved by hand, because LnHyp needs a stored Hyp and the inputs above
    // were saved without recalculation.
    Save(kHyp, 5.0f, 0, "", nullptr, false);
    UUnivMeasData six = RecalcRecord(kItemA, 3.0f, -3);
    six.m_vecData[0].m_nValueType = 6;
    std::vector<int32_t> computed;
    // The record goes straight to the handler without being saved. Index -3 with type 6 gives flag
    // 8, which names no result index, so Hyp, computed per result, is passed over and LnHyp is
    // computed.
    m_pHandler->HandleDBRelativeCalc(&six, -3, &computed);
    EXPECT_EQ(computed, std::vector<int32_t>{kLnHyp});

    // Without a category the change is reported and nothing is computed.
    UUnivMeasData no_category = RecalcRecord(kItemA, 3.0f, 0);
    no_category.m_nItemParam = 0;
    computed.clear();
    m_pHandler->HandleDBRelativeCalc(&no_category, 0, &computed);
    EXPECT_TRUE(computed.empty());
    // The recorder holds the text of the failed condition, which here is the bare word false.
    EXPECT_EQ(m_pAsserts->Reported(), std::vector<std::string>{"false"});
}

TEST_F(RecalcHandlerTest, PatientInformationChangesRecomputeTheItemsThatReferToThem)
{
    // BMI = wt/(ht*ht)*10000; GA weeks = (exam date - LMP) in days / 7.
    const std::vector<double> expected = RecalcPython(
        "print(repr(65.0/(170.0*170.0)*10000), repr(72.5/(170.0*170.0)*10000))\n"
        "print(repr((datetime.date(2026, 12, 1) - datetime.date(2026, 6, 1)).days / 7))\n");
    // Two BMI values, about 22.491 and 25.087, and the weeks: 183 days / 7, about 26.143.
    ASSERT_EQ(expected.size(), 3u);

    UMeasPatientInfoDataDef info;
    info.m_ExamDateTime = UDateTime(UDate(2026, 12, 1), UTime(10, 0, 0, 0));
    // Equal records raise nothing.
    EXPECT_TRUE(m_pHandler->HandlePatientInfoChanged(&info, &info));
    EXPECT_TRUE(m_pHandler->GetCalculatedIds().empty());

    info.m_fHeight = 170.0f;
    info.m_fWeight = 65.0f;
    m_pStore->SavePatientInfo(info);
    // Saving the patient information is enough to reach the handler, which compares it with the
    // record before. Height and weight both changed, but the set names the BMI once.
    EXPECT_EQ(m_pHandler->GetCalculatedIds(), std::set<int32_t>{kBMI});
    float f_value = 0.0f;
    ASSERT_TRUE(Stored(kBMI, 0, f_value));
    EXPECT_NEAR(f_value, expected[0], 1e-5 * expected[0]);
    EXPECT_TRUE(m_pStore->MeasDataChanged());

    // A new weight alone recomputes the same item.
    info.m_fWeight = 72.5f;
    m_pStore->SavePatientInfo(info);
    ASSERT_TRUE(Stored(kBMI, 0, f_value));
    EXPECT_NEAR(f_value, expected[1], 1e-5 * expected[1]);
    // The exam date alone gives no GA, so no row may exist before the last menstrual period is
    // entered.
    EXPECT_FALSE(Stored(kGAWeeks, 0, f_value));

    // The last menstrual period gives the GA.
    info.m_eGAInputType = OBEDD_LMP;
    // The date is packed into one integer as year * 65536 + month * 256 + day, here 1 June 2026.
    // It is used together with the input type OBEDD_LMP set before it.
    info.m_nGAInputDate = 2026 * 65536 + 6 * 256 + 1;
    m_pStore->SavePatientInfo(info);
    ASSERT_TRUE(Stored(kGAWeeks, 0, f_value));
    EXPECT_NEAR(f_value, expected[2], 1e-5 * expected[2]);
    EXPECT_TRUE(m_pAsserts->Reported().empty());
}

TEST_F(RecalcHandlerTest, APatientChangeForAnotherExamAnswersFalseAndComputesNothing)
{
    UMeasPatientInfoDataDef before;
    before.m_nExamKey1 = 11;
    before.m_nExamKey2 = 1;
    // A handler of its own on the same store, so that its set of calculated ids starts empty and
    // the fixture's handler plays no part.
    UMeasDBCalcHandler handler(m_pStore.get());
    // Each row differs from exam 11, 1 in one key only, so a difference in either key must be
    // enough to refuse the change.
    const struct
    {
        int32_t key1, key2;
    } others[] = {{12, 1}, {11, 2}};
    for (const auto& other : others)
    {
        UMeasPatientInfoDataDef now = before;
        now.m_nExamKey1 = other.key1;
        now.m_nExamKey2 = other.key2;
        // Height and weight would raise the BMI within the same exam, so the empty result below is
        // due to the exam keys alone.
        now.m_fHeight = 170.0f;
        now.m_fWeight = 65.0f;
        EXPECT_FALSE(handler.HandlePatientInfoChanged(&now, &before));
        EXPECT_TRUE(handler.GetCalculatedIds().empty());
        float f_value = 0.0f;
        EXPECT_FALSE(Stored(kBMI, 0, f_value));
    }
    // A record without an exam before takes the new exam's information.
    UMeasPatientInfoDataDef none;
    UMeasPatientInfoDataDef now;
    now.m_nExamKey1 = 12;
    now.m_fHeight = 170.0f;
    now.m_fWeight = 65.0f;
    // Here the keys differ as well, but the record before has none set, so the change is accepted
    // and the BMI computed.
    EXPECT_TRUE(handler.HandlePatientInfoChanged(&now, &none));
    EXPECT_EQ(handler.GetCalculatedIds(), std::set<int32_t>{kBMI});
}

TEST_F(RecalcHandlerTest, TheProfileTotalSumsItsPartsAndIsRemovedWhenARequiredPartIsMissing)
{
    const std::string str_fetus1 = RecalcQualifier(QUAL_FETUS, 1);
    const std::string str_fetus2 = RecalcQualifier(QUAL_FETUS, 2);
    std::string str_total;
    // Parts 8048 to 8052; 8049 may be missing. Part values are truncated.
    ASSERT_TRUE(m_pStore->SaveAnalysisData("2", "8048", str_fetus1));
    EXPECT_FALSE(m_pStore->GetAnalysisData(str_total, "8054", str_fetus1));
    ASSERT_TRUE(m_pStore->SaveAnalysisData("2.9", "8050", str_fetus1));
    ASSERT_TRUE(m_pStore->SaveAnalysisData("2", "8051", str_fetus1));
    ASSERT_TRUE(m_pStore->SaveAnalysisData("0", "8052", str_fetus1));
    // The saves themselves produced the total: 2 + 2 + 2 + 0 = 6, with "2.9" counted as 2 and 8049
    // left out.
    ASSERT_TRUE(m_pStore->GetAnalysisData(str_total, "8054", str_fetus1));
    EXPECT_EQ(str_total, "6");
    ASSERT_TRUE(m_pStore->SaveAnalysisData("2", "8049", str_fetus1));
    // The optional part is added once it is there: 6 + 2 = 8.
    ASSERT_TRUE(m_pStore->GetAnalysisData(str_total, "8054", str_fetus1));
    EXPECT_EQ(str_total, "8");
    // The total belongs to one fetus; the parts of fetus 1 must not produce one for fetus 2.
    EXPECT_FALSE(m_pStore->GetAnalysisData(str_total, "8054", str_fetus2));

    // A required part gone: no partial sum stays.
    ASSERT_TRUE(m_pStore->ClearAnalysisData("8050", str_fetus1));
    UMeasQualifier fetus1(str_fetus1);
    fetus1.ParseQualifierString();
    // The handler is called directly after the part is cleared, and has to remove the 8 stored
    // before rather than leave it or store the sum of the remaining parts.
    m_pHandler->HandleFBPItemChanged(&fetus1);
    EXPECT_FALSE(m_pStore->GetAnalysisData(str_total, "8054", str_fetus1));

    // A saved profile part reaches the handler with its qualifier.
    ASSERT_TRUE(m_pStore->SaveAnalysisData("1", "8050", str_fetus1));
    // Carries the id of a profile part and the fetus, from which the handler finds the total to
    // bring up to date.
    UUnivMeasData part = RecalcRecord(8050, 1.0f, 0, str_fetus1);
    // The list of computed items is optional, so null is passed. The new total is 2 + 2 + 1 + 2 +
    // 0 = 7.
    m_pHandler->HandleDBRelativeCalc(&part, 0, nullptr);
    ASSERT_TRUE(m_pStore->GetAnalysisData(str_total, "8054", str_fetus1));
    EXPECT_EQ(str_total, "7");
}

TEST_F(RecalcHandlerTest, RecomputingOnRequestAndAfterMethodChangesFillsEveryStoredQualifier)
{
    Save(kItemA, 3.0f, 0, "", nullptr, false);
    Save(kItemB, 4.0f, 0, "", nullptr, false);
    float f_value = 0.0f;
    ASSERT_FALSE(Stored(kHyp, 0, f_value));
    // Asking for Hyp also computes LnHyp, which depends on it: both rows exist afterwards, with
    // sqrt(9 + 16) = 5 for Hyp.
    m_pHandler->ReCalcItemValue(kHyp);
    ASSERT_TRUE(Stored(kHyp, 0, f_value));
    EXPECT_FLOAT_EQ(f_value, 5.0f);
    ASSERT_TRUE(Stored(kLnHyp, 0, f_value));

    // Only stored calculation items (and with the flag their relatives)
    // are brought in line.
    UDBMeasManage store{UMeasPatientInfoDataDef()};
    auto* p_handler = dynamic_cast<UMeasDBCalcHandler*>(store.GetCalculator());
    ASSERT_NE(p_handler, nullptr);
    const std::string str_left = RecalcQualifier(QUAL_LOC, QUAL_LOC_LEFT);
    for (auto [n_item, f_input] : {std::pair{kItemP, 9.0f}, std::pair{kItemQ, 3.0f}})
    {
        UUnivMeasData data = RecalcRecord(n_item, f_input, 0, str_left);
        ASSERT_TRUE(store.SaveData(&data, false, nullptr));
    }
    UMeasQualifier left(str_left);
    left.ParseQualifierString();
    UMeasDBData row;
    // Without the flag only calculated items already stored are looked at. There are none, so no
    // ratio appears.
    p_handler->CheckCalcMethodChange(false);
    EXPECT_FALSE(store.GetDataByIndex(row, kRatio, &left, 0));
    // With the flag the relatives of the stored p and q are included, and the ratio 9 / 3 = 3 is
    // stored for the left side.
    p_handler->CheckCalcMethodChange(true);
    ASSERT_TRUE(store.GetDataByIndex(row, kRatio, &left, 0));
    EXPECT_FLOAT_EQ(row.GetFloatValue(), 3.0f);
    // Checked before the two requests that are meant to be reported, since the recorder keeps all
    // texts until the end of the test.
    EXPECT_TRUE(m_pAsserts->Reported().empty());

    // A request for an item without a definition is reported.
    p_handler->ReCalcItemValue(4242);
    std::vector<std::string> reported = m_pAsserts->Reported();
    // Searches for the text instead of comparing the whole list, so further reports from the same
    // request do no harm.
    EXPECT_NE(std::find(reported.begin(), reported.end(), "p_item"), reported.end());
    // A measured item is no calculation: reported, its dependents still
    // computed.
    store.ClearAllData();
    // New inputs after clearing the store, so that the 4 expected below cannot be the ratio of 3
    // from before.
    for (auto [n_item, f_input] : {std::pair{kItemP, 8.0f}, std::pair{kItemQ, 2.0f}})
    {
        UUnivMeasData data = RecalcRecord(n_item, f_input, 0, str_left);
        ASSERT_TRUE(store.SaveData(&data, false, nullptr));
    }
    p_handler->ReCalcItemValue(kItemP);
    reported = m_pAsserts->Reported();
    EXPECT_NE(std::find(reported.begin(), reported.end(), "p_item && p_item->IsCalcItem()"), reported.end());
    // The request for p itself was reported, yet the ratio that uses p was computed: 8 / 2 = 4,
    // under the left qualifier of the stored inputs.
    ASSERT_TRUE(store.GetDataByIndex(row, kRatio, &left, 0));
    EXPECT_FLOAT_EQ(row.GetFloatValue(), 4.0f);
}

TEST_F(RecalcHandlerTest, EachChangedPatientFieldRaisesItsOwnItems)
{
    const std::set<int32_t> none;
    // Each row changes one field through a lambda without captures, which converts to the plain
    // function pointer held in the struct. The set is compared in full, so an extra item fails a
    // row just as a missing one does.
    const struct
    {
        const char* field;
        void (*change)(UMeasPatientInfoDataDef&);
        std::set<int32_t> computed;
    } cases[] = {
        {"height", [](UMeasPatientInfoDataDef& i) { i.m_fHeight = 150.0f; }, {kBMI}},
        {"weight", [](UMeasPatientInfoDataDef& i) { i.m_fWeight = 50.0f; }, {kBMI}},
        {"heart rate", [](UMeasPatientInfoDataDef& i) { i.m_nHR = 72; }, {7712, 7713}},
        {"LMP", [](UMeasPatientInfoDataDef& i) { i.m_nGAInputDate = 2026 * 65536 + 5 * 256 + 1; }, {kGAWeeks}},
        {"GA input kind", [](UMeasPatientInfoDataDef& i) { i.m_eGAInputType = OBEDD_NONE; }, {kGAWeeks}},
        {"PSA", [](UMeasPatientInfoDataDef& i) { i.m_fPSA = 4.0f; }, {7714}},
        // -1.0000005 is the nearest float within 1e-6 of the PSA -1.
        {"PSA within 1e-6", [](UMeasPatientInfoDataDef& i) { i.m_fPSA = -1.0000005f; }, none},
        {"PSA beyond 1e-6", [](UMeasPatientInfoDataDef& i) { i.m_fPSA = -1.00001f; }, {7714}},
        {"nothing", [](UMeasPatientInfoDataDef&) {}, none},
    };
    // The common starting point of all rows, with height, weight and menstrual date filled in. The
    // PSA is not set here; the two rows close to -1 depend on that being its initial value.
    UMeasPatientInfoDataDef before;
    before.m_ExamDateTime = UDateTime(UDate(2026, 12, 1), UTime(10, 0, 0, 0));
    before.m_fHeight = 170.0f;
    before.m_fWeight = 65.0f;
    before.m_eGAInputType = OBEDD_LMP;
    before.m_nGAInputDate = 2026 * 65536 + 6 * 256 + 1;
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.field);
        // A new handler for each row, so that ids from an earlier row cannot add to the set.
        UMeasDBCalcHandler handler(m_pStore.get());
        UMeasPatientInfoDataDef now = before;
        c.change(now);
        // The answer is true even when no field changed; false is for another exam and does not
        // mean that there was nothing to do.
        EXPECT_TRUE(handler.HandlePatientInfoChanged(&now, &before));
        EXPECT_EQ(handler.GetCalculatedIds(), c.computed);
    }
}

TEST_F(RecalcHandlerTest, AnAveragedObstetricItemAlsoRecomputesBothGrowthPercentiles)
{
    UUnivMeasData fl = RecalcRecord(6751, 4.0f, 0);
    // The item parameter 7 replaces the general one that RecalcRecord fills in; the growth
    // percentiles depend on it.
    fl.m_nItemParam = 7;
    std::vector<int32_t> computed;
    ASSERT_TRUE(m_pStore->SaveData(&fl, true, &computed));
    // Only these two of the four growth-percentile items are expected, in ascending order.
    EXPECT_EQ(computed, (std::vector<int32_t>{112437, 112441}));
    // Under another package the growth percentiles are not added.
    UUnivMeasData a = RecalcRecord(kItemA, 4.0f, 0);
    // The list is added to and not replaced, so it has to be emptied before the second save.
    computed.clear();
    ASSERT_TRUE(m_pStore->SaveData(&a, true, &computed));
    EXPECT_EQ(computed, (std::vector<int32_t>{kHyp, kLnHyp}));
}

TEST_F(RecalcHandlerTest, TheRenalAorticRatioIsComputedForBothSidesWhenTheAortaChanges)
{
    // Of definition/recalc-items.sql: the aorta peak velocity has no
    // qualifier; the renal aortic ratio and a plain ratio of the same form
    // are side qualified.
    constexpr int32_t kAorta = 114767;
    constexpr int32_t kRenal = 6705;
    constexpr int32_t kRenalAorticRatio = 114772;
    constexpr int32_t kPlainRatio = 7720;
    const std::string str_left = RecalcQualifier(QUAL_LOC, QUAL_LOC_LEFT);
    const std::string str_right = RecalcQualifier(QUAL_LOC, QUAL_LOC_RIGHT);
    // The renal values are stored for both sides without recalculation, so that the save of the
    // aorta is the first to compute anything.
    Save(kRenal, 8.0f, 0, str_left, nullptr, false);
    Save(kRenal, 6.0f, 0, str_right, nullptr, false);

    std::vector<int32_t> computed;
    Save(kAorta, 4.0f, 0, "", &computed);
    // The ratio is listed once although it is computed for two sides, and the plain ratio of the
    // same form is not listed.
    EXPECT_EQ(computed, std::vector<int32_t>{kRenalAorticRatio});
    float f_value = 0.0f;
    ASSERT_TRUE(Stored(kRenalAorticRatio, 0, f_value, str_left));
    // 8 / 4 = 2 on the left and 6 / 4 = 1.5 on the right: each side takes its own renal value and
    // the one aorta value without a side.
    EXPECT_FLOAT_EQ(f_value, 2.0f);
    ASSERT_TRUE(Stored(kRenalAorticRatio, 0, f_value, str_right));
    EXPECT_FLOAT_EQ(f_value, 1.5f);
    // Its qualifier does not fit the aorta's: not computed.
    EXPECT_FALSE(Stored(kPlainRatio, 0, f_value, str_left));
    EXPECT_FALSE(Stored(kPlainRatio, 0, f_value, str_right));
    EXPECT_TRUE(m_pAsserts->Reported().empty());
}
