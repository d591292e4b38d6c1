// The custom OB tables and formulas over a real OB table database: read,
// add, change, delete, save and reread, compared with sqlite3; a failing
// deletion inside the save leaves the file untouched. Also the OB records.

#include "ObPresetServiceHost.h"
#include "UCustomObFormulaInfo.h"
#include "UCustomObTable.h"
#include "UDelCustomInfoDataDef.h"
#include "UFGTable.h"
#include "UGACalculator.h"
#include "UGACalculatorMng.h"
#include "UGATable.h"
#include "UOBFormulaInfoPersist.h"
#include "UOBGAFormulaMapPersist.h"
#include "UOBSingleValuePersist.h"
#include "UOBTableFGItemPersist.h"
#include "UOBTableGAItemPersist.h"
#include "UOBTableInfoPersist.h"
#include "UOBTableManager.h"
#include "UObCustomTablePreSvr.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

using namespace ob_preset_test;

namespace
{
constexpr int kCustom = UObCustomTablePreSvr::s_nObjectId;

// Author A: a GA table whose header counts 3 of its 5 rows. Author B: a
// growth table whose header counts 5 rows but only 2 are stored. C counts
// no rows, D has an unknown table type, E an SD type out of range.
const char* kTableRows = R"SQL(
INSERT INTO OB_OBTableInfo VALUES(101,'A','Author A',1.0,5.0,3001,1,3,21000,21000,1);
INSERT INTO OB_GATableItem VALUES('A',1.0,1,70,2);
INSERT INTO OB_GATableItem VALUES('A',2.0,2,80,3);
INSERT INTO OB_GATableItem VALUES('A',3.0,3,90,4);
INSERT INTO OB_GATableItem VALUES('A',4.0,4,100,5);
INSERT INTO OB_GATableItem VALUES('A',5.0,5,110,6);
INSERT INTO OB_OBTableInfo VALUES(102,'B','Author B',10.0,20.0,3002,2,5,21000,3002,0);
INSERT INTO OB_FGTableItem VALUES('B',100,9.0,10.0,11.0);
INSERT INTO OB_FGTableItem VALUES('B',110,19.0,20.0,21.0);
INSERT INTO OB_OBTableInfo VALUES(103,'C','Author C',1.0,2.0,3001,1,0,21000,21000,1);
INSERT INTO OB_OBTableInfo VALUES(104,'D','Author D',1.0,2.0,3001,1,1,21000,21000,7);
INSERT INTO OB_OBTableInfo VALUES(105,'E','Author E',1.0,2.0,3001,9,1,21000,21000,1);
INSERT INTO OB_GATableItem VALUES('E',1.0,1,70,2);
INSERT INTO OB_FormulaInfo VALUES(1,100,'F1','Formula 1',21000,1,21000,1,0,'x*2','x*3','');
INSERT INTO OB_FormulaVariable VALUES('F1',100,3001,1);
INSERT INTO OB_FormulaVariable VALUES('F1',101,3002,1);
INSERT INTO OB_FormulaVariable VALUES('F1',102,3003,1);
INSERT INTO OB_FormulaVariable VALUES('F1',103,3004,2);
INSERT INTO OB_FormulaVariable VALUES('F1',104,3005,9);
)SQL";

const UObCustomTablePreSvr::TableList& Tables()
{
    return *reinterpret_cast<const UObCustomTablePreSvr::TableList*>(SendTo(kCustom, UObCustomTablePreSvr::MSG_GET_TABLES, nullptr));
}

const UObCustomTablePreSvr::FormulaList& Formulas()
{
    return *reinterpret_cast<const UObCustomTablePreSvr::FormulaList*>(SendTo(kCustom, UObCustomTablePreSvr::MSG_GET_FORMULAS, nullptr));
}

// A GA bundle of one 1SD table with the rows (value, GA).
std::unique_ptr<UCustomObTable> MakeGABundle(const std::string& str_author, const std::string& str_name,
                                             std::vector<std::pair<float, uint16_t>> rows)
{
    auto p_bundle = std::make_unique<UCustomObTable>(200, str_author, str_name);
    UOBTableInfo info;
    info.strAuthorId = str_author;
    info.nMeasId = 200;
    info.eValueUnit = 3001;
    info.eSDType = SD_TYPE_1SD;
    info.nItemNum = static_cast<int32_t>(rows.size());
    info.fLowLimit = rows.front().first;
    info.fHighLimit = rows.back().first;
    std::vector<UGATableItem> items;
    for (auto [f_value, n_ga] : rows)
        items.push_back({f_value, 1, n_ga, 2});
    UGATable table(info, items.data());
    p_bundle->AddTable(&table);
    return p_bundle;
}
// The calculator's copy of a custom formula of this type, item and author.
bool CalculatorHasFormula(UGACalculator& calculator, int32_t e_type, int32_t n_item, const std::string& str_author)
{
    UCustomObFormulaInfo formula;
    formula.eTableType = static_cast<UObTableItem::UObTableType>(e_type);
    formula.nMeasItemId = n_item;
    formula.strAuthorId = str_author;
    return calculator.GetObTableLib()->GetOBCustomFormula(formula);
}

