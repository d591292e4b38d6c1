// The factory definition database the build makes from gaugework/data: whole
// for sqlite3, laid out as the package's table definitions, loaded by the
// definition manager with every stored node reachable and the items the
// programs start as they need them; then the files the manager reads
// without a preset service: the factory file read in place, the fallback
// for settings without its key, the user's copy made at the first start and
// following an untouched factory file, and damaged or missing files named
// without a crash.

#include "CaptureLogOutput.h"
#include "FileTestSupport.h"
#include "KilledAtFileChange.h"
#include "KilledChild.h"
#include "MeasDefFixture.h"
#include "SqliteFileTestSupport.h"
#include "UBaseMeasItemDefEx.h"
#include "UBaseMeasOpDef.h"
#include "UDBSession.h"
#include "UMeasDAGNode.h"
#include "UMeasDefIterators.h"
#include "UMeasDefManagerEx.h"
#include "UMeasDefTables.h"
#include "UMeasDefinitionFiles.h"
#include "UMeasPackDefEx.h"
#include "UTableDef.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

namespace
{
const std::string kFactory = GAUGEWORK_FACTORY_DEFINITIONS_FILE;

std::string SqliteOutput(const std::string& file, const std::string& sql)
{
    const CliResult r = RunSqliteCli(file, sql);
    EXPECT_EQ(r.status, 0) << r.output;
    return r.output;
}

void WriteBytes(const std::string& path, const std::string& bytes)
{
    std::filesystem::create_directories(std::filesystem::path(path).parent_path());
    std::ofstream(path, std::ios::binary) << bytes;
}

std::string Bytes(const std::string& path)
{
    const std::vector<unsigned char> bytes = ReadBytes(path);
    return std::string(bytes.begin(), bytes.end());
}

class FactoryDefinitionsTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        m_nSavedMainTask = RudevUrudev::GetMainTaskThreadID();
        RudevUrudev::SetMainTaskThreadID(OS_Current_Task_Id());
        meas_test::PutBackDefinitionState();
        ASSERT_TRUE(std::filesystem::is_regular_file(kFactory)) << kFactory;
    }
    void TearDown() override
    {
        meas_test::PutBackDefinitionState();
        RudevUrudev::SetMainTaskThreadID(m_nSavedMainTask);
    }
    // The settings: the keys given, nothing else.
    void Bind(const std::vector<std::pair<std::string, std::string>>& keys)
    {
        UMeasDefManagerEx::ReleaseInstance();
        UEnvironmentConfig::GetInstance()->ResetForTesting();
        const std::string ini = m_folder.File("envconfig.ini");
        std::ofstream out(ini);
        out << "[CONFIG]\n";
        for (const auto& [key, value] : keys)
            out << key << "=" << value << "\n";
        out.close();
        UEnvironmentConfig::GetInstance()->BindProfileFile(ini.c_str());
    }
    // A factory file of the test's own, made from the build's.
    std::string OwnFactory()
    {
        const std::string file = m_folder.File("factory/Meas/MeasDefinition.db");
        std::filesystem::create_directories(std::filesystem::path(file).parent_path());
        std::filesystem::copy_file(kFactory, file, std::filesystem::copy_options::overwrite_existing);
        return file;
    }
    std::string Caption(int32_t id)
    {
        UPersistDAGData* node = UMeasDefManagerEx::GetInstance()->SearchNode(id);
        auto* def = dynamic_cast<UMeasDAGNode*>(node);
        return def != nullptr ? def->GetCaption() : "(none)";
    }

    TempFolder m_folder;
    uint32_t m_nSavedMainTask = 0;
};

// Every table the package defines is there with its columns in its order,
// and sqlite3 finds the file whole.
TEST_F(FactoryDefinitionsTest, TheFactoryFileIsWholeAndLaidOutAsTheDefinitionTables)
{
    EXPECT_EQ(SqliteOutput(kFactory, "PRAGMA integrity_check;"), "ok\n");
    for (const UTableDef* table : UMeasDefTables::AllTableDefs())
    {
        std::string expected;
        for (int32_t i = 0; i < table->nFieldNum; ++i)
            expected += std::string(table->pTableFieldDef[i].m_FieldName) + "\n";
        EXPECT_EQ(SqliteOutput(kFactory, std::string("SELECT name FROM pragma_table_info('") +
                                             table->szTableFullName + "');"),
                  expected)
            << table->szTableFullName;
    }
}

