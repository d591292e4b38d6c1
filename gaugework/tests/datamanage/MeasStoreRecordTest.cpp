// The store's record classes against a real store file: defaults, keys,
// upserts, lists and deletes; sqlite3 reads the rows back.

#include "ScopedAssertRecorder.h"
#include "SqliteFileTestSupport.h"
#include "UElasSpecialRptData.h"
#include "UMeasDBAnalysis.h"
#include "UMeasDBAssignData.h"
#include "UMeasDBControllerRelative.h"
#include "UMeasDBFormulaData.h"
#include "UMeasDBMeasMethodInfo.h"
#include "UMeasDBMeasTypeDef.h"
#include "UMeasDBRptTemplateData.h"
#include "UMeasDBSpecialData.h"
#include "UMeasDBService.h"

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

namespace
{
// A fresh store file with its ten tables, and the database service on it.
class StoreFile
{
public:
    StoreFile() : m_strPath(m_Folder.File("exam.db")), m_Service(std::make_unique<UMeasDBService>(m_strPath.c_str()))
    {
        // A new file already carries version 10020 once the service is constructed. This is an
        // EXPECT because the ASSERT macros cannot be used in a constructor.
        EXPECT_EQ(Dump("PRAGMA user_version;"), "10020\n");
    }
    // The service stays owned by this object; the pointer is good for as long as the StoreFile
    // lives.
    UMeasDBService* Session() { return m_Service.get(); }
    // Runs SQL through the sqlite3 program while the service still has the file open. As a
    // separate connection it sees committed rows alone, so a record class has to have committed
    // its work when its call returns. Tests also use it to insert rows behind the service's back.
    std::string Dump(const std::string& sql)
    {
        const CliResult result = RunSqliteCli(m_strPath, sql);
        EXPECT_EQ(result.status, 0) << result.output;
        return result.output;
    }

private:
    // The order of these members matters. The path is made from the folder and the service from
    // the path, and in destruction the service goes first, before the folder that holds its file.
    TempFolder m_Folder;
    std::string m_strPath;
    std::unique_ptr<UMeasDBService> m_Service;
};

const UGUID kA("00000000-0000-0000-0000-00000000000A");
const UGUID kB("00000000-0000-0000-0000-00000000000B");
const UGUID kC("00000000-0000-0000-0000-00000000000C");
} // namespace

TEST(MeasStoreRecordTest, ControllerRelativeDefaultsAndCopies)
{
    UMeasDBControllerRelative rel(kA, kB);
    UMeasDBControllerRelative copy(rel);
    EXPECT_EQ(copy.GetMeasGUID(), kA);
    EXPECT_EQ(copy.GetRelativeCalcGUID(), kB);
    // The original is reset after copying, so the copy shows below whether it has its own values
    // or shares them.
    rel.Reset();
    EXPECT_TRUE(rel.GetMeasGUID().IsNull());
    EXPECT_TRUE(rel.GetRelativeCalcGUID().IsNull());
    EXPECT_EQ(copy.GetMeasGUID(), kA);
    UMeasDBControllerRelative fresh;
    EXPECT_TRUE(fresh.GetMeasGUID().IsNull());
    EXPECT_TRUE(fresh.GetRelativeCalcGUID().IsNull());
}

TEST(MeasStoreRecordTest, ControllerRelativeKeepsOneRowPerPairAndListsBothWays)
{
    StoreFile store;
    // A copy saves through its own persist object, over its own members.
    const UMeasDBControllerRelative first(kA, kB);
    UMeasDBControllerRelative copy(first);
    ASSERT_TRUE(copy.Save(store.Session()));
    ASSERT_TRUE(copy.Save(store.Session()));
    UMeasDBControllerRelative assigned;
    // The right-hand side is a temporary that is gone after this statement, so the save that
    // follows has to work on the assigned object's own members.
    assigned = UMeasDBControllerRelative(kA, kC);
    ASSERT_TRUE(assigned.Save(store.Session()));
    ASSERT_TRUE(UMeasDBControllerRelative(kC, kB).Save(store.Session()));
    // Four saves give three rows: the pair of both GUIDs is the key, and saving the first pair
    // twice adds nothing.
    EXPECT_EQ(store.Dump("SELECT * FROM ControllerRelative ORDER BY rowid;"),
              "00000000-0000-0000-0000-00000000000A|00000000-0000-0000-0000-00000000000B\n"
              "00000000-0000-0000-0000-00000000000A|00000000-0000-0000-0000-00000000000C\n"
              "00000000-0000-0000-0000-00000000000C|00000000-0000-0000-0000-00000000000B\n");

    struct Case
    {
        // Chooses the direction: true looks the key up as the measured side and lists the
        // calculations, false does the reverse.
        bool b_by_meas;
        UGUID key;
        std::vector<UGUID> expected;
    };
    // With the rows A-B, A-C and C-B, measurement A leads to B and C, and calculation B leads to A
    // and C. B is in no row as a measurement and A in none as a calculation, so those lists are
    // empty.
    const Case cases[] = {
        {true, kA, {kB, kC}}, {true, kC, {kB}}, {true, kB, {}},
        {false, kB, {kA, kC}}, {false, kC, {kA}}, {false, kA, {}},
    };
    for (const Case& c : cases)
    {
        std::vector<UGUID> list{kC, kC, kC}; // cleared first
        const bool b_any = c.b_by_meas ? UMeasDBControllerRelative::GetCalcGuidList(store.Session(), c.key, list)
                                       : UMeasDBControllerRelative::GetMeasGuidList(store.Session(), c.key, list);
        // An empty list is reported as false, so the return value alone does not tell a failed
        // query from one that found nothing.
        EXPECT_EQ(b_any, !c.expected.empty());
        EXPECT_EQ(list, c.expected);
    }

    UMeasDBControllerRelative loaded;
    // The key of Load is the measurement side: kC finds the row C-B, while kB, which is stored as
    // a calculation alone, finds nothing.
    ASSERT_TRUE(loaded.Load(store.Session(), kC));
    EXPECT_EQ(loaded.GetMeasGUID(), kC);
    EXPECT_EQ(loaded.GetRelativeCalcGUID(), kB);
    EXPECT_FALSE(loaded.Load(store.Session(), kB));

    // Deleting by one side leaves rows that hold the same GUID on the other: A-C goes, but C-B
    // stays.
    ASSERT_TRUE(UMeasDBControllerRelative::DeleteByCalc(store.Session(), kC));
    EXPECT_EQ(store.Dump("SELECT * FROM ControllerRelative ORDER BY rowid;"),
              "00000000-0000-0000-0000-00000000000A|00000000-0000-0000-0000-00000000000B\n"
              "00000000-0000-0000-0000-00000000000C|00000000-0000-0000-0000-00000000000B\n");
    ASSERT_TRUE(UMeasDBControllerRelative::DeleteByMeas(store.Session(), kA));
    EXPECT_EQ(store.Dump("SELECT * FROM ControllerRelative ORDER BY rowid;"),
              "00000000-0000-0000-0000-00000000000C|00000000-0000-0000-0000-00000000000B\n");
}

