// The OB preset editing models over the real OB preset objects, the
// gestational-age calculator and the definitions: loading, edits that stay
// in the model until it saves, discarding, saving (rows read back with
// sqlite3), the calculator following added, changed and deleted custom
// tables, and the fetal-weight model's own tables and propagation.

#include "ObModelFixture.h"
#include "UAddFormulaUIDesc.h"
#include "UBaseMeasItemDefEx.h"
#include "UDelCustomInfoDataDef.h"
#include "UFGMeasItemDataInterface.h"
#include "UFWMeasItemDataInterface.h"
#include "UGAMeasItemDataInterface.h"
#include "UObCustomTableFormulaQuery.h"
#include "UOBPresetInfoQuery.h"
#include "UObFormulaPreSvr.h"
#include "UQueryOBTableInfo.h"
#include "ScopedAssertRecorder.h"

#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

using namespace ob_model_test;

namespace
{
// Two GA items, one growth item and no fetal-weight rows, so the fetal-weight model starts from
// the built-in entries. In the single-value row, 1 is the FW unit mode, 3 the GP formula and the
// last 0 the FW GA display.
const char* kModelRows = R"SQL(
INSERT INTO OB_GAMap VALUES(0,9101,'OB.BPD_Hadlock',1,1);
INSERT INTO OB_GAMap VALUES(1,9104,'OB.FL_Jeanty',1,1);
INSERT INTO OB_FGMap VALUES(0,9101,'OB.BPD_Hadlock',1,1);
INSERT INTO OB_SingleValue VALUES(-1,280,1,3,0);
)SQL";

// Copies the ids into strings in the order offered, so that a comparison checks contents and order
// together instead of comparing char pointers.
std::vector<std::string> AuthorIds(const UOBPresetDataInterface::AuthorDescList& vec_desc)
{
    std::vector<std::string> vec_ids;
    for (const UObAuthorDesc& d : vec_desc)
        vec_ids.emplace_back(d.szAuthorId);
    return vec_ids;
}

// A new custom GA table of the model's kind, registered with the allocator.
UCustomObTable* NewModelGABundle(int32_t n_item, const char* sz_author, const char* sz_name,
                                 std::vector<UGATableItem> rows)
{
    // The bundle comes from the allocator and is not deleted by the tests. The fixture's TearDown
    // releases the allocator's tables after the test body, so a bundle stays usable even when a
    // model ignores it as a duplicate.
    UCustomObTable* p_table = UCustomObTableAllocator::Instance()->AllocateOneTable(n_item, sz_author, sz_name);
    const UGATable table = ModelGATable(n_item, sz_author, SD_TYPE_1SD, std::move(rows));
    p_table->AddTable(&table);
    // The default SD type has to name the kind of table that was just added, which is built with
    // 1SD.
    p_table->SetDefaultSDType(UObTableItem::GA_TABLE, SD_TYPE_1SD);
    return p_table;
}

// The caller gets a plain owning pointer and either keeps it in a unique_ptr or hands it to a
// model through AddOneFormula. b_new separates a formula made in this session from one that stands
// for stored data.
UCustomObFormulaInfo* NewModelFormula(int32_t n_item, const char* sz_id, const char* sz_name, bool b_new)
{
    auto* p_formula = new UCustomObFormulaInfo();
    p_formula->eTableType = UObTableItem::GA_TABLE;
    p_formula->nMeasItemId = n_item;
    p_formula->strAuthorId = sz_id;
    p_formula->strAuthorName = sz_name;
    p_formula->eCalcUnitType = 21000;
    // One variable, M0, bound to the item itself and given in the same unit code, 3002, as the
    // tables.
    p_formula->calcFormula.m_nVariableNum = 1;
    p_formula->calcFormula.nItemId1 = n_item;
    p_formula->calcFormula.eUnit1 = 3002;
    p_formula->calcFormula.strExpression = "M0*2";
    p_formula->bNewAdded = b_new;
    return p_formula;
}
} // namespace

