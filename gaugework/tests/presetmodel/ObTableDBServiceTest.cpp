// The OB table database service between two real files: import with item
// ids renumbered through the identifier table and the definition graph, a
// failing import that leaves the destination as it was, export into a fresh
// file, and the service's own messages.

#include "MeasPresetServiceHost.h"
#include "ObPresetServiceHost.h"
#include "UObFormulaPreSvr.h"
#include "UOBPresetDataReader.h"
#include "UOBTableGAItemPersist.h"
#include "UPresetNotifier.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

using namespace preset_test;

namespace
{
const char* kCurrentRows = R"SQL(
INSERT INTO OB_GAMap VALUES(0,6001,'Cur.GA',1,1);
INSERT INTO OB_GAMap VALUES(1,100000001,'Cur.GA2',1,1);
INSERT INTO OB_FGMap VALUES(0,6001,'Cur.FG',1,1);
INSERT INTO OB_SingleValue VALUES(-1,280,0,0,0);
INSERT INTO OB_FormulaSDPreset VALUES(1,'Cur',0,1);
INSERT INTO OB_GATableItem VALUES('Keep',1.0,1,2,3);
)SQL";

// 6001 is not intrinsic in the GA list (kept) but is taken in the FG list;
// 777 is 100000001 here by its identifier; 999999 is no item here.
const char* kImportRows = R"SQL(
INSERT INTO OB_GAMap VALUES(0,6001,'Imp.GA',0,0);
INSERT INTO OB_GAMap VALUES(1,777,'Imp.GA2',0,1);
INSERT INTO OB_GAMap VALUES(2,999999,'Imp.None',0,1);
INSERT INTO OB_FGMap VALUES(0,6001,'Imp.FG',0,0);
INSERT INTO OB_MeasItemGUID VALUES(777,'{0F1E2D3C-0000-0000-0000-000100000001}');
INSERT INTO OB_SingleValue VALUES(1,270,2,5,0);
INSERT INTO OB_FormulaSDPreset VALUES(2,'Imp',1,3);
INSERT INTO OB_FormulaSDPreset VALUES(3,'Imp2',0,4);
INSERT INTO OB_GATableItem VALUES('Imported',1.0,1,2,3);
)SQL";

class ObTableDBServiceTest : public MeasPresetServiceTest
{
protected:
    void TearDown() override
    {
        delete m_pOb;
        m_pOb = nullptr;
        MeasPresetServiceTest::TearDown();
    }

    void StartBoth(const std::string& str_ob_extra = "")
    {
        Start();
        m_pOb = dynamic_cast<UOBTableDBService*>(UMeasPresetSvrCreater::CreateOBTableDBService(nullptr));
        ASSERT_NE(m_pOb, nullptr);
        m_strObDb = m_pOb->GetCurrentFile();
        ob_preset_test::CreateServiceTables(*m_pOb, m_strObDb);
        CliResult r = RunSqliteCli(m_strObDb, std::string(kCurrentRows) + str_ob_extra);
        ASSERT_EQ(r.status, 0) << r.output;
        ASSERT_TRUE(m_pOb->Initialize());
    }

    // A preset folder holding an OB database with the rows.
    std::string MakeImportFolder(const std::string& str_name, const std::string& str_sql)
    {
        const std::string str_folder = m_host.File(str_name);
        std::filesystem::create_directories(str_folder);
        const std::string str_file = m_pOb->GetMainFile(str_folder, "");
        EXPECT_FALSE(str_file.empty());
        ob_preset_test::CreateServiceTables(*m_pOb, str_file);
        CliResult r = RunSqliteCli(str_file, str_sql);
        EXPECT_EQ(r.status, 0) << r.output;
        return str_folder;
    }