TEST(MeasStoreRecordTest, DeletingFromAMissingTableIsReported)
{
    // A store of a newer version is left as it is: it gets no tables here.
    TempFolder folder;
    const std::string str_path = folder.File("newer.db");
    ASSERT_EQ(RunSqliteCli(str_path, "PRAGMA user_version=10030;").status, 0);
    UMeasDBService service(str_path.c_str());
    ScopedAssertRecorder asserts;
    EXPECT_FALSE(UMeasDBControllerRelative::DeleteByMeas(&service, kA));
    ASSERT_EQ(asserts.Count(), 1U);
    // What is recorded is the text of the failed condition itself, so renaming a variable in that
    // condition changes the expected string too.
    EXPECT_EQ(asserts.Reported()[0], "m_pSession->IsTableExists(p_table_name)");
}

TEST(MeasStoreRecordTest, MeasMethodDefaultsAndKeyChecks)
{
    UMeasDBMeasMethodInfo info(7, "Left", 3);
    info.Reset();
    // The item id and the qualifier go back to the values that SaveMeasMethod refuses below, so a
    // record that was just reset cannot be saved by mistake.
    EXPECT_EQ(info.GetItemId(), -1);
    EXPECT_EQ(info.GetQualifier(), "undefined");
    EXPECT_EQ(info.GetMeasMethod(), -100);

    StoreFile store;
    struct Case
    {
        std::int32_t n_item_id;
        const char* sz_qualifier;
        std::vector<std::string> asserts;
    };
    // One case for each half of the key, and one with a complete key that must raise no assert.
    const Case cases[] = {
        {-1, "Left", {"m_nItemId != MeasDB_Invalid_ItemId"}},
        {5, "undefined", {"m_strQualifier != MeasDB_Invalid_Qualifier"}},
        {5, "Left", {}},
    };
    for (const Case& c : cases)
    {
        // Made anew for each case, so that the reports of the case before are not counted again.
        ScopedAssertRecorder asserts;
        UMeasDBMeasMethodInfo record(c.n_item_id, c.sz_qualifier, 2);
        record.SaveMeasMethod(store.Session());
        EXPECT_EQ(asserts.Reported(), c.asserts) << c.n_item_id << " " << c.sz_qualifier;
    }
}

TEST(MeasStoreRecordTest, MeasMethodRewritesItsRowAndDeletesOnlyANamedQualifier)
{
    StoreFile store;
    ASSERT_TRUE(UMeasDBMeasMethodInfo(5, "Left", 1).SaveMeasMethod(store.Session()));
    ASSERT_TRUE(UMeasDBMeasMethodInfo(5, "Right", 2).SaveMeasMethod(store.Session()));
    UMeasDBMeasMethodInfo changed(5, "Left", 4);
    // The copy is a temporary that saves itself, which again needs the copy to work on its own
    // members.
    ASSERT_TRUE(UMeasDBMeasMethodInfo(changed).SaveMeasMethod(store.Session()));
    // The changed row is still the first. It was updated in place: a delete and a new insert would
    // have given it the highest rowid and put it after "Right".
    EXPECT_EQ(store.Dump("SELECT * FROM MeasMethodInfo ORDER BY rowid;"), "5|Left|4\n5|Right|2\n");

    struct LoadCase
    {
        std::int32_t n_item_id;
        const char* sz_qualifier;
        bool b_found;
        std::int32_t n_method;
    };
    // Method 4 is the rewritten value. Where no row matches, which includes a null qualifier, the
    // record keeps the method of a fresh one, -100.
    const LoadCase loads[] = {{5, "Left", true, 4}, {5, "Right", true, 2}, {5, nullptr, false, -100},
                              {6, "Left", false, -100}, {5, "Mid", false, -100}};
    for (const LoadCase& c : loads)
    {
        UMeasDBMeasMethodInfo loaded;
        EXPECT_EQ(loaded.Load(store.Session(), c.n_item_id, c.sz_qualifier), c.b_found);
        EXPECT_EQ(loaded.GetMeasMethod(), c.n_method);
    }

    // Without a named qualifier the delete is refused. It is not taken to mean every qualifier of
    // the item, as it is in UMeasDBSpecialData::DeleteData.
    EXPECT_FALSE(UMeasDBMeasMethodInfo::Delete(store.Session(), 5, nullptr));
    EXPECT_FALSE(UMeasDBMeasMethodInfo::Delete(store.Session(), 5, "undefined"));
    EXPECT_EQ(store.Dump("SELECT COUNT(*) FROM MeasMethodInfo;"), "2\n");
    ASSERT_TRUE(UMeasDBMeasMethodInfo::Delete(store.Session(), 5, "Left"));
    EXPECT_EQ(store.Dump("SELECT * FROM MeasMethodInfo ORDER BY rowid;"), "5|Right|2\n");
}

