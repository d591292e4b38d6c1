// The controller data handlers: the obstetric handler over a real GA
// calculator (built-in table blocks in memory), the current exam's working
// database and a growth-formula service at its object id; delivery dates
// against Python's datetime; the plain handler's type and copies.

#include "../query/ObQueryTestSupport.h"
#include "GA_CALC_PARAM.h"
#include "ScopedAssertRecorder.h"
#include "ScopedCachedNow.h"
#include "UDBData.h"
#include "UDBMeasManage.h"
#include "UGPCalculator.h"
#include "UMeasControllerDataHandler.h"
#include "UMeasDataManager.h"
#include "UMeasPresetInfoAccessor.h"
#include "UMeasQualifier.h"
#include "UMessage.h"
#include "UOBMeasControllerDataHandler.h"
#include "UUnivMeasData.h"

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

using namespace query_test;

namespace
{
constexpr int32_t kGAKind = 2;
constexpr int32_t kEDDKind = 3;
constexpr int32_t kSDKind = 4;
constexpr int32_t kPercentKind = 8;

// The host's preset: the gestation cycle for delivery dates.
class HandlerCycleAccessor : public UMeasPresetInfoAccessor
{
public:
    explicit HandlerCycleAccessor(int32_t n_cycle) : m_nCycle(n_cycle) {}
    int32_t GetGACycleForEDD() override { return m_nCycle; }

private:
    int32_t m_nCycle;
};

// The OB formula preset service: each item's default growth formula, null
// for an item it does not list. Records which items were asked.
class HandlerGrowthFormulaService : public UObject
{
public:
    HandlerGrowthFormulaService() : UObject(nullptr, UGACalculator::s_nFormulaPresetId) {}
    void HandleSyncMessage(UMessage* p_msg) override
    {
        if (p_msg == nullptr || p_msg->Message != UGACalculator::s_nMsgGetDefaultFGAuthor)
            return;
        const auto n_item = static_cast<int32_t>(p_msg->LParam);
        vecAsked.push_back(n_item);
        const auto it = mapFormula.find(n_item);
        p_msg->Result = it != mapFormula.end() ? static_cast<long long>(reinterpret_cast<intptr_t>(it->second.c_str()))
                                               : 0;
    }
    std::map<int32_t, std::string> mapFormula;
    std::vector<int32_t> vecAsked;
};

// A valid record of the item whose measured value is f_value in the unit.
UUnivMeasData HandlerRecord(int32_t n_item, float f_value, UnitType e_unit, const std::string& str_qualifier = "")
{
    UUnivMeasData data;
    data.m_nItemId = n_item;
    data.m_strQualifier = str_qualifier;
    data.m_bValid = true;
    UResultDataItem value;
    value.m_nKind = 0;
    value.m_nUnit = e_unit;
    value.m_nValueType = 0;
    value.m_nDataFlag = 2;
    value.m_value.fValue = f_value;
    data.m_vecData.push_back(value);
    return data;
}

std::vector<UResultDataItem> HandlerEntries(const UUnivMeasData& data, int32_t n_kind)
{
    std::vector<UResultDataItem> vec;
    for (const UResultDataItem& entry : data.m_vecData)
    {
        if (entry.m_nKind == n_kind)
            vec.push_back(entry);
    }
    return vec;
}

// The exam on the date with the last menstrual period n_ga days before
// (none for a negative n_ga), under the patient id.
UMeasPatientInfoDataDef HandlerExam(const UDate& exam, int32_t n_ga, const std::string& str_patient_id)
{
    UMeasPatientInfoDataDef info;
    info.m_ExamDateTime = UDateTime(exam, UTime(10, 0, 0, 0));
    info.m_strPatientId = str_patient_id;
    if (n_ga >= 0)
    {
        const UDate lmp = exam.AddDays(-n_ga);
        info.m_eGAInputType = OBEDD_LMP;
        info.m_nGAInputDate = lmp.Year() * 65536 + lmp.Month() * 256 + lmp.Day();
    }
    return info;
}

class ObDataHandlerTest : public ObQueryTest
{
protected:
    void SetUp() override
    {
        ObQueryTest::SetUp();
        InstallCalculator();
        m_pDb = new UDBMeasManage(UMeasPatientInfoDataDef());
        UMeasDataManager::Instance()->RegisterMeasDB(m_pDb);
        m_pToday = std::make_unique<ScopedCachedNow>();
        m_pGrowth = std::make_unique<HandlerGrowthFormulaService>();
    }
    void TearDown() override
    {
        m_pGrowth.reset();
        m_pToday.reset();
        UMeasDataManager::Instance()->RegisterMeasDB(nullptr);
        m_pDb = nullptr;
        UMeasPresetInfoAccessorMng::Instance()->RegisterAccessor(nullptr);
        UMeasPatientInfoDataDef::s_std_ga_cycle = UOBCalculator::HUMAN_STD_GA;
        ObQueryTest::TearDown();
    }

