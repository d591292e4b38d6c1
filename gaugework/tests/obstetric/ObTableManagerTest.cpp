// The OB table library over host blocks the test lays out, the user's
// tables and formulas, the veterinary formulas and the GA calculator object.

#include "../manager/ManagerTestSupport.h"
#include "GA_CALC_PARAM.h"
#include "OB_GROW_TABLE.h"
#include "ObTestSupport.h"
#include "ScopedAssertRecorder.h"
#include "UCustomObFormulaInfo.h"
#include "UCustomObTable.h"
#include "UFixedObSdTableHandler.h"
#include "UFixedObTableHandler.h"
#include "UGACalculator.h"
#include "UGACalculatorMng.h"
#include "UItemValueQueryParam.h"
#include "UOBTableManager.h"
#include "UObCombinedSd.h"
#include "UQueryOBTableInfo.h"

#include <algorithm>
#include <cmath>

using namespace ob_test;

namespace
{
// OB items the blocks name, and two veterinary items.
const char* kObItems = R"SQL(
INSERT INTO DAGNodeType VALUES(200001,20,'');
INSERT INTO DAGNodeType VALUES(200002,20,'');
INSERT INTO DAGNodeType VALUES(200010,20,'');
INSERT INTO DAGNodeType VALUES(200011,20,'');
INSERT INTO MeasDAG VALUES(1005,200001);
INSERT INTO MeasDAG VALUES(1005,200002);
INSERT INTO MeasDAG VALUES(1005,200010);
INSERT INTO MeasDAG VALUES(1005,200011);
INSERT INTO MeasItemStd VALUES(200001,'BPD','','OB.BPD',7,0,3002,0,0.0,200.0,'');
INSERT INTO MeasItemStd VALUES(200002,'FL','','OB.FL',7,0,3002,0,0.0,200.0,'');
INSERT INTO MeasItemStd VALUES(200010,'CRL','','DOG.OB.Dog.CRL',10,0,3001,0,0.0,50.0,'1=10');
INSERT INTO MeasItemStd VALUES(200011,'BPD','','OVINE.OB.Ovine.BPD',14,0,3002,0,0.0,200.0,'1=14');
)SQL";

// The 20 mm row gives GA 91 and the packed spread 7 * 256 + 14 = 1806, the figures the tests below
// look for.
const std::vector<UGATableItem> kManagerGARows = {
    {20.0f, 7, 91, 14}, {30.0f, 8, 112, 15}, {40.0f, 9, 133, 17}, {55.0f, 12, 161, 20}, {70.0f, 20, 203, 24},
};
// GA, low, mean, high. The mean of 36 mm at 126 days serves both directions: age from size and
// size from age.
const std::vector<UFGTableItem> kManagerFGRows = {
    {98, 15.0f, 20.0f, 25.0f}, {126, 30.0f, 36.0f, 42.0f}, {154, 45.0f, 52.0f, 59.0f},
};

// Each test lays out its own blocks in memory and builds its own library or calculator over them;
// the fixture supplies the database with the OB items that the blocks name.
class ObTableManagerTest : public manager_test::ManagerTest
{
protected:
    // The order matters: the base prepares the database, the items go in next, and the definitions
    // manager is touched last, so that it finds them.
    void SetUp() override
    {
        ManagerTest::SetUp();
        CliResult r = RunSqliteCli(m_strDb, kObItems);
        ASSERT_EQ(r.status, 0) << r.output;
        BindConfig();
        // Called for its effect alone; the result is not needed.
        UMeasDefManagerEx::GetInstance();
    }
    void TearDown() override
    {
        // A failed ASSERT leaves a test early, before its own unregistering, so the pointer is
        // cleared here as well. Otherwise the next test could reach a calculator whose block is
        // gone.
        UGACalculatorMng::GetInstance()->SetCalculator(nullptr);
        ManagerTest::TearDown();
    }

