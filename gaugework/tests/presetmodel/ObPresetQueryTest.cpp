// The OB preset queries over the real OB preset objects and their database:
// what they answer and change, what is saved at once and what only with
// SaveObPresetData (rows read back with sqlite3), the SD preset reload of
// the calculator, the accessor values, the growth-percentile type in the
// system presets, and the default GA formula asked from a second thread
// while the main loop runs and with nobody to answer.

#include "KernelTestSupport.h"
#include "MainTaskPipe.h"
#include "ObPresetServiceHost.h"
#include "OSMessagePipe.h"
#include "SystemPresetSession.h"
#include "UCustomObFormulaInfo.h"
#include "UCustomObTable.h"
#include "UDelCustomInfoDataDef.h"
#include "UGACalculator.h"
#include "UGACalculatorMng.h"
#include "UGATable.h"
#include "UMeasPresetInfoAccessor.h"
#include "UMessage.h"
#include "UMsgManager.h"
#include "UOBPresetInfoQuery.h"
#include "UObCustomTableFormulaQuery.h"
#include "UObFormulaPreSvr.h"
#include "UPresetItemDef.h"

#include <gtest/gtest.h>

#include <atomic>
#include <memory>
#include <string>
#include <thread>

using namespace ob_preset_test;

namespace
{
using Q = UOBPresetInfoQuery;

const char* kQueryRows = R"SQL(
INSERT INTO OB_GAMap VALUES(0,500,'GA.Author',1,1);
INSERT INTO OB_GAMap VALUES(1,501,'GA.Other',0,0);
INSERT INTO OB_FGMap VALUES(0,600,'FG.Author',0,1);
INSERT INTO OB_FWMap VALUES(0,100034,'OB.EFW_Hadlock1',0,0);
INSERT INTO OB_SingleValue VALUES(-1,280,1,3,1);
)SQL";

// The host's accessor: keeps the values the queries set and counts the SD
// preset reads of the calculator.
class QueryAccessor : public UMeasPresetInfoAccessor
{
public:
    bool IsSdDisplay() override { return m_bSd; }
    void SetSdDisplay(bool b) override { m_bSd = b; }
    bool IsEddDisplay() override { return m_bEdd; }
    void SetEddDisplay(bool b) override { m_bEdd = b; }
    int32_t GetGACycleForEDD() override { return m_nCycle; }
    void SetGACycleForEDD(int32_t n) override { m_nCycle = n; }
    void GetObTableSDPresets(std::map<std::string, USDType>&, std::map<std::string, USDType>&) override
    {
        ++m_nSDReads;
    }

    bool m_bSd = false;
    bool m_bEdd = false;
    int32_t m_nCycle = 280;
    int m_nSDReads = 0;
};

// The holder owns what it holds: it frees the accessor when the scope ends.
class ScopedQueryAccessor
{
public:
    ScopedQueryAccessor() : m_accessor(*new QueryAccessor)
    {
        UMeasPresetInfoAccessorMng::Instance()->RegisterAccessor(&m_accessor);
    }
    ~ScopedQueryAccessor() { UMeasPresetInfoAccessorMng::Instance()->RegisterAccessor(nullptr); }
    ScopedQueryAccessor(const ScopedQueryAccessor&) = delete;
    ScopedQueryAccessor& operator=(const ScopedQueryAccessor&) = delete;
    QueryAccessor& m_accessor;
};

using QueryLoopManager = meas_test::BusyLoopManager;
using meas_test::ScopedMainTaskPipe;

std::string Or(const char* sz, const char* sz_null) { return sz != nullptr ? sz : sz_null; }

// A one-row GA bundle of an author.
std::unique_ptr<UCustomObTable> QueryGABundle(const std::string& str_author, const std::string& str_name)
{
    auto p_bundle = std::make_unique<UCustomObTable>(500, str_author, str_name);
    UOBTableInfo info;
    info.strAuthorId = str_author;
    info.nMeasId = 500;
    info.eValueUnit = 3001;
    info.eSDType = SD_TYPE_1SD;
    info.nItemNum = 2;
    info.fLowLimit = 1.0f;
    info.fHighLimit = 2.0f;
    const UGATableItem rows[] = {{1.0f, 1, 70, 2}, {2.0f, 1, 80, 2}};
    const UGATable table(info, rows);
    p_bundle->AddTable(&table);
    return p_bundle;
}
} // namespace

