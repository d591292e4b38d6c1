// Growth curves, expected values and growth percentiles through the OB table
// library over host blocks the test lays out; the SD type an exam stored;
// the growth-percentile authors the formula preset service names.

#include "ObDefinitionsTestSupport.h"
#include "ObTestSupport.h"
#include "OB_GROW_TABLE.h"
#include "ScopedAssertRecorder.h"
#include "UDBData.h"
#include "UGACalculator.h"
#include "UGACalculatorMng.h"
#include "UGPCalculator.h"
#include "UItemValueQueryParam.h"
#include "UOBTableManager.h"
#include "UObExamSDTypeSource.h"
#include "UQueryOBTableInfo.h"

#include <array>
#include <string>
#include <vector>

using namespace ob_test;

namespace
{
// Growth rows in centimetres (the percentile path works in millimetres).
const std::vector<UFGTableItem> kBPDRows = {
    {98, 1.5f, 2.0f, 2.5f}, {126, 3.0f, 3.6f, 4.2f}, {154, 4.5f, 5.2f, 5.9f}};
// The same item's rows without a spread.
const std::vector<UFGTableItem> kHCRows = {{98, 7.0f, 7.0f, 7.0f}, {126, 11.0f, 11.0f, 11.0f}};
// Abdomen rows of the single block (SD 2) and of the multi block (SD 1, 5).
const std::vector<UFGTableItem> kACRows2 = {{100, 60.0f, 80.0f, 100.0f}, {200, 160.0f, 200.0f, 240.0f}};
const std::vector<UFGTableItem> kACRows1 = {{100, 70.0f, 81.0f, 92.0f}, {200, 180.0f, 201.0f, 222.0f}};
const std::vector<UFGTableItem> kACRows5 = {{100, 65.0f, 82.0f, 99.0f}, {200, 170.0f, 202.0f, 234.0f}};

class ObGrowthLibraryTest : public ObDefinitionsTest
{
protected:
    void SetUp() override
    {
        ObDefinitionsTest::SetUp();
        UMeasDefManagerEx::GetInstance();
        // Single block: BPD Hadlock (growth, cm, +-2SD), HC Hadlock (growth
        // without spread), FL Hadlock (GA only), AC Hadlock (growth, +-2SD).
        m_single.Int32(4, 4);
        m_single.SingleAuthor(0, "OB.BPD", "Hadlock", 1000, -1);
        m_single.SingleAuthor(1, "OB.HC", "Hadlock", 2000, -1);
        m_single.SingleAuthor(2, "OB.FL", "Hadlock", -1, 3000);
        m_single.SingleAuthor(3, "OB.AC", "Hadlock", 4000, -1);
        m_single.FGRecord(1000, 0, 0, "cm", SD_TYPE_2SD, kBPDRows);
        m_single.FGRecord(2000, 0, 0, "cm", SD_TYPE_NONE, kHCRows);
        m_single.GARecord(3000, 1, 8, "cm", SD_TYPE_2SD, {{1.0f, 7, 90, 7}, {8.0f, 14, 280, 14}}, 2);
        m_single.FGRecord(4000, 0, 0, "mm", SD_TYPE_2SD, kACRows2);
        // Multi block: AC Hadlock with growth tables of SD 1 and SD 5.
        m_multi.Int32(4, 1);
        m_multi.MultiAuthor(0, "OB.AC", "Hadlock", 2, 500, 1000, 0, 0, -1);
        m_multi.FGRecord(1000, 0, 0, "mm", SD_TYPE_1SD, kACRows1);
        m_multi.FGRecord(1500, 0, 0, "mm", SD_TYPE_10_90, kACRows5);
    }
    void TearDown() override
    {
        UObExamSDTypeSourceMng::Instance()->RegisterAccessor(nullptr);
        UGACalculatorMng::GetInstance()->SetCalculator(nullptr);
        ObDefinitionsTest::TearDown();
    }