// Read in place (no user folder), every stored node is reached by the walk
// of the graph and found by its id, every edge's child is a stored node,
// the automatic calculation finds its 22 results, and the file stays as it
// was.
TEST_F(FactoryDefinitionsTest, EveryStoredNodeIsReachableAndTheFileIsOnlyRead)
{
    const std::string before = Bytes(kFactory);
    Bind({{"MeasDefinitionDB", kFactory}});
    UMeasDefManagerEx* manager = UMeasDefManagerEx::GetInstance();
    EXPECT_EQ(manager->GetDefinitionsProblem(), "");
    EXPECT_EQ(manager->GetDefinitionsFile(), kFactory);
    EXPECT_EQ(manager->GetUserCopySession(), nullptr);

    std::set<int32_t> stored;
    std::istringstream ids(SqliteOutput(kFactory, "SELECT Id FROM DAGNodeType;"));
    for (int32_t id = 0; ids >> id;)
        stored.insert(id);
    ASSERT_FALSE(stored.empty());
    EXPECT_EQ(SqliteOutput(kFactory, "SELECT count(*) FROM MeasDAG WHERE ChildId NOT IN (SELECT Id FROM DAGNodeType) "
                                     "OR (ParentId <> -1 AND ParentId NOT IN (SELECT Id FROM DAGNodeType));"),
              "0\n");
    std::vector<UMeasDAGNode*> walked;
    MeasWalkGraph(walked);
    std::set<int32_t> reached;
    for (UMeasDAGNode* node : walked)
        reached.insert(node->GetNodeId());
    for (int32_t id : stored)
    {
        EXPECT_TRUE(reached.count(id) != 0) << id;
        EXPECT_NE(manager->SearchNode(id), nullptr) << id;
    }
    EXPECT_EQ(reached.size(), stored.size());

    UMeasOpDefCustom* autocalc = manager->CheckAutoCalcOp();
    ASSERT_NE(autocalc, nullptr);
    EXPECT_EQ(autocalc->GetResultCount(), UMeasDefManagerEx::s_nAutoCalcItemNum);
    UMeasDefManagerEx::ReleaseInstance();
    EXPECT_EQ(Bytes(kFactory), before);
}

