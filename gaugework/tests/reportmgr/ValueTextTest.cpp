// The report value texts: a table of stored values and cell kinds whose
// expected texts come from tests/data/reportmgr/value_texts.py, and the
// elastography cells, display types, method captions, units and antrum
// series.

#include "MeasDefFixture.h"
#include "MeasValueSaver.h"
#include "ReportMgrSupport.h"
#include "ScopedAssertRecorder.h"
#include "TextTableRows.h"
#include "UDBInterface.h"
#include "UDBMeasManage.h"
#include "OSMessagePipe.h"
#include "RudevUrudev.h"
#include "UDataFormatTool.h"
#include "UDate.h"
#include "UEFWDefManager.h"
#include "UElasStatisRowData.h"
#include "UMeasPresetInfoAccessor.h"
#include "UMeasQualifier.h"
#include "UMeasRptDataConvertor.h"
#include "UMessage.h"
#include "UObject.h"

#include <gtest/gtest.h>

#include <atomic>
#include <thread>
#include <memory>
#include <string>
#include <vector>

namespace
{
using reportmgr_test::ReportNlsTable;

// Object 2475: the obstetric percentile band setting and the fetal-weight
// unit mode; counts the questions.
class ValueTextObFormulaService : public UObject
{
public:
    explicit ValueTextObFormulaService(int n_band, int n_efw_mode = 0)
        : UObject(nullptr, 2475), m_nBand(n_band), m_nEFWMode(n_efw_mode)
    {
    }
    void HandleSyncMessage(UMessage* p_msg) override
    {
        ++nQuestions;
        p_msg->Result = p_msg->Message == 26421 ? m_nBand : (p_msg->Message == 26425 ? m_nEFWMode : 0);
    }
    std::atomic<int> nQuestions{0};

private:
    int m_nBand;
    int m_nEFWMode;
};

bool ValueTextSave(UDBMeasManage& db, int32_t n_item, int32_t n_index, int32_t n_unit, float f_value, int32_t n_state)
{
    return meas_value_saver::SaveOneValue(db, n_item, n_index, n_unit, f_value, n_state);
}

struct ValueTextCase
{
    int32_t nItem = 0;
    int32_t nUnit = 0;
    float fValue = 0.0F;
    int32_t nState = 0;
    int32_t nKind = 0;
    int32_t nBand = 0;
    std::string strText;
    std::string strLine;
};

std::vector<ValueTextCase> ReadValueTextTable()
{
    std::vector<ValueTextCase> cases;
    for (const text_table::Row& row : text_table::ReadRows(std::string(TEST_DATA_DIR) + "/reportmgr/value-texts.tsv", 7))
    {
        const std::vector<std::string>& fields = row.vecFields;
        ValueTextCase c;
        c.nItem = std::stoi(fields[0]);
        c.nUnit = std::stoi(fields[1]);
        c.fValue = std::stof(fields[2]);
        c.nState = std::stoi(fields[3]);
        c.nKind = std::stoi(fields[4]);
        c.nBand = std::stoi(fields[5]);
        c.strText = fields[6];
        c.strLine = row.strLine;
        cases.push_back(c);
    }
    return cases;
}

class ValueTextTest : public meas_test::MeasDefFixture
{
protected:
    void SetUp() override
    {
        MeasDefFixture::SetUp();
        AddRows("report/report-items.sql");
        AddRows("reportmgr/value-items.sql");
        ASSERT_NE(Manager(), nullptr);
    }
};
} // namespace

TEST_F(ValueTextTest, StoredValuesAndCellKindsGiveTheTextsOfTheTable)
{
    const std::vector<ValueTextCase> cases = ReadValueTextTable();
    ASSERT_GE(cases.size(), 30U);
    for (const ValueTextCase& c : cases)
    {
        ValueTextObFormulaService band(c.nBand);
        UDBMeasManage store{UMeasPatientInfoDataDef()};
        ASSERT_TRUE(ValueTextSave(store, c.nItem, 0, c.nUnit, c.fValue, c.nState)) << c.strLine;
        UDBInterface db(&store);
        UMeasRptDataConvertor convertor(&db, nullptr, 0);
        std::string str_text = "previous";
        EXPECT_TRUE(convertor.GetItemStringValue(c.nKind, c.nItem, str_text));
        EXPECT_EQ(str_text, c.strText) << c.strLine;
    }
}