    BlockWriter m_single;
    BlockWriter m_multi;
};

void ExpectCurve(const OB_GROW_TABLE& grow, UnitType e_unit, const std::vector<UFGTableItem>& rows, int32_t n_sd)
{
    EXPECT_EQ(grow.eUnit, e_unit);
    EXPECT_EQ(grow.GetSDType(), n_sd);
    ASSERT_EQ(grow.vValues.size(), rows.size());
    ASSERT_EQ(grow.vGA.size(), rows.size());
    ASSERT_EQ(grow.vLow.size(), n_sd == SD_TYPE_NONE ? 0u : rows.size());
    ASSERT_EQ(grow.vHigh.size(), grow.vLow.size());
    for (size_t i = 0; i < rows.size(); ++i)
    {
        EXPECT_EQ(grow.vGA[i], rows[i].nGA);
        EXPECT_FLOAT_EQ(grow.vValues[i], rows[i].fMean);
        if (n_sd == SD_TYPE_NONE)
            continue;
        EXPECT_FLOAT_EQ(grow.vLow[i], rows[i].fLow);
        EXPECT_FLOAT_EQ(grow.vHigh[i], rows[i].fHigh);
    }
}

// Stands in for the exam's measurement store: answers with what the test
// set and remembers what it was asked.
class TestExamSDSource : public UObExamSDTypeSource
{
public:
    bool GetObTableSDType(UDataBase* p_db, int32_t& n_sd_type, int32_t n_item_id, const char* sz_author_id) override
    {
        ++nAsked;
        pAskedDb = p_db;
        nAskedItem = n_item_id;
        strAskedAuthor = sz_author_id != nullptr ? sz_author_id : "";
        n_sd_type = nStored;
        return bAnswers;
    }
    bool bAnswers = false;
    int32_t nStored = -1;
    int nAsked = 0;
    UDataBase* pAskedDb = nullptr;
    int32_t nAskedItem = 0;
    std::string strAskedAuthor;
};
} // namespace

TEST_F(ObGrowthLibraryTest, BuiltInGrowthCurvesThroughTheLibrary)
{
    UOBTableManager lib(m_single.Address(), m_multi.Address());
    ASSERT_TRUE(lib.IsFixedTableLoaded());
    struct Case
    {
        const char* szAuthor;
        const char* szLabel; // asked SD type; empty: the table's own
        bool bFound;
        UnitType eUnit;
        const std::vector<UFGTableItem>* pRows;
        int32_t nSd;
    } cases[] = {
        {"ob.bpd_HADLOCK", "", true, 3001, &kBPDRows, SD_TYPE_2SD},
        {"OB.BPD_Hadlock", "+2SD/-2SD", true, 3001, &kBPDRows, SD_TYPE_2SD},
        {"OB.BPD_Hadlock", "+1SD/-1SD", false, 0, nullptr, 0},
        {"OB.HC_Hadlock", "", true, 3001, &kHCRows, SD_TYPE_NONE},
        {"OB.AC_Hadlock", "", true, 3002, &kACRows2, SD_TYPE_2SD},
        {"OB.AC_Hadlock", "+1SD/-1SD", true, 3002, &kACRows1, SD_TYPE_1SD},
        {"OB.AC_Hadlock", "90%/10%", true, 3002, &kACRows5, SD_TYPE_10_90},
        {"OB.AC_Hadlock", "97%/3%", false, 0, nullptr, 0},
        {"OB.FL_Hadlock", "", false, 0, nullptr, 0},
        {"OB.BPD_Nobody", "", false, 0, nullptr, 0},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(std::string(c.szAuthor) + " " + c.szLabel);
        OB_GROW_TABLE grow;
        grow.strAuthorId = c.szAuthor;
        grow.SetSDTypeText(c.szLabel);
        // Left over from an earlier curve: a found curve replaces it.
        grow.vValues = {99.0f};
        grow.vGA = {1};
        grow.vLow = {98.0f};
        grow.vHigh = {100.0f};
        ASSERT_EQ(lib.GetGrowTable(grow), c.bFound);
        if (c.bFound)
            ExpectCurve(grow, c.eUnit, *c.pRows, c.nSd);
    }
}