size_t CalculatorFormulaCount(UGACalculator& calculator, int32_t e_type)
{
    std::vector<UCustomObFormulaInfo*> vec_formulas;
    calculator.GetObTableLib()->GetOBCustomFormulaByType(e_type, vec_formulas);
    for (UCustomObFormulaInfo* p_formula : vec_formulas)
        delete p_formula;
    return vec_formulas.size();
}

// A calculator without built-in tables in the calculator holder, for its life.
class ScopedHeldCalculator
{
public:
    ScopedHeldCalculator() { UGACalculatorMng::GetInstance()->SetCalculator(&m_Calculator); }
    ~ScopedHeldCalculator() { UGACalculatorMng::GetInstance()->SetCalculator(nullptr); }
    UGACalculator& operator*() { return m_Calculator; }

private:
    UGACalculator m_Calculator{nullptr, 0, 0};
};
} // namespace

TEST(ObRecordTest, CloneGivesDefaultsAndExtractionFollowsTheColumns)
{
    UOBTableGAItemPersist ga;
    ga.m_Data.fMeasValue = 7.0f;
    std::unique_ptr<UPersistObject> p_clone(ga.Clone());
    EXPECT_EQ(dynamic_cast<UOBTableGAItemPersist&>(*p_clone).m_Data.fMeasValue, -1.0f);
    UOBTableFGItemPersist fg;
    EXPECT_EQ(fg.m_Data.nGa, -1);
    UOBGAFormulaMapPersist map;
    map.m_Data.nItemId = 5;
    std::unique_ptr<UPersistObject> p_map(map.Clone());
    EXPECT_EQ(dynamic_cast<UOBGAFormulaMapPersist&>(*p_map).m_Data.nItemId, 0);
    EXPECT_EQ(dynamic_cast<UOBGAFormulaMapPersist&>(*p_map).m_Data.nIndexN, -1);

    UOBFormulaInfoPersist row;
    row.m_Data.nTableType = 1;
    row.m_Data.strAuthorName = std::string(40, 'n');
    row.m_Data.strCalcName = std::string(250, 'c');
    row.m_Data.nIsImported = 2;
    UCustomObFormulaInfo info;
    info.upperFormula.strExpression = "kept";
    row.ExtractOBFormulaInfo(&info);
    EXPECT_EQ(info.eTableType, UObTableItem::GA_TABLE);
    EXPECT_EQ(info.strAuthorName.size(), 32u);
    EXPECT_EQ(info.calcFormula.strExpression.size(), 199u);
    EXPECT_EQ(info.upperFormula.strExpression, "kept");
    EXPECT_TRUE(info.bImported);
    EXPECT_FALSE(info.bNewAdded);

    UOBTableInfoPersist header;
    header.m_Data.nSdType = 2;
    header.m_Data.nNumOfItem = 4;
    header.m_Data.strAuthorId = "X";
    UOBTableInfo table_info;
    header.ExtraceOBTableInfo(&table_info);
    EXPECT_EQ(table_info.eSDType, SD_TYPE_2SD);
    EXPECT_EQ(table_info.nItemNum, 4);
    EXPECT_EQ(table_info.strAuthorId, "X");
}

TEST_F(ObPresetServiceTest, TablesAreMadeAsDeclared)
{
    StartOb();
    // The only default of the OB tables.
    EXPECT_EQ(ObQuery("SELECT m.name, p.name, p.type, p.dflt_value FROM sqlite_master m, pragma_table_info(m.name) p "
                      "WHERE m.name LIKE 'OB_%' AND p.dflt_value IS NOT NULL;"),
              "OB_SingleValue|FWGADisplay|INTEGER|1\n");
    EXPECT_EQ(ObQuery("SELECT type FROM pragma_table_info('OB_OBTableInfo') ORDER BY cid;"),
              "INTEGER\nTEXT\nTEXT\nFLOAT\nFLOAT\nINTEGER\nINTEGER\nINTEGER\nINTEGER\nINTEGER\nINTEGER\n");
    EXPECT_EQ(ObQuery("SELECT name FROM pragma_table_info('OB_FGMap') ORDER BY cid;"),
              "IndexN\nItemId\nDefaultFormaulId\nIsDisplay\nIsItemIntrinsic\n");
    EXPECT_EQ(ObQuery("SELECT COUNT(*) FROM sqlite_master WHERE type = 'table' AND name LIKE 'OB_%';"), "11\n");
}