TEST_F(ValueTextTest, PercentileBandOffTheMainTaskComesFromTheConvertor)
{
    ValueTextObFormulaService band(0);
    UDBMeasManage store{UMeasPatientInfoDataDef()};
    ASSERT_TRUE(ValueTextSave(store, 112435, 0, 13000, 5.0F, 2));
    UDBInterface db(&store);
    std::string str_main;
    UMeasRptDataConvertor(&db, nullptr, 1).GetItemStringValue(52, 112435, str_main);
    EXPECT_EQ(str_main, "5.00");
    for (const auto& c : std::vector<std::pair<int32_t, std::string>>{{1, "<10"}, {0, "5.00"}})
    {
        std::string str_worker;
        std::thread worker([&] { UMeasRptDataConvertor(&db, nullptr, c.first).GetItemStringValue(52, 112435, str_worker); });
        worker.join();
        EXPECT_EQ(str_worker, c.second) << c.first;
    }
}

TEST_F(ValueTextTest, UnknownKindsAndItemsGiveNoText)
{
    UDBMeasManage store{UMeasPatientInfoDataDef()};
    ASSERT_TRUE(ValueTextSave(store, 7100001, 0, 3001, 1.0F, 2));
    UDBInterface db(&store);
    UMeasRptDataConvertor convertor(&db, nullptr, 0);
    ScopedAssertRecorder asserts;
    std::string str_text = "x";
    EXPECT_TRUE(convertor.GetItemStringValue(16, 7100001, str_text));
    EXPECT_EQ(str_text, "");
    EXPECT_TRUE(convertor.GetItemStringValue(57, 100216, str_text));
    EXPECT_EQ(str_text, "");
    EXPECT_EQ(asserts.Reported(), (std::vector<std::string>{"false", "false"}));
    EXPECT_TRUE(convertor.GetItemStringValue(1, 987654, str_text));
    EXPECT_EQ(str_text, "");
}

TEST_F(ValueTextTest, AntrumSeriesIsOrderedByDayThenTimeAsNumbers)
{
    const int n_day = UDate(2026, 3, 5).GetJulian();
    struct Entry
    {
        int nDay;
        int nMs;
    };
    // Stored order: the next day at 02:00, this day at 10:00, this day at
    // 02:00, the next day at 02:00 again (equal to the first).
    const std::vector<Entry> entries = {{n_day + 1, 7200000}, {n_day, 36000000}, {n_day, 7200000}, {n_day + 1, 7200000}};
    UDBMeasManage store{UMeasPatientInfoDataDef()};
    for (size_t i = 0; i < entries.size(); ++i)
    {
        const auto n_index = static_cast<int32_t>(i);
        ASSERT_TRUE(ValueTextSave(store, 7100010, n_index, 13000, 10.0F + static_cast<float>(i), 2));
        ASSERT_TRUE(ValueTextSave(store, 7100011, n_index, 13000, static_cast<float>(entries[i].nDay), 2));
        ASSERT_TRUE(ValueTextSave(store, 7100012, n_index, 13000, static_cast<float>(entries[i].nMs), 2));
    }
    UDBInterface db(&store);
    UMeasRptDataConvertor convertor(&db, nullptr, 0);
    const std::vector<std::pair<int32_t, std::string>> cases = {
        {1, "12.00%03/05 02:00"}, {2, "11.00%03/05 10:00"}, {3, "10.00%03/06 02:00"}, {4, "13.00%03/06 02:00"}, {5, ""}};
    for (const auto& c : cases)
    {
        std::string str_text;
        convertor.GetItemStringValue(c.first, 7100010, str_text);
        EXPECT_EQ(str_text, c.second) << "kind " << c.first;
    }
}

TEST_F(ValueTextTest, AntrumSeriesEndsAtTheFirstEmptyEntry)
{
    const int n_day = UDate(2026, 3, 5).GetJulian();
    UDBMeasManage store{UMeasPatientInfoDataDef()};
    // Entry 1 has no time: entry 2, earlier than entry 0, is not part of the series.
    ASSERT_TRUE(ValueTextSave(store, 7100010, 0, 13000, 1.0F, 2));
    ASSERT_TRUE(ValueTextSave(store, 7100011, 0, 13000, static_cast<float>(n_day + 2), 2));
    ASSERT_TRUE(ValueTextSave(store, 7100012, 0, 13000, 60000.0F, 2));
    ASSERT_TRUE(ValueTextSave(store, 7100011, 1, 13000, static_cast<float>(n_day), 2));
    ASSERT_TRUE(ValueTextSave(store, 7100010, 2, 13000, 3.0F, 2));
    ASSERT_TRUE(ValueTextSave(store, 7100011, 2, 13000, static_cast<float>(n_day), 2));
    ASSERT_TRUE(ValueTextSave(store, 7100012, 2, 13000, 60000.0F, 2));
    UDBInterface db(&store);
    std::string str_text;
    UMeasRptDataConvertor(&db, nullptr, 0).GetItemStringValue(1, 7100010, str_text);
    EXPECT_EQ(str_text, "1.00%03/07 00:01");
}