    // Single-SD block: OB.BPD Hadlock (GA and growth), OB.FL Unknown (the
    // item is unknown to the definitions: skipped), OB.FL Jeanty (GA).
    void BuildSingle(BlockWriter& block)
    {
        // The author count sits at byte 4. An author record names the offsets of its growth and GA
        // records in that order, with -1 for a kind it lacks, and the records written below have
        // to sit at exactly those offsets.
        block.Int32(4, 3);
        block.SingleAuthor(0, "OB.BPD", "Hadlock", 1000, 2000);
        block.SingleAuthor(1, "OB.XX", "Unknown", -1, 2000);
        block.SingleAuthor(2, "OB.FL", "Jeanty", -1, 3000);
        block.FGRecord(1000, 0, 0, "mm", SD_TYPE_2SD, kManagerFGRows);
        block.GARecord(2000, 20, 70, "mm", SD_TYPE_2SD, kManagerGARows, 5);
        // The one table in cm and without spread. 45 mm is 4.5 cm, halfway from 2 to 7, and so
        // gives 150 days.
        block.GARecord(3000, 2, 7, "cm", SD_TYPE_NONE, {{2.0f, 0, 100, 0}, {7.0f, 0, 200, 0}}, 2);
    }
    // Multi-SD block: OB.BPD Multi with two GA tables (SD 1 and 4).
    void BuildMulti(BlockWriter& block)
    {
        block.Int32(4, 1);
        // The last three numbers are count, distance and first offset of the GA records: two of
        // them, at 4000 and 4500. The growth side has count 0 and offset -1.
        block.MultiAuthor(0, "OB.BPD", "Multi", 0, 0, -1, 2, 500, 4000);
        block.GARecord(4000, 20, 70, "mm", SD_TYPE_1SD, kManagerGARows, 5);
        // At 20 mm this table gives 90 days where the 1SD one gives 91, so the GA tells which of
        // the two answered.
        block.GARecord(4500, 20, 70, "mm", SD_TYPE_5_95, {{20.0f, 1, 90, 2}, {70.0f, 3, 200, 4}}, 2);
    }
};

// Fixes the item and the author name, so tests vary the author id, the table kind and the SD type.
UCustomObTable MakeCustom(const char* sz_author, UObTableItem::UObTableType e_type, USDType e_sd)
{
    return MakeCustomTable(200001, sz_author, "Mine", e_type, e_sd);
}
} // namespace

TEST_F(ObTableManagerTest, BuiltInBlocksAnswerGAInEitherLetterCase)
{
    BlockWriter single;
    BlockWriter multi;
    BuildSingle(single);
    BuildMulti(multi);
    UOBTableManager lib(single.Address(), multi.Address());
    ASSERT_TRUE(lib.IsFixedTableLoaded());
    int16_t n_ga = 0;
    float f_sd = 0;
    bool b_has = false;
    // The author id is the item's text, an underscore and the author's name. The first argument
    // picks the table kind: false for GA, true for growth.
    ASSERT_TRUE(lib.CalcGA(false, 200001, "ob.bpd_HADLOCK", 20.0f, 3002, n_ga, f_sd, b_has));
    EXPECT_EQ(n_ga, 91);
    EXPECT_EQ(f_sd, 1806.0f);
    EXPECT_TRUE(b_has);
    // Outside the table: consulted, GA 0.
    ASSERT_TRUE(lib.CalcGA(false, 200001, "OB.BPD_Hadlock", 90.0f, 3002, n_ga, f_sd, b_has));
    EXPECT_EQ(n_ga, 0);
    // The growth table answers GA too.
    ASSERT_TRUE(lib.CalcGA(true, 200001, "OB.BPD_Hadlock", 36.0f, 3002, n_ga, f_sd, b_has));
    EXPECT_EQ(n_ga, 126);
    // The unknown item's author was skipped; the next author still loaded.
    EXPECT_FALSE(lib.CalcGA(false, 200002, "OB.XX_Unknown", 3.0f, 3001, n_ga, f_sd, b_has));
    ASSERT_TRUE(lib.CalcGA(false, 200002, "OB.FL_Jeanty", 45.0f, 3002, n_ga, f_sd, b_has));
    EXPECT_EQ(n_ga, 150);
    EXPECT_EQ(lib.GetSingleHandler()->GetAuthorName(200002, "OB.FL_Jeanty"), std::string("Jeanty"));
    EXPECT_FALSE(lib.IsCustomAuthorId("OB.BPD_Hadlock"));
    // This id was never registered here. It counts as custom because no built-in author has it, so
    // the answer says nothing about whether a table exists.
    EXPECT_TRUE(lib.IsCustomAuthorId("OB.BPD_Mine"));
    std::set<int32_t> items;
    lib.GetGAItemsSet(items);
    EXPECT_EQ(items.count(200001), 1u);
    // The item is listed through its second author record, Jeanty, which shows again that the
    // skipped one did not end the load.
    EXPECT_EQ(items.count(200002), 1u);
    EXPECT_EQ(items.count(200010), 1u); // veterinary item
}