    void SetExam(const UMeasPatientInfoDataDef& info) { m_pDb->SavePatientInfo(info); }

    UDBMeasManage* m_pDb = nullptr;
    std::unique_ptr<ScopedCachedNow> m_pToday;
    std::unique_ptr<HandlerGrowthFormulaService> m_pGrowth;
    UOBMeasControllerDataHandler m_handler;
};

// Every handler has its type, through the base as well, and copies keep it;
// the plain handler leaves a record as it is.
TEST(ControllerDataHandlerTest, TypesCopiesAndThePlainHandler)
{
    UMeasControllerDataHandler plain;
    UOBMeasControllerDataHandler ob;
    const UMeasControllerDataHandler& as_base = ob;
    EXPECT_EQ(plain.GetType(), MEAS_DATA_HANDLER_PLAIN);
    EXPECT_EQ(as_base.GetType(), MEAS_DATA_HANDLER_OB);
    UOBMeasControllerDataHandler ob_copy(ob);
    EXPECT_EQ(ob_copy.GetType(), MEAS_DATA_HANDLER_OB);
    UMeasControllerDataHandler plain_copy(plain);
    plain_copy = plain;
    EXPECT_EQ(plain_copy.GetType(), MEAS_DATA_HANDLER_PLAIN);

    UUnivMeasData data = HandlerRecord(kBPD, 60.0f, 3002);
    plain.HandleMeasData(data);
    plain.CalcPercent(data, 60.0f);
    ASSERT_EQ(data.m_vecData.size(), 1u);
    EXPECT_EQ(data.m_vecData[0].m_value.fValue, 60.0f);
}

// GA entries at the edges of the valid range 1 to 315 days; the delivery
// date's flag follows the GA's.
TEST_F(ObDataHandlerTest, GAFlagsAtTheEdgesAndTheDeliveryDateFollowsThem)
{
    ASSERT_TRUE(m_pDb->SaveFormula("OB.FL_Edge", kFL, nullptr, 1));
    struct Case
    {
        int32_t nItem;
        float fMm;
        int32_t nGA;
        int32_t nFlag;
    };
    const Case cases[] = {
        {kFL, 10.0f, 0, 1}, {kFL, 20.0f, 1, 2}, {kFL, 30.0f, 315, 2}, {kFL, 40.0f, 316, 1},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.fMm);
        UUnivMeasData data = HandlerRecord(c.nItem, c.fMm, 3002);
        m_handler.HandleMeasData(data);
        const std::vector<UResultDataItem> ga = HandlerEntries(data, kGAKind);
        ASSERT_EQ(ga.size(), 1u);
        EXPECT_EQ(ga[0].m_value.nValue, c.nGA);
        EXPECT_EQ(ga[0].m_nValueType, 1);
        EXPECT_EQ(ga[0].m_nUnit, 4);
        EXPECT_EQ(ga[0].m_nDataFlag, c.nFlag);
        const std::vector<UResultDataItem> edd = HandlerEntries(data, kEDDKind);
        ASSERT_EQ(edd.size(), 1u);
        EXPECT_EQ(edd[0].m_nValueType, 5);
        EXPECT_EQ(edd[0].m_nDataFlag, c.nFlag);
        EXPECT_EQ(edd[0].m_date.IsValid(), c.nFlag == 2);
        // Exam not dated by a plain date: the SD is a range of days.
        const std::vector<UResultDataItem> sd = HandlerEntries(data, kSDKind);
        ASSERT_EQ(sd.size(), 1u);
        EXPECT_EQ(sd[0].m_nUnit, 4);
        EXPECT_EQ(sd[0].m_nValueType, 0);
        EXPECT_EQ(sd[0].m_nDataFlag, 2);
        // The measured value itself is untouched.
        EXPECT_EQ(data.m_vecData[0].m_value.fValue, c.fMm);
    }
}

