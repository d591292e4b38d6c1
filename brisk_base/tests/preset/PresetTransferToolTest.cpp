/*
 * Runs the transfer tools on small SQLite databases and plain files in a temporary folder and
 * checks what is left on disk. The fixture builds a source and a destination that overlap in some
 * rows, and a tool opened on the pair gathers its work in a transaction. That work is committed
 * when the tool is destroyed, so the checks on final rows stand after the inner block that holds
 * the tool. The file tool tested at the end has no transaction and is checked straight after its
 * steps.
 */
#include "PresetTransferFixtures.h"
#include "ScopedAssertRecorder.h"
#include "UDBSession.h"
#include "UPresetDBTransferTool.h"
#include "UPresetFileTransferTool.h"
#include "UQueryExpression.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

namespace
{
class PresetDBTransferToolTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        m_strSrc = m_Folder.File("src.db");
        m_strDst = m_Folder.File("dst.db");
        // Both files hold mode A, the key pair (1,'a') and PkRow Id 1, while mode B is in the
        // source alone and C in the destination alone. The value texts, s and src against d and
        // dst, tell which side a row came from. The versions differ as well, so a copied version
        // shows.
        MakePresetDb(m_strSrc, "INSERT INTO PresetRow VALUES ('A','P',1,'x',7,'s1'),('B','P',2,'y',8,'s2');"
                               "INSERT INTO KeyRow VALUES (1,'a','src'),(2,'b','src');"
                               "INSERT INTO PkRow VALUES (1,'A',1,'src1'),(2,'B',1,'src2');"
                               "PRAGMA user_version = 10004;");
        MakePresetDb(m_strDst, "INSERT INTO PresetRow VALUES ('A','P',1,'x',7,'d1'),('C','P',3,'z',9,'d3');"
                               "INSERT INTO KeyRow VALUES (1,'a','dst'),(3,'c','dst');"
                               "INSERT INTO PkRow VALUES (1,'C',3,'dst1');"
                               "PRAGMA user_version = 10000;");
    }
    // Opens a new tool on the same pair of files. The caller's block decides when it is destroyed,
    // and with that when its work is committed.
    std::unique_ptr<UPresetDBTransferTool> Tool()
    {
        return std::make_unique<UPresetDBTransferTool>(m_strSrc, m_strDst);
    }
    static UQueryExpression ModeIs(const char* mode)
    {
        UQueryExpression exp;
        exp.And(UQueryExpression::EqualExp("ExamMode", mode));
        return exp;
    }

    TempFolder m_Folder;
    std::string m_strSrc;
    std::string m_strDst;
};

TEST_F(PresetDBTransferToolTest, MovesRowsBetweenTheTwoSchemasAndCommitsAtTheEnd)
{
    {
        auto tool = Tool();
        UQueryExpression mode_a = ModeIs("A");
        // The delete clears the way for the copy: d1 goes and s1 takes its place. Both steps share
        // one condition, so the source's B row stays behind and the destination's C row is left
        // alone.
        EXPECT_TRUE(tool->DeleteFromDstDB(&kPresetRowTable, &mode_a));
        EXPECT_TRUE(tool->CopyData(&kPresetRowTable, &mode_a));
        // Keyed rows: the source's key tuples replace the destination's.
        EXPECT_TRUE(tool->DeleteDstDBByKeys(&kKeyRowTable, {"K1", "K2"}, nullptr));
        EXPECT_TRUE(tool->CopyAttachData(&kKeyRowTable, nullptr));
        // A repeated run succeeds and adds nothing: the final table holds (1,'a') and (2,'b') once
        // each. The table itself would take a repeated key pair, as the reverse copy in the row id
        // test shows.
        EXPECT_TRUE(tool->CopyAttachData(&kKeyRowTable, nullptr));
        // A primary key already in use in the destination: new keys are given.
        UQueryExpression all;
        // Source Id 1 meets destination Id 1 and the copy fails as a whole. Source row 2 is not
        // kept either, or the final list would show a fourth row. The next call then stores the
        // same two rows under Ids 2 and 3.
        EXPECT_FALSE(tool->CopyData(&kPkRowTable, &all));
        EXPECT_TRUE(tool->CopyDataWithoutPrimaryKey(&kPkRowTable, &all));
        EXPECT_TRUE(tool->CopyVersion());
        // Nothing is visible to another connection before the tool goes.
        EXPECT_EQ(Sql(m_strDst, "SELECT group_concat(Value) FROM KeyRow;"), "dst,dst\n");
    }
    EXPECT_EQ(Sql(m_strDst, "SELECT ExamMode, Value FROM PresetRow ORDER BY ExamMode, Value;"), "A|s1\nC|d3\n");
    EXPECT_EQ(Sql(m_strDst, "SELECT K1, K2, Value FROM KeyRow ORDER BY K1;"), "1|a|src\n2|b|src\n3|c|dst\n");
    EXPECT_EQ(Sql(m_strDst, "SELECT Id, ExamMode, Value FROM PkRow ORDER BY Id;"), "1|C|dst1\n2|A|src1\n3|B|src2\n");
    EXPECT_EQ(Sql(m_strDst, "PRAGMA user_version;"), "10004\n");
    // The source is only read.
    EXPECT_EQ(Sql(m_strSrc, "SELECT count(*) FROM PresetRow; SELECT count(*) FROM KeyRow;"), "2\n2\n");
}