TEST(MeasStoreRecordTest, MeasTypeDefDefaultsAndFlags)
{
    // The fourth value is the calculated-item flag and the last one the report display flag. With
    // 0 and 1 the item is a measured one and is shown.
    UMeasDBMeasTypeDef def(UMeasDBMeasTypeDef::Data{9, 2, 1, 0, 3, "Name", 1});
    EXPECT_TRUE(def.IsMeasItem());
    EXPECT_TRUE(def.IsDisplayInReport());
    def.Reset();
    const UMeasDBMeasTypeDef::Data& d = def.GetData();
    for (std::int32_t n : {d.m_nItemId, d.m_nRegion, d.m_nIsCustom, d.m_nIsCalcItem, d.m_nCalcMethod, d.m_nIsRptDisplay})
        EXPECT_EQ(n, -1);
    EXPECT_EQ(d.m_strUniqueName, "");
    // -1 is neither a measured nor a calculated item, and not shown.
    EXPECT_FALSE(def.IsMeasItem());
    EXPECT_FALSE(def.IsDisplayInReport());
    // The same item with the calculated flag at 1. Together with the -1 above, this shows that
    // IsMeasItem holds for the value 0 and not for everything other than 1.
    EXPECT_FALSE(UMeasDBMeasTypeDef(UMeasDBMeasTypeDef::Data{9, 2, 1, 1, 3, "Name", 0}).IsMeasItem());
}

TEST(MeasStoreRecordTest, MeasTypeDefKeepsOneRowPerItem)
{
    StoreFile store;
    ASSERT_TRUE(UMeasDBMeasTypeDef(UMeasDBMeasTypeDef::Data{1, 10, 0, 0, -1, "Dist", 1}).Save(store.Session()));
    // The apostrophe would end a text literal in SQL if it were pasted in as it is, so this row
    // also checks that names are passed on correctly.
    ASSERT_TRUE(UMeasDBMeasTypeDef(UMeasDBMeasTypeDef::Data{2, 10, 1, 1, 4, "My'Calc", 0}).Save(store.Session()));
    ASSERT_TRUE(UMeasDBMeasTypeDef(UMeasDBMeasTypeDef::Data{3, 20, 1, 0, -1, "Own", 1}).Save(store.Session()));
    // Saving item 1 again rewrites its row.
    ASSERT_TRUE(UMeasDBMeasTypeDef(UMeasDBMeasTypeDef::Data{1, 20, 0, 0, -1, "Dist2", 0}).Save(store.Session()));
    // Changes the display flag of item 2 from 0 to 1 and leaves the rest of its row as it was, as
    // the dump below shows.
    ASSERT_TRUE(UMeasDBMeasTypeDef::UpdateItemDisplayState(store.Session(), 2, 1));
    EXPECT_EQ(store.Dump("SELECT * FROM MeasTypeDef ORDER BY rowid;"),
              "1|20|0|0|-1|Dist2|0\n2|10|1|1|4|My'Calc|1\n3|20|1|0|-1|Own|1\n");

    UMeasDBMeasTypeDef loaded;
    ASSERT_TRUE(loaded.Load(store.Session(), 2));
    EXPECT_EQ(loaded.GetData().m_strUniqueName, "My'Calc");
    EXPECT_EQ(loaded.GetData().m_nCalcMethod, 4);
    EXPECT_FALSE(loaded.Load(store.Session(), 4));

    struct RegionCase
    {
        std::int32_t n_region;
        std::vector<std::int32_t> items;
    };
    // Item 1 was first saved in region 10 and then in region 20, so it has to appear under 20
    // alone, next to item 3.
    for (const RegionCase& c : {RegionCase{20, {1, 3}}, RegionCase{10, {2}}, RegionCase{30, {}}})
    {
        // The list starts with two entries that must be gone afterwards: it is replaced, not added
        // to.
        std::vector<UMeasDBMeasTypeDef> list(2);
        EXPECT_EQ(UMeasDBMeasTypeDef::GetDataListByRegion(list, store.Session(), c.n_region), !c.items.empty());
        std::vector<std::int32_t> items;
        for (const UMeasDBMeasTypeDef& row : list)
            items.push_back(row.GetData().m_nItemId);
        EXPECT_EQ(items, c.items) << c.n_region;
    }

    // Here the map is added to: entry 7 stays. Item 1 is left out because its custom flag is 0,
    // while the calculated item 2 and the measured item 3 are both taken.
    std::map<std::int32_t, std::string> custom{{7, "kept"}};
    ASSERT_TRUE(UMeasDBMeasTypeDef::GetCustomItemId(store.Session(), custom));
    EXPECT_EQ(custom, (std::map<std::int32_t, std::string>{{2, "My'Calc"}, {3, "Own"}, {7, "kept"}}));

    ASSERT_TRUE(UMeasDBMeasTypeDef::Delete(store.Session(), 2));
    EXPECT_EQ(store.Dump("SELECT ItemId FROM MeasTypeDef ORDER BY rowid;"), "1\n3\n");
    // With items 2 and 3 deleted, item 1 remains but is not custom, so nothing is found and the
    // call reports false.
    std::map<std::int32_t, std::string> none;
    ASSERT_TRUE(UMeasDBMeasTypeDef::Delete(store.Session(), 3));
    EXPECT_FALSE(UMeasDBMeasTypeDef::GetCustomItemId(store.Session(), none));
}

// Item id, formula type and formula id are reset, but the qualifier keeps its old text, here
// "Left". Code that reuses a record has to set it anew.
TEST(MeasStoreRecordTest, FormulaResetKeepsTheQualifier)
{
    UMeasDBFormulaData formula(UMeasDBFormulaData::Data{4, "Left", 2, "Hadlock"});
    formula.Reset();
    EXPECT_EQ(formula.GetData().m_nItemId, -1);
    EXPECT_EQ(formula.GetData().m_strQualifier, "Left");
    EXPECT_EQ(formula.GetData().m_nFormulaType, -1);
    EXPECT_EQ(formula.GetData().m_strFormulaId, "");
    const UMeasDBFormulaData fresh;
    EXPECT_EQ(fresh.GetData().m_nItemId, -1);
    EXPECT_EQ(fresh.GetData().m_nFormulaType, -1);
}