TEST_F(ObGrowthLibraryTest, ExamStoredSDTypeComesBeforeThePreset)
{
    UOBTableManager lib(m_single.Address(), m_multi.Address());
    ASSERT_TRUE(lib.IsFixedTableLoaded());
    lib.SetPresetSDTypes({}, {{"OB.AC_Hadlock", SD_TYPE_1SD}});
    int n_marker = 0;
    auto* p_db = reinterpret_cast<UDataBase*>(&n_marker); // only passed on, never read
    lib.SetSDDataSourceDB(p_db);
    struct Case
    {
        bool bRegistered;
        bool bAnswers;
        int32_t nStored;
        const std::vector<UFGTableItem>* pRows;
        int32_t nSd;
    } cases[] = {
        {false, false, -1, &kACRows1, SD_TYPE_1SD},         // no store: the preset
        {true, true, SD_TYPE_10_90, &kACRows5, SD_TYPE_10_90}, // the exam's own choice
        {true, true, SD_TYPE_2SD, &kACRows2, SD_TYPE_2SD},   // the single block's table of it
        {true, false, SD_TYPE_10_90, &kACRows1, SD_TYPE_1SD}, // nothing stored for the item
        {true, true, 9, &kACRows1, SD_TYPE_1SD},            // not an SD type
        {true, true, -1, &kACRows1, SD_TYPE_1SD},           // the author is absent
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(testing::Message() << c.bRegistered << c.bAnswers << " stored " << c.nStored);
        TestExamSDSource* p_source = nullptr;
        if (c.bRegistered)
        {
            p_source = new TestExamSDSource;
            p_source->bAnswers = c.bAnswers;
            p_source->nStored = c.nStored;
        }
        UObExamSDTypeSourceMng::Instance()->RegisterAccessor(p_source);

        OB_GROW_TABLE grow;
        grow.strAuthorId = "OB.AC_Hadlock";
        ASSERT_TRUE(lib.GetGrowTable(grow));
        ExpectCurve(grow, 3002, *c.pRows, c.nSd);

        UItemValueQueryParam mean;
        mean.strAuthorId = "OB.AC_Hadlock";
        mean.nGA = 150;
        ASSERT_TRUE(lib.GetItemMeanValue(mean));
        EXPECT_EQ(mean.eSDType, c.nSd);
        EXPECT_FLOAT_EQ(mean.fMean, 0.5f * ((*c.pRows)[0].fMean + (*c.pRows)[1].fMean));

        UQueryOBTableInfo query;
        query.nMeasId = kACId;
        query.strAuthorId = "OB.AC_Hadlock";
        query.eTableType = UObTableItem::FG_TABLE;
        lib.GetOBTable(query);
        ASSERT_TRUE(query.HasValidTable());
        EXPECT_EQ(query.GetOBTable()->GetSdType(), c.nSd);
        EXPECT_EQ(query.GetAllSDTypes(), (std::vector<int32_t>{SD_TYPE_2SD, SD_TYPE_1SD, SD_TYPE_10_90}));

        if (p_source != nullptr)
        {
            EXPECT_EQ(p_source->nAsked, 3);
            EXPECT_EQ(p_source->pAskedDb, p_db);
            EXPECT_EQ(p_source->nAskedItem, kACId);
            EXPECT_EQ(p_source->strAskedAuthor, "OB.AC_Hadlock");
        }
    }
    // An author whose item the definitions do not know is never asked for.
    auto* p_source = new TestExamSDSource;
    p_source->bAnswers = true;
    p_source->nStored = SD_TYPE_1SD;
    UObExamSDTypeSourceMng::Instance()->RegisterAccessor(p_source);
    OB_GROW_TABLE grow;
    grow.strAuthorId = "OB.XX_Hadlock";
    EXPECT_FALSE(lib.GetGrowTable(grow));
    EXPECT_EQ(p_source->nAsked, 0);
}

