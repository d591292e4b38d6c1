/*
 * Drives the automatic calculation controller through the messages it subscribes to and checks
 * what it keeps and what it stores. Records go in through Deliver; the controller completes the
 * calculated ones from the other records, the stored values and the item definitions, and
 * ResultValue or StoredRows reads the outcome. SwitchOn sets the two flags without which refresh
 * and save do nothing. Recorders play the manager and the image clock where a test needs them.
 * Store, definitions and measurement parameters are shared state, so a test sets what it depends
 * on before it publishes.
 */
#include "SpecialCtlHarness.h"

#include "ScopedCachedNow.h"
#include "UAutoCalcController.h"
#include "UBSACalculator.h"
#include "UBaseMeasItemDefEx.h"
#include "UControllerDataStrategy.h"
#include "UDataBaseDataStrategy.h"
#include "UImageDateTime.h"
#include "UMeasControlRootElement.h"
#include "UMeasDefEdges.h"
#include "UMeasDataInfo.h"
#include "UMeasDefManagerEx.h"
#include "UMeasPatientInfoDataDef.h"

#include <cmath>
#include <fstream>
#include <sstream>

using namespace special_test;

namespace
{
namespace ac
{
// These ids have to match the rows that the two SQL scripts of the suite define; an id without a
// definition has no formula or unit.
constexpr int32_t kLVOTDiam = 171001;
constexpr int32_t kVTI = 171002;
constexpr int32_t kHR = 171003;
constexpr int32_t kVmax = 171004;
constexpr int32_t kDate = 171006;
constexpr int32_t kTime = 171007;
constexpr int32_t kSV = 171010;
constexpr int32_t kCO = 171011;
constexpr int32_t kCI = 171012;
constexpr int32_t kSI = 171013;
constexpr int32_t kVF = 171020;
constexpr int32_t kTamean = 171021;
constexpr int32_t kVFArea = 171022;
constexpr int32_t kArea = 171023;
constexpr int32_t kDiam = 171024;
constexpr int32_t kLimitedTwice = 171040;
constexpr int32_t kLimited = 171041;
} // namespace ac

// One record as the automatic calculation publishes it.
UUnivMeasData AutoCalcRecord(int32_t n_item, float f_value, int32_t n_unit, bool b_valid = true)
{
    // Calculated items are passed with a filler such as 0 or -7, so a test can see whether the
    // controller replaced it.
    UUnivMeasData data;
    data.m_nItemId = n_item;
    data.m_bValid = b_valid;
    data.m_nMeasSequence = 0;
    UResultDataItem entry = UResultDataItem::Make(0, n_unit, 0, 2);
    entry.m_value.fValue = f_value;
    data.m_vecData.push_back(entry);
    return data;
}

class AutoCalcControllerTest : public SpecialCtlHarness
{
protected:
    static void SetUpTestSuite()
    {
        // The definitions are loaded once for the whole suite, so a test that alters one has to
        // put it back.
        SetUpSuiteWithRows(meas_test::ReadTestScript("definition/special-items.sql") +
                           meas_test::ReadTestScript("definition/autocalc-items.sql"));
    }
    void TearDown() override
    {
        // Both recorders go before the base fixture, and no later test finds a manager or a clock
        // it did not ask for.
        m_pManager.reset();
        m_pClock.reset();
        SpecialCtlHarness::TearDown();
    }