TEST(MeasStoreRecordTest, FormulaKeepsOneRowPerItemQualifierAndType)
{
    StoreFile store;
    ASSERT_TRUE(UMeasDBFormulaData(UMeasDBFormulaData::Data{4, "Left", 2, "A"}).Save(store.Session()));
    ASSERT_TRUE(UMeasDBFormulaData(UMeasDBFormulaData::Data{4, "Left", 3, "B"}).Save(store.Session()));
    ASSERT_TRUE(UMeasDBFormulaData(UMeasDBFormulaData::Data{4, "It's", 2, "C"}).Save(store.Session()));
    ASSERT_TRUE(UMeasDBFormulaData(UMeasDBFormulaData::Data{4, "Left", 2, "D"}).Save(store.Session()));
    // The last save has the same item, qualifier and type as the first, so D replaces A in the
    // first row. A different type or qualifier gives a row of its own.
    EXPECT_EQ(store.Dump("SELECT * FROM FormulaInfo ORDER BY rowid;"), "4|Left|2|D\n4|Left|3|B\n4|It's|2|C\n");

    struct Case
    {
        std::int32_t n_item_id;
        const char* sz_qualifier;
        std::int32_t n_type;
        bool b_found;
        std::string formula_id;
        std::size_t n_asserts;
    };
    // A row that is not there is an ordinary answer without an assert. A null qualifier is a
    // caller's error and raises one. In both cases the formula id stays empty.
    const Case cases[] = {
        {4, "Left", 2, true, "D", 0}, {4, "Left", 3, true, "B", 0}, {4, "It's", 2, true, "C", 0},
        {4, "Right", 2, false, "", 0}, {5, "Left", 2, false, "", 0}, {4, nullptr, 2, false, "", 1},
    };
    for (const Case& c : cases)
    {
        ScopedAssertRecorder asserts;
        UMeasDBFormulaData loaded;
        EXPECT_EQ(loaded.Load(store.Session(), c.n_item_id, c.sz_qualifier, c.n_type), c.b_found);
        EXPECT_EQ(loaded.GetData().m_strFormulaId, c.formula_id);
        EXPECT_EQ(asserts.Count(), c.n_asserts);
    }
}

TEST(MeasStoreRecordTest, RptTemplateDefaultsAndUpsert)
{
    UMeasDBRptTemplateData row(RptTemplateData{"Abd", 1, "a.bmp", 0});
    row.Reset();
    EXPECT_EQ(row.GetData().Name, "");
    EXPECT_EQ(row.GetData().PictureType, -1);
    EXPECT_EQ(row.GetData().PictureName, "");
    EXPECT_EQ(row.GetData().DisplayOrder, -1);

    StoreFile store;
    ASSERT_TRUE(UMeasDBRptTemplateData(RptTemplateData{"Abd", 1, "a.bmp", 0}).Save(store.Session()));
    ASSERT_TRUE(UMeasDBRptTemplateData(RptTemplateData{"Abd", 1, "b.bmp", 0}).Save(store.Session()));
    ASSERT_TRUE(UMeasDBRptTemplateData(RptTemplateData{"Abd", 2, "Normal", -1}).Save(store.Session()));
    // Name, picture type and display order form the key: the second save differs from the first in
    // the picture name alone and rewrites the row, while another type and order make a new one.
    EXPECT_EQ(store.Dump("SELECT * FROM RptTemplateData ORDER BY rowid;"), "Abd|1|b.bmp|0\nAbd|2|Normal|-1\n");
    UMeasDBRptTemplateData loaded;
    ASSERT_TRUE(loaded.Load(store.Session(), "Abd", 2, -1));
    EXPECT_EQ(loaded.GetData().PictureName, "Normal");
    // Order 0 exists for type 1 but not for type 2, so the order takes part in the lookup.
    EXPECT_FALSE(loaded.Load(store.Session(), "Abd", 2, 0));
}

TEST(MeasStoreRecordTest, RptTemplatePictureLists)
{
    StoreFile store;
    EXPECT_FALSE(UMeasDBRptTemplateData::HasUltraPicOrDiagnoseData(store.Session()));
    EXPECT_FALSE(UMeasDBRptTemplateData::HasAnatomyPicData(store.Session(), nullptr));
    // The display order is not passed in: it is the position in the list, counted from 0.
    ASSERT_TRUE(UMeasDBRptTemplateData::SaveRptImageData(store.Session(), {"a.bmp", "b.bmp"}, "Abd", 1));
    ASSERT_TRUE(UMeasDBRptTemplateData::SaveRptImageData(store.Session(), {"c.bmp"}, "Car", 1));
    ASSERT_TRUE(UMeasDBRptTemplateData::SaveRptImageData(store.Session(), {"x.bmp"}, "Car", 3));
    // A second save replaces the template's list of that type.
    ASSERT_TRUE(UMeasDBRptTemplateData::SaveRptImageData(store.Session(), {"z.bmp", "y.bmp", "w.bmp"}, "Abd", 1));
    // The shorter first list is gone completely and the numbering starts at 0 again. If old rows
    // were kept, a.bmp and b.bmp would still share orders with the new pictures.
    EXPECT_EQ(store.Dump("SELECT * FROM RptTemplateData WHERE Name='Abd' ORDER BY DisplayOrder;"),
              "Abd|1|z.bmp|0\nAbd|1|y.bmp|1\nAbd|1|w.bmp|2\n");

    struct ListCase
    {
        const char* sz_name;
        std::int32_t n_type;
        std::vector<std::string> names;
    };
    // The name "*" stands for any template, so type 3 is found under "Car" without naming it.
    // "Abd" has no pictures of type 3, and "Obs" has none at all.
    const ListCase cases[] = {
        {"Abd", 1, {"z.bmp", "y.bmp", "w.bmp"}}, {"Car", 1, {"c.bmp"}}, {"*", 3, {"x.bmp"}},
        {"Abd", 3, {}}, {"Obs", 1, {}},
    };
    for (const ListCase& c : cases)
    {
        // The old entry must disappear even when nothing is found, so that a caller does not take
        // a stale name for a result.
        std::vector<std::string> names{"stale"};
        EXPECT_EQ(UMeasDBRptTemplateData::GetRptImageData(store.Session(), names, c.sz_name, c.n_type),
                  !c.names.empty());
        EXPECT_EQ(names, c.names) << c.sz_name << " " << c.n_type;
    }
    std::vector<std::string> every;
    ASSERT_TRUE(UMeasDBRptTemplateData::GetRptImageData(store.Session(), every, "*", 1));
    // Three pictures of "Abd" and one of "Car"; the type 3 picture is not counted.
    EXPECT_EQ(every.size(), 4U);

    EXPECT_TRUE(UMeasDBRptTemplateData::HasUltraPicOrDiagnoseData(store.Session()));
    struct AnatomyCase
    {
        const char* sz_name;
        bool b_has;
    };
    // Null and "*" both ask about any template. "Abd" has type 1 pictures but still answers false:
    // the true answers come from the type 3 picture of "Car".
    for (const AnatomyCase& c : {AnatomyCase{nullptr, true}, AnatomyCase{"*", true}, AnatomyCase{"Car", true},
                                 AnatomyCase{"Abd", false}})
        EXPECT_EQ(UMeasDBRptTemplateData::HasAnatomyPicData(store.Session(), c.sz_name), c.b_has);

    std::vector<RptTemplateData> rows;
    ASSERT_TRUE(UMeasDBRptTemplateData::GetAllRptImageData(store.Session(), rows, 3));
    ASSERT_EQ(rows.size(), 1U);
    EXPECT_EQ(rows[0].Name, "Car");
    EXPECT_EQ(rows[0].PictureName, "x.bmp");
    EXPECT_EQ(rows[0].DisplayOrder, 0);

    // An empty list clears the template's pictures and reports false.
    EXPECT_FALSE(UMeasDBRptTemplateData::SaveRptImageData(store.Session(), {}, "Abd", 1));
    EXPECT_EQ(store.Dump("SELECT COUNT(*) FROM RptTemplateData WHERE Name='Abd';"), "0\n");
    ASSERT_TRUE(UMeasDBRptTemplateData::ClearRptTemplateData(store.Session(), "Car", 1));
    // The type 3 picture of "Car" is still stored, so this question does not count that type. Rows
    // of type 1 or type 2 are what make it true.
    EXPECT_FALSE(UMeasDBRptTemplateData::HasUltraPicOrDiagnoseData(store.Session()));
}