TEST_F(ObPresetServiceTest, ReadingTakesOnlyTheRowsFoundAndTwoVariablesPerFormula)
{
    StartOb(kTableRows);
    const auto& tables = Tables();
    ASSERT_EQ(tables.size(), 4u); // C counts no rows
    EXPECT_EQ(tables[0]->GetAuthorId(), "A");
    const UObTable* p_a = tables[0]->GetTable(UObTableItem::GA_TABLE, SD_TYPE_1SD);
    ASSERT_NE(p_a, nullptr);
    EXPECT_EQ(p_a->GetNumofTableItem(), 3);
    EXPECT_EQ(p_a->GetGA(2), 90);
    EXPECT_EQ(tables[0]->GetDefaultSDType(UObTableItem::GA_TABLE), SD_TYPE_1SD);
    // B's header counts five rows; the two stored are all the table holds.
    const UObTable* p_b = tables[1]->GetTable(UObTableItem::FG_TABLE, SD_TYPE_2SD);
    ASSERT_NE(p_b, nullptr);
    EXPECT_EQ(p_b->GetNumofTableItem(), 2);
    EXPECT_EQ(p_b->GetMeasValue(1), 20.0f);
    EXPECT_EQ(p_b->GetSdPlus(1), 21.0f);
    // D (unknown type) and E (SD type 9) are bundles without tables.
    for (size_t i : {2u, 3u})
    {
        EXPECT_FALSE(tables[i]->HasAnyTable(UObTableItem::GA_TABLE)) << i;
        EXPECT_FALSE(tables[i]->HasAnyTable(UObTableItem::FG_TABLE)) << i;
    }

    const auto& formulas = Formulas();
    ASSERT_EQ(formulas.size(), 1u);
    const UCustomObFormulaInfo& f = *formulas[0];
    EXPECT_EQ(f.calcFormula.m_nVariableNum, 2);
    EXPECT_EQ(f.calcFormula.nItemId1, 100);
    EXPECT_EQ(f.calcFormula.nItemId2, 101);
    EXPECT_EQ(f.calcFormula.eUnit2, 3002);
    EXPECT_EQ(f.upperFormula.m_nVariableNum, 1);
    EXPECT_EQ(f.upperFormula.nItemId1, 103);
    EXPECT_EQ(f.lowerFormula.m_nVariableNum, 0);
    EXPECT_EQ(f.upperFormula.strExpression, "x*3");
    EXPECT_TRUE(f.bNewAdded);
}