TEST_F(ObModelTest, GAModelLoadsItemsCustomTablesFormulasAndDisplayValues)
{
    StartOb(kModelRows);
    // The table and the formula below belong to the test and are only registered with the
    // services. Both are declared before the model, so they are destroyed after it.
    auto p_mine = std::make_unique<UCustomObTable>(kBPD, "OB.BPD_Mine", "Mine");
    const UGATable mine_table = ModelGATable(kBPD, "OB.BPD_Mine", SD_TYPE_1SD, {{10.0f, 1, 60, 1}, {90.0f, 1, 240, 1}});
    p_mine->AddTable(&mine_table);
    UObCustomTableFormulaQuery::AddCustomObTable(p_mine.get());
    std::unique_ptr<UCustomObFormulaInfo> p_stored(NewModelFormula(kBPD, "BPD_GA_F1", "F1", false));
    m_pCalculator->GetObTableLib()->RegisterCustomFormula(p_stored.get());

    UGAMeasItemDataInterface model;
    model.LoadData();
    UOBPresetDataInterface::ItemList vec_items;
    model.GetMeasItemsInfo(vec_items);
    ASSERT_EQ(vec_items.size(), 2u);
    EXPECT_EQ(vec_items[0].nMeasId, kBPD);
    // The formula object corrects a default that the calculator's GA list
    // of the item does not offer to the first entry of that list.
    EXPECT_STREQ(model.GetDefaultFormulaId(kFL), "OB.FL");
    // HC has no stored GA row, so it has no default: the answer is a null pointer and not an empty
    // text.
    EXPECT_EQ(model.GetDefaultFormulaId(kHC), nullptr);

    // The calculator's GA author list of an item starts with the item's own
    // unique name, which is no built-in table author: it is taken as a
    // custom author without a table and becomes an empty new table.
    ASSERT_EQ(model.GetCustomTables().size(), 3u);
    // Custom tables are found whatever the case of the id. The table came from the services, so it
    // must not count as newly added, which would make a save treat it as an addition.
    const UCustomObTable* p_loaded = model.GetOneCustomObTable(kBPD, "ob.bpd_mine");
    ASSERT_NE(p_loaded, nullptr);
    EXPECT_FALSE(p_loaded->IsNewAdded());
    ASSERT_NE(p_loaded->GetTable(UObTableItem::GA_TABLE, -1), nullptr);
    EXPECT_EQ(p_loaded->GetTable(UObTableItem::GA_TABLE, -1)->GetNumofTableItem(), 2);
    const UCustomObTable* p_empty = model.GetOneCustomObTable(kBPD, "OB.BPD");
    ASSERT_NE(p_empty, nullptr);
    EXPECT_TRUE(p_empty->IsNewAdded());
    EXPECT_FALSE(p_empty->HasAnyTable(UObTableItem::GA_TABLE));

    ASSERT_EQ(model.GetCustomFormulas().size(), 1u);
    // Formula ids are matched without regard to case too. A custom table's id is no formula, even
    // though both kinds appear in the same description list below.
    EXPECT_TRUE(model.IsCustomFormula("bpd_ga_f1"));
    EXPECT_FALSE(model.IsCustomFormula("OB.BPD_Mine"));
    UOBPresetDataInterface::AuthorDescList vec_desc;
    model.GetFormulaDesc(vec_desc, kBPD);
    // Tables come before formulas. The built-in Hadlock author is absent, since this list holds
    // the custom entries and GetStandardFormulaDesc gives the built-in ones.
    EXPECT_EQ(AuthorIds(vec_desc), (std::vector<std::string>{"OB.BPD", "OB.BPD_Mine", "BPD_GA_F1"}));
    EXPECT_STREQ(vec_desc[2].szAuthorName, "F1");

    // The first two values come from the accessor, which starts with EDD on and SD off. The third
    // is the last column of the stored single-value row.
    EXPECT_TRUE(model.IsEddDisplay());
    EXPECT_FALSE(model.IsSdDisplay());
    EXPECT_FALSE(model.IsFwGaDisplay());
    const UAddFormulaUIDesc& desc = model.GetUIDesc();
    EXPECT_STREQ(desc.GetUIDescStr(UAddFormulaUIDesc::ADD_FORMULA), "Add an OB GA Formula");
    EXPECT_STREQ(desc.GetUIDescStr(UAddFormulaUIDesc::TABLE_CAPTION), "OB GA Table");
    // Loading created empty tables and corrected defaults, yet none of that may count as an edit
    // by the user.
    EXPECT_FALSE(model.IsOBDataChanged());
}

TEST_F(ObModelTest, DiscardedEditsLeaveTheServicesAsTheyWere)
{
    StartOb(kModelRows);
    // Taken after StartOb and compared as a whole at the end, so any row that is added, lost or
    // altered shows up.
    const std::string str_rows_before = ObQuery("SELECT * FROM OB_GAMap ORDER BY IndexN;");
    {
        // The model goes out of scope without SaveData. Every kind of edit is made once, and each
        // check after the scope looks at a place that the edit would have reached.
        UGAMeasItemDataInterface model;
        model.LoadData();
        model.AddNewMeasItemById(kHC);
        model.DeleteMeasItemById(kFL);
        model.AddOneTable(NewModelGABundle(kHC, "OB.HC_Mine", "Mine", {{20.0f, 1, 90, 1}, {80.0f, 1, 210, 1}}));
        model.AddOneFormula(NewModelFormula(kBPD, "BPD_GA_New", "New", true));
        model.SetEddDisplay(false);
        EXPECT_TRUE(model.IsOBDataChanged());
    }
    UOBPresetDataInterface::ItemList vec_items;
    // Asked from the service and not from the model: the count is still 2 and FL, deleted in the
    // model, is still second.
    EXPECT_EQ(UOBPresetInfoQuery::GetGAMeasItem(vec_items), 2);
    EXPECT_EQ(vec_items[1].nMeasId, kFL);
    EXPECT_TRUE(UObCustomTableFormulaQuery::GetCustomObTable()->empty());
    EXPECT_TRUE(UObCustomTableFormulaQuery::GetCustomObFormula()->empty());
    EXPECT_TRUE(m_pAccessor->m_bEdd);
    EXPECT_EQ(m_pAccessor->m_nEndExam, 0);
    // -1 means that the calculator finds no such table, so the unsaved one has not leaked into it.
    EXPECT_EQ(CalcGA(kHC, "OB.HC_Mine", 50.0f), -1);
    EXPECT_EQ(ObQuery("SELECT * FROM OB_GAMap ORDER BY IndexN;"), str_rows_before);
}