// What the programs start: each op by its unique name with its ruler, and
// its results in order, each with its id, output kind, unit and caption.
TEST_F(FactoryDefinitionsTest, TheProgramsItemsHaveTheirRulersOutputsAndUnits)
{
    struct Result
    {
        int32_t id;
        int32_t output;
        int32_t unit;
        const char* caption;
    };
    struct Op
    {
        const char* name;
        int32_t id;
        int32_t ruler;
        std::vector<Result> results;
    };
    const std::vector<Result> ratio = {{132936, 217, 14000, "p-VD"},     {132937, 219, 2003, "Area"},
                                       {132938, 221, 14000, "c-VD"},     {132939, 223, 2003, "Area"},
                                       {132940, 220, 13000, "VDR(p/c)"}, {132941, 224, 13000, "VDR(c/p)"}};
    const Op ops[] = {
        {"B.MOPID.GEN.Distance", -1, 1, {{-1, 15, 3002, "Dist"}}},
        {"B.MOPID.GEN.AreaEllipse", -1, 5, {{-1, 10, 2003, "Area"}}},
        {"MOPID.ABD.AurelMSCQA.Vessel.Distance.Auto",
         132923,
         1,
         {{-1, 0, 13000, "Line"},
          {132928, 214, 3005, "max_diam"},
          {132929, 215, 3005, "min_diam"},
          {132930, 213, 3005, "ave_diam"}}},
        {"MOPID.ABD.AurelMSCQA.Vessel.Distance.Manual", 132924, 1, {{132932, 15, 3005, "Dist"}}},
        {"MOPID.ABD.AurelMSCQA.Vessel.Density", 132925, 5, {{132933, 5, 14000, "VD"}, {132934, 10, 2003, "Area"}}},
        {"MOPID.ABD.AurelMSCQA.Vessel.Density.Ratio.Fix", 132926, 5, ratio},
        {"MOPID.ABD.AurelMSCQA.Vessel.Density.Ratio.Shell", 132927, 5, ratio},
        {"MOPID.ABD.AurelMSCQA.Vessel.Density.Ratio.Free.roi1",
         132921,
         5,
         {{132942, 217, 14000, "roi1-VD"}, {132943, 219, 2003, "roi1-Area"}}},
        {"MOPID.ABD.AurelMSCQA.Vessel.Density.Ratio.Free.roi2",
         132922,
         5,
         {{132946, 217, 14000, "roi2-VD"},
          {132947, 219, 2003, "roi2-Area"},
          {132944, 255, 13000, "VDR(VD1/VD2)"},
          {132945, 255, 13000, "VDR(VD2/VD1)"}}},
    };
    Bind({{"MeasDefinitionDB", kFactory}});
    UMeasDefManagerEx* manager = UMeasDefManagerEx::GetInstance();
    for (const Op& op : ops)
    {
        SCOPED_TRACE(op.name);
        const int32_t id = manager->GetIdByUniqueName(op.name);
        if (op.id >= 0)
        {
            EXPECT_EQ(id, op.id);
        }
        UBaseMeasOpDef* def = manager->GetOpItemById(id);
        ASSERT_NE(def, nullptr);
        EXPECT_EQ(def->GetRulerType(), op.ruler);
        UMeasOpDef::OpResult results(def);
        for (const Result& expected : op.results)
        {
            ASSERT_TRUE(results.Next()) << expected.caption;
            UBaseMeasItemDefEx* item = results.CurrTarget();
            ASSERT_NE(item, nullptr) << expected.caption;
            if (expected.id >= 0)
            {
                EXPECT_EQ(item->GetNodeId(), expected.id);
            }
            EXPECT_EQ(results.CurrentType(), expected.output) << expected.caption;
            EXPECT_EQ(item->GetUnit(), expected.unit) << expected.caption;
            EXPECT_STREQ(item->GetCaption(), expected.caption);
        }
        EXPECT_FALSE(results.Next());
    }
    // The free ratio is a study of the two regions.
    UBaseMeasOpDef* free = manager->GetOpItemById(manager->GetIdByUniqueName("SOPID.ABD.AurelMSCQA.Vessel.Density.Ratio.Free"));
    ASSERT_NE(free, nullptr);
    EXPECT_EQ(free->GetNodeId(), 132920);
    EXPECT_TRUE(free->IsStudyOp());
}

// A file that holds no definitions: the manager starts empty, the problem
// names the setting and the file, a name asked for is told with both, and
// nothing is made or changed.
TEST_F(FactoryDefinitionsTest, MissingDamagedOrEmptyFilesAreNamedAndNothingBreaks)
{
    const std::string factory = Bytes(kFactory);
    const std::string tables = Bytes(std::string(GAUGEWORK_DATA_DIR) + "/MeasDefinitionTables.sql");
    ASSERT_FALSE(tables.empty());
    struct Case
    {
        const char* what;
        std::string bytes; // none: no file
        bool file;
        const char* reason;
        const char* boxReason;
    };
    const Case cases[] = {
        {"missing", "", false, "is missing", "is missing"},
        {"not a database", "these are not the pages of a database\n", true,
         "cannot be read as a definition database", "cannot be read"},
        {"no bytes", "", true, "cannot be read as a definition database", "cannot be read"},
        {"cut after its first page", factory.substr(0, 4096), true, "cannot be read as a definition database",
         "cannot be read"},
        {"tables without rows", "", true, "holds no definitions", "holds no definitions"},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        const std::string file = m_folder.File(std::string("case-") + c.what + ".db");
        if (c.file)
            WriteBytes(file, c.bytes);
        if (std::string(c.what) == "tables without rows")
            SqliteOutput(file, tables);
        const std::string before = c.file ? Bytes(file) : "";
        Bind({{"MeasDefinitionDB", file}});
        ScopedCaptureLog log;
        UMeasDefManagerEx* manager = UMeasDefManagerEx::GetInstance();
        const std::string problem = manager->GetDefinitionsProblem();
        EXPECT_NE(problem.find("\"MeasDefinitionDB\""), std::string::npos) << problem;
        EXPECT_NE(problem.find(file), std::string::npos) << problem;
        EXPECT_NE(problem.find(c.reason), std::string::npos) << problem;
        int logged = 0;
        for (const CapturedLine& line : log.LinesOf("zuvavir.gaugework"))
            logged += line.level == "Error" && line.text.find(problem) != std::string::npos;
        EXPECT_EQ(logged, 1);
        EXPECT_EQ(manager->GetIdByUniqueName("B.MOPID.GEN.Distance"), -1);
        const std::string told = manager->ExplainUnknownName("B.MOPID.GEN.Distance");
        for (const std::string& part : {std::string("\"MeasDefinitionDB\""), file, std::string("B.MOPID.GEN.Distance")})
            EXPECT_NE(told.find(part), std::string::npos) << told;
        // The box's few words: the setting and what is wrong, no path.
        const std::string box = manager->BoxTextOfUnknownName("B.MOPID.GEN.Distance");
        EXPECT_EQ(box, std::string("The measurement definitions file of the setting \"MeasDefinitionDB\" ") +
                           c.boxReason + ".");
        EXPECT_EQ(std::filesystem::exists(file), c.file);
        if (c.file)
        {
            EXPECT_EQ(Bytes(file), before);
        }
    }
}