TEST(MeasStoreRecordTest, RptTemplateDiagnosisTexts)
{
    StoreFile store;
    ASSERT_TRUE(UMeasDBRptTemplateData(RptTemplateData{"Abd", 2, "Normal", -1}).Save(store.Session()));
    ASSERT_TRUE(UMeasDBRptTemplateData(RptTemplateData{"Car", 2, "Mild", -1}).Save(store.Session()));
    EXPECT_TRUE(UMeasDBRptTemplateData::HasUltraPicOrDiagnoseData(store.Session()));
    struct Case
    {
        const char* sz_name;
        std::vector<std::string> texts;
    };
    // For diagnosis texts it is the empty name that stands for any template, where the picture
    // lists use "*".
    for (const Case& c : {Case{"Abd", {"Normal"}}, Case{"", {"Normal", "Mild"}}, Case{"Obs", {}}})
    {
        std::vector<std::string> texts{"stale"};
        EXPECT_EQ(UMeasDBRptTemplateData::GetRptDiagnoseData(store.Session(), texts, c.sz_name, 2), !c.texts.empty());
        EXPECT_EQ(texts, c.texts) << c.sz_name;
    }
    ScopedAssertRecorder asserts;
    std::vector<std::string> texts;
    // Unlike HasAnatomyPicData, which takes null as any template, this call treats a null name as
    // a caller's error.
    EXPECT_FALSE(UMeasDBRptTemplateData::GetRptImageData(store.Session(), texts, nullptr, 1));
    EXPECT_EQ(asserts.Reported(), std::vector<std::string>{"rpt_template_name"});
}

TEST(MeasStoreRecordTest, AssignDataDefaults)
{
    UMeasDBAssignData assign(UMeasDBAssignData::Data{kA, "n", "v", 3, "r", true, kB});
    assign.Reset();
    const UMeasDBAssignData::Data& d = assign.GetData();
    EXPECT_TRUE(d.mItemId.IsNull());
    EXPECT_EQ(d.m_strName, "");
    EXPECT_EQ(d.m_strValue, "");
    // The unit goes back to 13000, as it does in UElasSpecialRptData, and not to the -1 of
    // UMeasDBRawData.
    EXPECT_EQ(d.m_nUnit, 13000);
    EXPECT_EQ(d.m_strRptName, "");
    EXPECT_FALSE(d.m_bEdit);
    EXPECT_TRUE(d.m_uControllerUID.IsNull());

    StoreFile store;
    ScopedAssertRecorder asserts;
    // The null item GUID is the fault under test. The other fields are filled, so the single
    // reported condition can come from nothing else.
    UMeasDBAssignData(UMeasDBAssignData::Data{UGUID(0), "n", "v", 3, "r", true, kB}).Save(store.Session());
    EXPECT_EQ(asserts.Reported(), std::vector<std::string>{"!mItemId.IsNull()"});
}