// A GA calculator that finds no table: it answers GA -1 and no SD, and
// keeps the request as it arrived.
class HandlerNoTableCalculator : public UObject
{
public:
    HandlerNoTableCalculator() : UObject(nullptr, UGACalculator::s_nObjectId) {}
    void HandleSyncMessage(UMessage* p_msg) override
    {
        if (p_msg == nullptr || p_msg->Message != UGACalculator::MSG_CALC_GA)
            return;
        auto* p_param = reinterpret_cast<GA_CALC_PARAM*>(static_cast<intptr_t>(p_msg->LParam));
        received = *p_param;
        strFormula = p_param->szAuthorId;
        nDateFlag = p_msg->WParam;
        p_param->nTableKind = p_msg->WParam != 0 ? 0 : 1;
        p_param->nGA = -1;
        p_param->fSD = 0.0f;
        p_param->bHasSD = false;
        p_msg->Result = 0;
    }
    GA_CALC_PARAM received;
    std::string strFormula;
    int nDateFlag = -1;
};

// The request carries the record's item, formula, value and unit, with the
// SD type not yet answered; a GA of -1 gives entries marked as without a
// value, the delivery date included.
TEST_F(ObDataHandlerTest, NoTableGivesEntriesWithoutValue)
{
    ASSERT_TRUE(m_pDb->SaveFormula("OB.AC_Nobody", kAC, nullptr, 1));
    RemoveCalculator();
    HandlerNoTableCalculator calculator;
    UUnivMeasData data = HandlerRecord(kAC, 5.5f, 3001);
    m_handler.HandleMeasData(data);
    EXPECT_EQ(calculator.received.nItemId, kAC);
    EXPECT_EQ(calculator.strFormula, "OB.AC_Nobody");
    EXPECT_EQ(calculator.received.fValue, 5.5f);
    EXPECT_EQ(calculator.received.eUnit, 3001);
    EXPECT_EQ(calculator.received.nGA, 0);
    EXPECT_EQ(calculator.received.nTableKind, 2);
    EXPECT_FALSE(calculator.received.bHasSD);
    EXPECT_EQ(calculator.nDateFlag, 0);

    const std::vector<UResultDataItem> ga = HandlerEntries(data, kGAKind);
    ASSERT_EQ(ga.size(), 1u);
    EXPECT_EQ(ga[0].m_value.nValue, -1);
    EXPECT_EQ(ga[0].m_nDataFlag, 0);
    const std::vector<UResultDataItem> sd = HandlerEntries(data, kSDKind);
    ASSERT_EQ(sd.size(), 1u);
    EXPECT_EQ(sd[0].m_nDataFlag, 1);
    EXPECT_EQ(sd[0].m_nUnit, 4);
    const std::vector<UResultDataItem> edd = HandlerEntries(data, kEDDKind);
    ASSERT_EQ(edd.size(), 1u);
    EXPECT_EQ(edd[0].m_nDataFlag, 0);
    EXPECT_FALSE(edd[0].m_date.IsValid());
}