    std::string Dump(const std::string& str_file) { return RunSqliteCli(str_file, ".dump").output; }
    std::string ObQuery(const std::string& str_sql, const std::string& str_file = "")
    {
        CliResult r = RunSqliteCli(str_file.empty() ? m_strObDb : str_file, str_sql);
        EXPECT_EQ(r.status, 0) << r.output;
        return r.output;
    }

    UOBTableDBService* m_pOb = nullptr;
    std::string m_strObDb;
};
} // namespace

TEST_F(ObTableDBServiceTest, ServiceMessagesAndReadsByAuthor)
{
    StartBoth();
    EXPECT_EQ(ob_preset_test::SendTo(UOBTableDBService::s_nObjectId, UOBTableDBService::MSG_PROBE, nullptr), 1);
    EXPECT_EQ(m_pOb->GetType(), 4096);
    EXPECT_EQ(m_pOb->GetTitle(), "OBTable");
    UOBTableGAItemPersist prototype;
    UOBPresetDataReader reader(&prototype, "Keep");
    ob_preset_test::SendTo(UOBTableDBService::s_nObjectId, UOBTableDBService::MSG_READ_GA_ITEMS, &reader);
    EXPECT_EQ(reader.Size(), 1);
    UOBPresetDataReader nobody(&prototype, "");
    ob_preset_test::SendTo(UOBTableDBService::s_nObjectId, UOBTableDBService::MSG_READ_GA_ITEMS, &nobody);
    EXPECT_EQ(nobody.Size(), 0);
    // The framework's module import and export requests are not handled.
    EXPECT_EQ(ob_preset_test::SendTo(UOBTableDBService::s_nObjectId, 23297, &reader), 0);
    EXPECT_EQ(ob_preset_test::SendTo(UOBTableDBService::s_nObjectId, 23307, &reader), 0);
}

TEST_F(ObTableDBServiceTest, ImportRenumbersItemsAndReplacesSDPresets)
{
    StartBoth();
    const std::string str_folder = MakeImportFolder("import", kImportRows);
    RecordingNotify progress;
    UPresetNotifier notifier(&progress, 1);
    ASSERT_TRUE(m_pOb->Import(str_folder, notifier));
    EXPECT_EQ(ObQuery("SELECT * FROM OB_GAMap ORDER BY ROWID;"), "0|6001|Cur.GA|1|1\n1|100000001|Imp.GA2|0|1\n");
    EXPECT_EQ(ObQuery("SELECT * FROM OB_FGMap;"), "0|6001|Imp.FG|0|0\n");
    EXPECT_EQ(ObQuery("SELECT * FROM OB_SingleValue;"), "1|270|2|5|0\n");
    const std::string str_imported = m_pOb->GetMainFile(str_folder, "");
    EXPECT_EQ(ObQuery("SELECT * FROM OB_FormulaSDPreset ORDER BY ROWID;"),
              ObQuery("SELECT * FROM OB_FormulaSDPreset ORDER BY ROWID;", str_imported));
    // Custom tables never travel.
    EXPECT_EQ(ObQuery("SELECT AuthorId FROM OB_GATableItem;"), "Keep\n");
    // The formula presets reread what was committed.
    EXPECT_EQ(m_pOb->GetFormulaPreSvr()->GetGAItems().at(1).strAuthorId, "Imp.GA2");
    EXPECT_EQ(progress.Done(), 100.0);
}

TEST_F(ObTableDBServiceTest, FailingImportLeavesTheDestinationUnchanged)
{
    StartBoth("CREATE TRIGGER refuse BEFORE DELETE ON OB_FormulaSDPreset BEGIN SELECT RAISE(ABORT, 'no'); END;");
    const std::string str_folder = MakeImportFolder("import", kImportRows);
    const std::string str_before = Dump(m_strObDb);
    const std::vector<unsigned char> bytes_before = ReadBytes(m_strObDb);
    UPresetNotifier notifier;
    EXPECT_FALSE(m_pOb->Import(str_folder, notifier));
    EXPECT_EQ(Dump(m_strObDb), str_before);
    EXPECT_EQ(ReadBytes(m_strObDb), bytes_before);
    // A folder without a database fails before anything is touched.
    EXPECT_FALSE(m_pOb->Import(m_host.File("missing"), notifier));
    EXPECT_EQ(Dump(m_strObDb), str_before);
}

