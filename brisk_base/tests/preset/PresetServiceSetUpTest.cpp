#include "CaptureLogOutput.h"
#include "FileTestSupport.h"
#include "PresetTestHost.h"
#include "PresetTestService.h"
#include "PresetTransferFixtures.h"
#include "ScopedAssertRecorder.h"
#include "UDBSession.h"
#include "UPresetAllTransferStrategy.h"
#include "UPresetDBTransferTool.h"
#include "UPresetFrameworkTables.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <filesystem>
#include <functional>
#include <fstream>
#include <string>
#include <vector>

namespace
{
constexpr std::int32_t kServiceVersion = 10002;

// A service over PresetRow and KeyRow (keyed by K1, K2) that counts its
// factory loads.
class SetUpService : public PresetTestService
{
public:
    SetUpService(const std::string& current, const std::string& factory, bool b_key_list = true)
        : PresetTestService(nullptr, 4601, "Meas")
    {
        m_strCurrentFile = current;
        m_strFactoryFile = factory;
        AddTableDef(&kPresetRowTable);
        AddTableDef(&kKeyRowTable);
        if (b_key_list)
            AddTableInstruct("KeyRow", PRESET_INSTRUCT_KEY_LIST, std::vector<std::string>{"K1", "K2"});
        SetCurVersion(kServiceVersion);
    }
    bool LoadFactory(UPresetNotifier& notifier) override
    {
        ++m_nLoads;
        return PresetTestService::LoadFactory(notifier);
    }
    // Makes a database of the service's tables at that version.
    bool MakeDatabase(const std::string& file, std::int32_t n_version)
    {
        SetCurVersion(n_version);
        UDBSession session(file.c_str());
        const bool b_ok = InitDB(&session);
        SetCurVersion(kServiceVersion);
        return b_ok;
    }
    int m_nLoads = 0;
};

class PresetServiceSetUpTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        std::filesystem::create_directories(m_Host.Root() + "/factory");
        ASSERT_TRUE(m_Service.MakeDatabase(m_strFactory, kServiceVersion));
        Sql(m_strFactory, "INSERT INTO KeyRow VALUES (1,'b','factory'),(2,'c','factory');"
                          "INSERT INTO PresetRow VALUES ('A','',1,'x',0,'factory');");
    }
    std::string Current(const std::string& sql) { return Sql(m_strCurrent, sql); }

    ScopedPresetHost m_Host;
    std::string m_strCurrent = m_Host.Root() + "/preset/Meas.db";
    std::string m_strFactory = m_Host.Root() + "/factory/Meas.db";
    SetUpService m_Service{m_strCurrent, m_strFactory};
};

TEST_F(PresetServiceSetUpTest, ANewUserGetsTheFactoryDatabase)
{
    ASSERT_TRUE(m_Service.Initialize());
    EXPECT_EQ(m_Service.m_nLoads, 1);
    EXPECT_EQ(Current("SELECT K1, K2, Value FROM KeyRow ORDER BY K1; PRAGMA user_version;"),
              "1|b|factory\n2|c|factory\n10002\n");
}

TEST_F(PresetServiceSetUpTest, WithoutAnyDatabaseAnEmptyOneIsMade)
{
    std::filesystem::remove(m_strFactory);
    ASSERT_TRUE(m_Service.Initialize());
    EXPECT_EQ(m_Service.m_nLoads, 0);
    EXPECT_EQ(Current("SELECT count(*) FROM KeyRow; PRAGMA user_version;"), "0\n10002\n");
}

TEST_F(PresetServiceSetUpTest, OlderAndEqualDatabasesKeepTheUsersRows)
{
    for (std::int32_t n_version : {10001, kServiceVersion})
    {
        std::filesystem::remove(m_strCurrent);
        ASSERT_TRUE(m_Service.MakeDatabase(m_strCurrent, n_version));
        Current("INSERT INTO KeyRow VALUES (7,'mine','user');");
        ASSERT_TRUE(m_Service.Initialize()) << n_version;
        EXPECT_EQ(m_Service.GetPreVersion(), n_version);
        EXPECT_EQ(Current("SELECT K1, Value FROM KeyRow; PRAGMA user_version;"), "7|user\n10002\n") << n_version;
    }
    EXPECT_EQ(m_Service.m_nLoads, 0);
    EXPECT_FALSE(std::filesystem::exists(m_strCurrent + ".v10001.bak"));
}