TEST(MeasStoreRecordTest, AssignDataKeepsOneRowPerReportItem)
{
    StoreFile store;
    EXPECT_FALSE(UMeasDBAssignData::HasDataInDB(store.Session()));
    ASSERT_TRUE(UMeasDBAssignData(UMeasDBAssignData::Data{kA, "HR", "70", 1, "Car's", false, kC}).Save(store.Session()));
    ASSERT_TRUE(UMeasDBAssignData(UMeasDBAssignData::Data{kB, "EF", "55", 2, "Abd", true, kC}).Save(store.Session()));
    ASSERT_TRUE(UMeasDBAssignData(UMeasDBAssignData::Data{kC, "SV", "9", 2, "Car's", false, kA}).Save(store.Session()));
    ASSERT_TRUE(UMeasDBAssignData(UMeasDBAssignData::Data{kA, "HR", "72", 1, "Car's", true, kC}).Save(store.Session()));
    EXPECT_TRUE(UMeasDBAssignData::HasDataInDB(store.Session()));
    // The fourth save names the same item and report as the first, so the value 70 becomes 72 and
    // the edit flag becomes 1 in the first row. Flags are stored as 1 and 0.
    EXPECT_EQ(store.Dump("SELECT * FROM AssignData ORDER BY rowid;"),
              "00000000-0000-0000-0000-00000000000A|HR|72|1|Car's|1|00000000-0000-0000-0000-00000000000C\n"
              "00000000-0000-0000-0000-00000000000B|EF|55|2|Abd|1|00000000-0000-0000-0000-00000000000C\n"
              "00000000-0000-0000-0000-00000000000C|SV|9|2|Car's|0|00000000-0000-0000-0000-00000000000A\n");

    struct Case
    {
        const char* sz_rpt;
        std::vector<std::string> values;
    };
    // The null entry selects the overload without a report name, which lists the rows of both
    // reports in the order of their first saving.
    for (const Case& c : {Case{"Car's", {"72", "9"}}, Case{"Abd", {"55"}}, Case{"Obs", {}}, Case{nullptr, {"72", "55", "9"}}})
    {
        // GetDataList does not clear its list. The entry put in beforehand stays at position 0,
        // which is why the loop below starts at 1.
        std::vector<UMeasDBAssignData> list(1); // appended to
        const bool b_any = c.sz_rpt == nullptr ? UMeasDBAssignData::GetDataList(store.Session(), list)
                                               : UMeasDBAssignData::GetDataList(store.Session(), c.sz_rpt, list);
        EXPECT_EQ(b_any, !c.values.empty());
        std::vector<std::string> values;
        for (std::size_t n = 1; n < list.size(); ++n)
            values.push_back(list[n].GetData().m_strValue);
        EXPECT_EQ(values, c.values);
    }
    std::vector<UMeasDBAssignData> abd;
    ASSERT_TRUE(UMeasDBAssignData::GetDataList(store.Session(), "Abd", abd));
    EXPECT_TRUE(abd[0].GetData().m_bEdit);
    EXPECT_EQ(abd[0].GetData().m_uControllerUID, kC);

    // An empty value removes the report item's row instead of saving it.
    ASSERT_TRUE(UMeasDBAssignData(UMeasDBAssignData::Data{kB, "EF", "", 2, "Abd", true, kC}).Save(store.Session()));
    // The row "EF" of report "Abd" is gone, though the save that removed it reported success like
    // any other.
    EXPECT_EQ(store.Dump("SELECT Value FROM AssignData ORDER BY rowid;"), "72\n9\n");
    // Deletes by report name, so both remaining rows go, and with them the last data of the table.
    ASSERT_TRUE(UMeasDBAssignData::Delete(store.Session(), "Car's"));
    EXPECT_FALSE(UMeasDBAssignData::HasDataInDB(store.Session()));
}

namespace
{
// Builds a sample with the category, metric, unit, valid flag, source and user text fixed, so that
// the tests differ in owner, mode, lesion, sample number and value alone.
UElasSpecialRptData Sample(std::int32_t n_id, std::int32_t n_mode, std::int32_t n_lesion, std::int32_t n_data_no,
                           const char* sz_value)
{
    return UElasSpecialRptData(UElasSpecialRptData::Data{
        UElasSpcMeasItemData{n_id, 1, n_mode, n_lesion, 4, n_data_no, sz_value, 7, true}, kA, "u"});
}

// Keeps the order of the list, so a comparison checks the order of the rows as well.
std::vector<std::string> Values(const std::vector<UElasSpcMeasItemData>& list)
{
    std::vector<std::string> values;
    for (const UElasSpcMeasItemData& item : list)
        values.push_back(item.Value);
    return values;
}
} // namespace

TEST(MeasStoreRecordTest, ElasSampleDefaults)
{
    UElasSpecialRptData sample = Sample(1, 2, 3, 4, "v");
    sample.Reset();
    const UElasSpecialRptData::Data& d = sample.GetData();
    for (std::int32_t n : {d.Item.Id, d.Item.Category, d.Item.ModeType, d.Item.Lesion, d.Item.Metric, d.Item.DataNo})
        EXPECT_EQ(n, -1);
    EXPECT_EQ(d.Item.Value, "");
    EXPECT_EQ(d.Item.Unit, 13000);
    EXPECT_FALSE(d.Item.IsValid);
    EXPECT_TRUE(d.SourceUID.IsNull());
    EXPECT_EQ(d.UserDefine, "");
}

TEST(MeasStoreRecordTest, ElasSamplesListAndClear)
{
    StoreFile store;
    EXPECT_FALSE(UElasSpecialRptData::HasDataInDB(store.Session()));
    // Two duplicate rows of one sample, as an older writer may have left.
    store.Dump("INSERT INTO ElasSpecialRptData VALUES (5,1,2,0,4,0,'old',7,1,NULL,'');"
               "INSERT INTO ElasSpecialRptData VALUES (5,1,2,0,4,0,'old2',7,1,NULL,'');");
    ASSERT_TRUE(Sample(5, 2, 0, 0, "a").Save(store.Session()));
    ASSERT_TRUE(Sample(5, 2, 0, 1, "b").Save(store.Session()));
    ASSERT_TRUE(Sample(5, 2, 1, 0, "c").Save(store.Session()));
    ASSERT_TRUE(Sample(6, 2, 0, 0, "d").Save(store.Session()));
    ASSERT_TRUE(Sample(5, 3, 0, 0, "e").Save(store.Session()));
    EXPECT_TRUE(UElasSpecialRptData::HasDataInDB(store.Session()));
    // Saving sample 0 replaced both of the duplicates: neither "old" nor "old2" is left, and one
    // row with the value "a" stands in their place.
    EXPECT_EQ(store.Dump("SELECT * FROM ElasSpecialRptData WHERE Id=5 AND ModeType=2 AND Lesion=0 ORDER BY DataNo;"),
              "5|1|2|0|4|0|a|7|1|00000000-0000-0000-0000-00000000000A|u\n"
              "5|1|2|0|4|1|b|7|1|00000000-0000-0000-0000-00000000000A|u\n");

    struct ListCase
    {
        std::int32_t n_id, n_data_no, n_mode, n_lesion;
        std::vector<std::string> values;
    };
    // A sample number of -1 lists all samples of the owner, mode and lesion: for 5, 2 and 0 these
    // are "a" and "b". Sample number 1 narrows this to "b". Lesion 1 has the separate row "c".
    const ListCase lists[] = {{5, -1, 2, 0, {"a", "b"}}, {5, 1, 2, 0, {"b"}}, {5, 0, 2, 1, {"c"}},
                              {6, -1, 2, 0, {"d"}},      {7, -1, 2, 0, {}}};
    for (const ListCase& c : lists)
    {
        // The one entry put in beforehand has to be gone afterwards, also for owner 7, which has
        // no rows.
        std::vector<UElasSpcMeasItemData> list(1);
        EXPECT_EQ(UElasSpecialRptData::GetDatalistById(store.Session(), 1, c.n_id, c.n_data_no, c.n_mode, c.n_lesion,
                                                        4, list),
                  !c.values.empty());
        EXPECT_EQ(Values(list), c.values);
    }

    // Negative narrowers clear every owner, sample and lesion of the mode.
    ASSERT_TRUE(UElasSpecialRptData::ClearData(store.Session(), 1, 5, 1, 2, 0, 4));
    // The arguments named a single sample, so "b" alone is gone. Ordering by value keeps the
    // result independent of the order in which rows were stored.
    EXPECT_EQ(store.Dump("SELECT Value FROM ElasSpecialRptData ORDER BY Value;"), "a\nc\nd\ne\n");
    // Category 1 and mode 2 are still given, so "a", "c" and "d" go whatever their owner or
    // lesion, and "e" stays because it was saved in mode 3.
    ASSERT_TRUE(UElasSpecialRptData::ClearData(store.Session(), 1, -1, -1, 2, -1, -1));
    EXPECT_EQ(store.Dump("SELECT Value FROM ElasSpecialRptData ORDER BY Value;"), "e\n");
}