// A name the file lacks is told with the setting, the file and the name;
// a name it holds is not.
TEST_F(FactoryDefinitionsTest, ANameTheFileLacksIsToldWithTheFile)
{
    Bind({{"MeasDefinitionDB", kFactory}});
    UMeasDefManagerEx* manager = UMeasDefManagerEx::GetInstance();
    EXPECT_EQ(manager->ExplainUnknownName("B.MOPID.GEN.Distance"), "");
    ScopedCaptureLog log;
    const std::string told = manager->ExplainUnknownName("B.MOPID.GEN.NoSuchThing");
    for (const std::string& part : {std::string("\"MeasDefinitionDB\""), kFactory, std::string("B.MOPID.GEN.NoSuchThing")})
        EXPECT_NE(told.find(part), std::string::npos) << told;
    ASSERT_EQ(log.LinesOf("zuvavir.gaugework").size(), 1u);
    EXPECT_EQ(log.LinesOf("zuvavir.gaugework")[0].text, told);
}

// Settings an earlier build copied lack "MeasDefinitionDB": the shipped
// factory file in the factory folder is read, and one line says which file
// and why.
TEST_F(FactoryDefinitionsTest, SettingsWithoutTheKeyReadTheShippedFactoryFile)
{
    const std::string factory = OwnFactory();
    Bind({{"PRESET_FACTORY_BASE_PATH", m_folder.File("factory")}});
    ScopedCaptureLog log;
    UMeasDefManagerEx* manager = UMeasDefManagerEx::GetInstance();
    EXPECT_EQ(manager->GetDefinitionsProblem(), "");
    EXPECT_EQ(manager->GetDefinitionsFile(), factory);
    EXPECT_GE(manager->GetIdByUniqueName("B.MOPID.GEN.Distance"), 0);
    const std::vector<CapturedLine> lines = log.LinesOf("zuvavir.gaugework");
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_NE(lines[0].text.find("\"MeasDefinitionDB\""), std::string::npos) << lines[0].text;
    EXPECT_NE(lines[0].text.find(factory), std::string::npos) << lines[0].text;
}