// The Part deleted a database it could not bring up to date, and with it
// everything the user had set.
TEST_F(PresetServiceSetUpTest, ADatabaseThatCannotBeUsedIsKeptAsideAndRebuilt)
{
    struct Case
    {
        const char* name;
        std::function<void(const std::string&)> make;
        std::string backup;
    };
    const Case cases[] = {
        {"newer",
         [this](const std::string& file) {
             ASSERT_TRUE(m_Service.MakeDatabase(file, 10005));
             Sql(file, "INSERT INTO KeyRow VALUES (7,'mine','user');");
         },
         ".v10005.bak"},
        {"damaged", [](const std::string& file) { std::ofstream(file) << "not a database at all, but bytes"; },
         ".unreadable.bak"},
    };
    for (const Case& c : cases)
    {
        std::filesystem::remove(m_strCurrent);
        c.make(m_strCurrent);
        const std::vector<unsigned char> before = ReadBytes(m_strCurrent);
        m_Service.m_nLoads = 0;
        ScopedCaptureLog log;
        ASSERT_TRUE(m_Service.Initialize()) << c.name;
        // The refused file was not touched: the backup is it, byte for byte.
        EXPECT_EQ(ReadBytes(m_strCurrent + c.backup), before) << c.name;
        EXPECT_EQ(m_Service.m_nLoads, 1) << c.name;
        EXPECT_EQ(m_Service.GetPreVersion(), 0) << c.name;
        const auto lines = log.LinesOf("zuvavir.preset");
        ASSERT_FALSE(lines.empty()) << c.name;
        EXPECT_NE(lines.back().text.find("kept as " + m_strCurrent + c.backup), std::string::npos) << c.name;
        EXPECT_EQ(Current("SELECT Value FROM KeyRow ORDER BY K1; PRAGMA user_version;"), "factory\nfactory\n10002\n")
            << c.name;
        m_Service.CloseSession();
        std::filesystem::remove(m_strCurrent + c.backup);
    }
}

// A database the service may not write is refused like one it cannot read:
// kept aside as it was, and the factory's put in its place. The service runs
// in a child without root, so that the file's mode holds.
TEST_F(PresetServiceSetUpTest, AReadOnlyDatabaseIsKeptAsideAndRebuilt)
{
    ASSERT_TRUE(m_Service.MakeDatabase(m_strCurrent, kServiceVersion));
    Current("INSERT INTO KeyRow VALUES (7,'mine','user');");
    const std::vector<unsigned char> before = ReadBytes(m_strCurrent);
    // Only the user's database is read-only: the factory's is set up too.
    ASSERT_EQ(::chmod(m_Host.Root().c_str(), 0755), 0);
    for (const char* folder : {"/preset", "/factory"})
        ASSERT_EQ(::chmod((m_Host.Root() + folder).c_str(), 0777), 0);
    ASSERT_EQ(::chmod(m_strFactory.c_str(), 0666), 0);
    ASSERT_EQ(::chmod(m_strCurrent.c_str(), 0444), 0);
    // Bit 0: Initialize succeeded; bit 1: the service said what it kept and
    // where; bit 2: a session on the file is read-only.
    const int answer = RunUnprivileged([&] {
        bool readOnly = false;
        {
            UDBSession probe(m_strCurrent.c_str());
            readOnly = probe.IsDBOpenSuccess() && probe.IsReadOnly();
        }
        ScopedCaptureLog log;
        const bool ok = m_Service.Initialize();
        bool told = false;
        for (const auto& line : log.LinesOf("zuvavir.preset"))
            told = told || line.text.find("kept as " + m_strCurrent + ".v10002.bak") != std::string::npos;
        return (ok ? 1 : 0) | (told ? 2 : 0) | (readOnly ? 4 : 0);
    });
    EXPECT_EQ(answer, 7);
    EXPECT_EQ(ReadBytes(m_strCurrent + ".v10002.bak"), before);
    EXPECT_EQ(Current("SELECT Value FROM KeyRow ORDER BY K1; PRAGMA user_version;"), "factory\nfactory\n10002\n");
}

TEST_F(PresetServiceSetUpTest, AnEarlierBackupIsNeverReplaced)
{
    ASSERT_TRUE(m_Service.MakeDatabase(m_strCurrent, 10005));
    const std::vector<unsigned char> newer = ReadBytes(m_strCurrent);
    std::ofstream(m_strCurrent + ".v10005.bak") << "earlier backup";
    ASSERT_TRUE(m_Service.Initialize());
    EXPECT_EQ(ReadBytes(m_strCurrent + ".v10005.1.bak"), newer);
    std::ifstream earlier(m_strCurrent + ".v10005.bak");
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(earlier), {}), "earlier backup");
}

TEST_F(PresetServiceSetUpTest, WithoutAnInitFactoryNothingIsSetUp)
{
    UPresetConfig::Instance()->SetInitFactory(nullptr);
    ScopedAssertRecorder asserts;
    ScopedCaptureLog log;
    UDBSession session(m_strCurrent.c_str());
    EXPECT_FALSE(m_Service.InitDB(&session));
    EXPECT_EQ(asserts.Count(), 1u);
}

class PresetKeyUpgradeTest : public PresetServiceSetUpTest
{
protected:
    void SetUp() override
    {
        PresetServiceSetUpTest::SetUp();
        ASSERT_TRUE(m_Service.MakeDatabase(m_strCurrent, kServiceVersion));
        Current("INSERT INTO KeyRow VALUES (1,'a','user');");
    }
    std::string KeyRows() { return Current("SELECT K1, K2, Value FROM KeyRow ORDER BY K1, K2;"); }
};