TEST(MeasStoreRecordTest, AnalysisDefaultsAndOwnerRows)
{
    UMeasDBAnalysis fresh;
    // The item id of a fresh record is not empty: it is the text of a null GUID, although ids such
    // as "12" are accepted as well.
    EXPECT_EQ(fresh.GetItemIdStr(), "00000000-0000-0000-0000-000000000000");
    EXPECT_EQ(fresh.GetQualifierStr(), "");
    EXPECT_EQ(fresh.GetValueStr(), "");

    StoreFile store;
    EXPECT_FALSE(UMeasDBAnalysis::HasDataInDB(store.Session()));
    ASSERT_TRUE(UMeasDBAnalysis("12", "Left", "first").Save(store.Session()));
    ASSERT_TRUE(UMeasDBAnalysis("12", "Right", "second").Save(store.Session()));
    ASSERT_TRUE(UMeasDBAnalysis("13", "Left", "third").Save(store.Session()));
    ASSERT_TRUE(UMeasDBAnalysis("12", "Left", "it's new").Save(store.Session()));
    EXPECT_TRUE(UMeasDBAnalysis::HasDataInDB(store.Session()));
    // Item id and qualifier together are the key. The fourth save rewrites the first row in place,
    // with its apostrophe intact.
    EXPECT_EQ(store.Dump("SELECT * FROM MeasAnalysis ORDER BY rowid;"),
              "12|Left|it's new\n12|Right|second\n13|Left|third\n");

    struct LoadCase
    {
        const char* sz_item;
        const char* sz_qualifier;
        bool b_found;
        const char* sz_value;
    };
    // An empty qualifier means any qualifier, so for item 12 the first stored row is loaded, the
    // one for "Left". A named qualifier has to match: item 13 has no "Right".
    for (const LoadCase& c : {LoadCase{"12", "Right", true, "second"}, LoadCase{"12", "", true, "it's new"},
                              LoadCase{"13", "Right", false, ""}, LoadCase{"14", "", false, ""}})
    {
        UMeasDBAnalysis loaded;
        EXPECT_EQ(loaded.Load(store.Session(), c.sz_item, c.sz_qualifier), c.b_found);
        EXPECT_EQ(loaded.GetValueStr(), c.sz_value);
        // HasData must agree with Load for the same key, including the empty qualifier.
        EXPECT_EQ(UMeasDBAnalysis::HasData(store.Session(), c.sz_item, c.sz_qualifier), c.b_found);
    }

    // The three entries put in beforehand are replaced by the two rows that match "Left", one from
    // item 12 and one from item 13.
    std::vector<UMeasDBAnalysis> list(3);
    ASSERT_TRUE(UMeasDBAnalysis::GetDataList(store.Session(), "Left", list));
    ASSERT_EQ(list.size(), 2U);
    EXPECT_EQ(list[1].GetValueStr(), "third");
    // Here too the empty qualifier means any, so all three rows are listed.
    ASSERT_TRUE(UMeasDBAnalysis::GetDataList(store.Session(), "", list));
    EXPECT_EQ(list.size(), 3U);

    ASSERT_TRUE(UMeasDBAnalysis::ClearData(store.Session(), "12", "Right"));
    EXPECT_EQ(store.Dump("SELECT ItemId, Qualifier FROM MeasAnalysis ORDER BY rowid;"), "12|Left\n13|Left\n");
    // Without a qualifier the call clears whatever rows the item still has; item 13 is not
    // touched.
    ASSERT_TRUE(UMeasDBAnalysis::ClearData(store.Session(), "12"));
    EXPECT_EQ(store.Dump("SELECT ItemId, Qualifier FROM MeasAnalysis ORDER BY rowid;"), "13|Left\n");
}