// Add, save, change, save, delete, save: the database rows and the
// calculator follow each step.
TEST_F(ObModelTest, SavedCustomTablesReachTheDatabaseAndTheCalculator)
{
    StartOb(kModelRows);
    {
        UGAMeasItemDataInterface model;
        model.LoadData();
        ASSERT_TRUE(model.AddNewMeasItemById(kHC));
        // The table is added before its id is made the default, because SetDefaultFormulaId
        // ignores an id that the item does not offer.
        model.AddOneTable(NewModelGABundle(kHC, "OB.HC_Mine", "Mine", {{20.0f, 1, 90, 1}, {80.0f, 1, 210, 1}}));
        // Adding or changing table contents from outside leaves it to the caller to raise this
        // flag, as the editing page would.
        model.SetCustomTableChangeFlag(true);
        model.SetDefaultFormulaId(kHC, "OB.HC_Mine", false);
        EXPECT_STREQ(model.GetDefaultFormulaId(kHC), "OB.HC_Mine");
        // Choosing another default formula is what asks for the end of the exam. The request
        // reaches the accessor once, as counted after the scope.
        EXPECT_TRUE(model.IsNeedEndExam());
        model.AddOneFormula(NewModelFormula(kBPD, "BPD_GA_New", "New", true));
        model.SetSdDisplay(true);
        model.SaveData();
        EXPECT_FALSE(model.IsDefaultChanged());
        EXPECT_FALSE(model.IsCustomTableChanged());
        EXPECT_FALSE(model.IsOBDataChanged());
        EXPECT_TRUE(model.IsNeedEndExam()); // only cleared by its setter
    }
    EXPECT_EQ(m_pAccessor->m_nEndExam, 1);
    EXPECT_TRUE(m_pAccessor->m_bSd);
    // The corrected defaults are saved as well, so BPD and FL now carry their own unique names
    // instead of the Hadlock and Jeanty ids they were stored with. The new item follows them.
    EXPECT_EQ(ObQuery("SELECT ItemId, DefaultFormaulId FROM OB_GAMap ORDER BY IndexN;"),
              "9101|OB.BPD\n9104|OB.FL\n9102|OB.HC_Mine\n");
    // Only the filled table is written. The empty tables made while loading for BPD and FL leave
    // no row.
    EXPECT_EQ(ObQuery("SELECT MeasId, AuthorId, AuthorName, NumOfItem FROM OB_OBTableInfo;"), "9102|OB.HC_Mine|Mine|2\n");
    EXPECT_EQ(ObQuery("SELECT MeasItemId, AuthorId, CalcName FROM OB_FormulaInfo;"), "9101|BPD_GA_New|M0*2\n");
    // 50 mm lies halfway between the rows at 20 and 80 mm, so the result is halfway between 90 and
    // 210 days: 90 + 30/60 * 120 = 150.
    EXPECT_EQ(CalcGA(kHC, "OB.HC_Mine", 50.0f), 150);

    {
        // Loaded again, the table is no longer new: a change goes as one.
        UGAMeasItemDataInterface model;
        model.LoadData();
        UCustomObTable* p_table = model.GetOneCustomObTable(kHC, "OB.HC_Mine");
        ASSERT_NE(p_table, nullptr);
        ASSERT_FALSE(p_table->IsNewAdded());
        const UGATable changed = ModelGATable(kHC, "OB.HC_Mine", SD_TYPE_1SD, {{20.0f, 1, 100, 1}, {80.0f, 1, 250, 1}});
        // Adding a table of the same kind and SD type replaces the earlier one: the rows read back
        // are 100 and 250, without the old 90 and 210.
        p_table->AddTable(&changed);
        model.SetCustomTableChangeFlag(true);
        model.SaveData();
    }
    EXPECT_EQ(ObQuery("SELECT GaMean FROM OB_GATableItem WHERE AuthorId='OB.HC_Mine' ORDER BY MeasValue;"), "100\n250\n");
    // Halfway again, now between 100 and 250 days: 100 + 30/60 * 150 = 175. The old 150 would mean
    // that the calculator still used the first version.
    EXPECT_EQ(CalcGA(kHC, "OB.HC_Mine", 50.0f), 175);
    // The default formula was not touched this time, so a changed custom table is enough on its
    // own to end the exam.
    EXPECT_EQ(m_pAccessor->m_nEndExam, 2);

    {
        UGAMeasItemDataInterface model;
        model.LoadData();
        // The id is given in lower case on purpose: the lookup ignores case, but the id recorded
        // for deletion must be the table's own spelling, as checked below.
        model.RemoveOneCustomObTable("ob.hc_mine");
        EXPECT_EQ(model.GetOneCustomObTable(kHC, "OB.HC_Mine"), nullptr);
        EXPECT_FALSE(model.IsCustomTableChanged()); // the page sets it
        model.SetCustomTableChangeFlag(true);
        model.SaveData();
        // The table's own id is recorded (the preset object compares exactly);
        // an id without a table is recorded as given. The list stays.
        model.RemoveOneCustomObTable("OB.Nobody");
        EXPECT_EQ(model.GetDeletedTableAuthorIds(), (std::vector<std::string>{"OB.HC_Mine", "OB.Nobody"}));
    }
    // The deletion has reached both places: no row is left in the table list, and the calculator
    // no longer finds the author.
    EXPECT_EQ(ObQuery("SELECT COUNT(*) FROM OB_OBTableInfo WHERE AuthorId='OB.HC_Mine';"), "0\n");
    EXPECT_EQ(CalcGA(kHC, "OB.HC_Mine", 50.0f), -1);
}