TEST_F(PresetKeyUpgradeTest, FactoryRowsWithNewKeysAreAddedAndTheUsersStay)
{
    EXPECT_TRUE(m_Service.TableUpGradeByFiledsKey("KeyRow", {"K1"}));
    EXPECT_EQ(KeyRows(), "1|a|user\n2|c|factory\n");
    EXPECT_TRUE(m_Service.TableUpGradeByFiledsKey("KeyRow", {"K1"})) << "a second merge adds nothing";
    EXPECT_EQ(KeyRows(), "1|a|user\n2|c|factory\n");
    EXPECT_TRUE(m_Service.TableUpGradeByFiledsKey("KeyRow", {"K1", "K2"}));
    EXPECT_EQ(KeyRows(), "1|a|user\n1|b|factory\n2|c|factory\n");
}

TEST_F(PresetKeyUpgradeTest, RefusedOrFailingMergesChangeNothing)
{
    const std::string weird = "CREATE TABLE Weird (K1 INTEGER, Value TEXT, Memo TEXT, \"Value, Memo\" TEXT);";
    Sql(m_strFactory, "CREATE TABLE Slim (K1 INTEGER); INSERT INTO Slim VALUES (5);"
                      "CREATE TABLE \"Odd\"\"Name\" (K1 INTEGER);" +
                          weird + "INSERT INTO Weird VALUES (2, 'f', 'm', 'z');");
    Current("CREATE TABLE Slim (K1 INTEGER, Extra TEXT); CREATE TABLE \"Odd\"\"Name\" (K1 INTEGER);" + weird);
    struct Case
    {
        std::string table;
        std::vector<std::string> keys;
    };
    const Case cases[] = {
        {"KeyRow", {}},                        // no key: every row would look new
        {"NoSuchTable", {"K1"}},                // missing in the current database
        {"Slim", {"K1"}},                       // the factory lacks a current column
        {"KeyRow", {"K1 OR 1=1"}},              // key names are identifiers only
        {"Odd\"Name", {"K1"}},                  // so are table names
        // and the columns the database reports: written as they are, this
        // one would run and leave its own column empty.
        {"Weird", {"K1"}},
    };
    const std::string before = Current(".dump");
    ScopedCaptureLog log;
    for (const Case& c : cases)
        EXPECT_FALSE(m_Service.TableUpGradeByFiledsKey(c.table, c.keys)) << c.table;
    EXPECT_EQ(Current(".dump"), before);
    EXPECT_EQ(log.LinesOf("zuvavir.preset").size(), 3u) << "each refused name is logged";
}

TEST_F(PresetKeyUpgradeTest, ServiceUpgradeMergesEveryKeyListedTable)
{
    EXPECT_TRUE(m_Service.PDAUpGradeByFiledsKey());
    EXPECT_EQ(KeyRows(), "1|a|user\n1|b|factory\n2|c|factory\n");

    SetUpService plain(m_strCurrent, m_strFactory, false);
    const std::string before = Current(".dump");
    EXPECT_TRUE(plain.PDAUpGradeByFiledsKey());
    EXPECT_EQ(Current(".dump"), before);

    // A failing table is reported with its name and fails the upgrade.
    Sql(m_strFactory, "DROP TABLE KeyRow;");
    ScopedAssertRecorder asserts;
    EXPECT_FALSE(m_Service.PDAUpGradeByFiledsKey());
    EXPECT_EQ(asserts.Reported(), std::vector<std::string>{"b_ret"});
}
} // namespace

TEST(PresetFrameworkTablesTest, SceneDefAndCommonDataAreCreatedAsLaidOut)
{
    TempFolder folder;
    const std::string file = folder.File("Config.db");
    {
        UDBSession session(file.c_str());
        ASSERT_TRUE(session.CreateTable(&g_SceneDefTable));
        ASSERT_TRUE(session.CreateTable(&g_CommonDataTable));
    }
    EXPECT_EQ(Sql(file, "SELECT name, type, pk, dflt_value IS NULL FROM pragma_table_info('SceneDef');"
                        "SELECT name, type, pk, dflt_value IS NULL FROM pragma_table_info('CommonData');"),
              "Name|TEXT|0|1\nType|INTEGER|0|1\nStatus|INTEGER|0|1\n"
              "Tag|INTEGER|0|1\nNValue||0|1\nMemo|TEXT|0|1\nType|TEXT|0|1\n");
    EXPECT_EQ(Sql(file, "SELECT il.\"unique\", ii.name FROM pragma_index_list('SceneDef') il, "
                        "pragma_index_info(il.name) ii; SELECT il.\"unique\", ii.name FROM "
                        "pragma_index_list('CommonData') il, pragma_index_info(il.name) ii;"),
              "0|Name\n0|Tag\n");
    EXPECT_EQ(Sql(file, "INSERT INTO CommonData (Tag, NValue) VALUES (1, 5), (2, 2.5), (3, '7'), (4, x'00ff');"
                        "SELECT typeof(NValue) FROM CommonData ORDER BY Tag;"),
              "integer\nreal\ntext\nblob\n");
}