// EDD = reference date - GA + cycle (oracle: Python's datetime). Without a
// patient id the reference is today (2031-07-08); with one, the exam date.
// The cycle comes from the host's preset on the main task and from the
// cached standard cycle elsewhere.
TEST_F(ObDataHandlerTest, DeliveryDateFromTodayOrTheExamDateForBothCycles)
{
    ASSERT_TRUE(m_pDb->SaveFormula("OB.BPD_Hadlock", kBPD, nullptr, 1));
    ASSERT_TRUE(m_pDb->SaveFormula("OB.FL_Edge", kFL, nullptr, 1));
    struct Case
    {
        UDate exam;
        const char* szPatientId;
        int32_t nItem;
        float fMm;
        int32_t nGA;
        int32_t nCycle;
        UDate expected; // from datetime: reference - timedelta(GA) + timedelta(cycle)
    };
    const UDate exam_2026(2026, 3, 15);
    const UDate exam_leap(2024, 2, 29);
    const Case cases[] = {
        {exam_2026, "P-1", kBPD, 60.0f, 150, 280, UDate(2026, 7, 23)},
        {exam_2026, "P-1", kBPD, 60.0f, 150, 287, UDate(2026, 7, 30)},
        {exam_2026, "P-1", kFL, 30.0f, 315, 280, UDate(2026, 2, 8)},
        {exam_2026, "P-1", kFL, 30.0f, 315, 287, UDate(2026, 2, 15)},
        {exam_leap, "P-2", kBPD, 60.0f, 150, 280, UDate(2024, 7, 8)},
        {exam_leap, "P-2", kBPD, 60.0f, 150, 287, UDate(2024, 7, 15)},
        {exam_leap, "P-2", kFL, 30.0f, 315, 280, UDate(2024, 1, 25)},
        {exam_leap, "P-2", kFL, 30.0f, 315, 287, UDate(2024, 2, 1)},
        {exam_2026, "", kBPD, 60.0f, 150, 280, UDate(2031, 11, 15)},
        {exam_2026, "", kBPD, 60.0f, 150, 287, UDate(2031, 11, 22)},
        {exam_leap, "", kFL, 30.0f, 315, 280, UDate(2031, 6, 3)},
        {exam_leap, "", kFL, 30.0f, 315, 287, UDate(2031, 6, 10)},
    };
    const uint32_t n_main = RudevUrudev::GetMainTaskThreadID();
    for (const bool b_main_task : {true, false})
    {
        for (const Case& c : cases)
        {
            SCOPED_TRACE(testing::Message() << (b_main_task ? "main task " : "other thread ") << c.exam.Year()
                                            << " id '" << c.szPatientId << "' GA " << c.nGA << " cycle " << c.nCycle);
            SetExam(HandlerExam(c.exam, -1, c.szPatientId));
            // The source not in use holds the other cycle, so using the
            // wrong one shows.
            const int32_t n_other = c.nCycle == 280 ? 287 : 280;
            UMeasPresetInfoAccessorMng::Instance()->RegisterAccessor(
                new HandlerCycleAccessor(b_main_task ? c.nCycle : n_other));
            UMeasPatientInfoDataDef::s_std_ga_cycle = b_main_task ? n_other : c.nCycle;
            UUnivMeasData data = HandlerRecord(c.nItem, c.fMm, 3002);
            {
                // Off the main task the framework reports each message sent.
                ScopedAssertRecorder asserts;
                if (!b_main_task)
                    RudevUrudev::SetMainTaskThreadID(n_main + 1);
                m_handler.HandleMeasData(data);
                RudevUrudev::SetMainTaskThreadID(n_main);
                if (b_main_task)
                {
                    EXPECT_EQ(asserts.Count(), 0u);
                }
            }
            const std::vector<UResultDataItem> ga = HandlerEntries(data, kGAKind);
            ASSERT_EQ(ga.size(), 1u);
            ASSERT_EQ(ga[0].m_value.nValue, c.nGA);
            const std::vector<UResultDataItem> edd = HandlerEntries(data, kEDDKind);
            ASSERT_EQ(edd.size(), 1u);
            EXPECT_EQ(edd[0].m_nDataFlag, 2);
            EXPECT_EQ(edd[0].m_nUnit, 0);
            EXPECT_EQ(edd[0].m_date.Year(), c.expected.Year());
            EXPECT_EQ(edd[0].m_date.Month(), c.expected.Month());
            EXPECT_EQ(edd[0].m_date.Day(), c.expected.Day());
        }
    }
}