TEST_F(ObTableManagerTest, MultiSDBundlesAnswerOnlyAnExplicitPreset)
{
    BlockWriter single;
    BlockWriter multi;
    BuildSingle(single);
    BuildMulti(multi);
    UOBTableManager lib(single.Address(), multi.Address());
    int16_t n_ga = 0;
    float f_sd = 0;
    bool b_has = false;
    // Item and author both exist, but without a preset the library does not choose among the SD
    // types and reports no table.
    EXPECT_FALSE(lib.CalcGA(false, 200001, "OB.BPD_Multi", 20.0f, 3002, n_ga, f_sd, b_has));
    // The first map holds presets for GA tables and the second for growth tables, both keyed by
    // author id.
    lib.SetPresetSDTypes({{"OB.BPD_Multi", SD_TYPE_5_95}}, {});
    ASSERT_TRUE(lib.CalcGA(false, 200001, "OB.BPD_Multi", 20.0f, 3002, n_ga, f_sd, b_has));
    EXPECT_EQ(n_ga, 90);
    // The first row of the 5/95 record has 1 below and 2 above, packed as 258.
    EXPECT_EQ(f_sd, 1 * 256 + 2);

    UQueryOBTableInfo query;
    query.nMeasId = 200001;
    query.strAuthorId = "OB.BPD_Multi";
    query.eTableType = UObTableItem::GA_TABLE;
    lib.GetOBTable(query); // no single-SD bundle of that author: unanswered
    EXPECT_FALSE(query.HasValidTable());
}

TEST_F(ObTableManagerTest, DamagedBlocksFailTheLoadWithoutReadingPastThem)
{
    struct Case
    {
        const char* what;
        // A plain function pointer is enough, since the lambdas below capture nothing.
        void (*build)(BlockWriter&);
    } cases[] = {
        {"offset at the limit", [](BlockWriter& b) { b.Int32(4, 1); b.SingleAuthor(0, "OB.BPD", "A", -1, 307200); }},
        {"negative row count",
         [](BlockWriter& b) {
             // The offset and the header are in order here; the count of -5 alone must stop the
             // load.
             b.Int32(4, 1);
             b.SingleAuthor(0, "OB.BPD", "A", -1, 100);
             b.GARecord(100, 20, 70, "mm", 2, {}, -5);
         }},
        {"rows overrun the block",
         [](BlockWriter& b) {
             b.Int32(4, 1);
             // The header still fits at this offset, but next to nothing is left behind it for
             // rows.
             b.SingleAuthor(0, "OB.BPD", "A", -1, 307199 - 24);
             b.GARecord(307199 - 24 - 40, 20, 70, "mm", 2, {}, 0);
             // Puts a row count of 1000 at byte 20 of that header by hand, far more rows than the
             // block has room for.
             b.Int32(4 + 307199 - 24 + 20, 1000);
         }},
        {"author records overrun", [](BlockWriter& b) { b.Int32(4, 5000); }},
        {"negative author count", [](BlockWriter& b) { b.Int32(4, -1); }},
    };
    for (const Case& c : cases)
    {
        // A fresh block for each case, so one kind of damage cannot hide another.
        BlockWriter block;
        c.build(block);
        // Address 0 stands for no multi-SD block and is no failure by itself, as the last check of
        // this test shows.
        UOBTableManager lib(block.Address(), 0);
        EXPECT_FALSE(lib.IsFixedTableLoaded()) << c.what;
    }
    // The last offset below the limit is still read (an empty record fits
    // only when its header does, which it does not this close to the end).
    BlockWriter edge;
    edge.Int32(4, 1);
    // 307176 + 24 = 307200: the header ends exactly at the limit, and with zero rows nothing has
    // to follow it.
    edge.SingleAuthor(0, "OB.BPD", "A", -1, 307200 - 24);
    edge.GARecord(307200 - 24, 20, 70, "mm", 2, {}, 0);
    UOBTableManager fits(edge.Address(), 0);
    EXPECT_TRUE(fits.IsFixedTableLoaded());
}