// With a user folder: the first start copies the factory file there and
// reads the copy; a copy nobody changed follows a changed factory file, a
// changed one stays; a factory reset takes the factory file again. The
// factory file is never written.
TEST_F(FactoryDefinitionsTest, TheUsersCopyIsMadeFollowsAnUntouchedFactoryAndIsResetFromIt)
{
    const std::string factory = OwnFactory();
    const std::string copy = m_folder.File("user/Setting/Meas/MeasDefinition.db");
    Bind({{"MeasDefinitionDB", factory}, {"UserDataPath", m_folder.File("user")}});
    ASSERT_FALSE(std::filesystem::exists(copy));
    UMeasDefManagerEx* manager = UMeasDefManagerEx::GetInstance();
    EXPECT_EQ(manager->GetDefinitionsFile(), copy);
    EXPECT_NE(manager->GetUserCopySession(), nullptr);
    EXPECT_EQ(Bytes(copy), Bytes(factory));
    EXPECT_EQ(Caption(90010), "Distance");
    // A name the copy lacks is told with the copy, its factory file and the
    // setting.
    const std::string told = manager->ExplainUnknownName("B.MOPID.GEN.NoSuchThing");
    for (const std::string& part : {copy, factory, std::string("\"MeasDefinitionDB\""), std::string("NoSuchThing")})
        EXPECT_NE(told.find(part), std::string::npos) << told;

    // A newer factory file: the untouched copy takes it at the next start.
    UMeasDefManagerEx::ReleaseInstance();
    SqliteOutput(factory, "UPDATE MeasOpStd SET Caption='Length' WHERE Id=90010;");
    manager = UMeasDefManagerEx::GetInstance();
    EXPECT_EQ(Caption(90010), "Length");
    EXPECT_EQ(Bytes(copy), Bytes(factory));

    // The user's own change stays, whatever the factory file becomes.
    UMeasDefManagerEx::ReleaseInstance();
    SqliteOutput(copy, "UPDATE MeasOpStd SET Caption='Mine' WHERE Id=90010;");
    SqliteOutput(factory, "UPDATE MeasOpStd SET Caption='Span' WHERE Id=90010;");
    const std::string factory_now = Bytes(factory);
    EXPECT_EQ(Caption(90010), "Mine");
    EXPECT_EQ(Bytes(factory), factory_now);

    // The factory reset.
    std::string problem = "not asked";
    ASSERT_TRUE(UMeasDefManagerEx::RestoreFactoryDefinitions(problem)) << problem;
    EXPECT_EQ(problem, "");
    EXPECT_EQ(Caption(90010), "Span");
    EXPECT_EQ(Bytes(copy), factory_now);
    EXPECT_EQ(Bytes(factory), factory_now);
}

// A reset that cannot be made leaves the copy as it was and says why.
TEST_F(FactoryDefinitionsTest, AFactoryResetWithoutAUsableFactoryFileChangesNothing)
{
    const std::string factory = OwnFactory();
    const std::string copy = m_folder.File("user/Setting/Meas/MeasDefinition.db");
    Bind({{"MeasDefinitionDB", factory}, {"UserDataPath", m_folder.File("user")}});
    UMeasDefManagerEx::GetInstance();
    UMeasDefManagerEx::ReleaseInstance();
    SqliteOutput(copy, "UPDATE MeasOpStd SET Caption='Mine' WHERE Id=90010;");
    const std::string mine = Bytes(copy);
    std::filesystem::remove(factory);
    std::string problem;
    EXPECT_FALSE(UMeasDefManagerEx::RestoreFactoryDefinitions(problem));
    EXPECT_NE(problem.find(factory), std::string::npos) << problem;
    EXPECT_NE(problem.find("is missing"), std::string::npos) << problem;
    EXPECT_EQ(Bytes(copy), mine);
    EXPECT_EQ(Caption(90010), "Mine");
}

// A factory reset killed at each of its changes to the files in turn, and
// at moving points between them, leaves the user's copy whole: the user's own version or the factory
// file's, never a mixture, and a start reads it.
TEST_F(FactoryDefinitionsTest, AFactoryResetKilledAnywhereLeavesAWholeCopy)
{
    const std::string factory = OwnFactory();
    const std::string copy = m_folder.File("user/Setting/Meas/MeasDefinition.db");
    Bind({{"MeasDefinitionDB", factory}, {"UserDataPath", m_folder.File("user")}});
    UMeasDefManagerEx::GetInstance();
    UMeasDefManagerEx::ReleaseInstance();
    SqliteOutput(copy, "UPDATE MeasOpStd SET Caption='Mine' WHERE Id=90010;");
    const std::string mine = Bytes(copy);
    const std::string shipped = Bytes(factory);
    const auto reset = [] {
        std::string problem;
        return UMeasDefinitionFiles::RestoreFactory(problem);
    };
    int n_mine = 0, n_shipped = 0;
    for (int n_kill = 0; n_kill < 50; ++n_kill)
    {
        SCOPED_TRACE("killed at change " + std::to_string(n_kill));
        WriteBytes(copy, mine);
        const kill_test::FileChangeRun run = kill_test::KillAtFileChange(nullptr, reset, n_kill);
        const std::string left = Bytes(copy);
        n_mine += left == mine ? 1 : 0;
        n_shipped += left == shipped ? 1 : 0;
        EXPECT_TRUE(left == mine || left == shipped);
        EXPECT_EQ(UMeasDefinitionFiles::CheckFile(copy), "");
        if (run.bFinished)
        {
            EXPECT_TRUE(run.bStepOk);
            break;
        }
    }
    EXPECT_GT(n_mine, 0);
    EXPECT_GT(n_shipped, 0);
    // And between those changes, at points that move with time.
    for (long n_spin : {0L, 300000L, 3000000L, 30000000L})
    {
        SCOPED_TRACE("killed after " + std::to_string(n_spin) + " rounds");
        WriteBytes(copy, mine);
        ASSERT_NO_FATAL_FAILURE(kill_test::RunAndKill(nullptr, reset, 1, n_spin));
        const std::string left = Bytes(copy);
        EXPECT_TRUE(left == mine || left == shipped);
        EXPECT_EQ(UMeasDefinitionFiles::CheckFile(copy), "");
    }
}