    // The controller as the root makes and subscribes it.
    UAutoCalcController* Make(bool b_with_store = true)
    {
        // Without a store the save strategy is null; otherwise it is the fixture's own member, so
        // the controller must not outlive the fixture.
        UControllerCreateInfo info;
        info.m_nMeasId = UAutoCalcController::s_nAutoCalcItemId;
        info.m_nChannel = -1;
        info.m_nGroupId = 1;
        info.m_pDefaultStrategy = new UControllerDataStrategy();
        info.m_pCandidateStrategy = new UControllerDataStrategy();
        info.m_pSaveStrategy = b_with_store ? &m_saveStrategy : nullptr;
        UBaseMeasController* p = UAutoCalcController::Create(m_pParent.get(), info);
        // A controller fresh from Create has not been subscribed. Without this loop the Publish
        // calls of the tests would not reach it.
        for (int n_message : UAutoCalcController::s_aSubscriptions)
            p->SubscribeMessage(n_message);
        return static_cast<UAutoCalcController*>(p);
    }
    static long long Publish(int n_message, short n_wparam, long long n_lparam)
    {
        // The publisher is a throwaway object with id 0: receivers are found by subscription, not
        // by who sends.
        UObject publisher(nullptr, 0);
        return publisher.PublishMessage(n_message, n_wparam, n_lparam);
    }
    static void Deliver(std::vector<UUnivMeasData>& vec_records)
    {
        // The list travels as an address, with wParam 1 meaning there is data. The records must
        // therefore live until the call returns.
        Publish(UAutoCalcController::s_nMsgAutoCalcData, 1, Addr(&vec_records));
    }
    static void SwitchOn(bool b_on, bool b_valid)
    {
        // On and valid are two separate messages and two separate flags, which lets a test switch
        // one without the other.
        Publish(UAutoCalcController::s_nMsgOnOff, 0, b_on ? 1 : 0);
        Publish(UAutoCalcController::s_nMsgResultValid, 0, b_valid ? 1 : 0);
    }
    void SetDogWeight(float f_kg)
    {
        UMeasPatientInfoDataDef info;
        // The stored patient data is read first and only weight, unit and species are changed, so
        // the other fields survive the save.
        m_pDb->GetPatientInfo(info);
        info.m_fWeight = f_kg;
        info.m_eWeightUnit = 8000;
        info.m_eVetSpecies = VET_DOG;
        m_pDb->SavePatientInfo(info);
    }
    // The review program: the manager answers that it is the back application.
    void ReviewProgram()
    {
        // Code that asks object 2471 gets the answer 1 from here on. Without this call no such
        // object is set up by the fixture, which is how the other program is played.
        m_pManager = std::make_unique<meas_test::MeasRecorder>(2471, 1);
    }
    static void ExpectNear(float f_actual, double d_expected, const char* sz_what)
    {
        // The tolerance is one part in ten thousand with a floor of 1e-6: an expected 500 may be
        // off by 0.05, an expected 0 by 1e-6. Without the floor, an expected 0 would demand an
        // exact match.
        const double d_tolerance = std::max(1e-6, std::fabs(d_expected) * 1e-4);
        EXPECT_NEAR(f_actual, d_expected, d_tolerance) << sz_what;
    }
    size_t Rows(int32_t n_item) { return StoredRows(n_item).size(); }