TEST_F(ObModelTest, ItemEditsAndDefaultFormulaRules)
{
    StartOb(kModelRows);
    UFGMeasItemDataInterface model;
    model.LoadData();
    EXPECT_EQ(model.GetFgNumOfReport(), 4);

    // The growth list of BPD holds the built-in author; a table of another
    // kind would not be offered.
    UOBPresetDataInterface::AuthorDescList vec_desc;
    model.GetStandardFormulaDesc(vec_desc, kBPD);
    EXPECT_EQ(AuthorIds(vec_desc), std::vector<std::string>{kBPDHadlock});
    EXPECT_STREQ(vec_desc[0].szAuthorName, "Hadlock");
    EXPECT_TRUE(model.IsStandardFormula(kBPD, kBPDHadlock));
    // Built-in ids are compared with case, unlike the custom table and formula ids.
    EXPECT_FALSE(model.IsStandardFormula(kBPD, "ob.bpd_hadlock"));

    // Default formula: an id that is not offered and the current one change
    // nothing; the first flag takes the first offered id.
    model.SetDefaultFormulaId(kBPD, "OB.BPD_Nobody", false);
    model.SetDefaultFormulaId(kBPD, kBPDHadlock, false);
    EXPECT_FALSE(model.IsDefaultChanged());
    EXPECT_FALSE(model.IsNeedEndExam());
    // Hadlock is the only author offered and already the default, yet both flags are raised.
    // Asking for the first offered id counts as a change even when the id ends up the same.
    model.SetDefaultFormulaId(kBPD, nullptr, true);
    EXPECT_TRUE(model.IsDefaultChanged());
    EXPECT_TRUE(model.IsNeedEndExam());
    // Both flags are cleared so that the next call, for an item the model does not hold, has to
    // raise them itself to be noticed.
    model.SetNeedEndExamFlag(false);
    model.SetDefaultChangeFlag(false);
    model.SetDefaultFormulaId(kHC, nullptr, true); // no entry: left alone
    EXPECT_FALSE(model.IsDefaultChanged());

    // Items: a new item is appended without a check, any delete sets the
    // flags; deleting an item takes its custom tables and formulas along.
    EXPECT_TRUE(model.AddNewMeasItemById(kHC));
    EXPECT_TRUE(model.AddNewMeasItemById(kHC));
    UOBPresetDataInterface::ItemList vec_items;
    model.GetMeasItemsInfo(vec_items);
    // One loaded growth item plus HC twice gives 3. Callers who want an item only once must check
    // before adding it.
    EXPECT_EQ(vec_items.size(), 3u);
    model.SetDefaultChangeFlag(false);
    // The answer is true and the change flag is raised even for an item that is not in the list.
    EXPECT_TRUE(model.DeleteMeasItemById(12345));
    EXPECT_TRUE(model.IsDefaultChanged());
    UCustomObTable* p_table = UCustomObTableAllocator::Instance()->AllocateOneTable(kHC, "OB.HC_Growth", "Growth");
    model.AddOneTable(p_table);
    // The id differs from the first only in case, which counts as the same table, so the model
    // still holds one afterwards.
    model.AddOneTable(UCustomObTableAllocator::Instance()->AllocateOneTable(kHC, "ob.hc_growth", "Twin")); // same id
    model.AddOneFormula(NewModelFormula(kHC, "HC_FG_F", "F", false));
    model.AddOneFormula(NewModelFormula(kHC, "hc_fg_f", "Twin", true)); // duplicate: freed
    EXPECT_FALSE(model.IsCustomTableChanged()); // neither addition was new
    EXPECT_EQ(model.GetCustomTables().size(), 1u);
    EXPECT_EQ(model.GetCustomFormulas().size(), 1u);
    model.DeleteMeasItemById(kHC);
    EXPECT_TRUE(model.GetCustomTables().empty());
    EXPECT_TRUE(model.GetCustomFormulas().empty());
    EXPECT_TRUE(model.IsCustomTableChanged());
    // The id is listed although the user never removed the table directly, so that a save can
    // delete the stored table together with its item.
    EXPECT_EQ(model.GetDeletedTableAuthorIds(), std::vector<std::string>{"OB.HC_Growth"});
    // The output list is replaced and not appended to: it still held 3 entries from the earlier
    // call. GetRemainedMeasItemsInfo below does append.
    model.GetMeasItemsInfo(vec_items);
    EXPECT_EQ(vec_items.size(), 2u); // the first entry only

    // What could still be added: qualified OB measured items the model does
    // not hold, and only with at most two regions of which one is the
    // shared one.
    UMeasDefManagerEx::GetInstance()->GetItemById(kAC)->AddAppRegion(16);
    UMeasDefManagerEx::GetInstance()->GetItemById(kFL)->AddAppRegion(9);
    UOBPresetDataInterface::ItemList vec_remained(1);
    model.GetRemainedMeasItemsInfo(vec_remained);
    // One blank entry put in beforehand plus AC. BPD and HC are not offered because the model
    // still holds them, HC through its second entry.
    ASSERT_EQ(vec_remained.size(), 2u);
    EXPECT_EQ(vec_remained[1].nMeasId, kAC);
    EXPECT_EQ(vec_remained[1].strAuthorId, "");
    EXPECT_FALSE(vec_remained[1].IsItemIntrinsic);
    std::set<int> set_regions;
    model.GetRegionList(kFL, set_regions);
    EXPECT_EQ(set_regions, (std::set<int>{7, 9}));
    EXPECT_STREQ(model.GetMeasItemCaption(kBPD), "BPD");
    EXPECT_EQ(model.GetMeasItemCaption(4242), nullptr);
    EXPECT_EQ(model.GetMeasItemUniqueName(kBPD), "OB.BPD");
}