TEST_F(PresetDBTransferToolTest, RowIdBoundariesTellNewRowsFromOldOnes)
{
    {
        auto tool = Tool();
        UQueryExpression all;
        ASSERT_TRUE(tool->DeleteFromDstDB(&kPresetRowTable, &all));
        // An emptied table answers 0, which is below any row id SQLite hands out by itself, so it
        // can serve as the boundary for the rows copied next.
        EXPECT_EQ(tool->GetDstMaxRowID(&kPresetRowTable), 0);
        EXPECT_EQ(tool->GetSrcMaxRowID(&kPresetRowTable), 2);
        EXPECT_TRUE(tool->CopyData(&kPresetRowTable, &all));
        // Boundary 0 of the emptied table: every inserted row lies above it.
        EXPECT_TRUE(tool->UpdateDstDBFieldGreaterRowID(&kPresetRowTable, "Link", 7, 70, 0));
        // The copied rows have ids 1 and 2, neither above 5, so Link 8 stays. The call still
        // answers true: changing no row is not a failure.
        EXPECT_TRUE(tool->UpdateDstDBFieldGreaterRowID(&kPresetRowTable, "Link", 8, 80, 5));
        EXPECT_TRUE(tool->UpdateDstDBField(&kPresetRowTable, "Value", std::string("s2"), std::string("t2")));
        EXPECT_TRUE(tool->UpdateSrcDBField(&kPresetRowTable, "Probe", 2, 20));
        // The order matters here. Row id 2, the key (3,'c'), is deleted first, so the reverse copy
        // finds just (1,'a','dst') above boundary 0 and adds it after the source's own two rows.
        EXPECT_TRUE(tool->DeleteFromDstDBGreaterRowID(&kKeyRowTable, 1));
        EXPECT_TRUE(tool->ReverseCopyDataGreaterRowID(&kKeyRowTable, 0));
    }
    EXPECT_EQ(Sql(m_strDst, "SELECT Link, Value FROM PresetRow ORDER BY rowid;"), "70|s1\n8|t2\n");
    EXPECT_EQ(Sql(m_strDst, "SELECT K1 FROM KeyRow;"), "1\n");
    EXPECT_EQ(Sql(m_strSrc, "SELECT Probe FROM PresetRow ORDER BY rowid;"), "1\n20\n");
    EXPECT_EQ(Sql(m_strSrc, "SELECT K1, Value FROM KeyRow ORDER BY rowid;"), "1|src\n2|src\n1|dst\n");
}