TEST_F(ObPresetServiceTest, AddChangeDeleteSaveAndReread)
{
    StartOb(kTableRows);
    auto p_new = MakeGABundle("N", "New", {{1.0f, 50}, {2.0f, 60}});
    SendTo(kCustom, UObCustomTablePreSvr::MSG_TABLE_OP, p_new.get(), UObCustomTablePreSvr::OP_ADD);
    ASSERT_EQ(Tables().size(), 5u);
    EXPECT_NE(Tables()[4], p_new.get()); // a copy

    // Same author id, another name: a second bundle; a change reaches the first.
    auto p_other = MakeGABundle("A", "Other name", {{1.0f, 10}});
    SendTo(kCustom, UObCustomTablePreSvr::MSG_TABLE_OP, p_other.get(), UObCustomTablePreSvr::OP_ADD);
    ASSERT_EQ(Tables().size(), 6u);
    auto p_change = MakeGABundle("A", "Changed", {{1.0f, 11}, {2.0f, 22}, {3.0f, 33}, {4.0f, 44}});
    SendTo(kCustom, UObCustomTablePreSvr::MSG_TABLE_OP, p_change.get(), UObCustomTablePreSvr::OP_CHANGE);
    EXPECT_STREQ(Tables()[0]->GetAuthorName(), "Changed");
    EXPECT_EQ(Tables()[0]->GetTable(UObTableItem::GA_TABLE, SD_TYPE_1SD)->GetNumofTableItem(), 4);
    EXPECT_STREQ(Tables()[5]->GetAuthorName(), "Other name");
    SendTo(kCustom, UObCustomTablePreSvr::MSG_TABLE_OP, p_change.get(), 77); // unknown operation: nothing
    EXPECT_EQ(Tables().size(), 6u);

    // Deleting B's growth tables leaves an empty bundle that saves no row;
    // a wrong type or an unknown author deletes nothing.
    UDelCustomInfoDataDef del{"B", UObTableItem::FG_TABLE};
    SendTo(kCustom, UObCustomTablePreSvr::MSG_TABLE_OP, &del, UObCustomTablePreSvr::OP_DELETE);
    UDelCustomInfoDataDef wrong{"N", UObTableItem::FG_TABLE};
    SendTo(kCustom, UObCustomTablePreSvr::MSG_TABLE_OP, &wrong, UObCustomTablePreSvr::OP_DELETE);
    UDelCustomInfoDataDef nobody{"Z", UObTableItem::GA_TABLE};
    SendTo(kCustom, UObCustomTablePreSvr::MSG_TABLE_OP, &nobody, UObCustomTablePreSvr::OP_DELETE);
    EXPECT_EQ(Tables().size(), 6u);
    EXPECT_FALSE(Tables()[1]->HasAnyTable(UObTableItem::FG_TABLE));
    EXPECT_TRUE(Tables()[4]->HasAnyTable(UObTableItem::GA_TABLE));

    // The formula list is replaced by copies, from the caller's list.
    UCustomObFormulaInfo formula;
    formula.eTableType = UObTableItem::FG_TABLE;
    formula.nMeasItemId = 300;
    formula.strAuthorId = "F2";
    formula.strAuthorName = "Formula 2";
    formula.calcFormula = {2, 7, 8, 3001, 3002, "a+b"};
    formula.lowerFormula = {1, 9, -1, 3003, 0, "a"};
    formula.bImported = true;
    UObCustomTablePreSvr::FormulaList given{&formula};
    SendTo(kCustom, UObCustomTablePreSvr::MSG_SET_FORMULAS, &given);
    ASSERT_EQ(Formulas().size(), 1u);
    EXPECT_NE(Formulas()[0], &formula);

    SendTo(kCustom, UObCustomTablePreSvr::MSG_SAVE, nullptr);
    EXPECT_EQ(ObQuery("SELECT MeasId, AuthorId, AuthorName, SdType, NumOfItem, TableType FROM OB_OBTableInfo ORDER BY ROWID;"),
              "200|A|Changed|1|4|1\n"
              "200|N|New|1|2|1\n"
              "200|A|Other name|1|1|1\n");
    EXPECT_EQ(ObQuery("SELECT AuthorId, MeasValue, GaSdMinus, GaMean, GaSdPlus FROM OB_GATableItem ORDER BY ROWID;"),
              "A|1.0|1|11|2\nA|2.0|1|22|2\nA|3.0|1|33|2\nA|4.0|1|44|2\n"
              "N|1.0|1|50|2\nN|2.0|1|60|2\n"
              "A|1.0|1|10|2\n");
    EXPECT_EQ(ObQuery("SELECT COUNT(*) FROM OB_FGTableItem;"), "0\n");
    EXPECT_EQ(ObQuery("SELECT * FROM OB_FormulaInfo;"), "0|300|F2|Formula 2|0|0|0|0|1|a+b||a\n");
    EXPECT_EQ(ObQuery("SELECT * FROM OB_FormulaVariable ORDER BY ROWID;"), "F2|7|3001|1\nF2|8|3002|1\nF2|9|3003|3\n");

    // A new start reads back what was saved (rows of both "A" bundles meet
    // under one author id: the first header takes its count of them).
    ASSERT_TRUE(m_pService->Initialize());
    ASSERT_EQ(Tables().size(), 3u);
    EXPECT_EQ(Tables()[1]->GetTable(UObTableItem::GA_TABLE, SD_TYPE_1SD)->GetGA(1), 60);
    ASSERT_EQ(Formulas().size(), 1u);
    EXPECT_EQ(Formulas()[0]->calcFormula.nItemId2, 8);
    EXPECT_EQ(Formulas()[0]->lowerFormula.nItemId1, 9);
    EXPECT_TRUE(Formulas()[0]->bImported);
}