// Two programs making the copy at their first start at once end with one
// copy, which both have open and keep saving to: neither's file is renamed
// away under it. Forked children start together, each opens the copy it
// was given, and only then do both save. Each child waits on a pipe of its
// own: from one shared pipe, a child quick through its start could take the
// other's start signal as its own signal to save, and the other would wait
// for ever.
TEST_F(FactoryDefinitionsTest, TwoProgramsSeedingAtOnceMakeOneCopyThatBothKeepSavingTo)
{
    const std::string factory = OwnFactory();
    const std::string ids = SqliteOutput(factory, "SELECT Id FROM MeasOpStd ORDER BY Id LIMIT 2;");
    std::istringstream id_lines(ids);
    std::string id_of[2];
    ASSERT_TRUE(std::getline(id_lines, id_of[0]) && std::getline(id_lines, id_of[1])) << ids;
    constexpr int kRounds = 40;
    constexpr int kSaves = 10;
    for (int n_round = 0; n_round < kRounds; ++n_round)
    {
        SCOPED_TRACE("round " + std::to_string(n_round));
        const std::string user = m_folder.File("user" + std::to_string(n_round));
        const std::string copy = user + "/Setting/Meas/MeasDefinition.db";
        Bind({{"MeasDefinitionDB", factory}, {"UserDataPath", user}});
        int go[2][2];
        ASSERT_EQ(pipe(go[0]), 0);
        ASSERT_EQ(pipe(go[1]), 0);
        piped_child::Child children[2];
        for (int n_child = 0; n_child < 2; ++n_child)
        {
            ASSERT_NO_FATAL_FAILURE(piped_child::Start(
                [&, n_child](int fd) {
                    const int own_go = go[n_child][0];
                    char c = 0;
                    if (read(own_go, &c, 1) != 1)
                        _exit(2);
                    const UMeasDefinitionFiles::Choice choice = UMeasDefinitionFiles::Prepare();
                    if (!choice.strProblem.empty() || choice.strFile != copy)
                        _exit(3);
                    UDBSession session(choice.strFile.c_str());
                    if (!session.IsDBOpenSuccess() || write(fd, "r", 1) != 1 || read(own_go, &c, 1) != 1)
                        _exit(4);
                    for (int n_save = 0; n_save < kSaves; ++n_save)
                    {
                        const std::string sql = "UPDATE MeasOpStd SET Caption='" + std::to_string(n_child) + "-" +
                                                std::to_string(n_save) + "' WHERE Id=" + id_of[n_child] + ";";
                        if (!session.ExecDML(sql.c_str()))
                            _exit(5);
                    }
                    session.Finalize();
                    _exit(0);
                },
                children[n_child]));
        }
        // Both start at once, and save once both have the copy open.
        const auto signal_both = [&go] {
            return write(go[0][1], "g", 1) == 1 && write(go[1][1], "g", 1) == 1;
        };
        ASSERT_TRUE(signal_both());
        char c = 0;
        for (const piped_child::Child& child : children)
            EXPECT_EQ(read(child.readFd, &c, 1), 1);
        ASSERT_TRUE(signal_both());
        for (const piped_child::Child& child : children)
        {
            int status = 0;
            ASSERT_EQ(waitpid(child.pid, &status, 0), child.pid);
            EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "a program failed, status " << status;
            close(child.readFd);
        }
        for (const auto& pipe_ends : go)
        {
            close(pipe_ends[0]);
            close(pipe_ends[1]);
        }
        // One copy, holding both programs' last saves.
        EXPECT_EQ(SqliteOutput(copy, "SELECT Caption FROM MeasOpStd WHERE Id IN (" + id_of[0] + "," + id_of[1] +
                                         ") ORDER BY Id;"),
                  "0-" + std::to_string(kSaves - 1) + "\n1-" + std::to_string(kSaves - 1) + "\n");
        std::vector<std::string> names;
        for (const auto& entry : std::filesystem::directory_iterator(std::filesystem::path(copy).parent_path()))
            names.push_back(entry.path().filename().string());
        std::sort(names.begin(), names.end());
        EXPECT_EQ(names, (std::vector<std::string>{"MeasDefinition.db", "MeasDefinition.db.lock",
                                                   "MeasDefinition.db.seed"}));
        if (HasFailure())
            break;
    }
}