    std::unique_ptr<meas_test::MeasRecorder> m_pManager;
    std::unique_ptr<meas_test::MeasRecorder> m_pClock;
};

// The oracle table: the same forms worked out by autocalc_values.py.
std::vector<std::vector<double>> AutoCalcCases()
{
    std::ifstream in(std::string(TEST_DATA_DIR) + "/autocalc/autocalc-values.tsv");
    std::string str_line;
    // The first line is read and dropped, as it holds the column heads.
    std::getline(in, str_line);
    std::vector<std::vector<double>> cases;
    while (std::getline(in, str_line))
    {
        std::istringstream cells(str_line);
        std::vector<double> row;
        double d_cell = 0.0;
        // Reading a line stops at the first cell that is no number, so a damaged line ends up
        // short and is dropped by the test for 13 cells.
        while (cells >> d_cell)
            row.push_back(d_cell);
        if (row.size() == 13)
            cases.push_back(row);
    }
    return cases;
}

TEST_F(AutoCalcControllerTest, CalculatedRecordsMatchTheClinicalForms)
{
    const std::vector<std::vector<double>> cases = AutoCalcCases();
    // A missing file or a dropped line gives fewer than four rows, and without this check the loop
    // could pass having tested nothing.
    ASSERT_EQ(cases.size(), 4U);
    // One controller serves all rows, so each publication has to replace the results of the
    // previous one.
    UAutoCalcController* p = Make();
    for (const std::vector<double>& c : cases)
    {
        SCOPED_TRACE(c[0]);
        // Columns 0 to 6 are the inputs: LVOT diameter, VTI, heart rate, weight, Tamean, vessel
        // diameter and area. Columns 7 to 12 are the expected results in the order checked below.
        const auto f = [&c](size_t i) { return static_cast<float>(c[i]); };
        // The diameter is put in the store while its record below carries 0, so the check against
        // column 0 shows that the controller fetched it from there.
        StoreValue(ac::kLVOTDiam, "", 0, f(0), 3001);
        StoreValue(ac::kDiam, "", 0, f(5), 3001);
        StoreValue(ac::kArea, "", 0, f(6), 2002);
        SetDogWeight(f(3));
        // The diameter record, then the measured values, then the results
        // in the order they depend on one another.
        std::vector<UUnivMeasData> records = {
            AutoCalcRecord(ac::kLVOTDiam, 0.0F, 3001), AutoCalcRecord(ac::kVTI, f(1), 3001),
            AutoCalcRecord(ac::kHR, f(2), 13000),      AutoCalcRecord(ac::kSV, 0.0F, 6003),
            AutoCalcRecord(ac::kCO, 0.0F, 7002),       AutoCalcRecord(ac::kCI, 0.0F, 13000),
            AutoCalcRecord(ac::kSI, 0.0F, 13000),      AutoCalcRecord(ac::kTamean, f(4), 5002),
            AutoCalcRecord(ac::kVF, 0.0F, 7001),       AutoCalcRecord(ac::kVFArea, 0.0F, 7001)};
        Deliver(records);
        ExpectNear(ResultValue(p, ac::kLVOTDiam), c[0], "LVOTd");
        ExpectNear(ResultValue(p, ac::kSV), c[7], "SV");
        ExpectNear(ResultValue(p, ac::kCO), c[8], "CO");
        ExpectNear(ResultValue(p, ac::kCI), c[9], "CI");
        ExpectNear(ResultValue(p, ac::kSI), c[10], "SI");
        ExpectNear(ResultValue(p, ac::kVF), c[11], "VF");
        ExpectNear(ResultValue(p, ac::kVFArea), c[12], "VF area");
    }
    EXPECT_EQ(p->GetMeasId(), UAutoCalcController::s_nAutoCalcItemId);
    delete p;
}

TEST_F(AutoCalcControllerTest, EmptyPublicationClearsTheWindowAndKeepsTheRecords)
{
    UAutoCalcController* p = Make();
    std::vector<UUnivMeasData> records = {AutoCalcRecord(ac::kVTI, 20.0F, 3001)};
    Deliver(records);
    ASSERT_EQ(p->GetResult().size(), 1U);
    // wParam 0: the window is emptied (a group without items goes out).
    m_pGroups->vecGroups.clear();
    // The list passed is still full, so what empties the window is wParam 0 and not a lack of
    // records. The controller's own results stay, as a later refresh or save works on them.
    Publish(UAutoCalcController::s_nMsgAutoCalcData, 0, Addr(&records));
    EXPECT_EQ(p->GetResult().size(), 1U);
    // Without this check, calling back() on an empty list would be undefined when no group was
    // sent.
    ASSERT_FALSE(m_pGroups->vecGroups.empty());
    EXPECT_TRUE(m_pGroups->vecGroups.back().group.m_vecItem.empty());
    // A null list does the same.
    m_pGroups->vecGroups.clear();
    Publish(UAutoCalcController::s_nMsgAutoCalcData, 1, 0);
    EXPECT_EQ(p->GetResult().size(), 1U);
    ASSERT_FALSE(m_pGroups->vecGroups.empty());
    EXPECT_TRUE(m_pGroups->vecGroups.back().group.m_vecItem.empty());
    delete p;
}

TEST_F(AutoCalcControllerTest, RefreshOnlyWhileOnAndValid)
{
    StoreValue(ac::kDiam, "", 0, 0.6F, 3001);
    UAutoCalcController* p = Make();
    std::vector<UUnivMeasData> records = {AutoCalcRecord(ac::kTamean, 10.0F, 5002),
                                          AutoCalcRecord(ac::kVF, 0.0F, 7001)};
    Deliver(records);
    const float f_before = ResultValue(p, ac::kVF);
    // With the stored diameter 0.6 this is 10 * 0.7854 * 0.36 * 60, about 169.6.
    ExpectNear(f_before, 10.0 * M_PI / 4.0 * 0.36 * 60.0, "VF");
    // A newly measured diameter reaches the volume flow only when both
    // flags are on.
    StoreValue(ac::kDiam, "", 0, 0.8F, 3001);
    // The three combinations with at least one flag off. The new diameter 0.8 is already stored,
    // so a refresh that got through would change the value.
    for (const auto& [b_on, b_valid] : {std::pair{false, false}, {true, false}, {false, true}})
    {
        SwitchOn(b_on, b_valid);
        Publish(UAutoCalcController::s_nMsgRefreshData, 0, 0);
        EXPECT_FLOAT_EQ(ResultValue(p, ac::kVF), f_before) << b_on << b_valid;
    }
    SwitchOn(true, true);
    Publish(UAutoCalcController::s_nMsgRefreshData, 0, 0);
    // Only the diameter has changed: 0.8 squared is 0.64, giving about 301.6. The Tamean of 10 was
    // not sent again, so the refresh works on the records kept from the last publication.
    ExpectNear(ResultValue(p, ac::kVF), 10.0 * M_PI / 4.0 * 0.64 * 60.0, "VF after");
    delete p;
}

TEST_F(AutoCalcControllerTest, KeenVTISavedTwiceGivesTwoDatedEntriesWithADiameterEach)
{
    // The save and the comparison further down each ask for the current time. They agree to the
    // millisecond only if the clock is held for the length of the test.
    ScopedCachedNow now;
    UAutoCalcController* p = Make();
    SwitchOn(true, true);
    std::vector<UUnivMeasData> records = {AutoCalcRecord(ac::kLVOTDiam, 2.1F, 3001),
                                          AutoCalcRecord(ac::kVTI, 19.5F, 3001),
                                          AutoCalcRecord(ac::kHR, 72.0F, 13000)};
    // The cine diameter of a review program stands in for the store.
    ReviewProgram();
    Deliver(records);
    // Has to exist before the first save, since a subscriber hears only what is published during
    // its life.
    meas_test::MeasSubscriber saved({UAutoCalcController::s_nMsgKeenVTISaved});
    // Nothing is delivered between the two saves, so both write the same records, and the second
    // must take index 1 and not overwrite index 0.
    Publish(UAutoCalcController::s_nMsgSaveKeenVTI, 0, 0);
    Publish(UAutoCalcController::s_nMsgSaveKeenVTI, 0, 0);
    EXPECT_EQ(saved.vecMessages.size(), 2U);
    const std::vector<UMeasDBData> dates = StoredRows(ac::kDate);
    ASSERT_EQ(dates.size(), 2U);
    EXPECT_EQ(dates[0].GetIndex(), 0);
    EXPECT_EQ(dates[1].GetIndex(), 1);
    // No image clock here: the entry is dated now.
    const UDateTime stamp = USysTimer::CurrentDateTime();
    // The date is stored as a Julian day number in a float. Such numbers, around 2.46 million, lie
    // below 2^24, up to which a float holds every whole number.
    EXPECT_FLOAT_EQ(dates[0].GetFloatValue(), static_cast<float>(stamp.Date().GetJulian()));
    const std::vector<UMeasDBData> times = StoredRows(ac::kTime);
    ASSERT_EQ(times.size(), 2U);
    // Milliseconds since midnight. Past 16777216, at about 04:39:37, a float no longer holds every
    // millisecond, so the expected value is cast to float as well.
    EXPECT_FLOAT_EQ(times[1].GetFloatValue(),
                    static_cast<float>(((stamp.Hour() * 60 + stamp.Minute()) * 60 + stamp.Second()) * 1000 +
                                       stamp.MSecond()));
    EXPECT_EQ(Rows(ac::kVTI), 2U);
    EXPECT_EQ(Rows(ac::kHR), 2U);
    const std::vector<UMeasDBData> diameters = StoredRows(ac::kLVOTDiam);
    // The second entry gets its own diameter row, so each VTI can be read together with a diameter
    // of the same index.
    ASSERT_EQ(diameters.size(), 2U);
    EXPECT_FLOAT_EQ(diameters[1].GetFloatValue(), 2.1F);
    delete p;
}

TEST_F(AutoCalcControllerTest, ImageClockDatesTheEntry)
{
    UImageDateTime image_time;
    image_time.nDay = 2460000;
    // This is 01:02:03.004: 3600000 + 120000 + 3000 + 4.
    image_time.nMSecOfDay = 3723004;
    // The recorder answers with the address of the local above, so the clock may be asked only
    // while this test runs.
    m_pClock = std::make_unique<meas_test::MeasRecorder>(UAutoCalcController::s_nImageClockId, Addr(&image_time));
    UAutoCalcController* p = Make();
    SwitchOn(true, true);
    std::vector<UUnivMeasData> records = {AutoCalcRecord(ac::kVTI, 19.5F, 3001)};
    Deliver(records);
    Publish(UAutoCalcController::s_nMsgSaveKeenVTI, 0, 0);
    // One save asks the clock once, so date and time of an entry come from the same answer.
    ASSERT_EQ(m_pClock->Of(UAutoCalcController::s_nMsgImageDateTime).size(), 1U);
    EXPECT_EQ(m_pClock->Of(UAutoCalcController::s_nMsgImageDateTime)[0].nWParam, 9);
    ASSERT_EQ(StoredRows(ac::kDate).size(), 1U);
    EXPECT_FLOAT_EQ(StoredRows(ac::kDate)[0].GetFloatValue(), 2460000.0F);
    EXPECT_FLOAT_EQ(StoredRows(ac::kTime)[0].GetFloatValue(), 3723004.0F);
    // Not valid: nothing is saved.
    SwitchOn(true, false);
    Publish(UAutoCalcController::s_nMsgSaveKeenVTI, 0, 0);
    // Still the one row from the valid save: the on flag alone does not let a save through.
    EXPECT_EQ(StoredRows(ac::kDate).size(), 1U);
    delete p;
}

TEST_F(AutoCalcControllerTest, EmptyValueMarkerIsSkippedButCounted)
{
    UAutoCalcController* p = Make();
    SwitchOn(true, true);
    // One heart rate is stored beforehand, so the numbering has something to continue from and the
    // saved 80 must go to index 1.
    StoreValue(ac::kHR, "", 0, 60.0F, 13000);
    // 1e16 marks a value that is not there. The VTI gets no row, but the heart rate and diameter
    // of the same save are still written.
    std::vector<UUnivMeasData> records = {AutoCalcRecord(ac::kVTI, 1e16F, 3001),
                                          AutoCalcRecord(ac::kHR, 80.0F, 13000),
                                          AutoCalcRecord(ac::kLVOTDiam, 2.0F, 3001)};
    ReviewProgram();
    UMeasParamMng::GetInstance()->SetVTICinDiam(2.0F);
    Deliver(records);
    Publish(UAutoCalcController::s_nMsgSaveKeenVTI, 0, 0);
    EXPECT_EQ(Rows(ac::kVTI), 0U);
    // HR went to index 1 (one stored before); the diameter fills 0 and 1.
    ASSERT_EQ(Rows(ac::kHR), 2U);
    const std::vector<UMeasDBData> diameters = StoredRows(ac::kLVOTDiam);
    // The diameter is written for index 0 too, although that heart rate was stored before this
    // save: missing entries are filled up to the newest index.
    ASSERT_EQ(diameters.size(), 2U);
    EXPECT_EQ(diameters[0].GetIndex(), 0);
    EXPECT_EQ(diameters[1].GetIndex(), 1);
    EXPECT_TRUE(UAutoCalcController::IsEmptyValue(1e16F));
    // The limit lies above 9.9e15 and no higher than 1e16, so large numbers short of the marker
    // still count as values.
    EXPECT_FALSE(UAutoCalcController::IsEmptyValue(9.9e15F));
    delete p;
}

TEST_F(AutoCalcControllerTest, ReviewProgramTakesTheCineDiameterWhenThereIsOne)
{
    ReviewProgram();
    UAutoCalcController* p = Make();
    // A cine diameter of 2.4 replaces the record's 1.7. A cine diameter of 0 counts as none, and
    // the 1.7 stays.
    for (const auto& [f_cine, f_expected] : {std::pair{2.4F, 2.4F}, {0.0F, 1.7F}})
    {
        SCOPED_TRACE(f_cine);
        UMeasParamMng::GetInstance()->SetVTICinDiam(f_cine);
        std::vector<UUnivMeasData> records = {AutoCalcRecord(ac::kLVOTDiam, 1.7F, 3001)};
        Deliver(records);
        EXPECT_FLOAT_EQ(ResultValue(p, ac::kLVOTDiam), f_expected);
    }
    delete p;
}

TEST_F(AutoCalcControllerTest, RecordsWithoutValuesAreLeftAlone)
{
    UAutoCalcController* p = Make();
    // A usable diameter is stored on purpose: even so, the controller must not add a value to a
    // record that came without one.
    StoreValue(ac::kLVOTDiam, "", 0, 2.0F, 3001);
    std::vector<UUnivMeasData> records = {AutoCalcRecord(ac::kLVOTDiam, 0.0F, 3001),
                                          AutoCalcRecord(ac::kVTI, 20.0F, 3001)};
    // With no entry left, front() on the list would be undefined, so the controller has to look
    // before it writes.
    records[0].m_vecData.clear();
    UUnivMeasData sv = AutoCalcRecord(ac::kSV, 0.0F, 6003);
    sv.m_vecData.clear();
    records.push_back(sv);
    Deliver(records);
    // The two records without values are still kept among the results and are not dropped.
    ASSERT_EQ(p->GetResult().size(), 3U);
    for (const UUnivMeasData& data : p->GetResult())
    {
        if (data.m_nItemId != ac::kVTI)
        {
            EXPECT_TRUE(data.m_vecData.empty()) << data.m_nItemId;
        }
    }
    delete p;
}

TEST_F(AutoCalcControllerTest, VariableLimitsAndUnsetValues)
{
    // The accepted rows fit 2x + 1: 1.0 gives 3 and 0.5 gives 2. The starting value -5 is no
    // result of the formula here, so finding it again means the calculation was refused.
    const struct
    {
        float f_x;
        bool b_valid;
        float f_expected; // the record's value after the calculation
    } cases[] = {
        {1.0F, true, 3.0F},       // at the high limit: accepted
        {0.5F, true, 2.0F},
        {1.00001F, true, -5.0F},  // above it: the record keeps its value
        // Not valid: x stays unset and the formula is still evaluated, to
        // the calculator's answer for an unset variable.
        {0.7F, false, UAutoCalcController::s_fEmptyValue},
    };
    UAutoCalcController* p = Make();
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.f_x);
        std::vector<UUnivMeasData> records = {AutoCalcRecord(ac::kLimited, c.f_x, 3001, c.b_valid),
                                              AutoCalcRecord(ac::kLimitedTwice, -5.0F, 3001)};
        // The calculated record is not one the controller completes
        // itself; it goes through the formula evaluation directly.
        Deliver(records);
        // Works on a copy, so the record the controller keeps is not touched. The variable's value
        // still comes from the records delivered just before.
        UUnivMeasData twice = records[1];
        p->CalcVolFlow(twice);
        EXPECT_FLOAT_EQ(twice.m_vecData.front().m_value.fValue, c.f_expected);
    }
    delete p;
}