// Several records of a kind in the multi-SD block lie at least a record
// header apart; closer ones overlap, and a damaged count over a distance of
// 0 must not make the load decode the same bytes for minutes.
TEST_F(ObTableManagerTest, MultiSDRecordsCloserThanAHeaderFailTheLoad)
{
    // The distance may run either way but must be at least 24 bytes once there are two records.
    // 1200 with -100 reads 1200, 1100 and 1000. Three records 110000 apart end near 221000 and
    // fit; a fourth would start at 331000, past the block. A single record needs no distance.
    struct Case
    {
        int32_t nCount;
        int32_t nStep;
        int32_t nFirst;
        bool bLoads;
        size_t nTables; // GA tables the bundle then holds
    } cases[] = {
        {603979776, 0, 1000, false, 0}, {2, 0, 1000, false, 0},  {2, 10, 1000, false, 0},
        {2, -23, 1000, false, 0},       {1, 0, 1000, true, 1},    {2, 24, 1000, true, 2},
        {3, -100, 1200, true, 3},       {3, 110000, 1000, true, 3}, {4, 110000, 1000, false, 0},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(testing::Message() << c.nCount << " records " << c.nStep << " apart");
        BlockWriter block;
        block.Int32(4, 1);
        block.MultiAuthor(0, "OB.BPD", "Multi", 0, 0, -1, c.nCount, c.nStep, c.nFirst);
        // Capped at three, so the case with the huge count does not make the test itself loop over
        // it.
        const int32_t n_records = std::min(c.nCount, 3);
        for (int32_t i = 0; i < n_records; ++i)
        {
            // Worked out in 64 bits and checked against the block before it is narrowed, so that
            // the writer never gets an offset outside.
            const int64_t n_at = c.nFirst + static_cast<int64_t>(c.nStep) * i;
            if (n_at >= 0 && n_at + 24 <= 307200)
                block.GARecord(static_cast<int32_t>(n_at), 20, 70, "mm", i, {}, 0);
        }
        UFixedObSdTableHandler handler;
        std::vector<UFixedObTable> vec_bundles;
        // The handler is called directly, which lets the test look at the bundles that the library
        // would keep to itself.
        const bool b_loaded = handler.InitTable(
            reinterpret_cast<const uint8_t*>(static_cast<uintptr_t>(block.Address())), vec_bundles);
        EXPECT_EQ(b_loaded, c.bLoads);
        // After a failed load the bundles are not looked at; the return value is the whole result.
        if (!c.bLoads)
            continue;
        ASSERT_EQ(vec_bundles.size(), 1u);
        // Each record was written with its own SD type, 0, 1 or 2, so none takes another's slot
        // and the number of filled slots equals the number of records read.
        size_t n_tables = 0;
        for (int32_t n_sd = 0; n_sd < SD_TYPE_COUNT; ++n_sd)
            n_tables += vec_bundles[0].HasTable(UObTableItem::GA_TABLE, n_sd) ? 1 : 0;
        EXPECT_EQ(n_tables, c.nTables);
    }
}

TEST_F(ObTableManagerTest, FailedBuiltInLoadKeepsCustomTablesAndVeterinaryFormulas)
{
    BlockWriter bad;
    // A count of -1 is enough to fail the built-in load, and what follows must work without it.
    bad.Int32(4, -1);
    UOBTableManager lib(bad.Address(), 0);
    ASSERT_FALSE(lib.IsFixedTableLoaded());
    const UCustomObTable custom = MakeCustom("OB.BPD_Mine", UObTableItem::GA_TABLE, SD_TYPE_1SD);
    lib.RegisterCustomTable(&custom);
    int16_t n_ga = 0;
    float f_sd = 0;
    bool b_has = false;
    // Custom tables are also found in either letter case. Unlike a multi-SD bundle, this one
    // answers without a preset.
    ASSERT_TRUE(lib.CalcGA(false, 200001, "ob.bpd_mine", 20.0f, 3002, n_ga, f_sd, b_has));
    EXPECT_EQ(n_ga, 80);
    ASSERT_TRUE(lib.CalcGA(false, 200010, "DOG.OB.Dog.CRL", 3.0f, 3001, n_ga, f_sd, b_has));
    // 3 * 3 + 27 days, from a formula that needs no block.
    EXPECT_EQ(n_ga, 36);
    // A custom GA table without the asked SD type: consulted, GA -1.
    lib.SetPresetSDTypes({{"OB.BPD_Mine", SD_TYPE_2SD}}, {});
    ASSERT_TRUE(lib.CalcGA(false, 200001, "OB.BPD_Mine", 20.0f, 3002, n_ga, f_sd, b_has));
    // -1 means that the author was found but has no table for the SD type; GA 0 is kept for a
    // value outside a table.
    EXPECT_EQ(n_ga, -1);
    // With no author id there is nothing to consult, so the call itself returns false.
    EXPECT_FALSE(lib.CalcGA(false, 200001, "", 20.0f, 3002, n_ga, f_sd, b_has));
    EXPECT_FALSE(lib.CalcGA(false, 200001, nullptr, 20.0f, 3002, n_ga, f_sd, b_has));
}