TEST_F(ObModelTest, StoredFormulasComeFromTheCalculatorAndNewOnesGoToThePage)
{
    StartOb(kModelRows);
    std::unique_ptr<UCustomObFormulaInfo> p_stored(NewModelFormula(kBPD, "BPD_GA_F1", "F1", false));
    m_pCalculator->GetObTableLib()->RegisterCustomFormula(p_stored.get());
    UGAMeasItemDataInterface model;
    // LoadData is not called, so the list starts empty. The id is looked up in the calculator, and
    // the expression checked below is that of the stored formula, which shows where the content
    // came from.
    model.AddOneCustomObFormula(kBPD, "BPD_GA_F1", "unused", UObTableItem::GA_TABLE);
    model.AddOneCustomObFormula(kBPD, "BPD_GA_None", "unused", UObTableItem::GA_TABLE); // nothing stored
    ASSERT_EQ(model.GetCustomFormulas().size(), 1u);
    EXPECT_EQ(model.GetOneCustomObFormula(kBPD, "bpd_ga_f1")->calcFormula.strExpression, "M0*2");
    // A formula fetched this way stands for stored data, so it is not new and does not raise the
    // change flag.
    EXPECT_FALSE(model.GetCustomFormulas()[0]->bNewAdded);
    EXPECT_FALSE(model.IsCustomTableChanged());
    model.RemoveOneCustomObFormula("BPD_GA_F1");
    EXPECT_TRUE(model.GetCustomFormulas().empty());
    // Removing a formula raises the flag by itself, whereas after removing a table the caller has
    // to set it.
    EXPECT_TRUE(model.IsCustomTableChanged());

    // The pages get new objects by posted messages to the formula page.
    UMail::TheMailBox.Clear();
    UCustomObTable* p_table = UCustomObTableAllocator::Instance()->AllocateOneTable(kBPD, "", "T");
    UCustomObFormulaInfo formula;
    UFGMeasItemDataInterface fg;
    UFWMeasItemDataInterface fw;
    model.PostOperationMessage(p_table);
    model.PostOperationFormulaMessage(&formula);
    fg.PostOperationMessage(p_table);
    fg.PostOperationFormulaMessage(&formula);
    fw.PostOperationMessage(p_table); // nothing
    // The expected messages stand in the order of posting, with no entry for the fetal-weight
    // call. That this call posts nothing is shown by the empty mailbox at the end.
    const struct
    {
        int msg;
        short w;
        const void* payload;
    } expected[] = {{26466, 0, p_table}, {26467, 1, &formula}, {26456, 0, p_table}, {26468, 0, &formula}};
    for (const auto& e : expected)
    {
        UMessage posted{};
        ASSERT_TRUE(UMail::TheMailBox.Get(posted));
        EXPECT_EQ(posted.ReceiverId(), 2464);
        EXPECT_EQ(posted.Message, e.msg);
        EXPECT_EQ(posted.WParam, e.w);
        // LParam is the address of the object itself, so the object must outlive the handling of
        // the message.
        EXPECT_EQ(posted.LParam, static_cast<long long>(reinterpret_cast<std::intptr_t>(e.payload)));
    }
    EXPECT_TRUE(UMail::TheMailBox.IsEmpty());
}