TEST_F(ObPresetServiceTest, EmptyListsSaveEmptyTables)
{
    StartOb(kTableRows);
    UObCustomTablePreSvr::FormulaList none;
    SendTo(kCustom, UObCustomTablePreSvr::MSG_SET_FORMULAS, &none);
    for (const char* sz_author : {"A", "B", "D", "E"})
    {
        for (int n_type : {0, 1})
        {
            UDelCustomInfoDataDef del{sz_author, n_type};
            SendTo(kCustom, UObCustomTablePreSvr::MSG_TABLE_OP, &del, UObCustomTablePreSvr::OP_DELETE);
        }
    }
    SendTo(kCustom, UObCustomTablePreSvr::MSG_SAVE, nullptr);
    EXPECT_EQ(ObQuery("SELECT (SELECT COUNT(*) FROM OB_OBTableInfo) + (SELECT COUNT(*) FROM OB_GATableItem) + "
                      "(SELECT COUNT(*) FROM OB_FGTableItem) + (SELECT COUNT(*) FROM OB_FormulaInfo) + "
                      "(SELECT COUNT(*) FROM OB_FormulaVariable);"),
              "0\n");
}

// A deletion that fails inside either saver rolls everything back: the file
// is byte for byte what it was, and no duplicated rows are committed.
TEST_F(ObPresetServiceTest, SaveWhoseDeletionFailsLeavesTheFileUnchanged)
{
    StartOb(std::string(kTableRows) +
            "CREATE TRIGGER refuse BEFORE DELETE ON OB_FormulaVariable BEGIN SELECT RAISE(ABORT, 'no'); END;"
            "CREATE TRIGGER refuse_sd BEFORE DELETE ON OB_FormulaSDPreset BEGIN SELECT RAISE(ABORT, 'no'); END;"
            "INSERT INTO OB_FormulaSDPreset VALUES(1,'X',0,2);");
    auto p_new = MakeGABundle("N", "New", {{1.0f, 50}});
    SendTo(kCustom, UObCustomTablePreSvr::MSG_TABLE_OP, p_new.get(), UObCustomTablePreSvr::OP_ADD);
    const std::vector<unsigned char> before = ReadBytes(m_strObDb);
    SendTo(kCustom, UObCustomTablePreSvr::MSG_SAVE, nullptr);
    SendTo(2475, 26390, nullptr);
    EXPECT_EQ(ReadBytes(m_strObDb), before);
    EXPECT_EQ(ObQuery("SELECT COUNT(*) FROM OB_OBTableInfo;"), "5\n");
    EXPECT_EQ(ObQuery("SELECT COUNT(*) FROM OB_FWMap;"), "0\n");
}

// The stored custom tables and formulas reach the calculator whichever is
// made first: made after the service (the program's start-up order), the
// measurement manager's reload gives them; made before, it is given them as
// the service reads them. A second reload gives nothing twice, and a
// replaced formula list replaces the calculator's.
TEST_F(ObPresetServiceTest, TheCalculatorIsGivenTheStoredTablesAndFormulas)
{
    const auto expect_stored = [](UGACalculator& calculator) {
        UOBTableManager* p_lib = calculator.GetObTableLib();
        EXPECT_TRUE(p_lib->IsAuthorTableExist("A", OB_TABLE_GA));
        EXPECT_TRUE(p_lib->IsAuthorTableExist("B", OB_TABLE_FG));
        EXPECT_FALSE(p_lib->IsAuthorTableExist("B", OB_TABLE_GA));
        EXPECT_TRUE(CalculatorHasFormula(calculator, UObTableItem::GA_TABLE, 100, "F1"));
        EXPECT_EQ(CalculatorFormulaCount(calculator, UObTableItem::GA_TABLE), 1u);
    };
    StartOb(kTableRows);
    {
        SCOPED_TRACE("service first");
        ScopedHeldCalculator calculator;
        EXPECT_FALSE((*calculator).GetObTableLib()->IsAuthorTableExist("A", OB_TABLE_GA));
        SendTo(kCustom, UObCustomTablePreSvr::MSG_RELOAD, nullptr);
        expect_stored(*calculator);
    }
    SCOPED_TRACE("calculator first");
    ScopedHeldCalculator calculator;
    ASSERT_TRUE(m_pService->Initialize());
    expect_stored(*calculator);
    SendTo(kCustom, UObCustomTablePreSvr::MSG_RELOAD, nullptr);
    expect_stored(*calculator);

    UCustomObFormulaInfo formula;
    formula.eTableType = UObTableItem::FG_TABLE;
    formula.nMeasItemId = 300;
    formula.strAuthorId = "F2";
    UObCustomTablePreSvr::FormulaList given{&formula};
    SendTo(kCustom, UObCustomTablePreSvr::MSG_SET_FORMULAS, &given);
    EXPECT_TRUE(CalculatorHasFormula(*calculator, UObTableItem::FG_TABLE, 300, "F2"));
    EXPECT_FALSE(CalculatorHasFormula(*calculator, UObTableItem::GA_TABLE, 100, "F1"));
    // The service goes before the calculator it tells.
    delete m_pService;
    m_pService = nullptr;
}