// The percentile of a stored value (in millimetres) at the record's GA from
// the author's growth table (in centimetres), against Python reading the
// same rows and the same four-decimal normal table.
TEST_F(ObGrowthLibraryTest, GrowthPercentileOfAStoredValueMatchesPython)
{
    UDBIntData ga;
    ga.SetFlag(2);
    ga.SetValue(126);
    float f_percent = -1.0f;
    int32_t n_sd = -1;
    // Without a calculator there is no library to ask.
    EXPECT_FALSE(UGPCalculator::CalcPercent(ga, "OB.BPD_Hadlock", 36.0f, f_percent, n_sd));

    auto* p_calc = new UGACalculator(nullptr, m_single.Address(), m_multi.Address());
    UGACalculatorMng::GetInstance()->SetCalculator(p_calc);
    struct Point
    {
        int32_t nGA;
        float fValue; // mm
    };
    const Point points[] = {{126, 36.0f}, {126, 42.0f}, {126, 30.0f}, {98, 17.2f},
                            {112, 30.0f}, {140, 50.0f}, {154, 59.0f}, {150, 40.0f}};
    std::string program = "from statistics import NormalDist\n"
                          "rows=[(98,1.5,2.0,2.5),(126,3.0,3.6,4.2),(154,4.5,5.2,5.9)]\n"
                          "def at(g):\n"
                          "  for (g1,l1,m1,h1),(g2,l2,m2,h2) in zip(rows,rows[1:]):\n"
                          "    if g1<=g<=g2:\n"
                          "      t=(g-g1)/(g2-g1); return [a+t*(b-a) for a,b in ((l1,l2),(m1,m2),(h1,h2))]\n"
                          "def pc(g,v):\n"
                          "  l,m,h=[10*x for x in at(g)]\n"
                          "  sd=(h-l)*0.5*0.5\n"
                          "  z=abs(v-m)/sd; p=round(NormalDist().cdf(int(z*100+0.5)/100),4) if z<3.090001 else 0.999\n"
                          "  return 100*(1-p) if v<m+1e-6 else 100*p\n";
    for (const Point& p : points)
        program += "print(pc(" + std::to_string(p.nGA) + "," + std::to_string(p.fValue) + "))\n";
    const std::vector<double> expected = PythonNumbers(program);
    ASSERT_EQ(expected.size(), std::size(points));
    for (size_t i = 0; i < std::size(points); ++i)
    {
        SCOPED_TRACE(testing::Message() << "GA " << points[i].nGA << " value " << points[i].fValue);
        ga.SetValue(points[i].nGA);
        f_percent = -1.0f;
        n_sd = -1;
        ASSERT_TRUE(UGPCalculator::CalcPercent(ga, "OB.BPD_Hadlock", points[i].fValue, f_percent, n_sd));
        EXPECT_NEAR(f_percent, expected[i], 0.01);
        EXPECT_EQ(n_sd, SD_TYPE_2SD);
        float f_ob = -1.0f;
        int32_t n_ob_sd = -1;
        ASSERT_TRUE(UGPCalculator::CalcOBPercent(ga, "OB.BPD_Hadlock", points[i].fValue, f_ob, n_ob_sd));
        EXPECT_EQ(f_ob, f_percent);
        EXPECT_EQ(n_ob_sd, n_sd);
    }

    // No answer: a GA outside the rows, a table without spread, an author
    // with GA tables only, an unknown author; and for the OB percentile a GA
    // that is not valid or an author without percentiles.
    struct Refusal
    {
        const char* szAuthor;
        int32_t nGA;
        int32_t nFlag;
        bool bOB;
    } refusals[] = {
        {"OB.BPD_Hadlock", 97, 2, false}, {"OB.BPD_Hadlock", 155, 2, false}, {"OB.HC_Hadlock", 126, 2, false},
        {"OB.FL_Hadlock", 126, 2, false}, {"OB.BPD_Nobody", 126, 2, false},  {"OB.BPD_Hadlock", 126, 1, true},
        {"OB.BPD_HADLOCK", 126, 2, true},
    };
    for (const Refusal& r : refusals)
    {
        SCOPED_TRACE(testing::Message() << r.szAuthor << " GA " << r.nGA << " flag " << r.nFlag);
        UDBIntData record;
        record.SetFlag(r.nFlag);
        record.SetValue(r.nGA);
        f_percent = -1.0f;
        n_sd = -1;
        const bool b_answer = r.bOB ? UGPCalculator::CalcOBPercent(record, r.szAuthor, 36.0f, f_percent, n_sd)
                                    : UGPCalculator::CalcPercent(record, r.szAuthor, 36.0f, f_percent, n_sd);
        EXPECT_FALSE(b_answer);
        EXPECT_EQ(f_percent, -1.0f);
        EXPECT_EQ(n_sd, -1);
    }
    UGACalculatorMng::GetInstance()->SetCalculator(nullptr);
    delete p_calc;
}

