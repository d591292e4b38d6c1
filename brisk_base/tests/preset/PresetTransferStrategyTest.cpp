/*
 * Runs the transfer, copy, delete and file strategies one at a time on small databases and files,
 * and compares what is left in the destination. A strategy is handed a tool, which knows source
 * and destination, and a table definition, whose instructions tell it which columns are its keys;
 * a table lacking the needed key is passed over with success. Run() gives each database strategy a
 * tool of its own and lets it go before Dst() reads the result. Transfers go from one file to
 * another, while copies and deletes work with the destination as both ends.
 */
#include "PresetTransferFixtures.h"
#include "ScopedAssertRecorder.h"
#include "UPresetAllTransferStrategy.h"
#include "UPresetCopyStrategy.h"
#include "UPresetDBTransferTool.h"
#include "UPresetDeleteStrategy.h"
#include "UPresetFileStrategy.h"
#include "UPresetFileTransferTool.h"
#include "UPresetKeyTransferStrategy.h"
#include "UPresetTableDef.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace
{
// Associated rows move under their old id plus 100.
std::int32_t ShiftedId(std::int32_t n_old, const UTableDef*, UDBSession*)
{
    // Id 7 becomes 107, so rows arriving from the source are easy to tell from the destination's
    // own rows under 7.
    return n_old + 100;
}

const std::string StrategyA = kModeA;
const std::string StrategyB = kModeB;
const std::string C = kModeC;

// Doesn't double quotes inside the text, so it suits only values without any, such as the exam
// mode ids used here.
std::string Q(const std::string& text)
{
    return "'" + text + "'";
}

// The table definitions of a service: PresetRow keyed by exam mode (with
// PresetLink hanging off its Link column), parent exam mode, probe and
// image parameter; KeyRow by its key list; PkRow by exam mode and probe.
struct Defs
{
    // The default member initializers have already built the three definitions when this body
    // runs, so it only adds instructions.
    Defs()
    {
        // Rows of PresetLink belong to a PresetRow row when their LinkId equals its Link.
        // ShiftedId supplies the id that both columns get in the destination.
        preset.AddInstruct(UPresetTableInstruct(PRESET_INSTRUCT_EXAM_MODE, "ExamMode",
                                                {UPresetAssioTableInstruct("Link", &kPresetLinkTable, "LinkId",
                                                                           &ShiftedId)}));
        preset.AddInstruct(UPresetTableInstruct(PRESET_INSTRUCT_PARENT_EXAM_MODE, "ParentExam"));
        preset.AddInstruct(UPresetTableInstruct(PRESET_INSTRUCT_PROBE, "Probe"));
        preset.AddInstruct(UPresetTableInstruct(PRESET_INSTRUCT_IP, "IPID"));
        // KeyRow has no instruction but the key list, so strategies that look for an exam mode or
        // probe column find none in it.
        keyed.AddInstruct(UPresetTableInstruct(PRESET_INSTRUCT_KEY_LIST, std::vector<std::string>{"K1", "K2"}));
        pk.AddInstruct(UPresetTableInstruct(PRESET_INSTRUCT_EXAM_MODE, "ExamMode"));
        pk.AddInstruct(UPresetTableInstruct(PRESET_INSTRUCT_PROBE, "Probe"));
    }
    UPresetTableDef preset{&kPresetRowTable};
    UPresetTableDef keyed{&kKeyRowTable};
    UPresetTableDef pk{&kPkRowTable};
};

class PresetStrategyTest : public ::testing::Test
{
protected:
    // Only sets the paths. Each test creates the databases it needs, and those that work inside
    // one database make no source.
    void SetUp() override
    {
        m_strSrc = m_Folder.File("src.db");
        m_strDst = m_Folder.File("dst.db");
    }
    // Runs the strategy over one table in a tool of its own, committed.
    bool Run(UPresetTransferStrategy& strategy, UPresetTableDef& table, bool b_same_file = false)
    {
        // With b_same_file set, source and destination are the same file, and m_strSrc need not
        // exist. The tool is destroyed on return, which is why results are read after Run() and
        // not during it.
        UPresetDBTransferTool tool(b_same_file ? m_strDst : m_strSrc, m_strDst);
        return strategy.TransferData(&tool, &table);
    }
    std::string Dst(const std::string& sql) { return Sql(m_strDst, sql); }

    TempFolder m_Folder;
    std::string m_strSrc;
    std::string m_strDst;
    Defs m_Defs;
};

TEST_F(PresetStrategyTest, WholeTableTransferReplacesRowsAndTakesTheVersion)
{
    // user_version is SQLite's own version number in the file header, not a row, so it needs its
    // own check: 10007 has to arrive in the destination along with the rows.
    MakePresetDb(m_strSrc, "INSERT INTO KeyRow VALUES (1,'a','s'),(2,'b','s'); PRAGMA user_version=10007;");
    MakePresetDb(m_strDst, "INSERT INTO KeyRow VALUES (9,'z','d');");
    UPresetAllTransferStrategy strategy;
    EXPECT_TRUE(Run(strategy, m_Defs.keyed));
    EXPECT_EQ(Dst("SELECT K1, Value FROM KeyRow ORDER BY K1; PRAGMA user_version;"), "1|s\n2|s\n10007\n");
    {
        UPresetDBTransferTool tool(m_strSrc, m_strDst);
        // The two overloads differ: given a plain table schema the strategy does the work, given a
        // preset table definition it answers false.
        EXPECT_TRUE(strategy.TransferDbData(&tool, &kPkRowTable));
        EXPECT_FALSE(strategy.TransferDbData(&tool, &m_Defs.keyed)) << "the base form does nothing";
    }
}

// Shows three outcomes of one strategy, chosen per table: merge when there is a key list, replace
// the table when there isn't, and do nothing when the source lacks the table.
TEST_F(PresetStrategyTest, KeysTransferMergesByTheKeyListAndSkipsTablesTheSourceLacks)
{
    MakePresetDb(m_strSrc, "INSERT INTO KeyRow VALUES (1,'a','new'),(2,'b','new');"
                           "INSERT INTO PresetRow VALUES ('" + StrategyA + "','',1,'x',0,'s');"
                           "DROP TABLE PkRow; PRAGMA user_version=10003;");
    MakePresetDb(m_strDst, "INSERT INTO KeyRow VALUES (1,'a','old'),(3,'c','mine');"
                           "INSERT INTO PresetRow VALUES ('" + StrategyB + "','',1,'x',0,'d');"
                           "INSERT INTO PkRow VALUES (5,'" + StrategyA + "',1,'kept');");
    UPresetKeysTransferStrategy strategy;
    EXPECT_TRUE(Run(strategy, m_Defs.keyed));
    // The pair (K1, K2) decides: (1, a) is overwritten, (2, b) is added, and (3, c), unknown to
    // the source, stays.
    EXPECT_EQ(Dst("SELECT K1, K2, Value FROM KeyRow ORDER BY K1;"), "1|a|new\n2|b|new\n3|c|mine\n");
    // No key list: the table is replaced whole.
    EXPECT_TRUE(Run(strategy, m_Defs.preset));
    EXPECT_EQ(Dst("SELECT Value FROM PresetRow;"), "s\n");
    // The source has no PkRow: nothing happens.
    EXPECT_TRUE(Run(strategy, m_Defs.pk));
    EXPECT_EQ(Dst("SELECT Value FROM PkRow; PRAGMA user_version;"), "kept\n10003\n");
}

TEST_F(PresetStrategyTest, IPKeysTransferKeysByProbeExamModeAndImageParameter)
{
    MakePresetDb(m_strSrc, "INSERT INTO KeyRow VALUES (1,'a','new');"
                           "INSERT INTO PresetRow VALUES ('" + StrategyA + "','',1,'x',0,'new'),('" + StrategyA + "','',2,'x',0,'add');");
    MakePresetDb(m_strDst, "INSERT INTO KeyRow VALUES (1,'a','old');"
                           "INSERT INTO PresetRow VALUES ('" + StrategyA + "','',1,'x',5,'old'),('" + StrategyB + "','',1,'x',0,'mine');");
    UPresetIPKeysTransferStrategy strategy;
    // A key-listed table without the three columns is passed over.
    EXPECT_TRUE(Run(strategy, m_Defs.keyed));
    EXPECT_EQ(Dst("SELECT Value FROM KeyRow;"), "old\n");
    UPresetTableDef keyed_preset(&kPresetRowTable);
    for (const UPresetTableInstruct& instruct : m_Defs.preset.GetInstructs())
        keyed_preset.AddInstruct(instruct);
    // The key list names Value, yet the merge goes by probe, exam mode and image parameter. Source
    // row (1, A, x) therefore replaces "old" although the values differ, (2, A, x) is added, and
    // "mine" stays because it belongs to B.
    keyed_preset.AddInstruct(UPresetTableInstruct(PRESET_INSTRUCT_KEY_LIST, std::vector<std::string>{"Value"}));
    EXPECT_TRUE(Run(strategy, keyed_preset));
    EXPECT_EQ(Dst("SELECT Probe, Value FROM PresetRow ORDER BY Value;"), "2|add\n1|mine\n1|new\n");
}

TEST_F(PresetStrategyTest, ExamModeTransferCarriesAssociatedRowsUnderTheCallbacksIds)
{
    MakePresetDb(m_strSrc, "INSERT INTO PresetRow VALUES ('" + StrategyA + "','',1,'x',7,'s7'),('" + StrategyB + "','',1,'x',8,'s8');"
                           "INSERT INTO PresetLink VALUES (7,'src7'),(8,'src8');");
    // The C row also refers to link 7. Removing dst7 along with the A row would leave it pointing
    // at nothing, which is why that associated row has to survive.
    MakePresetDb(m_strDst, "INSERT INTO PresetRow VALUES ('" + StrategyA + "','',1,'x',7,'d7'),('" + C + "','',1,'x',7,'c7');"
                           "INSERT INTO PresetLink VALUES (7,'dst7'),(107,'old107');");
    UPresetExamModeTransferStrategy strategy{UGUID(kModeA)};
    EXPECT_TRUE(Run(strategy, m_Defs.preset));
    // Only A was asked for: d7 gives way to s7, whose Link is rewritten from 7 to 107 to match its
    // associated row, while s8 and src8 stay behind.
    EXPECT_EQ(Dst("SELECT Link, Value FROM PresetRow ORDER BY Value;"), "7|c7\n107|s7\n");
    // The destination's own rows under the old id stay; the new id's rows
    // are those of the source.
    EXPECT_EQ(Dst("SELECT LinkId, Data FROM PresetLink ORDER BY LinkId, Data;"), "7|dst7\n107|src7\n");
}

// The destination starts with a row of exam mode C for probe 1, which none of the keys covers, so
// "old" appears in every expected result. A strategy that cleared more than its own key would lose
// it.
TEST_F(PresetStrategyTest, KeyTransfersMoveOnlyTheirKeysRows)
{
    const std::string rows_src = "INSERT INTO PresetRow VALUES ('" + StrategyA + "','',1,'x',0,'A1x'),('" + StrategyA +
                                 "','',2,'y',0,'A2y'),('" + StrategyB + "','',1,'x',0,'B1x'),('" + StrategyB + "','',2,'y',0,'B2y');";
    struct Case
    {
        const char* name;
        // Holds a factory rather than a strategy, so each case builds its object just before it
        // runs.
        std::function<std::unique_ptr<UPresetTransferStrategy>()> make;
        std::string expected;
    };
    const Case cases[] = {
        {"probe", [] { return std::make_unique<UPresetProbeTransferStrategy>(2); }, "A2y\nB2y\nold\n"},
        {"image parameter",
         [] { return std::make_unique<UPresetIPTransferStrategy>(UPresetIPTransferStruct{1, UGUID(kModeB), "x"}); },
         "B1x\nold\n"},
        {"probe and exam mode",
         [] { return std::make_unique<UPresetExamProbeTransferStrategy>(2, UGUID(kModeA), nullptr); }, "A2y\nold\n"},
        {"pair list, probes ascending",
         [] {
             // A multimap is walked in ascending key order, so probe 1 comes before probe 2
             // although it is written second. Each pair is taken as a whole: (1, A) and (2, B)
             // bring A1x and B2y, not A2y or B1x.
             return std::make_unique<UPresetExamProbeListTransferStrategy>(
                 std::multimap<std::int32_t, UGUID>{{2, UGUID(kModeB)}, {1, UGUID(kModeA)}});
         },
         "A1x\nB2y\nold\n"},
    };
    for (const Case& c : cases)
    {
        // Both files are removed, so that no case sees rows left by the one before.
        std::filesystem::remove(m_strSrc);
        std::filesystem::remove(m_strDst);
        MakePresetDb(m_strSrc, rows_src);
        MakePresetDb(m_strDst, "INSERT INTO PresetRow VALUES ('" + C + "','',1,'x',0,'old');");
        auto strategy = c.make();
        EXPECT_TRUE(Run(*strategy, m_Defs.preset)) << c.name;
        EXPECT_EQ(Dst("SELECT Value FROM PresetRow ORDER BY Value;"), c.expected) << c.name;
    }
}

TEST_F(PresetStrategyTest, SceneTransferMovesTheNamedScenesRows)
{
    // The doubled quote is SQL's way of writing it's. The strategy below receives the bare text,
    // so the name must reach its own SQL with the quote handled.
    MakePresetDb(m_strSrc, "INSERT INTO KeyRow VALUES (1,'it''s','new'),(2,'b','other');");
    MakePresetDb(m_strDst, "INSERT INTO KeyRow VALUES (1,'it''s','old');");
    UPresetTableDef scenes(&kKeyRowTable);
    // K2 merely plays the scene column here: the instruction, not the column's name, makes it one.
    scenes.AddInstruct(UPresetTableInstruct(PRESET_INSTRUCT_SCENE, "K2"));
    UPresetSceneTransferStrategy strategy({"it's"});
    EXPECT_TRUE(Run(strategy, scenes));
    EXPECT_EQ(Dst("SELECT Value FROM KeyRow;"), "new\n");
}

// The Part's loop went on past a failed key and answered the last key's
// result, hiding the failure.
TEST_F(PresetStrategyTest, AKeyedTransferStopsAtTheFirstFailingKey)
{
    MakePresetDb(m_strSrc, "INSERT INTO PresetRow VALUES ('" + StrategyA + "','',1,'x',0,'sA'),('" + C + "','',1,'x',0,'sC');");
    MakePresetDb(m_strDst, "INSERT INTO PresetRow VALUES ('" + C + "','',1,'x',0,'dC');"
                           "CREATE TRIGGER refuse BEFORE INSERT ON PresetRow WHEN NEW.ExamMode = '" + StrategyA +
                               "' BEGIN SELECT RAISE(ABORT, 'refused'); END;");
    // A comes first and is refused by the trigger. Going on to C would replace dC with sC and
    // could return true, so the unchanged row and the false result together show that the loop
    // stopped.
    UPresetExamModeTransferStrategy strategy(std::vector<UGUID>{UGUID(kModeA), UGUID(kModeC)});
    EXPECT_FALSE(Run(strategy, m_Defs.preset));
    EXPECT_EQ(Dst("SELECT Value FROM PresetRow;"), "dC\n") << "no key after the failing one was moved";
}

// The Part copied every column, primary key included, so every copy
// collided with the row it copied.
TEST_F(PresetStrategyTest, CopiesInsideTheDatabaseGetNewPrimaryKeys)
{
    MakePresetDb(m_strDst, "INSERT INTO PkRow VALUES (1,'" + StrategyA + "',1,'a1'),(2,'" + StrategyA + "',2,'a2'),(3,'" + StrategyB +
                               "',1,'b1'),(4,'" + StrategyB + "',2,'b2');");
    UPresetExamModeCopyStrategy strategy{UGUID(kModeA), UGUID(kModeB)};
    EXPECT_TRUE(Run(strategy, m_Defs.pk, true));
    // The comparison prints 1 for rows of B and 0 for the rest. B's old rows 3 and 4 are gone, and
    // the copies of 1 and 2 come in as 5 and 6, not under the freed ids.
    EXPECT_EQ(Dst("SELECT Id, ExamMode = " + Q(StrategyB) + ", Value FROM PkRow ORDER BY Id;"),
              "1|0|a1\n2|0|a2\n5|1|a1\n6|1|a2\n");
}

// A copy first clears the rows of the target key and then inserts the source rows with the key
// columns rewritten; the other columns come along unchanged. Copying probe 1 to 2 thus gives
// A|2|x|A1, with the source's image parameter x in place of y.
TEST_F(PresetStrategyTest, CopyStrategiesReplaceOnlyTheTargetKeysRows)
{
    const std::string rows = "INSERT INTO PresetRow VALUES ('" + StrategyA + "','',1,'x',0,'A1'),('" + StrategyA +
                             "','',2,'y',0,'A2'),('" + StrategyB + "','',1,'x',0,'B1'),('" + StrategyB + "','',2,'y',0,'B2');";
    struct Case
    {
        const char* name;
        std::function<std::unique_ptr<UPresetTransferStrategy>()> make;
        std::string expected; // exam mode letter, probe, IPID, value
    };
    // Copying a key onto itself has to leave the data alone: clearing the target first would
    // remove the very rows to be copied.
    const Case cases[] = {
        {"exam mode", [] { return std::make_unique<UPresetExamModeCopyStrategy>(UGUID(kModeA), UGUID(kModeB)); },
         "A|1|x|A1\nA|2|y|A2\nB|1|x|A1\nB|2|y|A2\n"},
        {"same exam mode", [] { return std::make_unique<UPresetExamModeCopyStrategy>(UGUID(kModeA), UGUID(kModeA)); },
         "A|1|x|A1\nA|2|y|A2\nB|1|x|B1\nB|2|y|B2\n"},
        {"probe", [] { return std::make_unique<UPresetProbeCopyStrategy>(1, 2); },
         "A|1|x|A1\nA|2|x|A1\nB|1|x|B1\nB|2|x|B1\n"},
        // Exam mode B keeps its probe 2 rows: only probe 1 is copied.
        {"probe and exam mode",
         [] { return std::make_unique<UPresetProbeExamModeCopyStrategy>(1, UGUID(kModeA), UGUID(kModeB)); },
         "A|1|x|A1\nA|2|y|A2\nB|1|x|A1\nB|2|y|B2\n"},
        {"image parameter",
         [] {
             // All three key columns change at once: the row (2, A, y) holding A2 is written as
             // (1, B, x) in place of B1, and B2 is not touched.
             return std::make_unique<UPresetIPCopyStrategy>(UPresetIPTransferStruct{2, UGUID(kModeA), "y"},
                                                            UPresetIPTransferStruct{1, UGUID(kModeB), "x"});
         },
         "A|1|x|A1\nA|2|y|A2\nB|1|x|A2\nB|2|y|B2\n"},
    };
    for (const Case& c : cases)
    {
        std::filesystem::remove(m_strDst);
        MakePresetDb(m_strDst, rows);
        auto strategy = c.make();
        EXPECT_TRUE(Run(*strategy, m_Defs.preset, true)) << c.name;
        // Turns the long exam mode ids into letters, so that the expected text stays readable.
        EXPECT_EQ(Dst("SELECT CASE ExamMode WHEN " + Q(StrategyA) + " THEN 'A' ELSE 'B' END AS M, Probe, IPID, Value "
                      "FROM PresetRow ORDER BY M, Probe, Value;"),
                  c.expected)
            << c.name;
        // In each case as many rows are inserted as are replaced, so the total stays four; a copy
        // that failed to clear its target would raise it.
        EXPECT_EQ(Dst("SELECT count(*) FROM PresetRow;"), "4\n") << c.name;
    }
}

TEST_F(PresetStrategyTest, DeletesRemoveTheListedKeysOnly)
{
    const std::string rows = "INSERT INTO PresetRow VALUES ('" + StrategyA + "','" + StrategyA + "',1,'x',0,'A1x'),('" + StrategyB + "','" +
                             StrategyB + "',2,'y',0,'B2y'),('" + StrategyA + "','" + StrategyA + "',2,'y',0,'A2y'),('" + C + "','" + C +
                             "',1,'x',0,'C1x');";
    struct Case
    {
        const char* name;
        std::function<std::unique_ptr<UPresetTransferStrategy>()> make;
        std::string remaining;
    };
    // An empty list must delete nothing. The cases without an exam mode or probe guard against a
    // condition that vanishes with its list and so matches every row.
    const Case cases[] = {
        {"exam modes", [] { return std::make_unique<UPresetExamModeDeleteStrategy>(std::vector<UGUID>{UGUID(kModeA), UGUID(kModeC)}); },
         "B2y\n"},
        {"no exam mode", [] { return std::make_unique<UPresetExamModeDeleteStrategy>(std::vector<UGUID>{}); },
         "A1x\nA2y\nB2y\nC1x\n"},
        {"probes", [] { return std::make_unique<UPresetProbeDeleteStrategy>(std::vector<std::int32_t>{2}); },
         "A1x\nC1x\n"},
        {"no probe", [] { return std::make_unique<UPresetProbeDeleteStrategy>(std::vector<std::int32_t>{}); },
         "A1x\nA2y\nB2y\nC1x\n"},
        // (2, A, y) mixes the probe and id of the second set with the exam
        // mode of the first: it stays.
        {"image parameter sets",
         [] {
             // Each set must match in all three columns. C1x shares probe 1 and x with the first
             // set but has exam mode C, so it stays.
             return std::make_unique<UPresetIPDeleteStrategy>(std::vector<UPresetIPTransferStruct>{
                 {1, UGUID(kModeA), "x"}, {2, UGUID(kModeB), "y"}});
         },
         "A2y\nC1x\n"},
    };
    for (const Case& c : cases)
    {
        std::filesystem::remove(m_strDst);
        MakePresetDb(m_strDst, rows);
        auto strategy = c.make();
        EXPECT_TRUE(Run(*strategy, m_Defs.preset, true)) << c.name;
        EXPECT_EQ(Dst("SELECT Value FROM PresetRow ORDER BY Value;"), c.remaining) << c.name;
    }
}

TEST_F(PresetStrategyTest, TablesWithoutTheStrategysKeyArePassedOverUntouched)
{
    // A table neither database has: any statement on it would fail.
    static const UTableDef missing = {"NoSuchTable", kKeyRowColumns, 3, nullptr, 0, nullptr, nullptr,
                                      nullptr,       0,              nullptr, nullptr, nullptr, 0};
    // Has no instructions at all, so strategies that need a key column find none and must stop
    // before issuing any SQL.
    UPresetTableDef bare(&missing);
    MakePresetDb(m_strSrc);
    MakePresetDb(m_strDst);
    const UPresetIPTransferStruct ip{1, UGUID(kModeA), "x"};
    std::vector<std::unique_ptr<UPresetTransferStrategy>> strategies;
    strategies.push_back(std::make_unique<UPresetExamModeTransferStrategy>(UGUID(kModeA)));
    strategies.push_back(std::make_unique<UPresetProbeTransferStrategy>(1));
    strategies.push_back(std::make_unique<UPresetSceneTransferStrategy>(std::vector<std::string>{"s"}));
    strategies.push_back(std::make_unique<UPresetIPTransferStrategy>(ip));
    strategies.push_back(std::make_unique<UPresetExamProbeTransferStrategy>(1, UGUID(kModeA), "x"));
    strategies.push_back(std::make_unique<UPresetExamProbeListTransferStrategy>(
        std::multimap<std::int32_t, UGUID>{{1, UGUID(kModeA)}}));
    strategies.push_back(std::make_unique<UPresetExamModeDeleteStrategy>(UGUID(kModeA)));
    strategies.push_back(std::make_unique<UPresetProbeDeleteStrategy>(1));
    strategies.push_back(std::make_unique<UPresetIPDeleteStrategy>(ip));
    strategies.push_back(std::make_unique<UPresetExamModeCopyStrategy>(UGUID(kModeA), UGUID(kModeB)));
    strategies.push_back(std::make_unique<UPresetProbeCopyStrategy>(1, 2));
    strategies.push_back(std::make_unique<UPresetProbeExamModeCopyStrategy>(1, UGUID(kModeA), UGUID(kModeB)));
    strategies.push_back(std::make_unique<UPresetIPCopyStrategy>(ip, ip));
    // Without a key list this strategy replaces the whole table, but the source has no such table
    // either, so it too has nothing to do.
    strategies.push_back(std::make_unique<UPresetKeysTransferStrategy>());
    strategies.push_back(std::make_unique<UPresetIPKeysTransferStrategy>());
    UPresetDBTransferTool tool(m_strSrc, m_strDst);
    for (std::size_t i = 0; i < strategies.size(); ++i)
    {
        // Three ways of having nothing to do, each answered with success: a table without the key,
        // no tool, and no table. A caller can thus run every strategy over every table without
        // checking first.
        EXPECT_TRUE(strategies[i]->TransferData(&tool, &bare)) << "strategy " << i;
        EXPECT_TRUE(strategies[i]->TransferData(nullptr, &m_Defs.preset)) << "strategy " << i;
        EXPECT_TRUE(strategies[i]->TransferData(&tool, nullptr)) << "strategy " << i;
    }
}

TEST_F(PresetStrategyTest, FileStrategiesCopyAndDeleteThroughTheFileTool)
{
    const std::string src = m_Folder.File("in/a.txt");
    const std::string dst = m_Folder.File("out/a.txt");
    // Only the input folder is made here; the folder of the copy's target is left to the tool.
    std::filesystem::create_directories(m_Folder.File("in"));
    std::ofstream(src) << "appendix";
    UPresetFileTransferTool tool(src, dst);
    UPresetFileTransferStrategy copy;
    UPresetFileDeleteStrategy erase;
    // A missing tool means nothing to do and succeeds, in contrast to the tool of the wrong kind
    // at the end of this test.
    EXPECT_TRUE(copy.TransferData(nullptr, nullptr));
    EXPECT_TRUE(erase.TransferData(nullptr, nullptr));
    EXPECT_TRUE(copy.TransferData(&tool, nullptr));
    EXPECT_EQ(ReadBytes(dst), ReadBytes(src));
    // The delete strategy acts on the tool's destination, the file that the copy has just made.
    EXPECT_TRUE(erase.TransferData(&tool, nullptr));
    EXPECT_FALSE(std::filesystem::exists(dst));

    // The wrong kind of tool is reported and fails.
    MakePresetDb(m_strDst);
    ScopedAssertRecorder asserts;
    // A database tool is accepted by the signature but can't copy files, so the strategy raises
    // one assertion and returns false. The recorder is created before the call so as to catch it.
    UPresetDBTransferTool db_tool(m_strDst, m_strDst);
    EXPECT_FALSE(copy.TransferData(&db_tool, nullptr));
    EXPECT_EQ(asserts.Count(), 1u);
}
} // namespace