// Handling a record again replaces its GA, SD, EDD and percentile entries:
// readers that take the first entry of a kind see the latest values.
TEST_F(ObDataHandlerTest, HandlingAgainReplacesTheDerivedEntries)
{
    ASSERT_TRUE(m_pDb->SaveFormula("OB.FL_Edge", kFL, nullptr, 1));
    m_pGrowth->mapFormula[kFL] = "OB.FL_Hadlock";
    UUnivMeasData data = HandlerRecord(kFL, 20.0f, 3002);
    m_handler.HandleMeasData(data);
    ASSERT_EQ(data.m_vecData.size(), 5u);
    data.m_vecData[0].m_value.fValue = 30.0f;
    m_handler.HandleMeasData(data);
    m_handler.HandleMeasData(data);
    ASSERT_EQ(data.m_vecData.size(), 5u);
    for (const int32_t n_kind : {kGAKind, kSDKind, kEDDKind, kPercentKind})
        EXPECT_EQ(HandlerEntries(data, n_kind).size(), 1u) << n_kind;
    EXPECT_EQ(HandlerEntries(data, kGAKind)[0].m_value.nValue, 315);
    EXPECT_EQ(HandlerEntries(data, kEDDKind)[0].m_date, ScopedCachedNow::Now().Date().AddDays(280 - 315));
}

// Without a GA formula there is no GA, SD or EDD, but an item whose growth
// formula has percentiles still gets its percentile entry; an item whose
// growth formula has none gets nothing. Records without a valid measured
// value are left alone.
TEST_F(ObDataHandlerTest, PercentileWithoutGAFormulaAndRecordsLeftAlone)
{
    m_pGrowth->mapFormula[kBPD] = "OB.BPD_Hadlock";
    m_pGrowth->mapFormula[kFL] = "OB.FL_Edge";
    UUnivMeasData bpd = HandlerRecord(kBPD, 40.0f, 3002);
    m_handler.HandleMeasData(bpd);
    ASSERT_EQ(bpd.m_vecData.size(), 2u);
    const UResultDataItem& percent = bpd.m_vecData[1];
    EXPECT_EQ(percent.m_nKind, kPercentKind);
    EXPECT_EQ(percent.m_value.fValue, -1.0f); // the patient has no GA
    EXPECT_EQ(percent.m_nDataFlag, 1);
    EXPECT_EQ(percent.m_nUnit, 14000);
    EXPECT_EQ(percent.m_nValueType, 0);
    EXPECT_EQ(m_pGrowth->vecAsked, std::vector<int32_t>{kBPD});

    UUnivMeasData fl = HandlerRecord(kFL, 40.0f, 3002);
    m_handler.HandleMeasData(fl);
    EXPECT_EQ(fl.m_vecData.size(), 1u);
    UUnivMeasData unlisted = HandlerRecord(kAC, 40.0f, 3002);
    m_handler.HandleMeasData(unlisted);
    EXPECT_EQ(unlisted.m_vecData.size(), 1u);

    ASSERT_TRUE(m_pDb->SaveFormula("OB.BPD_Hadlock", kBPD, nullptr, 1));
    m_pGrowth->vecAsked.clear();
    UUnivMeasData invalid = HandlerRecord(kBPD, 60.0f, 3002);
    invalid.m_bValid = false;
    m_handler.HandleMeasData(invalid);
    UUnivMeasData no_value = HandlerRecord(kBPD, 60.0f, 3002);
    no_value.m_vecData[0].m_nKind = 5;
    m_handler.HandleMeasData(no_value);
    EXPECT_EQ(invalid.m_vecData.size(), 1u);
    EXPECT_EQ(no_value.m_vecData.size(), 1u);
    EXPECT_TRUE(m_pGrowth->vecAsked.empty());
}