namespace
{
// Stands in for the OB formula preset service: names a default growth
// author for some items, none for others, and remembers what it was asked.
class TestFormulaPresetService : public UObject
{
public:
    TestFormulaPresetService() : UObject(nullptr, UGACalculator::s_nFormulaPresetId) {}
    void HandleSyncMessage(UMessage* p_msg) override
    {
        if (p_msg == nullptr || p_msg->Message != UGACalculator::s_nMsgGetDefaultFGAuthor)
            return;
        const auto n_item = static_cast<int32_t>(p_msg->LParam);
        vecAsked.push_back(n_item);
        m_vAnswers.push_back("OB.Item" + std::to_string(n_item) + "_Default");
        const bool b_named = n_item % 2 == 0;
        p_msg->Result = b_named ? static_cast<long long>(reinterpret_cast<intptr_t>(m_vAnswers.back().c_str())) : 0;
    }
    std::vector<int32_t> vecAsked;

private:
    std::vector<std::string> m_vAnswers;
};

// The process-wide map is put back as it was.
class GPMapGuard
{
public:
    GPMapGuard()
    {
        for (int i = 0; i < UOBTableManager::MAX_NUM_OF_GP_MAP; ++i)
            m_arrSaved[i] = UOBTableManager::m_obGpMap[i];
    }
    ~GPMapGuard()
    {
        for (int i = 0; i < UOBTableManager::MAX_NUM_OF_GP_MAP; ++i)
            UOBTableManager::m_obGpMap[i] = m_arrSaved[i];
    }

private:
    std::array<UOBTableManager::GPMapEntry, UOBTableManager::MAX_NUM_OF_GP_MAP> m_arrSaved;
};
} // namespace

TEST_F(ObGrowthLibraryTest, SaveGPMapAsksTheFormulaPresetServiceForEachItem)
{
    GPMapGuard guard;
    const std::vector<int32_t> vec_items = {110514, 110516, 110515, 110517, 110530, 110529, 110526,
                                            110527, 110528, 110518, 110520, 110559, 114884, 110532};
    for (auto& entry : UOBTableManager::m_obGpMap)
        entry.strAuthorId = "stale";
    UGACalculator calc(nullptr, 0, 0);
    {
        // Nobody answers: every entry becomes empty.
        calc.SaveGPMap();
        for (int i = 0; i < UOBTableManager::MAX_NUM_OF_GP_MAP; ++i)
        {
            EXPECT_EQ(UOBTableManager::m_obGpMap[i].nMeasId, vec_items[i]);
            EXPECT_EQ(UOBTableManager::m_obGpMap[i].strAuthorId, "") << i;
        }
    }
    TestFormulaPresetService service;
    calc.SaveGPMap();
    EXPECT_EQ(service.vecAsked, vec_items);
    for (int i = 0; i < UOBTableManager::MAX_NUM_OF_GP_MAP; ++i)
    {
        const int32_t n_item = vec_items[i];
        const std::string str_expected = n_item % 2 == 0 ? "OB.Item" + std::to_string(n_item) + "_Default" : "";
        EXPECT_EQ(UOBTableManager::m_obGpMap[i].strAuthorId, str_expected) << n_item;
    }
}