TEST_F(PresetDBTransferToolTest, ReadsColumnsOfEitherSide)
{
    auto tool = Tool();
    UQueryExpression all;
    std::vector<std::int32_t> links;
    EXPECT_TRUE(tool->GetFromSrcDB(&kPresetRowTable, "Link", links, &all));
    // The vector is not cleared between reads: the destination's 7 and 9 follow the source's 7 and
    // 8.
    EXPECT_TRUE(tool->GetFromDstDB(&kPresetRowTable, "Link", links, &all));
    EXPECT_EQ(links, (std::vector<std::int32_t>{7, 8, 7, 9}));
    std::vector<std::string> values;
    UQueryExpression mode_c = ModeIs("C");
    EXPECT_TRUE(tool->GetFromDstDB(&kPresetRowTable, "Value", values, &mode_c));
    EXPECT_EQ(values, std::vector<std::string>{"d3"});
    std::int32_t n_probe = -1;
    UQueryExpression mode_b = ModeIs("B");
    EXPECT_TRUE(tool->GetFromSrcDB(&kPresetRowTable, "Probe", &n_probe, &mode_b));
    EXPECT_EQ(n_probe, 2);
    std::string str_value = "untouched";
    // The destination has no row of mode B. The read of a single value then answers false and
    // leaves the caller's text as it was.
    EXPECT_FALSE(tool->GetFromDstDB(&kPresetRowTable, "Value", &str_value, &mode_b));
    EXPECT_EQ(str_value, "untouched");

    ScopedAssertRecorder asserts;
    // A null condition is refused, unlike an empty expression, which selects all rows. Both this
    // call and the one with a null target report an assertion, and the recorder keeps them in call
    // order.
    EXPECT_FALSE(tool->GetFromSrcDB(&kPresetRowTable, "Probe", &n_probe, nullptr));
    EXPECT_FALSE(tool->GetFromSrcDB(&kPresetRowTable, "Value", static_cast<std::string*>(nullptr), &all));
    EXPECT_EQ(asserts.Reported(), (std::vector<std::string>{"p_condition", "sz_data"}));
}

TEST_F(PresetDBTransferToolTest, OneFileOnBothEndsAttachesNothing)
{
    {
        // With the same path twice there is no attached schema named source, so a copy has nothing
        // to read from and fails. Calls that touch just the destination still work.
        UPresetDBTransferTool tool(m_strDst, m_strDst);
        EXPECT_TRUE(tool.GetSession()->GetTableNameList("source").empty());
        UQueryExpression all;
        EXPECT_FALSE(tool.CopyData(&kPresetRowTable, &all));
        EXPECT_GT(tool.GetDstMaxRowID(&kPresetRowTable), 0);
    }
    EXPECT_EQ(Sql(m_strDst, "SELECT count(*) FROM PresetRow;"), "2\n");
}

TEST_F(PresetDBTransferToolTest, RollBackDiscardsAndResetStartsAgain)
{
    UQueryExpression all;
    {
        // A failed step after a delete: without a roll-back the delete stays.
        auto tool = Tool();
        EXPECT_TRUE(tool->DeleteFromDstDB(&kKeyRowTable, &all));
        EXPECT_FALSE(tool->CopyData(&kPkRowTable, &all));
    }
    EXPECT_EQ(Sql(m_strDst, "SELECT count(*) FROM KeyRow;"), "0\n");
    {
        auto tool = Tool();
        // Reset needs a roll-back before it. On a tool whose transaction is still running it
        // answers false, and the work after it goes on in that same transaction.
        EXPECT_FALSE(tool->Reset()) << "nothing was rolled back";
        EXPECT_TRUE(tool->DeleteFromDstDB(&kPresetRowTable, &all));
        EXPECT_TRUE(tool->RollBack());
    }
    EXPECT_EQ(Sql(m_strDst, "SELECT count(*) FROM PresetRow;"), "2\n");
    {
        auto tool = Tool();
        EXPECT_TRUE(tool->DeleteFromDstDB(&kPresetRowTable, &all));
        EXPECT_TRUE(tool->RollBack());
        // Reset opens the way for new work after the roll-back. The two destination rows are back
        // by then, and copying the two source rows on top gives the 4 counted below.
        EXPECT_TRUE(tool->Reset());
        EXPECT_TRUE(tool->CopyData(&kPresetRowTable, &all));
    }
    // The roll-back undid the delete; the work after Reset was committed.
    EXPECT_EQ(Sql(m_strDst, "SELECT count(*) FROM PresetRow;"), "4\n");
}