// Every publication reads the store and the definitions as they are then:
// a stored value written or deleted between two publications, and a formula
// variable whose unit the definitions change, count at the next one.
TEST_F(AutoCalcControllerTest, EachPublicationSeesTheStoreAndDefinitionsAsTheyAreThen)
{
    UAutoCalcController* p = Make();
    StoreValue(ac::kArea, "", 0, 0.3F, 2002);
    // One stored value is picked out by item, data item 0 and index, so a test can remove the
    // later area and leave the first.
    auto remove = [&](int32_t n_index) {
        UMeasDataInfo info;
        info.m_nItemId = ac::kArea;
        info.m_nDataItemId = 0;
        info.m_nIndex = n_index;
        return m_pDb->ClearDataItem(&info);
    };
    auto publish = [&] {
        // The filler -7 can be told from a calculated flow, so a failed calculation is recognised
        // at the end of the test.
        std::vector<UUnivMeasData> records = {AutoCalcRecord(ac::kTamean, 12.0F, 5002),
                                              AutoCalcRecord(ac::kVFArea, -7.0F, 7001)};
        Deliver(records);
        return ResultValue(p, ac::kVFArea);
    };
    const float f_first = publish();
    ASSERT_GT(f_first, 0.0F);
    // Publishing again with nothing changed gives the same flow, so a later difference comes from
    // the store or the definition.
    EXPECT_FLOAT_EQ(publish(), f_first);

    // A later value of the item is its latest one.
    StoreValue(ac::kArea, "", 1, 0.6F, 2002);
    // The flow grows in step with the area. Index 1 now holds 0.6 against 0.3 at index 0, so the
    // flow doubles, and the 0.9 written next triples it.
    ExpectNear(publish(), 2.0 * f_first, "after a second area");
    // Rewritten in place at the same index.
    StoreValue(ac::kArea, "", 1, 0.9F, 2002);
    ExpectNear(publish(), 3.0 * f_first, "after the area was rewritten");
    // Deleted: the first value is the latest again.
    ASSERT_TRUE(remove(1));
    ExpectNear(publish(), f_first, "after the second area was deleted");

    // The variable now asks the area in square millimetres.
    auto* p_item = dynamic_cast<UCalcItemDefEx*>(UMeasDefManagerEx::GetInstance()->GetItemById(ac::kVFArea));
    ASSERT_NE(p_item, nullptr);
    UCalcRefEdge* p_area = nullptr;
    for (int32_t i = 0; i < p_item->GetChildsNum(); ++i)
    {
        auto* p_edge = dynamic_cast<UCalcRefEdge*>(p_item->GetChildEdge(i));
        // Child edges of another type give null from the cast and are passed over; the wanted one
        // is known by its variable name.
        if (p_edge != nullptr && p_edge->GetRefItem().strVarName == "Area")
            p_area = p_edge;
    }
    ASSERT_NE(p_area, nullptr);
    // Kept as a full copy and not a reference, since Set is about to change the edge that holds
    // it.
    const UMeasDefStructApp::FormulaRefItem original = p_area->GetRefItem();
    UMeasDefStructApp::FormulaRefItem in_mm = original;
    in_mm.eUnit = 2003;
    p_area->Set(in_mm);
    const float f_mm = publish();
    // Put back before the result is checked, so a wrong value cannot leave the changed unit behind
    // for the tests that follow.
    p_area->Set(original);
    // 0.3 square centimetres are 30 square millimetres. The formula takes the number as it comes,
    // so the flow is 100 times as large.
    ExpectNear(f_mm, 100.0 * f_first, "with the area in square millimetres");
    EXPECT_FLOAT_EQ(publish(), f_first);

    // Without any area the calculation fails and the record keeps its value.
    ASSERT_TRUE(remove(0));
    EXPECT_FLOAT_EQ(publish(), -7.0F);
    delete p;
}