TEST_F(ValueTextTest, MethodCaptionsAndUnits)
{
    ReportNlsTable nls({{"Avg", "Mean"}, {"cm", "Zentimeter"}});
    UDBMeasManage store{UMeasPatientInfoDataDef()};
    ASSERT_TRUE(ValueTextSave(store, 7100001, 0, 3001, 1.0F, 2));
    UDBInterface db(&store);
    const std::vector<std::pair<UMeasMeanMethod, std::string>> cases = {
        {MEAN_USE_LATEST, "Last"}, {MEAN_USE_AVERAGE, "Mean"}, {MEAN_USE_MAX, "Max"},
        {MEAN_USE_MIN, "Min"},     {MEAN_USE_RESULT_0, "*"},   {MEAN_USE_NONE, "*"}};
    for (const auto& c : cases)
    {
        UMeasQualifier none;
        ASSERT_TRUE(db.SaveMeasMethod(7100001, &none, c.first));
        EXPECT_EQ(GetRptItemMethodCaption(7100001, &db, &none), c.second) << c.first;
    }

    UMeasRptDataConvertor convertor(&db, nullptr, 0);
    std::string str_unit = "x";
    EXPECT_TRUE(convertor.GetItemUnit(7100001, str_unit));
    EXPECT_EQ(str_unit, "Zentimeter");
    for (int32_t n_id : {100034, 112434, 100216, 38040, 38041})
    {
        str_unit = "x";
        EXPECT_TRUE(convertor.GetItemUnit(n_id, str_unit)) << n_id;
        EXPECT_EQ(str_unit, "") << n_id;
    }
    EXPECT_FALSE(convertor.GetItemUnit(7100004, str_unit));
    ScopedAssertRecorder asserts;
    EXPECT_FALSE(convertor.GetItemUnit(987654, str_unit));
    EXPECT_EQ(asserts.Reported(), (std::vector<std::string>{"NULL != p_item"}));
}

TEST(ValueTextElasTest, StatisticsCells)
{
    UElasStatisRowData row;
    row.m_strName = "Lesion 1";
    row.m_fMedian = 12.345F;
    row.m_fIQR = 1.04F;
    row.m_fIQRMedian = 0.253F;
    row.m_fMean = 12.0F;
    row.m_fSD = -1.0F;
    row.m_fCV = 8.26F;
    struct Case
    {
        int32_t nColumn;
        bool bTwo;
        std::string strText;
    };
    const std::vector<Case> cases = {
        {-2010, true, "Lesion 1"}, {-2011, true, "12.35"}, {-2011, false, "12.3"}, {-2012, true, "1.04"},
        {-2012, false, "1.0"},     {-2013, true, "25.3%"}, {-2014, false, "12.0"}, {-2015, true, "---"},
        {-2016, true, "8.3%"},     {-2009, true, ""},      {0, false, ""}};
    for (const Case& c : cases)
        EXPECT_EQ(UMeasRptDataConvertor::GetElasStaticsStrValue(c.nColumn, &row, c.bTwo), c.strText) << c.nColumn;
    EXPECT_EQ(UMeasRptDataConvertor::GetElasStaticsStrValue(-2010, nullptr, true), "");
    row.m_fIQRMedian = -1.0F;
    EXPECT_EQ(UMeasRptDataConvertor::GetElasStaticsStrValue(-2013, &row, true), "---");
}

TEST(ValueTextElasTest, DisplayTypes)
{
    const std::vector<std::pair<int32_t, std::string>> cases = {{1, "Mean#1"}, {2, "Max#1"}, {3, "Min#2"}, {4, "SD"}};
    for (const auto& c : cases)
    {
        EXPECT_EQ(UMeasRptDataConvertor::GetElasDispTypeStr(c.first), c.second);
        EXPECT_EQ(UMeasRptDataConvertor::GetElasDispTypeEnum(c.second), c.first);
    }
    EXPECT_EQ(UMeasRptDataConvertor::GetElasDispTypeStr(0), "");
    EXPECT_EQ(UMeasRptDataConvertor::GetElasDispTypeStr(5), "");
    EXPECT_EQ(UMeasRptDataConvertor::GetElasDispTypeEnum("Median"), 1);
    EXPECT_EQ(UMeasRptDataConvertor::GetElasDispTypeEnum(""), 1);
}