// Commit tells whether the work was kept; the tool then ends nothing more
// when it goes (no second commit, which would fail and be logged).
TEST_F(PresetDBTransferToolTest, CommitReportsWhetherTheWorkWasKept)
{
    UQueryExpression all;
    {
        auto tool = Tool();
        EXPECT_TRUE(tool->DeleteFromDstDB(&kPresetRowTable, &all));
        EXPECT_TRUE(tool->Commit());
        EXPECT_FALSE(tool->Commit()) << "committed once already";
        EXPECT_FALSE(tool->GetSession()->IsDBInTransaction());
    }
    EXPECT_EQ(Sql(m_strDst, "SELECT count(*) FROM PresetRow;"), "0\n");
    {
        auto tool = Tool();
        EXPECT_TRUE(tool->CopyData(&kPresetRowTable, &all));
        EXPECT_TRUE(tool->RollBack());
        // The roll-back has ended the transaction, so Commit answers false and the copied rows are
        // gone. The table was emptied by the block before, hence 0 rows at the end.
        EXPECT_FALSE(tool->Commit()) << "nothing left to commit";
    }
    EXPECT_EQ(Sql(m_strDst, "SELECT count(*) FROM PresetRow;"), "0\n");
}

TEST_F(PresetDBTransferToolTest, KeepsTheExamModeItIsGiven)
{
    UPresetDBTransferTool tool(m_strSrc, m_strDst, UGUID(kModeA));
    EXPECT_EQ(tool.GetExamMode(), UGUID(kModeA));
    tool.SetExamMode(UGUID(kModeB));
    EXPECT_EQ(tool.GetExamMode(), UGUID(kModeB));
    EXPECT_EQ(tool.GetSrcObject(), m_strSrc);
    EXPECT_EQ(tool.GetDstObject(), m_strDst);
}

TEST_F(PresetDBTransferToolTest, ASourceThatCannotBeAttachedFailsTheMovesThatNameIt)
{
    // The folder does not exist, so SQLite cannot create the file either. The tool can still be
    // built, and the delete below works because it names the destination alone.
    UPresetDBTransferTool tool(m_Folder.File("no/such/dir/src.db"), m_strDst);
    UQueryExpression all;
    EXPECT_FALSE(tool.CopyData(&kPresetRowTable, &all));
    EXPECT_TRUE(tool.DeleteFromDstDB(&kPresetRowTable, &all));
}

TEST(PresetFileTransferToolTest, CopiesAndDeletesOneFile)
{
    TempFolder folder;
    const std::string src = folder.File("a.bin");
    const std::string dst = folder.File("x/y/a.bin");
    {
        // A missing source: true, and no folder is made.
        UPresetFileTransferTool tool(src, dst);
        EXPECT_TRUE(tool.CopyFile());
        EXPECT_FALSE(std::filesystem::exists(folder.File("x")));
    }
    // The temporary stream is destroyed at the end of the statement, which flushes and closes the
    // file before the tool reads it.
    std::ofstream(src) << "new";
    struct Case
    {
        std::string src, dst;
        bool result;
    };
    // None of these pairs copies anything, yet CopyFile answers true for a file onto itself and
    // for an empty path on either side.
    for (const Case& c : {Case{src, src, true}, Case{"", dst, true}, Case{src, "", true}})
        EXPECT_EQ(UPresetFileTransferTool(c.src, c.dst).CopyFile(), c.result) << c.src << " -> " << c.dst;
    EXPECT_FALSE(std::filesystem::exists(dst));

    UPresetFileTransferTool tool(src, dst);
    EXPECT_TRUE(tool.CopyFile());
    std::ofstream(src) << "newer";
    EXPECT_TRUE(tool.CopyFile()) << "an existing destination is replaced";
    EXPECT_EQ(ReadBytes(dst), ReadBytes(src));
    EXPECT_TRUE(tool.DeleteFile());
    EXPECT_FALSE(std::filesystem::exists(dst));
    EXPECT_TRUE(tool.DeleteFile()) << "a missing file is no failure";
    // An empty path is a failure for DeleteFile, in contrast to CopyFile above and to a named file
    // that is merely missing.
    EXPECT_FALSE(UPresetFileTransferTool(src, "").DeleteFile());
}
} // namespace