TEST_F(ObModelTest, ImportedTablesAreCheckedAgainstBuiltInAndCustomNames)
{
    StartOb(kModelRows);
    UFGMeasItemDataInterface model;
    model.LoadData();
    // Builds a growth bundle for BPD with a free choice of id and display name, because the import
    // check depends on the name in the exported file and not only on the id.
    auto growth_bundle = [](const char* sz_author, const char* sz_name) {
        UCustomObTable* p_table = UCustomObTableAllocator::Instance()->AllocateOneTable(kBPD, sz_author, sz_name);
        UOBTableInfo info;
        info.strAuthorId = sz_author;
        info.nMeasId = kBPD;
        info.eValueUnit = 3002;
        info.eSDType = SD_TYPE_1SD;
        info.nItemNum = 2;
        const UFGTableItem rows[] = {{80, 10.0f, 20.0f, 30.0f}, {180, 50.0f, 60.0f, 70.0f}};
        const UFGTable table(info, rows);
        p_table->AddTable(&table, sz_author);
        return p_table;
    };
    const std::string str_builtin_name = m_obHost.File("hadlock.csv");
    const std::string str_mine = m_obHost.File("mine.csv");
    // Its id is unused, but its display name equals that of the built-in growth author, so its
    // exported file provokes the name conflict.
    model.AddOneTable(growth_bundle("OB.BPD_Own", "Hadlock"));
    model.AddOneTable(growth_bundle("OB.BPD_Other", "Mine"));
    ASSERT_TRUE(model.ExportTable(kBPD, "ob.bpd_own", str_builtin_name.c_str()));
    ASSERT_TRUE(model.ExportTable(kBPD, "OB.BPD_Other", str_mine.c_str()));
    {
        // The failed lookup also reports an assertion. The recorder collects it, so the test can
        // check both the false answer and the asserted expression.
        ScopedAssertRecorder asserts;
        EXPECT_FALSE(model.ExportTable(kBPD, "OB.BPD_None", str_mine.c_str()));
        EXPECT_EQ(asserts.Reported(), std::vector<std::string>{"p_table"});
    }
    const size_t n_before = model.GetCustomTables().size();
    // Cleared so that the checks below show what the imports do, apart from the tables added by
    // hand above.
    model.SetCustomTableChangeFlag(false);

    // The name of a built-in growth table of the item is taken.
    EXPECT_EQ(model.ImportTable(kBPD, str_builtin_name.c_str()), nullptr);
    ASSERT_EQ(m_prompts.Prompts().size(), 1u);
    EXPECT_EQ(m_prompts.Prompts()[0],
              (meas_test::ScopedRecordingPrompts::Prompt{"message", "Existed the same name formula!", "Warning"}));
    EXPECT_EQ(model.GetCustomTables().size(), n_before);
    EXPECT_FALSE(model.IsCustomTableChanged());

    // Another name is new once; the second import finds its author id.
    const char* sz_id = model.ImportTable(kBPD, str_mine.c_str());
    ASSERT_NE(sz_id, nullptr);
    EXPECT_EQ(model.GetCustomTables().size(), n_before + 1);
    EXPECT_TRUE(model.IsCustomTableChanged());
    const UCustomObTable* p_imported = model.GetOneCustomObTable(kBPD, sz_id);
    ASSERT_NE(p_imported, nullptr);
    EXPECT_STREQ(p_imported->GetAuthorName(), "Mine");
    EXPECT_TRUE(p_imported->IsNewAdded());
    EXPECT_EQ(m_prompts.Prompts().size(), 1u);
    EXPECT_EQ(model.ImportTable(kBPD, str_mine.c_str()), nullptr);
    EXPECT_EQ(m_prompts.Prompts().size(), 2u);
    // A file that cannot be found gives a null id and leaves the tables as they were.
    EXPECT_EQ(model.ImportTable(kBPD, m_obHost.File("missing.csv").c_str()), nullptr);
    EXPECT_EQ(model.GetCustomTables().size(), n_before + 1);
}