// An edit of the copy cut off by a kill (in another program, while this one
// has the copy open and reads nothing more) leaves its journal, hot, beside
// the copy. A factory reset then leaves the factory's definitions, whole:
// the journal's old pages are never rolled into the new copy.
TEST_F(FactoryDefinitionsTest, AFactoryResetAfterAKilledEditLeavesNoJournalToRollBack)
{
    const std::string factory = OwnFactory();
    const std::string copy = m_folder.File("user/Setting/Meas/MeasDefinition.db");
    const std::string journal = copy + "-journal";
    Bind({{"MeasDefinitionDB", factory}, {"UserDataPath", m_folder.File("user")}});
    UMeasDefManagerEx::GetInstance();
    UMeasDefManagerEx::ReleaseInstance();
    SqliteOutput(copy, "UPDATE MeasOpStd SET Caption='Mine' WHERE Id=90010;");
    UMeasDefManagerEx::GetInstance();
    // The edit writes more than its cache holds, so that its journal is
    // synced and pages of the copy are written before it is killed; its
    // session stays open until then (the child never ends on its own).
    const auto edit = [&copy] {
        auto* session = new UDBSession(copy.c_str());
        return session->IsDBOpenSuccess() && session->ExecDML("PRAGMA cache_size = 10;") &&
               session->ExecDML("BEGIN;") && session->ExecDML("UPDATE MeasOpStd SET Caption = 'Cut' || Id;") &&
               session->ExecDML("CREATE TABLE Bulk(b BLOB);") &&
               session->ExecDML("WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 400) "
                                "INSERT INTO Bulk SELECT randomblob(2000) FROM n;");
    };
    ASSERT_NO_FATAL_FAILURE(kill_test::RunAndKill(nullptr, edit, 2, 0));
    // A hot journal: SQLite's magic at its start.
    const std::string head = Bytes(journal).substr(0, 8);
    ASSERT_EQ(head, std::string("\xd9\xd5\x05\xf9\x20\xa1\x63\xd7", 8));

    std::string problem = "not asked";
    ASSERT_TRUE(UMeasDefManagerEx::RestoreFactoryDefinitions(problem)) << problem;
    EXPECT_EQ(UMeasDefManagerEx::GetInstance()->GetDefinitionsProblem(), "");
    EXPECT_EQ(Caption(90010), "Distance");
    UMeasDefManagerEx::ReleaseInstance();
    EXPECT_FALSE(std::filesystem::exists(journal));
    EXPECT_EQ(SqliteOutput(copy, "PRAGMA integrity_check;"), "ok\n");
    EXPECT_TRUE(SqliteOutput(copy, ".dump") == SqliteOutput(factory, ".dump")) << "the copy is not the factory's";
}

// The copy is user data: the file the user's alone (0600) in a folder of
// the user's alone (0700), when it is made, when it is reset, and an older
// copy that others could read is made so at the next start.
TEST_F(FactoryDefinitionsTest, TheCopyAndItsFolderAreTheUsersAlone)
{
    const std::string factory = OwnFactory();
    const std::string copy = m_folder.File("user/Setting/Meas/MeasDefinition.db");
    const std::string folder = std::filesystem::path(copy).parent_path().string();
    Bind({{"MeasDefinitionDB", factory}, {"UserDataPath", m_folder.File("user")}});
    const auto expect_own = [&](const char* when) {
        SCOPED_TRACE(when);
        EXPECT_EQ(ModeOf(copy), "0600");
        EXPECT_EQ(ModeOf(copy + ".seed"), "0600");
        EXPECT_EQ(ModeOf(folder), "0700");
    };
    {
        ScopedUmask usual(022);
        UMeasDefManagerEx::GetInstance();
        expect_own("made");
        EXPECT_EQ(ModeOf(m_folder.File("user/Setting")), "0700");
        std::string problem;
        ASSERT_TRUE(UMeasDefManagerEx::RestoreFactoryDefinitions(problem)) << problem;
        expect_own("reset");
    }
    UMeasDefManagerEx::ReleaseInstance();
    ASSERT_EQ(chmod(copy.c_str(), 0644), 0);
    ASSERT_EQ(chmod(folder.c_str(), 0755), 0);
    UMeasDefManagerEx::GetInstance();
    expect_own("started again");
}