TEST_F(ObTableManagerTest, VeterinaryFormulasMatchPython)
{
    // No blocks at all: the formulas are part of the library.
    UOBTableManager lib(0, 0);
    struct Case
    {
        const char* author;
        float value;
        UnitType unit;
        // The expression already has the value in the formula's unit, so 30 mm appears as 3 where
        // the formula works in cm.
        const char* python; // M in the formula's unit
    } cases[] = {
        {"DOG.OB.Dog.CRL", 3.0f, 3001, "3*3+27"},
        {"DOG.OB.Dog.CRL", 30.0f, 3002, "3*3+27"}, // mm converted to cm first
        {"DOG.OB.Dog.GS", 2.5f, 3001, "6*2.5+20"},
        {"DOG.OB.Dog.BD", 1.2f, 3001, "7*1.2+29"},
        {"DOG.OB.Dog.HD", 2.0f, 3001, "15*2+20"},
        {"DOG.OB.Dog.HD.BD", 41.0f, 3002, "41"}, // never converted
        {"CAT.OB.Cat.BD", 2.0f, 3001, "11*2+21"},
        {"CAT.OB.Cat.HD", 1.3f, 3001, "25*1.3+3"},
        {"EQUINE.OB.Equine.GS.H", 10.0f, 3001, "(10+0.55)/0.15"},
        {"EQUINE.OB.Equine.GS.V", 5.0f, 3001, "(5+0.1)/0.14"},
        {"BOVINE.OB.Bovine.CRL", 5.0f, 3001, "math.log(5)*16.73+27.5"},
        {"BOVINE.OB.Bovine.TD", 3.0f, 3001, "math.log(3)*37.21+39.7"},
        {"BOVINE.OB.Bovine.HD", 2.0f, 3001, "math.log(2)*45.23+37.7"},
        {"OVINE.OB.Ovine.CRL", 4.0f, 3001, "14.05+1.16*4-0.012*4*4"},
        {"OVINE.OB.Ovine.BPD", 30.0f, 3002, "21.4+1.85*30"},
        {"OVINE.OB.Ovine.BPD", 3.0f, 3001, "21.4+1.85*30"},
    };
    std::string program = "import math\n";
    for (const Case& c : cases)
        program += std::string("print(int(") + c.python + "+0.5))\n";
    const std::vector<double> expected = PythonNumbers(program);
    ASSERT_EQ(expected.size(), std::size(cases));
    for (size_t i = 0; i < std::size(cases); ++i)
    {
        int16_t n_ga = 0;
        float f_sd = 0;
        bool b_has = false;
        // The item id is 0 throughout, so the author id alone has to find the formula.
        ASSERT_TRUE(lib.CalcGA(false, 0, cases[i].author, cases[i].value, cases[i].unit, n_ga, f_sd, b_has));
        EXPECT_EQ(n_ga, expected[i]) << cases[i].author << " " << cases[i].value;
    }
    // The figures of the published forms.
    const std::pair<const char*, int16_t> published[] = {
        {"DOG.OB.Dog.CRL", 36}, {"BOVINE.OB.Bovine.CRL", 54}, {"OVINE.OB.Ovine.CRL", 18},
        {"OVINE.OB.Ovine.BPD", 77}, {"EQUINE.OB.Equine.GS.H", 70}};
    // Values and units run parallel to the list above; an entry added to one needs its partner in
    // the others.
    const float values[] = {3.0f, 5.0f, 4.0f, 30.0f, 10.0f};
    const UnitType units[] = {3001, 3001, 3001, 3002, 3001};
    for (size_t i = 0; i < std::size(published); ++i)
    {
        int16_t n_ga = 0;
        float f_sd = 0;
        bool b_has = false;
        lib.CalcGA(false, 0, published[i].first, values[i], units[i], n_ga, f_sd, b_has);
        EXPECT_EQ(n_ga, published[i].second) << published[i].first;
    }
    int16_t n_ga = 0;
    float f_sd = 0;
    bool b_has = false;
    // The veterinary ids are case-sensitive, while the table authors are not.
    EXPECT_FALSE(lib.CalcGA(false, 0, "dog.ob.dog.crl", 3.0f, 3001, n_ga, f_sd, b_has)); // exact text only
}