TEST_F(AutoCalcControllerTest, SaveMovesTheCalculatedRecordLast)
{
    // The order of the results must come out the same with and without a save strategy.
    for (const bool b_with_store : {true, false})
    {
        SCOPED_TRACE(b_with_store);
        UAutoCalcController* p = Make(b_with_store);
        StoreValue(ac::kDiam, "", 0, 0.5F, 3001);
        // Set first on purpose: the calculated record has to move behind the measured ones, which
        // keep their order among themselves.
        p->SetResult(AutoCalcRecord(ac::kVF, 0.0F, 7001));
        p->SetResult(AutoCalcRecord(ac::kTamean, 12.0F, 5002));
        p->SetResult(AutoCalcRecord(ac::kVmax, 80.0F, 5002));
        p->SaveResult(false);
        std::vector<int32_t> order;
        for (const UUnivMeasData& data : p->GetResult())
            order.push_back(data.m_nItemId);
        EXPECT_EQ(order, (std::vector<int32_t>{ac::kTamean, ac::kVmax, ac::kVF}));
        // The store is not cleared between the passes, so a count of 1 in the second pass shows
        // that no further row was added.
        EXPECT_EQ(Rows(ac::kTamean), 1U);
        EXPECT_EQ(Rows(ac::kVmax), 1U);
        delete p;
    }
}