TEST_F(ObTableDBServiceTest, ExportReplacesTheFileAndCarriesTheSingleValuesAndSDPresets)
{
    StartBoth();
    const std::string str_folder = m_host.File("export");
    std::filesystem::create_directories(str_folder);
    const std::string str_file = m_pOb->GetMainFile(str_folder, "");
    std::filesystem::create_directories(std::filesystem::path(str_file).parent_path());
    std::ofstream(str_file) << "not a database";
    // After an import the export carries the imported settings.
    const std::string str_import = MakeImportFolder("import", kImportRows);
    UPresetNotifier notifier;
    ASSERT_TRUE(m_pOb->Import(str_import, notifier));
    std::filesystem::remove(str_file);
    std::ofstream(str_file) << "not a database";

    ASSERT_TRUE(m_pOb->Export(str_folder, notifier));
    EXPECT_EQ(ObQuery("PRAGMA integrity_check;", str_file), "ok\n");
    EXPECT_EQ(ObQuery("SELECT * FROM OB_SingleValue;", str_file), "1|270|2|5|0\n");
    EXPECT_EQ(ObQuery("SELECT * FROM OB_FormulaSDPreset ORDER BY ROWID;", str_file),
              ObQuery("SELECT * FROM OB_FormulaSDPreset ORDER BY ROWID;"));
    // Maps only update rows the destination holds; custom tables stay home.
    EXPECT_EQ(ObQuery("SELECT COUNT(*) FROM OB_GAMap;", str_file), "0\n");
    EXPECT_EQ(ObQuery("SELECT COUNT(*) FROM OB_GATableItem;", str_file), "0\n");
}

TEST_F(ObTableDBServiceTest, LoadFactoryTakesTheFactoryPresetsAndIgnoresAnEarlierImportsIdentifiers)
{
    StartBoth();
    // An import leaves its identifier map behind: 777 would be 100000001.
    const std::string str_import = MakeImportFolder("import", kImportRows);
    UPresetNotifier notifier;
    ASSERT_TRUE(m_pOb->Import(str_import, notifier));
    const std::string str_factory = m_pOb->GetFactoryFile();
    ASSERT_FALSE(str_factory.empty());
    ob_preset_test::CreateServiceTables(*m_pOb, str_factory);
    CliResult r = RunSqliteCli(str_factory, "INSERT INTO OB_GAMap VALUES(0,777,'Factory.777',1,1);"
                                            "INSERT INTO OB_FGMap VALUES(0,6001,'Factory.FG',1,0);"
                                            "INSERT INTO OB_SingleValue VALUES(-1,280,1,0,1);"
                                            "INSERT INTO OB_FormulaSDPreset VALUES(9,'Factory',1,1);");
    ASSERT_EQ(r.status, 0) << r.output;
    RecordingNotify progress;
    UPresetNotifier counted(&progress, 1);
    ASSERT_TRUE(m_pOb->LoadFactory(counted));
    EXPECT_EQ(ObQuery("SELECT * FROM OB_GAMap ORDER BY ROWID;"), "0|6001|Cur.GA|1|1\n1|100000001|Imp.GA2|0|1\n");
    EXPECT_EQ(ObQuery("SELECT * FROM OB_FGMap;"), "0|6001|Factory.FG|1|0\n");
    EXPECT_EQ(ObQuery("SELECT * FROM OB_SingleValue;"), "-1|280|1|0|1\n");
    EXPECT_EQ(ObQuery("SELECT * FROM OB_FormulaSDPreset;"), "9|Factory|1|1\n");
    EXPECT_EQ(progress.Done(), 100.0);
}