TEST_F(ObPresetServiceTest, PresetQueriesReadAndChangeTheFormulaPresets)
{
    StartOb(kQueryRows);
    Q::ItemList vec_items(1);
    EXPECT_EQ(Q::GetGAMeasItem(vec_items), 2); // the object's count, not the list's size
    ASSERT_EQ(vec_items.size(), 3u);
    EXPECT_EQ(vec_items[1].strAuthorId, "GA.Author");
    vec_items.clear();
    EXPECT_EQ(Q::GetFGMeasItem(vec_items), 1);
    EXPECT_EQ(Q::GetFWMeasItem(vec_items), 4);
    EXPECT_EQ(vec_items.size(), 5u);

    EXPECT_EQ(Q::GetGADefaultFormula(501), "GA.Other");
    EXPECT_EQ(Q::GetGADefaultFormula(999), "");
    EXPECT_EQ(Or(Q::GetFGDefaultFormula(600), "(null)"), "FG.Author");
    EXPECT_EQ(Or(Q::GetFGDefaultFormula(999), "(null)"), "(null)");
    EXPECT_EQ(Or(Q::GetFWDefaultFormula(100034), "(null)"), "OB.EFW_Hadlock1");
    EXPECT_FALSE(Q::IsFWItemDisplay(100034));
    EXPECT_TRUE(Q::IsFWItemDisplay(12345));
    EXPECT_FALSE(Q::IsFGItemPrint(600));
    EXPECT_TRUE(Q::IsFGItemPrint(12345));
    EXPECT_EQ(Q::GetFWUnitMode(), 1);
    EXPECT_EQ(Q::GetFWGPFormula(), 3);
    EXPECT_TRUE(Q::IsFWGADisplay());

    // The print flag is saved at once; the other changes wait for the save.
    Q::SetFGItemPrint(600, true);
    EXPECT_TRUE(Q::IsFGItemPrint(600));
    EXPECT_EQ(ObQuery("SELECT ItemId, IsDisplay FROM OB_FGMap;"), "600|1\n");
    Q::SetGAMeasItem({{510, "GA.New", false, false}});
    Q::SetFWUnitMode(2);
    Q::SetFWGPFormula(5);
    Q::SetFWGADisplay(false);
    EXPECT_EQ(Q::GetFWUnitMode(), 2);
    EXPECT_EQ(Q::GetFWGPFormula(), 5);
    EXPECT_FALSE(Q::IsFWGADisplay());
    EXPECT_EQ(ObQuery("SELECT ItemId FROM OB_GAMap ORDER BY IndexN;"), "500\n501\n");
    EXPECT_EQ(ObQuery("SELECT * FROM OB_SingleValue;"), "-1|280|1|3|1\n");
    Q::SaveObPresetData();
    EXPECT_EQ(ObQuery("SELECT ItemId, DefaultFormaulId, IsDisplay FROM OB_GAMap;"), "510|GA.New|0\n");
    EXPECT_EQ(ObQuery("SELECT * FROM OB_SingleValue;"), "-1|280|2|5|0\n");
}