TEST_F(AutoCalcControllerTest, MissingMessageOrStoreStopsTheStep)
{
    UAutoCalcController* p = Make();
    // Called directly, because a published message always comes with a message object.
    p->HandleAutoCalcData(nullptr);
    EXPECT_EQ(Asserted("p_msg"), 1);
    // Both flags must be on, or the save would end before it looks for the store, and the
    // assertion counted below would not be reached.
    SwitchOn(true, true);
    // The holder frees the store it is handed away from.
    UMeasDataManager::Instance()->RegisterMeasDB(nullptr);
    // The pointer no longer refers to a live store, so it is cleared to keep the fixture from
    // using it afterwards.
    m_pDb = nullptr;
    Publish(UAutoCalcController::s_nMsgSaveKeenVTI, 0, 0);
    EXPECT_EQ(Asserted("p_database"), 1);
    delete p;
}

TEST_F(AutoCalcControllerTest, TheRootMakesTheControllerOnceRegistered)
{
    UAutoCalcController::RegisterWithRoot();
    UControllerCreateInfo info;
    info.m_nMeasId = UAutoCalcController::s_nAutoCalcItemId;
    info.m_pDefaultStrategy = new UControllerDataStrategy();
    info.m_pCandidateStrategy = new UControllerDataStrategy();
    // Registering null hands back the creator registered before, which is how the test gets to see
    // it. After this call the root has none.
    UMeasControlRootElement::AutoCalcCreator fn = UMeasControlRootElement::RegisterAutoCalcCreator(nullptr);
    ASSERT_EQ(fn, &UAutoCalcController::Create);
    UBaseMeasController* p = fn(m_pParent.get(), info);
    EXPECT_STREQ(p->GetClassName(), "UAutoCalcController");
    delete p;
    // The registration is global, so it is taken back to leave the root without a creator for
    // other tests.
    UAutoCalcController::UnregisterFromRoot();
}
} // namespace