// A centimetre value is converted to millimetres before the percentile is
// looked up, whatever value the caller passes; other values are used as
// passed. The SD type code travels in the entry's extra field.
TEST_F(ObDataHandlerTest, CentimetresAreConvertedBeforeThePercentile)
{
    m_pGrowth->mapFormula[kBPD] = "OB.BPD_Hadlock";
    SetExam(HandlerExam(UDate(2026, 3, 15), 126, "P-1"));
    UDBIntData ga126;
    ga126.SetFlag(2);
    ga126.SetValue(126);
    float f_in_mm = -1.0f;
    int32_t n_sd_type = -1;
    ASSERT_TRUE(UGPCalculator::CalcPercent(ga126, "OB.BPD_Hadlock", 39.0f, f_in_mm, n_sd_type));
    float f_unconverted = -1.0f;
    ASSERT_TRUE(UGPCalculator::CalcPercent(ga126, "OB.BPD_Hadlock", 3.9f, f_unconverted, n_sd_type));
    ASSERT_NE(f_in_mm, f_unconverted);
    ASSERT_GT(f_in_mm, 0.0f);
    ASSERT_LT(f_in_mm, 100.0f);

    UUnivMeasData data = HandlerRecord(kBPD, 3.9f, 3001);
    m_handler.CalcPercent(data, 3.9f);
    std::vector<UResultDataItem> percent = HandlerEntries(data, kPercentKind);
    ASSERT_EQ(percent.size(), 1u);
    EXPECT_FLOAT_EQ(percent[0].m_value.fValue, f_in_mm);
    EXPECT_EQ(percent[0].m_nDataFlag, 2);
    EXPECT_EQ(percent[0].m_nExtra, n_sd_type);

    // The measured entry's value counts, not the one passed.
    data.m_vecData[0].m_value.fValue = 39.0f;
    data.m_vecData[0].m_nUnit = 3002;
    m_handler.CalcPercent(data, 1000.0f);
    percent = HandlerEntries(data, kPercentKind);
    ASSERT_EQ(percent.size(), 1u);
    EXPECT_FLOAT_EQ(percent[0].m_value.fValue, f_in_mm);

    // Without a length entry the value passed is used as it is.
    UUnivMeasData invalid = HandlerRecord(kBPD, 3.9f, 3001);
    invalid.m_bValid = false;
    m_handler.CalcPercent(invalid, 39.0f);
    percent = HandlerEntries(invalid, kPercentKind);
    ASSERT_EQ(percent.size(), 1u);
    EXPECT_FLOAT_EQ(percent[0].m_value.fValue, f_in_mm);
}

// A handler whose percentile source answers exactly the edges: the entry is
// marked valid only strictly inside 0 to 100. It runs through the handler's
// own percentile slot, with the record's measured value.
class HandlerEdgePercentile : public UOBMeasControllerDataHandler
{
public:
    void CalcPercent(UUnivMeasData& data, float f_value) override
    {
        vecValues.push_back(f_value);
        UpdatePercentValue(data, fPercent, 3);
    }
    float fPercent = 0.0f;
    std::vector<float> vecValues;
};