TEST_F(ObModelTest, UnsavedTablesAnswerAQueryOfTheirItemAuthorAndKind)
{
    StartOb(kModelRows);
    UGAMeasItemDataInterface model;
    // The table is only in the model: neither LoadData nor SaveData is called, so whatever the
    // query finds comes from the unsaved list.
    model.AddOneTable(NewModelGABundle(kHC, "OB.HC_Mine", "Mine", {{20.0f, 1, 90, 1}, {80.0f, 1, 210, 1}}));
    // Every case but the first changes a single part of the matching query, so a wrong hit points
    // to the part that was not compared. Unlike GetOneCustomObTable, this lookup respects the case
    // of the author id.
    const struct
    {
        const char* name;
        int32_t item;
        const char* author;
        UObTableItem::UObTableType type;
        bool found;
    } cases[] = {
        {"item, author and kind", kHC, "OB.HC_Mine", UObTableItem::GA_TABLE, true},
        {"the author compared exactly", kHC, "ob.hc_mine", UObTableItem::GA_TABLE, false},
        {"another kind", kHC, "OB.HC_Mine", UObTableItem::FG_TABLE, false},
        {"the fetal-weight kind", kHC, "OB.HC_Mine", UObTableItem::UNDEF_TABLE, false},
        {"no author", kHC, "", UObTableItem::GA_TABLE, false},
        {"item 0", 0, "OB.HC_Mine", UObTableItem::GA_TABLE, false},
    };
    for (const auto& c : cases)
    {
        // A fresh query for each case keeps the table found by the first one from counting as an
        // answer for the next.
        UQueryOBTableInfo query;
        query.nMeasId = c.item;
        query.strAuthorId = c.author;
        query.eTableType = c.type;
        model.GetOBUnSavedCustomTableInfo(&query);
        EXPECT_EQ(query.HasValidTable(), c.found) << c.name;
        if (c.found)
        {
            EXPECT_EQ(query.GetOBTable()->GetNumofTableItem(), 2) << c.name;
        }
    }
}

TEST_F(ObModelTest, FetalWeightModelOffersBuiltInFormulasAndPropagatesCorrections)
{
    ob_test::ScopedLawType law("CE");
    StartOb(kModelRows);
    UFWMeasItemDataInterface model;
    model.LoadData();
    EXPECT_TRUE(model.GetCustomTables().empty());
    // Both values come from the stored single-value row, 1 and 3, and are changed to 2 and 6
    // further down to see them saved.
    EXPECT_EQ(model.GetFwUnitMode(), 1);
    EXPECT_EQ(model.GetFwGpFormula(), 3);
    UOBPresetDataInterface::ItemList vec_items;
    model.GetMeasItemsInfo(vec_items);
    ASSERT_EQ(vec_items.size(), 4u);

    // The two EFW items share one list of 14, HC and AC have lists of their own, and an ordinary
    // item such as BPD is offered nothing. The shown name is the id without "OB.".
    const struct
    {
        int32_t item;
        size_t count;
        const char* first_id;
        const char* first_name;
    } offers[] = {{100034, 14, "OB.EFW_Hadlock1", "Hadlock1"},
                  {112434, 14, "OB.EFW_Hadlock1", "Hadlock1"},
                  {110559, 6, "OB.HCc_Chitty", "HCc_Chitty"},
                  {114884, 4, "OB.ACc_Chitty", "ACc_Chitty"},
                  {kBPD, 0, nullptr, nullptr}};
    for (const auto& o : offers)
    {
        UOBPresetDataInterface::AuthorDescList vec_desc;
        model.GetStandardFormulaDesc(vec_desc, o.item);
        ASSERT_EQ(vec_desc.size(), o.count) << o.item;
        if (o.count > 0)
        {
            EXPECT_STREQ(vec_desc[0].szAuthorId, o.first_id);
            EXPECT_STREQ(vec_desc[0].szAuthorName, o.first_name);
        }
    }

    short a_widths[2] = {};
    short n_count = 0;
    char* a_captions[2] = {};
    model.GetHeadWidthArray(400, a_widths, n_count, a_captions);
    EXPECT_EQ(n_count, 2);
    EXPECT_EQ(a_widths[0], 120);
    EXPECT_EQ(a_widths[1], 345);
    EXPECT_STREQ(a_captions[0], "Display");
    EXPECT_STREQ(a_captions[1], "Item Name");
    UGAMeasItemDataInterface ga;
    n_count = 0;
    char* a_untouched[1] = {nullptr};
    ga.GetHeadWidthArray(400, a_widths, n_count, a_untouched);
    // The GA model reports one column but puts its width into the second slot, so the width array
    // needs two elements for it too. It writes no caption, hence the array of one null pointer.
    EXPECT_EQ(n_count, 1);
    EXPECT_EQ(a_widths[1], 400);
    EXPECT_EQ(a_untouched[0], nullptr);

    model.SetNotDisplayItems({110559});
    model.GetMeasItemsInfo(vec_items);
    for (const Ob_Formula_Item& item : vec_items)
        EXPECT_EQ(item.IsDisplay, item.nMeasId != 110559) << item.nMeasId;
    // The list given is the complete set of hidden items and not an addition to the earlier one:
    // an empty list shows everything again.
    model.SetNotDisplayItems({});
    model.GetMeasItemsInfo(vec_items);
    for (const Ob_Formula_Item& item : vec_items)
        EXPECT_TRUE(item.IsDisplay);

    // HCc takes Hadlock (which has a GA and an FG formula), ACc keeps Chitty
    // (which has none): both lists get entries for both items.
    model.SetDefaultFormulaId(110559, "OB.HCc_Hadlock", false);
    model.SetFwUnitMode(2);
    model.SetFwGpFormula(6);
    model.SaveData();
    UOBPresetInfoQuery::ItemList vec_ga;
    UOBPresetInfoQuery::GetGAMeasItem(vec_ga);
    UOBPresetInfoQuery::ItemList vec_fg;
    UOBPresetInfoQuery::GetFGMeasItem(vec_fg);
    // The result points into the list passed in and is null when the item is missing, so each use
    // below is preceded by an assertion.
    auto find = [](const UOBPresetInfoQuery::ItemList& vec, int32_t n_id) -> const Ob_Formula_Item* {
        for (const Ob_Formula_Item& e : vec)
            if (e.nMeasId == n_id)
                return &e;
        return nullptr;
    };
    ASSERT_NE(find(vec_ga, 110559), nullptr);
    EXPECT_EQ(find(vec_ga, 110559)->strAuthorId, "OB.HCc_Hadlock");
    ASSERT_NE(find(vec_fg, 110559), nullptr);
    EXPECT_EQ(find(vec_fg, 110559)->strAuthorId, "OB.HCc_Hadlock");
    ASSERT_NE(find(vec_ga, 114884), nullptr);
    // The entry exists although there is no GA formula to put in it, so the author is left blank.
    // A missing entry and a blank one are different results here.
    EXPECT_EQ(find(vec_ga, 114884)->strAuthorId, "");
    EXPECT_EQ(ObQuery("SELECT ItemId, DefaultFormaulId FROM OB_FWMap WHERE ItemId=110559;"), "110559|OB.HCc_Hadlock\n");
    // Only the unit mode and the GP formula have moved, from 1 and 3 to 2 and 6. The other columns
    // keep their loaded values.
    EXPECT_EQ(ObQuery("SELECT * FROM OB_SingleValue;"), "-1|280|2|6|0\n");
    EXPECT_EQ(m_pAccessor->m_nEndExam, 1);
}