TEST_F(ValueTextTest, FetalWeightCellsUseTheAverageAndTheUnitMode)
{
    UDBMeasManage store{UMeasPatientInfoDataDef()};
    ASSERT_TRUE(ValueTextSave(store, 100034, 0, 8001, 3000.0F, 2));
    ASSERT_TRUE(ValueTextSave(store, 100034, 1, 8001, 3500.0F, 2));
    UDBInterface db(&store);
    UMeasRptDataConvertor convertor(&db, nullptr, 0);
    const std::vector<std::pair<int, std::string>> cases = {{0, "3250g"}, {1, "7lbs 2.6oz"}, {2, "3250g (7lbs 2.6oz)"}};
    for (const auto& c : cases)
    {
        ValueTextObFormulaService service(0, c.first);
        for (int n_kind : {1, 52, 53})
        {
            std::string str_text;
            convertor.GetItemStringValue(n_kind, 100034, str_text);
            EXPECT_EQ(str_text, c.second) << c.first << " kind " << n_kind;
        }
    }
}

TEST_F(ValueTextTest, FetalWeightDeviationOnAndOffTheMainTask)
{
    UDBMeasManage store{UMeasPatientInfoDataDef()};
    ASSERT_TRUE(ValueTextSave(store, 100034, 0, 8001, 3000.0F, 2));
    UDBInterface db(&store);
    UMeasQualifier none;
    UMeasRptDataConvertor convertor(&db, &none, 0);
    std::string str_text = "x";
    convertor.GetEFWSdResultStr(str_text, 100034, &none);
    EXPECT_EQ(str_text, "") << "no formula stored";

    ASSERT_TRUE(db.SaveFormula("OB.EFW_Hadlock1", 100034, &none, static_cast<UMeasFormulaType>(2)));
    const double d_param = UEFWDefManager::GetSDParamOfFormula("OB.EFW_Hadlock1");
    ASSERT_LT(d_param, 1e15);
    std::string str_metric;
    std::string str_british;
    UDataFormatTool::FormatEFWData2String(static_cast<float>(3000.0 * d_param), 8001, 0, 8001, str_metric);
    UDataFormatTool::FormatEFWData2String(static_cast<float>(3000.0 * d_param), 8001, 1, 8001, str_british);
    ASSERT_NE(str_metric, str_british);

    ValueTextObFormulaService service(0, 1);
    convertor.GetEFWSdResultStr(str_text, 100034, &none);
    EXPECT_EQ(str_text, std::string(1, '\x06') + str_british);
    EXPECT_EQ(service.nQuestions.load(), 1);

    // Off the main task: no question, the metric mode, one request record
    // in the pipe to the main task.
    void* p_pipe = OS_Create_Pipe(4, sizeof(UMessage));
    void* p_saved_pipe = RudevUrudev::GetPipeInfoToMainTask();
    RudevUrudev::SetPipeInfoToMainTask(p_pipe);
    std::string str_worker;
    std::thread worker([&] { convertor.GetEFWSdResultStr(str_worker, 100034, &none); });
    worker.join();
    RudevUrudev::SetPipeInfoToMainTask(p_saved_pipe);
    EXPECT_EQ(str_worker, std::string(1, '\x06') + str_metric);
    EXPECT_EQ(service.nQuestions.load(), 1);
    UMessage record{};
    int n_length = 0;
    ASSERT_EQ(OS_Receive_From_Pipe(p_pipe, &record, sizeof record, &n_length, 0), 0);
    EXPECT_EQ(record.Message, 5552);
    EXPECT_EQ(record.WParam, 0);
    EXPECT_EQ(record.LParam, 0);
    EXPECT_EQ(OS_Receive_From_Pipe(p_pipe, &record, sizeof record, &n_length, 0), -1);
    OS_Delete_Pipe(p_pipe);
}

namespace
{
class ValueTextVelocityHost : public UMeasPresetInfoAccessor
{
public:
    bool IsShowVelocityABS() override { return true; }
};
} // namespace

TEST_F(ValueTextTest, VelocitiesLoseTheirSignWhenTheHostShowsThemAbsolute)
{
    UDBMeasManage store{UMeasPatientInfoDataDef()};
    ASSERT_TRUE(ValueTextSave(store, 7100005, 0, 5002, -25.456F, 2));
    ASSERT_TRUE(ValueTextSave(store, 7100001, 0, 3006, -2.5F, 2));
    UDBInterface db(&store);
    UMeasRptDataConvertor convertor(&db, nullptr, 0);
    std::string str_text;
    convertor.GetItemStringValue(1, 7100005, str_text);
    EXPECT_EQ(str_text, "-25.46");
    UMeasPresetInfoAccessorMng::Instance()->RegisterAccessor(new ValueTextVelocityHost());
    convertor.GetItemStringValue(52, 7100005, str_text);
    EXPECT_EQ(str_text, "25.46");
    // A length keeps its sign (and is outside the display unit's range).
    convertor.GetItemStringValue(1, 7100001, str_text);
    EXPECT_EQ(str_text, "?");
}