TEST_F(ObDataHandlerTest, PercentileFlagAtExactlyZeroAndHundred)
{
    struct Case
    {
        float fPercent;
        int32_t nFlag;
    };
    const Case cases[] = {{-1.0f, 1}, {0.0f, 1}, {0.001f, 2}, {50.0f, 2}, {99.999f, 2}, {100.0f, 1}, {100.5f, 1}};
    HandlerEdgePercentile handler;
    UUnivMeasData data = HandlerRecord(kBPD, 42.0f, 3002);
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.fPercent);
        handler.fPercent = c.fPercent;
        handler.HandleMeasData(data);
        const std::vector<UResultDataItem> percent = HandlerEntries(data, kPercentKind);
        ASSERT_EQ(percent.size(), 1u);
        EXPECT_EQ(percent[0].m_value.fValue, c.fPercent);
        EXPECT_EQ(percent[0].m_nDataFlag, c.nFlag);
        EXPECT_EQ(percent[0].m_nExtra, 3);
    }
    EXPECT_EQ(handler.vecValues, std::vector<float>(std::size(cases), 42.0f));
}

// An exam dated by a plain reference date asks for the GA from the growth
// tables: the SD is then in the value's unit. The GA formula is the one
// chosen for the record's fetus; a qualifier that does not parse counts as
// none.
TEST_F(ObDataHandlerTest, DatedExamAndTheFetusOfTheRecord)
{
    UMeasPatientInfoDataDef info = HandlerExam(UDate(2026, 3, 15), -1, "P-1");
    info.m_eGAInputType = OBEDD_NONE;
    info.m_nGAInputDate = 2026 * 65536 + 1 * 256 + 10;
    SetExam(info);
    UMeasQualifier fetus_b;
    ASSERT_TRUE(fetus_b.SetValueByCategory(QUAL_FETUS, 2));
    ASSERT_TRUE(m_pDb->SaveFormula("OB.BPD_Hadlock", kBPD, &fetus_b, 1));

    UUnivMeasData data = HandlerRecord(kBPD, 36.0f, 3002, fetus_b.CreateQualifierString());
    m_handler.HandleMeasData(data);
    std::vector<UResultDataItem> ga = HandlerEntries(data, kGAKind);
    ASSERT_EQ(ga.size(), 1u);
    EXPECT_EQ(ga[0].m_value.nValue, 126); // the growth table's mean at 126 days
    std::vector<UResultDataItem> sd = HandlerEntries(data, kSDKind);
    ASSERT_EQ(sd.size(), 1u);
    EXPECT_EQ(sd[0].m_nUnit, 3002);

    for (const char* sz_qualifier : {"", "not a qualifier"})
    {
        UUnivMeasData other = HandlerRecord(kBPD, 36.0f, 3002, sz_qualifier);
        m_handler.HandleMeasData(other);
        EXPECT_TRUE(HandlerEntries(other, kGAKind).empty()) << sz_qualifier;
    }
}

// Without the GA calculator nothing answers the request: the GA stays 0
// (not a GA), the SD type is unanswered and reported; nothing breaks.
// Without an exam there is no GA formula.
TEST_F(ObDataHandlerTest, NoCalculatorAndNoExam)
{
    ASSERT_TRUE(m_pDb->SaveFormula("OB.BPD_Hadlock", kBPD, nullptr, 1));
    RemoveCalculator();
    UUnivMeasData data = HandlerRecord(kBPD, 60.0f, 3002);
    {
        ScopedAssertRecorder asserts;
        m_handler.HandleMeasData(data);
        EXPECT_EQ(asserts.Reported(), std::vector<std::string>{"false"});
    }
    ASSERT_EQ(HandlerEntries(data, kGAKind).size(), 1u);
    EXPECT_EQ(HandlerEntries(data, kGAKind)[0].m_nDataFlag, 1);
    EXPECT_EQ(HandlerEntries(data, kSDKind)[0].m_nUnit, 0);
    EXPECT_EQ(HandlerEntries(data, kEDDKind)[0].m_nDataFlag, 1);

    UMeasDataManager::Instance()->RegisterMeasDB(nullptr);
    m_pDb = nullptr;
    UUnivMeasData no_exam = HandlerRecord(kBPD, 60.0f, 3002);
    m_handler.HandleMeasData(no_exam);
    EXPECT_EQ(no_exam.m_vecData.size(), 1u);
}
} // namespace