TEST_F(ObPresetServiceTest, SDPresetIsStoredAndTheCalculatorRereadsThePresets)
{
    StartOb(kQueryRows);
    ScopedQueryAccessor accessor;
    Q::SetSDPreset(500, "GA.Author", 1, 3); // no calculator: nothing to reread
    EXPECT_EQ(accessor.m_accessor.m_nSDReads, 0);
    std::unique_ptr<UGACalculator> p_calculator(new UGACalculator(nullptr, 0, 0));
    UGACalculatorMng::GetInstance()->SetCalculator(p_calculator.get());
    Q::SetSDPreset(500, "GA.Author", 1, 4);
    Q::SetSDPreset(0x12345, "FG.Author", 0, 2); // wParam carries the low 16 bits only
    UGACalculatorMng::GetInstance()->SetCalculator(nullptr);
    EXPECT_EQ(accessor.m_accessor.m_nSDReads, 2);
    const auto& vec_sd = m_pService->GetFormulaPreSvr()->GetSDPresets();
    ASSERT_EQ(vec_sd.size(), 2u);
    EXPECT_EQ(vec_sd[0].nSDType, 4);
    EXPECT_EQ(vec_sd[1].nItemId, 0x12345);
    EXPECT_EQ(vec_sd[1].strAuthorId, "FG.Author");
    EXPECT_EQ(vec_sd[1].eTableType, 0);
}

TEST_F(ObPresetServiceTest, CustomTableQueriesChangeAndSaveTheCustomTables)
{
    StartOb();
    ASSERT_NE(UObCustomTableFormulaQuery::GetCustomObTable(), nullptr);
    EXPECT_TRUE(UObCustomTableFormulaQuery::GetCustomObTable()->empty());
    auto p_bundle = QueryGABundle("GA.Mine", "Mine");
    UObCustomTableFormulaQuery::AddCustomObTable(p_bundle.get());
    ASSERT_EQ(UObCustomTableFormulaQuery::GetCustomObTable()->size(), 1u);
    EXPECT_NE(UObCustomTableFormulaQuery::GetCustomObTable()->at(0), p_bundle.get()); // a copy
    p_bundle->SetAuthorName("Renamed");
    UObCustomTableFormulaQuery::MdfCustomObTable(p_bundle.get());
    EXPECT_STREQ(UObCustomTableFormulaQuery::GetCustomObTable()->at(0)->GetAuthorName(), "Renamed");

    UCustomObFormulaInfo formula;
    formula.eTableType = UObTableItem::GA_TABLE;
    formula.nMeasItemId = 500;
    formula.strAuthorId = "F.Mine";
    formula.strAuthorName = "Formula";
    formula.calcFormula.strExpression = "2*3";
    UObCustomTableFormulaQuery::SaveCustomFormula({&formula});
    ASSERT_EQ(UObCustomTableFormulaQuery::GetCustomObFormula()->size(), 1u);
    EXPECT_EQ(UObCustomTableFormulaQuery::GetCustomObFormula()->at(0)->strAuthorName, "Formula");

    Q::SaveObPresetData();
    EXPECT_EQ(ObQuery("SELECT AuthorId, AuthorName, NumOfItem FROM OB_OBTableInfo;"), "GA.Mine|Renamed|2\n");
    EXPECT_EQ(ObQuery("SELECT AuthorId, CalcName FROM OB_FormulaInfo;"), "F.Mine|2*3\n");

    const UDelCustomInfoDataDef request{"GA.Mine", UObTableItem::GA_TABLE};
    UObCustomTableFormulaQuery::DelCustomObTable(&request);
    Q::SaveObPresetData();
    EXPECT_EQ(ObQuery("SELECT COUNT(*) FROM OB_OBTableInfo;"), "0\n");
}

class ObPresetQueryMainTaskTest : public MainTaskTest
{
};

TEST_F(ObPresetQueryMainTaskTest, WithoutThePresetObjectsEveryQueryAnswersNothing)
{
    Q::ItemList vec_items(1);
    EXPECT_EQ(Q::GetGAMeasItem(vec_items), 0);
    EXPECT_EQ(vec_items.size(), 1u);
    EXPECT_EQ(Q::GetGADefaultFormula(500), "");
    EXPECT_EQ(Q::GetFGDefaultFormula(600), nullptr);
    EXPECT_EQ(Q::GetFWDefaultFormula(100034), nullptr);
    EXPECT_FALSE(Q::IsFWItemDisplay(1));
    EXPECT_FALSE(Q::IsFGItemPrint(1));
    EXPECT_EQ(Q::GetFWUnitMode(), 0);
    EXPECT_EQ(Q::GetFWGPType(), 0); // no system preset service
    EXPECT_EQ(UObCustomTableFormulaQuery::GetCustomObTable(), nullptr);
    EXPECT_EQ(UObCustomTableFormulaQuery::GetCustomObFormula(), nullptr);
    Q::SaveObPresetData();
    Q::SetFGItemPrint(600, true);
    // Without an accessor the accessor values are their defaults.
    EXPECT_FALSE(Q::IsSdDisplay());
    EXPECT_FALSE(Q::IsEddDisplay());
    EXPECT_EQ(Q::GetGACycleForEddCalc(), -1);
    Q::SetSdDisplay(true);
    Q::SetGACycleForEDD(287);
}