// A copy that is cut short, of another kind or empty: the manager starts
// empty; one line, logged under the package's name and reaching the log
// file, names the copy, its factory file, the setting, what is wrong and
// that restoring the factory definitions makes the copy anew; the box's few
// words say what is wrong and that they restore it; and they do. A missing
// copy is only made anew.
TEST_F(FactoryDefinitionsTest, ADamagedCopyIsToldWithItsFileAndTheResetThatMendsIt)
{
    const std::string factory = OwnFactory();
    const std::string tables = Bytes(std::string(GAUGEWORK_DATA_DIR) + "/MeasDefinitionTables.sql");
    struct Case
    {
        const char* what;
        const char* reason;    // empty: no problem
        const char* boxReason; // the box's words
    };
    const Case cases[] = {
        {"cut after its first page", "cannot be read as a definition database", "cannot be read"},
        {"of another kind", "cannot be read as a definition database", "cannot be read"},
        {"tables without rows", "holds no definitions", "holds no definitions"},
        {"missing", "", ""},
    };
    int n_case = 0;
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        const std::string user = m_folder.File("user" + std::to_string(n_case++));
        const std::string copy = user + "/Setting/Meas/MeasDefinition.db";
        Bind({{"MeasDefinitionDB", factory}, {"UserDataPath", user}});
        UMeasDefManagerEx::GetInstance();
        UMeasDefManagerEx::ReleaseInstance();
        const std::string what = c.what;
        if (what == "cut after its first page")
            WriteBytes(copy, Bytes(factory).substr(0, 4096));
        else if (what == "of another kind")
            WriteBytes(copy, "a letter, not the pages of a database\n");
        else if (what == "tables without rows")
        {
            std::filesystem::remove(copy);
            SqliteOutput(copy, tables);
        }
        else
            std::filesystem::remove(copy);

        TempFolder logs;
        auto* file_log = new USpdLogOutput;
        ASSERT_TRUE(file_log->InitalAt(logs.Path().c_str()));
        USysLog::Instance()->SetOutput(file_log);
        UMeasDefManagerEx* manager = UMeasDefManagerEx::GetInstance();
        const std::string problem = manager->GetDefinitionsProblem();
        const std::string box = manager->BoxTextOfUnknownName("B.MOPID.GEN.Distance");
        file_log->ShutDown();
        InstallDefaultLogOutput();
        std::string logged;
        for (const auto& entry : std::filesystem::directory_iterator(logs.Path()))
            if (entry.path().filename().string().rfind("Velmora_Log_", 0) == 0)
                logged += Bytes(entry.path().string());

        if (c.reason[0] == '\0')
        {
            EXPECT_EQ(problem, "");
            EXPECT_EQ(box, "");
            EXPECT_EQ(Caption(90010), "Distance");
            continue;
        }
        for (const std::string& part : {copy, factory, std::string("\"MeasDefinitionDB\""), std::string(c.reason),
                                        std::string("restoring the factory definitions makes the copy anew")})
            EXPECT_NE(problem.find(part), std::string::npos) << problem;
        // The line in the log file: "[time] [thread] [Error] [zuvavir.gaugework] - <problem>; ...".
        EXPECT_NE(logged.find("[zuvavir.gaugework] - " + problem), std::string::npos) << logged;
        EXPECT_EQ(box, std::string("The copy of the measurement definitions ") + c.boxReason +
                           ": the factory definitions restore it.");

        UMeasDefManagerEx::ReleaseInstance();
        std::string reset_problem = "not asked";
        ASSERT_TRUE(UMeasDefManagerEx::RestoreFactoryDefinitions(reset_problem)) << reset_problem;
        EXPECT_EQ(UMeasDefManagerEx::GetInstance()->GetDefinitionsProblem(), "");
        EXPECT_EQ(Caption(90010), "Distance");
    }
}
} // namespace
