/*
 * Checks how a session copies, exports, merges and recovers whole SQLite databases. The fixture
 * builds main.db with the sqlite3 program and opens a session on it; the tests then run an
 * operation through the session or its test accessor and read the outcome back with the sqlite3
 * program, independently of the session. The operations attach the second file under one shared
 * alias, so many tests finish by checking that this alias is free again. A last test of a plain
 * list function needs no database.
 */
#include "DBCopyTestSupport.h"
#include "FileTestSupport.h"
#include "UQueryExpression.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace
{
using Access = UDBSessionTestAccess;

// A study table with an AUTOINCREMENT key, an index and a trigger, and a
// second table, as the sqlite3 program makes them.
const char* kSourceSchema =
    "CREATE TABLE Study(Id INTEGER PRIMARY KEY AUTOINCREMENT, Name TEXT, Path TEXT);\n"
    "CREATE INDEX Study_INDEX ON Study(Name);\n"
    "CREATE TABLE Log(Line TEXT);\n"
    "CREATE TRIGGER Study_Log AFTER INSERT ON Study BEGIN INSERT INTO Log VALUES('added ' || new.Name); END;\n"
    "INSERT INTO Study(Name, Path) VALUES('a', ''), ('b', ''), ('c', '');\n"
    "DELETE FROM Study WHERE Name = 'c';\n";

class DBCopyTest : public ::testing::Test
{
protected:
    DBCopyTest() : m_path(m_dir.File("main.db")) {}
    void SetUp() override
    {
        MakeDb(m_path, kSourceSchema);
        m_session = std::make_unique<UDBSession>(m_path.c_str());
        ASSERT_TRUE(m_session->IsDBOpenSuccess());
    }
    UDBSession& Session() { return *m_session; }
    // No alias may stay attached after an operation.
    void ExpectNothingAttached()
    {
        EXPECT_EQ(Cli(m_path, ".databases").find("TMP_DB"), std::string::npos);
        // SQLite refuses to attach a second database under a name in use, so this succeeds only
        // when the last operation let go of the alias. It is detached again at once, which lets
        // the check run again and later operations attach.
        EXPECT_TRUE(Session().AttachDatabase(m_dir.File("probe.db").c_str(), UDBSession::s_szTmpDBAlias));
        EXPECT_TRUE(Session().DetachDatabase(UDBSession::s_szTmpDBAlias));
    }

    // The order of these members matters: the path is built from the folder, and the session,
    // declared last, is destroyed first and closes its file before the folder goes.
    TempFolder m_dir;
    std::string m_path;
    std::unique_ptr<UDBSession> m_session;
};

TEST_F(DBCopyTest, CopyDBMakesEveryTableWithItsRowsIndexesAndTriggers)
{
    const std::string target = m_dir.File("copy.db");
    ASSERT_TRUE(Access::CopyDB(Session(), target.c_str()));
    ExpectNothingAttached();
    EXPECT_EQ(Cli(target, "SELECT Id, Name FROM Study ORDER BY Id;"), "1|a\n2|b\n");
    // The three inserts of the schema logged one line each, and the later delete logged none. If
    // the trigger were already in place in the copy while the Study rows are inserted, "added a"
    // and "added b" would appear twice.
    EXPECT_EQ(Cli(target, "SELECT Line FROM Log ORDER BY rowid;"), "added a\nadded b\nadded c\n");
    EXPECT_EQ(Cli(target, "SELECT name, type FROM sqlite_master WHERE type IN ('index','trigger') ORDER BY name;"),
              "Study_INDEX|index\nStudy_Log|trigger\n");
    // The counter comes along: the next row does not reuse the deleted key.
    EXPECT_EQ(Cli(target, "SELECT name, seq FROM sqlite_sequence;"), "Study|3\n");
}

TEST_F(DBCopyTest, CopyDBStructMakesMissingTablesWithoutRows)
{
    const std::string target = m_dir.File("struct.db");
    // Log exists beforehand with one column more than in the source, which shows whether the copy
    // leaves existing tables alone.
    MakeDb(target, "CREATE TABLE Log(Line TEXT, Extra INT);");
    ASSERT_TRUE(Access::CopyDBStruct(Session(), target.c_str()));
    // SQLite makes sqlite_sequence by itself as soon as a table with an AUTOINCREMENT key is
    // created.
    EXPECT_EQ(Cli(target, "SELECT name FROM sqlite_master WHERE type = 'table' ORDER BY name;"),
              "Log\nStudy\nsqlite_sequence\n");
    // The table already there keeps its own columns.
    EXPECT_EQ(Cli(target, "SELECT sql FROM sqlite_master WHERE name = 'Log';"), "CREATE TABLE Log(Line TEXT, Extra INT)\n");
    EXPECT_EQ(Cli(target, "SELECT count(*) FROM Study;"), "0\n");
}

TEST_F(DBCopyTest, ExportWritesTheSelectedRowsAndCopiesTheirFiles)
{
    const std::string files = m_dir.File("files");
    const std::string out = m_dir.File("out");
    ASSERT_TRUE(std::filesystem::create_directory(files));
    ASSERT_TRUE(std::filesystem::create_directory(out));
    WriteWholeFile(files + "/a.img", "bytes of a");
    WriteWholeFile(files + "/b.img", "bytes of b");
    // The trigger writes into a table the export does not take along.
    ASSERT_TRUE(Session().ExecDML("DROP TRIGGER Study_Log;"));
    // Gives each row the full path of its file, so row b points at b.img in the files folder.
    ASSERT_TRUE(Session().ExecDML(("UPDATE Study SET Path = '" + files + "/' || Name || '.img';").c_str()));

    // Path is the one column marked DB_FILE_PATH; its texts name the files that the export copies
    // beside the database.
    const UTableFieldDef columns[] = {{"Id", DB_INT, false, 0, nullptr, 0.0f, true, true},
                                      {"Name", DB_STRING, false, 0, nullptr, 0.0f, false, false},
                                      {"Path", DB_FILE_PATH, false, 0, nullptr, 0.0f, false, false}};
    const UTableDef def = {"Study", columns, 3, nullptr, 0, nullptr, nullptr, nullptr, 0, nullptr, nullptr, nullptr, 0};
    UQueryExpression exp;
    // The condition limits rows and files alike: only b is written, and a.img must not appear in
    // the folder.
    exp.And(UQueryExpression::EqualExp("Name", "b"));
    ASSERT_TRUE(Access::Export(Session(), out.c_str(), "Study", &def, nullptr, &exp));
    const std::string exported = out + "/tmp.db";
    EXPECT_EQ(Cli(exported, "SELECT Id, Name FROM Study;"), "2|b\n");
    EXPECT_EQ(Cli(exported, "SELECT name FROM sqlite_master WHERE type = 'index';"), "Study_INDEX\n");
    EXPECT_EQ(ReadWholeFile(out + "/b.img"), "bytes of b");
    EXPECT_FALSE(FileExists(out + "/a.img"));

    // A second export into the same folder finds the alias free again and
    // adds to the table already there.
    UQueryExpression exp_a;
    // Picks the other row, so its key 1 does not clash with the key 2 already in tmp.db.
    exp_a.And(UQueryExpression::EqualExp("Name", "a"));
    ASSERT_TRUE(Access::Export(Session(), out.c_str(), "Study", &def, nullptr, &exp_a));
    EXPECT_EQ(Cli(exported, "SELECT Id, Name FROM Study ORDER BY Id;"), "1|a\n2|b\n");
    EXPECT_EQ(ReadWholeFile(out + "/a.img"), "bytes of a");
    ExpectNothingAttached();

    // A missing table exports nothing.
    EXPECT_FALSE(Access::Export(Session(), out.c_str(), "Nope", &def, nullptr, nullptr));
}

TEST_F(DBCopyTest, MergeTableAppendsRowsWithNewKeysOnlyWhenColumnsMatch)
{
    // The quote and the blank in the file name only work if the path reaches SQLite properly
    // quoted or bound.
    const std::string other = m_dir.File("it's other.db");
    MakeDb(other, "CREATE TABLE Other(Id INTEGER PRIMARY KEY AUTOINCREMENT, Name TEXT, Path TEXT);\n"
                  "INSERT INTO Other VALUES(1, 'x', ''), (2, 'y', '');\n"
                  "CREATE TABLE Spaced(Id INTEGER PRIMARY KEY AUTOINCREMENT, Name  TEXT, Path TEXT);\n");
    ASSERT_TRUE(Session().MergeTable("Study", other.c_str(), "Other"));
    // The imported keys 1 and 2 are taken already, so the rows get new ones. They start at 4, not
    // 3: AUTOINCREMENT does not hand out the key of the deleted row c again.
    EXPECT_EQ(Cli(m_path, "SELECT Id, Name FROM Study ORDER BY Id;"), "1|a\n2|b\n4|x\n5|y\n");
    // Column definitions that differ only in blanks do not match.
    EXPECT_FALSE(Session().MergeTable("Study", other.c_str(), "Spaced"));
    EXPECT_FALSE(Session().MergeTable("Study", other.c_str(), "Missing"));
    ExpectNothingAttached();
}

TEST_F(DBCopyTest, RecoverRefillsTheCommonTablesColumnByColumn)
{
    const std::string source = m_dir.File("source.db");
    // Only Id and Name are in both Study tables; Other has no column to go to, and Unknown has no
    // table to go to.
    MakeDb(source, "CREATE TABLE Study(Id INTEGER PRIMARY KEY AUTOINCREMENT, Name TEXT, Other INT);\n"
                   "INSERT INTO Study VALUES(7, 'z', 1);\n"
                   "CREATE TABLE Unknown(x);\n");
    ASSERT_TRUE(Session().RecoverDB(source.c_str()));
    ExpectNothingAttached();
    // Path is not in the source and takes no value; Log is not in the source
    // and is left empty (the trigger wrote its line, then Log was emptied
    // before, so the line of the refill is the only one).
    EXPECT_EQ(Cli(m_path, "SELECT Id, Name, quote(Path) FROM Study;"), "7|z|NULL\n");
    EXPECT_EQ(Cli(m_path, "SELECT Line FROM Log;"), "added z\n");
    // Recovery fills tables that exist here and does not create new ones.
    EXPECT_EQ(Cli(m_path, "SELECT name FROM sqlite_master WHERE name = 'Unknown';"), "");
}

TEST_F(DBCopyTest, RecoverFromASourceWithNoCommonTableEmptiesTheDatabase)
{
    const std::string source = m_dir.File("unrelated.db");
    MakeDb(source, "CREATE TABLE Unrelated(x);");
    // Having nothing to refill is not a failure: the call succeeds, and the emptying stands.
    ASSERT_TRUE(Session().RecoverDB(source.c_str()));
    EXPECT_EQ(Cli(m_path, "SELECT (SELECT count(*) FROM Study) + (SELECT count(*) FROM Log);"), "0\n");
}

TEST_F(DBCopyTest, RecoverFromASourceThatCannotBeAttachedChangesNothing)
{
    const std::string before = Dump(m_path);
    // SQLite creates a missing file when attaching it but not a missing folder, so the folder is
    // what makes the attach fail.
    EXPECT_FALSE(Session().RecoverDB(m_dir.File("no-such-folder/source.db").c_str()));
    EXPECT_EQ(Dump(m_path), before);
    ExpectNothingAttached();
}

TEST_F(DBCopyTest, RecoverWhoseRefillFailsRollsTheEmptyingBack)
{
    // The source's row breaks a constraint of this database's table: the
    // refill fails after the emptying ran.
    ASSERT_TRUE(Session().ExecDML("CREATE TABLE Strict(v INT CHECK (v > 0));"));
    ASSERT_TRUE(Session().ExecDML("INSERT INTO Strict VALUES(5);"));
    const std::string source = m_dir.File("bad.db");
    MakeDb(source, "CREATE TABLE Study(Id INTEGER PRIMARY KEY, Name TEXT, Path TEXT);\n"
                   "INSERT INTO Study VALUES(1, 'fine', '');\n"
                   "CREATE TABLE Strict(v INT);\nINSERT INTO Strict VALUES(-1);\n");
    const std::string before = Dump(m_path);
    // The row for Study is fine and the one for Strict is not. Emptying and refilling must
    // therefore be undone together, whichever table comes first; otherwise the old rows would be
    // lost or 'fine' would stay behind.
    EXPECT_FALSE(Session().RecoverDB(source.c_str()));
    EXPECT_FALSE(Session().IsDBInTransaction());
    EXPECT_EQ(Dump(m_path), before);
    ExpectNothingAttached();
}

TEST_F(DBCopyTest, EmptyAndPickUpEachRunInOneTransaction)
{
    // Emptying first means that the Log lines read below can only come from the pick-up.
    ASSERT_TRUE(Access::EmptyDB(Session()));
    EXPECT_EQ(Cli(m_path, "SELECT (SELECT count(*) FROM Study) + (SELECT count(*) FROM Log);"), "0\n");
    const std::string source = m_dir.File("source.db");
    MakeDb(source, "CREATE TABLE Log(Line TEXT);\nINSERT INTO Log VALUES('one'), ('two');\n");
    ASSERT_TRUE(Access::PickUpDBData(Session(), source.c_str()));
    EXPECT_EQ(Cli(m_path, "SELECT Line FROM Log ORDER BY rowid;"), "one\ntwo\n");
    EXPECT_FALSE(Access::PickUpDBData(Session(), m_dir.File("missing/x.db").c_str()));
}

TEST(DBCopyIntersection, KeepsTheFirstListsOrderAndDuplicates)
{
    // An entry of the first list stays if it occurs anywhere in the second, which is why "a", "b",
    // "a" against "a" keeps both copies of "a". Letter case counts, so "A" and "a" have nothing in
    // common.
    struct Case
    {
        std::vector<std::string> first, second, expected;
    };
    const Case cases[] = {
        {{"a", "b", "c"}, {"c", "a"}, {"a", "c"}},
        {{"a", "b", "a"}, {"a"}, {"a", "a"}},
        {{"A"}, {"a"}, {}},
        {{}, {"a"}, {}},
        {{"x", "y"}, {}, {}},
    };
    for (const Case& c : cases)
    {
        // The function shortens its first argument in place, so it works on a copy of the constant
        // case.
        std::vector<std::string> list = c.first;
        Access::GetIntersection(list, c.second);
        EXPECT_EQ(list, c.expected);
    }
}
} // namespace