TEST_F(ObTableManagerTest, CustomFormulaSpreadsConvertBeforeRounding)
{
    UOBTableManager lib(0, 0);
    UCustomObFormulaInfo formula;
    formula.eTableType = UObTableItem::GA_TABLE;
    formula.nMeasItemId = 200001;
    formula.strAuthorId = "OB.BPD_Formula";
    formula.strAuthorName = "Formula";
    // The age and the spread each name their own unit, and both are turned into days for the
    // caller.
    formula.eCalcUnitType = 21001; // weeks
    formula.eSDType = SD_TYPE_1SD;
    formula.eSDUnitType = 21001;
    // x is the measurement in mm, so 40 mm gives 20 weeks.
    formula.calcFormula = {1, 200001, -1, 3002, 0, "x/2"};
    // x*0 adds nothing, so the upper spread is 1.5 weeks at any size.
    formula.upperFormula = {1, 200001, -1, 3002, 0, "1.5+x*0"};
    formula.lowerFormula = {1, 200001, -1, 3002, 0, "1+x*0"};
    lib.RegisterCustomFormula(&formula);
    int16_t n_ga = 0;
    float f_sd = 0;
    bool b_has = false;
    ASSERT_TRUE(lib.CalcGA(false, 200001, "OB.BPD_Formula", 40.0f, 3002, n_ga, f_sd, b_has));
    // The factor comes from the converter, so the expected values follow the same definition of a
    // week as the code under test.
    const double d_days_per_week = UUnitConverter::Convert(21001, 1.0f, 21000);
    EXPECT_EQ(n_ga, static_cast<int16_t>(20 * d_days_per_week + 0.5));
    EXPECT_EQ(UObCombinedSd::Below(f_sd), static_cast<int32_t>(std::round(1.0 * d_days_per_week)));
    // With seven days to the week, 1.5 weeks is 10.5 days and rounds to 11. Rounding the weeks
    // first would give 2 weeks, 14 days.
    EXPECT_EQ(UObCombinedSd::Above(f_sd), static_cast<int32_t>(std::round(1.5 * d_days_per_week)));
    EXPECT_TRUE(b_has);
    // Another item or another letter case finds no formula.
    EXPECT_FALSE(lib.CalcGA(false, 200002, "OB.BPD_Formula", 40.0f, 3002, n_ga, f_sd, b_has));
    // Formulas are looked up by exact text, unlike custom tables.
    EXPECT_FALSE(lib.CalcGA(false, 200001, "ob.bpd_formula", 40.0f, 3002, n_ga, f_sd, b_has));
    // The growth curve of a formula: 105 points.
    OB_GROW_TABLE curve;
    curve.strAuthorId = "OB.BPD_Formula";
    ASSERT_TRUE(lib.GetGrowTable(curve));
    // From day 1 to day 313 in 104 steps, one point every three days.
    ASSERT_EQ(curve.vGA.size(), 105u);
    EXPECT_EQ(curve.vGA.front(), 1);
    EXPECT_EQ(curve.vGA.back(), 313);
    // The upper formula is evaluated at every point, so its curve is as long as the ages.
    EXPECT_EQ(curve.vHigh.size(), 105u);
}

TEST_F(ObTableManagerTest, ValidGARangeClampsAtZero)
{
    BlockWriter single;
    single.Int32(4, 1);
    single.SingleAuthor(0, "OB.BPD", "Hadlock", -1, 100);
    // Both rows have GA 10 and differ in the lower spread. At 10 mm the range is 10 - 7 = 3 to 10
    // + 14 = 24; at 20 mm the lower end would be 10 - 20 = -10 and is raised to 0.
    single.GARecord(100, 10, 20, "mm", SD_TYPE_2SD, {{10.0f, 7, 10, 14}, {20.0f, 20, 10, 14}}, 2);
    UOBTableManager lib(single.Address(), 0);
    int16_t n_low = 0;
    int16_t n_high = 0;
    ASSERT_TRUE(lib.GetValidGARange("OB.BPD_Hadlock", 10.0f, 3002, n_low, n_high));
    EXPECT_EQ(n_low, 3);
    EXPECT_EQ(n_high, 24);
    ASSERT_TRUE(lib.GetValidGARange("OB.BPD_Hadlock", 20.0f, 3002, n_low, n_high));
    EXPECT_EQ(n_low, 0);
    // An unknown author gives false, not an empty range.
    EXPECT_FALSE(lib.GetValidGARange("OB.BPD_None", 20.0f, 3002, n_low, n_high));
}