// A plain TEST without the fixture: the texts and names are fixed, so no database, service or
// calculator is started.
TEST(ObPresetModelTextTest, AddChoiceTextsAndFormulaParameterNames)
{
    UAddFormulaUIDesc desc;
    desc.AddUIDesc(UAddFormulaUIDesc::ADD_FORMULA, "first");
    // The first text added for a key stays and the later one is ignored, so calling the setup
    // twice does no harm. A key without a text gives null.
    desc.AddUIDesc(UAddFormulaUIDesc::ADD_FORMULA, "second");
    EXPECT_STREQ(desc.GetUIDescStr(UAddFormulaUIDesc::ADD_FORMULA), "first");
    EXPECT_EQ(desc.GetUIDescStr(UAddFormulaUIDesc::TABLE_CAPTION), nullptr);

    // The texts are listed in the numeric order of the enumeration, since the loop below casts 0
    // to 5 to its values. A reordered enumeration needs reordered rows here.
    const struct
    {
        UOBPresetDataInterface* model;
        const char* texts[6];
    } tables[] = {
        {new UGAMeasItemDataInterface,
         {"Add New OB GA Table", "Create an Empty OB GA Table", "Add an OB GA Formula", "Import an OB GA Table or Formula",
          "Copy an Existing OB GA Table or Formula", "OB GA Table"}},
        {new UFGMeasItemDataInterface,
         {"Add New OB FG Table", "Create an Empty OB FG Table", "Add an OB FG Formula", "Import an OB FG Table or Formula",
          "Copy an Existing OB FG Table or Formula", "OB FG Table"}},
        {new UFWMeasItemDataInterface,
         {"Add New OB FG Table", "Create an Empty OB GA Table", "Add an OB FG Formula", "Import an OB FG Table or Formula",
          "Copy an Existing OB GA Table or Formula", "OB FG Table"}},
    };
    for (const auto& t : tables)
    {
        t.model->InitUIDesc();
        for (int k = 0; k < 6; ++k)
            EXPECT_STREQ(t.model->GetUIDesc().GetUIDescStr(static_cast<UAddFormulaUIDesc::UADD_UI_DESC_ENUM>(k)),
                         t.texts[k])
                << t.model->GetDataType() << " " << k;
        // The models are created in the table and freed here. The checks above are EXPECT and not
        // ASSERT, so a wrong text does not skip the delete.
        delete t.model;
    }

    // The prefix up to the first underscore is dropped, and "CFEF_2006" keeps its own underscore.
    // "Nobody" gives null while "Hadlock1", also without a prefix, does not, so the answer depends
    // on the name being known.
    const struct
    {
        const char* name;
        const char* expected;
    } names[] = {{"HCc_Chitty", "Chitty"}, {"ACc_CFEF_2006", "CFEF_2006"}, {"Nobody", nullptr}, {nullptr, nullptr}};
    for (const auto& n : names)
    {
        const char* sz = UFWMeasItemDataInterface::GetFWParaName(n.name);
        // Both sides turn null into "(null)", because a std::string must not be built from a null
        // pointer.
        EXPECT_EQ(sz != nullptr ? std::string(sz) : "(null)", n.expected != nullptr ? n.expected : "(null)");
    }
    EXPECT_NE(UFWMeasItemDataInterface::GetFWParaName("Hadlock1"), nullptr);
}