TEST(ObPresetQueryTest, AccessorValuesGoThroughTheHostAccessor)
{
    ScopedQueryAccessor accessor;
    Q::SetSdDisplay(true);
    Q::SetEddDisplay(true);
    Q::SetGACycleForEDD(287);
    EXPECT_TRUE(accessor.m_accessor.m_bSd);
    EXPECT_TRUE(accessor.m_accessor.m_bEdd);
    EXPECT_EQ(accessor.m_accessor.m_nCycle, 287);
    EXPECT_TRUE(Q::IsSdDisplay());
    EXPECT_TRUE(Q::IsEddDisplay());
    EXPECT_EQ(Q::GetGACycleForEddCalc(), 287);
}

TEST(ObPresetQueryTest, GrowthPercentileTypeLivesInTheSystemPresets)
{
    meas_test::SystemPresetSession presets({UPresetItemDef(Q::s_nTagFWGPType, DB_INT, "FWGPType", 16, 2)});
    ASSERT_TRUE(presets.IsStarted());
    EXPECT_EQ(Q::GetFWGPType(), 2);
    Q::SetFWGPType(5);
    EXPECT_EQ(presets.StoredValue(Q::s_nTagFWGPType), "5\n");
    EXPECT_EQ(Q::GetFWGPType(), 5);
}

// A second thread asks while the main loop runs: its record goes through the
// pipe and the formula object answers it on the main task.
TEST_F(ObPresetServiceTest, DefaultGAFormulaFromASecondThreadIsAnsweredThroughTheMainLoop)
{
    StartOb(kQueryRows);
    ScopedMainTaskPipe pipe;
    QueryLoopManager loop;
    std::atomic<bool> b_done{false};
    std::string str_known;
    std::string str_unknown = "not asked";
    std::thread asker([&] {
        str_known = Q::GetGADefaultFormula(501);
        str_unknown = Q::GetGADefaultFormula(999);
        b_done = true;
    });
    while (!b_done)
        ASSERT_TRUE(loop.Process());
    asker.join();
    EXPECT_EQ(str_known, "GA.Other");
    EXPECT_EQ(str_unknown, "");
}

// Nobody listens to the pipe's records: the thread gets the empty text at
// once and leaves nothing in the pipe.
TEST_F(ObPresetQueryMainTaskTest, DefaultGAFormulaFromASecondThreadWithoutTheServiceIsEmptyAtOnce)
{
    ScopedMainTaskPipe pipe;
    ASSERT_FALSE(UObFormulaPreSvr::IsAnsweringFromPipe());
    std::string str_answer = "not asked";
    std::thread asker([&] { str_answer = Q::GetGADefaultFormula(501); });
    asker.join();
    EXPECT_EQ(str_answer, "");
    EXPECT_FALSE(pipe.TakeRecord());
}

// The service is there but no pipe leads to the main task.
TEST_F(ObPresetServiceTest, DefaultGAFormulaFromASecondThreadWithoutAPipeIsEmpty)
{
    StartOb(kQueryRows);
    ASSERT_TRUE(UObFormulaPreSvr::IsAnsweringFromPipe());
    ASSERT_EQ(RudevUrudev::GetPipeInfoToMainTask(), nullptr);
    std::string str_answer = "not asked";
    std::thread asker([&] { str_answer = Q::GetGADefaultFormula(501); });
    asker.join();
    EXPECT_EQ(str_answer, "");
}