TEST_F(ObTableManagerTest, CustomTablesRegisterModifyLogoutAndMeanValues)
{
    UOBTableManager lib(0, 0);
    UCustomObTable both = MakeCustom("OB.BPD_Mine", UObTableItem::FG_TABLE, SD_TYPE_2SD);
    lib.RegisterCustomTable(&both);
    // Growth and GA tables are counted apart, so one bundle can appear in one count and not in the
    // other.
    EXPECT_EQ(lib.GetFGCustomTableCount(), 1u);
    EXPECT_EQ(lib.GetGACustomTableCount(), 0u);
    UItemValueQueryParam param;
    param.strAuthorId = "OB.BPD_MINE";
    param.nGA = 130;
    ASSERT_TRUE(lib.GetItemMeanValue(param));
    // The mean at 130 days in the helper's table; the id was given in capitals and still matched.
    EXPECT_FLOAT_EQ(param.fMean, 45.0f);
    EXPECT_FLOAT_EQ(param.fSD, 15.0f); // half of 60 - 30
    param.strAuthorId = "OB.BPD_Other";
    EXPECT_FALSE(lib.GetItemMeanValue(param));

    UCustomObTable changed = MakeCustom("OB.BPD_Mine", UObTableItem::FG_TABLE, SD_TYPE_1SD);
    // The new bundle replaces the stored one whole: the 2SD table is gone afterwards and is not
    // kept beside the 1SD one.
    EXPECT_TRUE(lib.ModifyCustomTable(&changed));
    param.strAuthorId = "OB.BPD_Mine";
    // The stored table now has only SD type 1; the default stays unset.
    lib.SetPresetSDTypes({}, {{"OB.BPD_Mine", SD_TYPE_1SD}});
    ASSERT_TRUE(lib.GetItemMeanValue(param));
    EXPECT_FLOAT_EQ(param.fMean, 45.0f);
    // The same author id with another item must be refused, so a modification cannot move an
    // author to a different measurement.
    UCustomObTable other_item = changed;
    other_item.SetMeasId(200002);
    EXPECT_FALSE(lib.ModifyCustomTable(&other_item));

    UObAuthorList list;
    lib.GetObFGTableList(200001, list.nCount, list.arrAuthors);
    // There are no blocks, so the single entry can only be the custom table.
    ASSERT_EQ(list.nCount, 1);
    EXPECT_STREQ(list.arrAuthors[0].szAuthorId, "OB.BPD_Mine");
    EXPECT_STREQ(list.arrAuthors[0].szAuthorName, "Mine");
    EXPECT_TRUE(lib.IsAuthorTableExist("OB.BPD_Mine", OB_TABLE_FG));
    EXPECT_FALSE(lib.IsAuthorTableExist("OB.BPD_Mine", OB_TABLE_GA));
    // An author that has a formula instead of a table counts as having a GA table.
    EXPECT_TRUE(lib.IsAuthorTableExist("DOG.OB.Dog.CRL", OB_TABLE_GA));

    UQueryOBTableInfo query;
    query.nMeasId = 200001;
    query.strAuthorId = "OB.BPD_Mine";
    query.eTableType = UObTableItem::FG_TABLE;
    lib.GetOBTable(query);
    ASSERT_TRUE(query.HasValidTable());
    // Confirms that the query hands out the modified table and not the first one registered.
    EXPECT_EQ(query.GetOBTable()->GetSdType(), SD_TYPE_1SD);

    lib.LogoutCustomTable("OB.BPD_Mine", UObTableItem::FG_TABLE);
    EXPECT_EQ(lib.GetFGCustomTableCount(), 0u);
    // Created after the valid logout, so the one report counted below belongs to the call with the
    // invalid table kind.
    ScopedAssertRecorder asserts;
    lib.LogoutCustomTable("OB.BPD_Mine", 5);
    EXPECT_EQ(asserts.Count(), 1u);
}