TEST(MeasStoreRecordTest, AnalysisClearAllMatchesPatterns)
{
    const char* const kQualifiers[] = {"Find_1", "FindX1", "100%", "1000", "Abc", "ABd"};
    struct Case
    {
        const char* sz_pattern;
        const char* sz_left; // qualifiers kept, in row order
    };
    // A pattern matches anywhere within a qualifier, not just the whole of it: "1*0" also removes
    // "100%", which merely contains "100". A question mark stands for one character and a star for
    // a run of them. The SQL wildcards "_" and "%" have no special meaning, so "_" leaves "FindX1"
    // alone. The empty pattern is contained in every qualifier and clears the table.
    const Case cases[] = {
        {"_", "FindX1\n100%\n1000\nAbc\nABd\n"},   // "_" is itself
        {"%", "Find_1\nFindX1\n1000\nAbc\nABd\n"}, // "%" is itself
        {"Find?1", "100%\n1000\nAbc\nABd\n"},
        {"1*0", "Find_1\nFindX1\nAbc\nABd\n"},
        {"", ""},
    };
    for (const Case& c : cases)
    {
        // A new store for each pattern, because each clearing removes rows that the next case
        // needs.
        StoreFile store;
        for (const char* sz_qualifier : kQualifiers)
            ASSERT_TRUE(UMeasDBAnalysis("1", sz_qualifier, "v").Save(store.Session()));
        ASSERT_TRUE(UMeasDBAnalysis::ClearAllData(store.Session(), c.sz_pattern));
        EXPECT_EQ(store.Dump("SELECT Qualifier FROM MeasAnalysis ORDER BY rowid;"), c.sz_left) << c.sz_pattern;
    }
}

namespace
{
UMeasDBSpecialData Special(std::int32_t n_item, const char* sz_qualifier, std::int32_t n_index, std::int32_t n_type,
                           const char* sz_value)
{
    return UMeasDBSpecialData(UMeasDBSpecialData::Data{n_item, sz_qualifier, n_index, n_type, sz_value});
}
} // namespace

TEST(MeasStoreRecordTest, SpecialTextDefaults)
{
    UMeasDBSpecialData special = Special(1, "L", 2, 3, "v");
    special.Reset();
    const UMeasDBSpecialData::Data& d = special.GetData();
    EXPECT_EQ(d.m_nItemId, -1);
    // The reset values differ from those of UMeasDBRawData: the qualifier becomes empty, not
    // "undefined", and the index -1, not -100.
    EXPECT_EQ(d.m_strQualifier, "");
    EXPECT_EQ(d.m_nIndex, -1);
    EXPECT_EQ(d.m_nSpecialType, -1);
    EXPECT_EQ(d.m_strValue, "");
}

TEST(MeasStoreRecordTest, SpecialTextsShareARowUnlessIndependent)
{
    StoreFile store;
    // An independent text saved first is not taken over by a value's text.
    ASSERT_TRUE(Special(8, "L", 0, 4, "four").Save(store.Session()));
    ASSERT_TRUE(Special(8, "L", 0, 0, "zero").Save(store.Session()));
    ASSERT_TRUE(Special(8, "L", 0, 1, "one").Save(store.Session()));
    ASSERT_TRUE(Special(8, "L", 0, 5, "five").Save(store.Session()));
    ASSERT_TRUE(Special(8, "L", 0, 4, "four2").Save(store.Session()));
    ASSERT_TRUE(Special(8, "R", 1, 2, "two").Save(store.Session()));
    ASSERT_TRUE(Special(9, "L", 0, 0, "other").Save(store.Session()));
    // Seven saves leave five rows. For item 8, "L" and index 0, type 1 took over the row that type
    // 0 had made, so "zero" is gone. Types 4 and 5 are independent and have rows of their own, and
    // the second text of type 4 rewrote the first one in place.
    EXPECT_EQ(store.Dump("SELECT * FROM SpecialData ORDER BY rowid;"),
              "8|L|0|4|four2\n8|L|0|1|one\n8|L|0|5|five\n8|R|1|2|two\n9|L|0|0|other\n");

    struct LoadCase
    {
        const char* sz_qualifier;
        std::int32_t n_index, n_type;
        bool b_found;
        const char* sz_value;
    };
    // Type 0 is not found because its row now carries type 1. A qualifier of "undefined" or null
    // matches any qualifier, so the rows under "R" and "L" are found through index and type. A
    // named qualifier has to match.
    for (const LoadCase& c : {LoadCase{"L", 0, 1, true, "one"}, LoadCase{"L", 0, 0, false, ""},
                              LoadCase{"undefined", 1, 2, true, "two"}, LoadCase{nullptr, 0, 5, true, "five"},
                              LoadCase{"R", 0, 4, false, ""}})
    {
        UMeasDBSpecialData loaded;
        EXPECT_EQ(loaded.Load(store.Session(), 8, c.sz_qualifier, c.n_index, c.n_type), c.b_found);
        EXPECT_EQ(loaded.GetData().m_strValue, c.sz_value);
    }

    // Every qualifier and index of item 8: the independent texts stay.
    ASSERT_TRUE(UMeasDBSpecialData::DeleteData(store.Session(), 8, "undefined", -100));
    // The qualifier "undefined" and the index -100 narrowed nothing, so "one" and "two" are gone
    // from both qualifiers. Types 4 and 5 survive even this widest delete, and so does item 9.
    EXPECT_EQ(store.Dump("SELECT * FROM SpecialData ORDER BY rowid;"), "8|L|0|4|four2\n8|L|0|5|five\n9|L|0|0|other\n");
}

TEST(MeasStoreRecordTest, SpecialTextDeleteNarrowsByQualifierAndIndex)
{
    struct Case
    {
        const char* sz_qualifier;
        std::int32_t n_index;
        const char* sz_left;
    };
    // A named qualifier and a real index remove one row. Index -100 widens the delete to all
    // indexes of "L", and a null qualifier widens it to index 0 of both. The pair "R" and 1
    // matches no row, and the call still reports success.
    const Case cases[] = {
        {"L", 0, "L|1\nR|0\n"}, {"L", -100, "R|0\n"}, {nullptr, 0, "L|1\n"}, {"R", 1, "L|0\nL|1\nR|0\n"},
    };
    for (const Case& c : cases)
    {
        StoreFile store;
        // The three rows have type 0, which is not an independent type, so the qualifier and the
        // index alone decide what is deleted.
        for (const auto& [sz_qualifier, n_index] : {std::pair{"L", 0}, std::pair{"L", 1}, std::pair{"R", 0}})
            ASSERT_TRUE(Special(3, sz_qualifier, n_index, 0, "t").Save(store.Session()));
        ASSERT_TRUE(UMeasDBSpecialData::DeleteData(store.Session(), 3, c.sz_qualifier, c.n_index));
        EXPECT_EQ(store.Dump("SELECT Qualifier, MeasSequence FROM SpecialData ORDER BY rowid;"), c.sz_left);
    }
}