TEST_F(ObTableManagerTest, CalculatorObjectAnswersItsMessages)
{
    BlockWriter single;
    BuildSingle(single);
    // The test keeps ownership: registering the calculator does not hand it over, and it is
    // deleted at the end.
    auto* p_calc = new UGACalculator(nullptr, single.Address(), 0);
    UGACalculatorMng::GetInstance()->SetCalculator(p_calc);
    const UCustomObTable custom = MakeCustom("OB.BPD_Mine", UObTableItem::GA_TABLE, SD_TYPE_1SD);
    GA_CALC_PARAM ga_param;
    ga_param.nItemId = 200001;
    ga_param.szAuthorId = "OB.BPD_Hadlock";
    ga_param.fValue = 20.0f;
    ga_param.eUnit = 3002;
    GA_CALC_PARAM fg_param = ga_param;
    // Copied before any message is sent, so the two results cannot mix.
    fg_param.fValue = 36.0f;
    UObAuthorList list;
    list.nMeasId = 200001;
    UItemValueQueryParam mean;
    mean.strAuthorId = "OB.BPD_Hadlock";
    mean.nGA = 126;
    // The cases run in order and build on each other: 26368 registers the custom table, and the
    // later 26377 and 26378 depend on it. For 26365, w chooses the table kind, 0 for GA and 1 for
    // growth. A null payload must give 0 and do no harm.
    struct Case
    {
        int32_t message;
        int16_t w;
        void* payload;
        long long result;
    } cases[] = {
        {26365, 0, &ga_param, 1},
        {26365, 1, &fg_param, 1},
        {26365, 0, nullptr, 0},
        {26366, 0, &mean, 1},
        {26366, 0, nullptr, 0},
        {26368, 0, const_cast<UCustomObTable*>(&custom), 0},
        {26368, 0, nullptr, 0},
        {26377, 0, const_cast<char*>("OB.BPD_Mine"), 1},
        {26377, 0, const_cast<char*>("OB.BPD_Nobody"), 0},
        {26377, 0, nullptr, 0},
        {26385, 0, const_cast<char*>("OB.BPD_Hadlock"), 0},
        {26385, 0, const_cast<char*>("OB.BPD_Mine"), 1},
        {26378, 0, &list, 0},
    };
    // Any object can send; the message finds the calculator by its object id, not through a
    // pointer.
    UObject sender;
    for (const Case& c : cases)
    {
        EXPECT_EQ(sender.SendSyncMessage(UGACalculator::s_nObjectId, c.message, c.w,
                                         static_cast<long long>(reinterpret_cast<intptr_t>(c.payload))),
                  c.result)
            << c.message;
    }
    // Results come back through the payload pointer, so the structures are checked after the loop.
    EXPECT_EQ(ga_param.nGA, 91);
    // 1 marks an answer from a GA table, 0 one from a growth table.
    EXPECT_EQ(ga_param.nTableKind, 1);
    EXPECT_EQ(fg_param.nGA, 126);
    EXPECT_EQ(fg_param.nTableKind, 0);
    EXPECT_FLOAT_EQ(mean.fMean, 36.0f);
    // The built-in Hadlock author is not in this list. ASSERT, because the entries are read by
    // index.
    ASSERT_EQ(list.nCount, 2); // the item itself, then the custom table
    EXPECT_STREQ(list.arrAuthors[0].szAuthorId, "OB.BPD");
    EXPECT_STREQ(list.arrAuthors[1].szAuthorId, "OB.BPD_Mine");
    {
        // A scope of its own, so the two reports counted are those of the null list and the
        // unknown message number.
        ScopedAssertRecorder asserts;
        sender.SendSyncMessage(UGACalculator::s_nObjectId, 26378, 0, 0);
        sender.SendSyncMessage(UGACalculator::s_nObjectId, 26999, 0, 0);
        EXPECT_EQ(asserts.Count(), 2u);
    }
    // This message drops the custom tables; the lookup that follows no longer finds the id it
    // found in the loop.
    EXPECT_EQ(sender.SendSyncMessage(UGACalculator::s_nObjectId, 26371, 0, 0), 0);
    EXPECT_EQ(sender.SendSyncMessage(UGACalculator::s_nObjectId, 26377, 0,
                                     static_cast<long long>(reinterpret_cast<intptr_t>("OB.BPD_Mine"))),
              0);
    // Unregistered before it is deleted, so no message can reach a freed object.
    UGACalculatorMng::GetInstance()->SetCalculator(nullptr);
    delete p_calc;
}

namespace
{
// Gives the calculator fixed SD presets, keyed by the same author ids the library uses.
class SDPresetAccessor : public UMeasPresetInfoAccessor
{
public:
    void GetObTableSDPresets(std::map<std::string, USDType>& map_ga, std::map<std::string, USDType>& map_fg) override
    {
        map_ga["OB.BPD_Multi"] = SD_TYPE_1SD;
        map_fg["OB.BPD_Hadlock"] = SD_TYPE_2SD;
    }
};
} // namespace

TEST_F(ObTableManagerTest, SDPresetsComeFromTheAccessorByAuthorId)
{
    BlockWriter single;
    BlockWriter multi;
    BuildSingle(single);
    BuildMulti(multi);
    UMeasPresetInfoAccessorMng::Instance()->RegisterAccessor(new SDPresetAccessor());
    // Built after the accessor is registered, and still the presets are not read until
    // ReLoadSDPresets is called, as the next two results show.
    UGACalculator calc(nullptr, single.Address(), multi.Address());
    GA_CALC_PARAM param;
    param.szAuthorId = "OB.BPD_Multi";
    param.fValue = 20.0f;
    param.eUnit = 3002;
    // Without a preset the multi-SD author gives no answer, hence 0.
    EXPECT_EQ(calc.CalcGa(param, false), 0);
    calc.ReLoadSDPresets();
    EXPECT_EQ(calc.CalcGa(param, false), 1);
    // 91 comes from the 1SD table that the accessor names; the 5/95 table would have given 90.
    EXPECT_EQ(param.nGA, 91);
}
