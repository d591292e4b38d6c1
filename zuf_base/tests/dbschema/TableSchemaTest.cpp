/*
 * Exercises the schema operations of UDBSession: creating a table with its indexes and triggers,
 * renaming columns, rebuilding a table to match a definition, and listing tables and fields. Many
 * tests start from the table in kOldExam, bring it towards ExamDef and read the file with the
 * sqlite3 program. A rebuild fills a copy, drops the old table and renames the copy, so several
 * tests make a step of it fail and compare the dump with the one taken before. The last two do so
 * with a file size limit and a session that may not write.
 */
#include "CaptureLogOutput.h"
#include "SchemaTestSupport.h"

#include <gtest/gtest.h>

#include <csignal>
#include <cstring>
#include <string>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

namespace
{
// Against the table in kOldExam, Id and Name are shared, Old is gone, and Size and Note are new
// with the defaults 7 and n/a.
const UTableFieldDef kExamColumns[] = {KeyColumn("Id"), Column("Name", DB_STRING), IntColumn("Size", 7),
                                       TextColumn("Note", "n/a")};
const char* const kIndex0[] = {"Name"};
const char* const kIndex1[] = {"Name", "Size"};
// The first index is created as Exam_INDEX and the second as Exam_INDEX1. The entries of
// kIndexSizes are the lengths of these arrays and must be kept in step with them.
const char* const* const kIndexes[] = {kIndex0, kIndex1};
const std::int32_t kIndexSizes[] = {1, 2};
const char* const kTriggerNames[] = {"Exam_Gone"};
const std::int32_t kTriggerKinds[] = {1};
// Copies the name of a deleted row to Log, so a test can tell that the trigger fires and not just
// that it exists. Log has to be there by the time a row is deleted.
const char* const kTriggerSQL[] = {
    "CREATE TRIGGER Exam_Gone AFTER DELETE ON Exam BEGIN INSERT INTO Log(what) VALUES(OLD.Name); END;"};
const char* const kSchemaBadTriggerNames[] = {"Exam_Bad"};
const char* const kSchemaBadTriggerSQL[] = {"CREATE TRIGGER Exam_Bad AFTER DELETE ON Exam BEGIN NOT SQL; END;"};

// The definition points only at the static arrays above, so a copy stays valid after the function
// returns. The counts 4, 2 and 1 are for columns, indexes and triggers.
UTableDef ExamDef()
{
    return UTableDef{"Exam",  kExamColumns,  4,      nullptr,       0,           nullptr, kIndexes,
                     kIndexSizes, 2, kTriggerNames, kTriggerKinds, kTriggerSQL, 1};
}

// The same table whose trigger text cannot be compiled: a rebuild fails at
// its last step, after the table was dropped and the copy renamed.
UTableDef BadTriggerDef()
{
    UTableDef def = ExamDef();
    def.szTriggerName = kSchemaBadTriggerNames;
    def.szTriggerSQL = kSchemaBadTriggerSQL;
    return def;
}

// The quote in c's would break a copy that pasted values into SQL text. AUTOINCREMENT also makes
// SQLite add its sqlite_sequence table, which the table list shows later.
constexpr const char* kOldExam = "CREATE TABLE Log(what TEXT);"
                                 "CREATE TABLE Exam (Id INTEGER PRIMARY KEY AUTOINCREMENT, Name TEXT, Old INTEGER);"
                                 "INSERT INTO Exam(Name, Old) VALUES('a', 1), ('b', 2), ('c''s', 3);";

// A count, not a yes or no: how many entries named Untiltle_table the schema holds. After a
// finished rebuild it must be 0, since the working copy has taken the real name.
std::string Rebuilt(SchemaDb& db) { return db.Cli("SELECT count(*) FROM sqlite_master WHERE name='Untiltle_table';"); }
} // namespace

TEST(TableSchema, CreateTableMakesTheTableItsIndexesAndItsTriggersOnce)
{
    SchemaDb db;
    ASSERT_TRUE(db.Exec("CREATE TABLE Log(what TEXT);"));
    const UTableDef def = ExamDef();
    ASSERT_TRUE(db.Session().CreateTable(&def));
    EXPECT_EQ(db.Cli("SELECT type || ':' || name FROM sqlite_master WHERE tbl_name='Exam' ORDER BY name;"),
              "table:Exam\ntrigger:Exam_Gone\nindex:Exam_INDEX\nindex:Exam_INDEX1\n");
    EXPECT_EQ(db.Cli("SELECT group_concat(name) FROM pragma_index_info('Exam_INDEX1');"), "Name,Size\n");
    ASSERT_TRUE(db.Exec("INSERT INTO Exam(Name) VALUES('x'); DELETE FROM Exam;"));
    EXPECT_EQ(db.Cli("SELECT what FROM Log;"), "x\n");
    // A second creation finds everything there: an existing trigger is not
    // made again (its CREATE would fail).
    EXPECT_TRUE(db.Session().CreateTable(&def));
    EXPECT_TRUE(db.Session().CreateTableTrigger(&def, 7));
    EXPECT_TRUE(UDBSessionTestAccess::DeleteTableTrigger(db.Session(), &def, 7));
    EXPECT_TRUE(UDBSessionTestAccess::DeleteTableIndex(db.Session(), &def));
    EXPECT_EQ(db.Cli("SELECT count(*) FROM sqlite_master WHERE tbl_name='Exam';"), "1\n");
    EXPECT_TRUE(db.Session().DeleteTable("Exam"));
    EXPECT_EQ(db.Cli("SELECT count(*) FROM sqlite_master WHERE tbl_name='Exam';"), "0\n");

    ScopedCaptureLog capture;
    EXPECT_FALSE(db.Session().CreateTableTrigger(nullptr, 7));
    EXPECT_EQ(capture.AssertCount("p_def"), 1);
}

TEST(TableSchema, ReplaceNameChangesOnlyTheFirstNameThatStandsAlone)
{
    struct Case
    {
        const char* text;
        const char* old_name;
        const char* new_name;
        const char* expected;
    };
    // A name is replaced when a delimiter such as a space, comma, bracket or double quote stands
    // on both sides. In the first case NameX is passed over because X follows, and the later Name,
    // between a comma and a space, becomes Title.
    const Case cases[] = {
        {"CREATE TABLE T (NameX TEXT ,Name TEXT )", "Name", "Title", "CREATE TABLE T (NameX TEXT ,Title TEXT )"},
        {"CREATE TABLE \"T\" (a)", "T", "Untiltle_table", "CREATE TABLE \"Untiltle_table\" (a)"},
        {"( Name , Name )", "Name", "X", "( X , Name )"},
        {"x,Name)", "Name", "X", "x,X)"},
        {"a b Name", "Name", "X", "a b Name"},   // the end of the text is no delimiter
        {"Name b c", "Name", "X", "Name b c"},   // nor is its start
        {"(xName y)", "Name", "X", "(xName y)"}, // part of a longer name
        {"(Name.y)", "Name", "X", "(Name.y)"},
    };
    for (const Case& c : cases)
    {
        UString text(c.text);
        UDBSessionTestAccess::ReplaceName(text, c.old_name, c.new_name);
        EXPECT_STREQ(text.CStr(), c.expected) << c.text;
        char buffer[64];
        // The buffer has to hold the text before and after the change; the longest here has 40
        // characters after it. A new case must stay below 64.
        std::strcpy(buffer, c.text);
        // The buffer form returns whether it changed something, so the expected result follows
        // from comparing the two texts.
        EXPECT_EQ(UDBSessionTestAccess::ReplaceName(buffer, sizeof(buffer), c.old_name, c.new_name),
                  std::strcmp(c.text, c.expected) != 0);
        EXPECT_STREQ(buffer, c.expected) << c.text;
    }
    // In place, a result that would not fit its buffer is refused whole.
    char small[12] = "( ab )";
    // The brackets and spaces take 4 characters. Eight more and the closing zero make 13, one too
    // many for the 12 bytes; seven make exactly 12 and fit.
    EXPECT_FALSE(UDBSessionTestAccess::ReplaceName(small, sizeof(small), "ab", "abcdefgh"));
    EXPECT_STREQ(small, "( ab )");
    EXPECT_TRUE(UDBSessionTestAccess::ReplaceName(small, sizeof(small), "ab", "abcdefg"));
    EXPECT_STREQ(small, "( abcdefg )");
    EXPECT_FALSE(UDBSessionTestAccess::ReplaceName(nullptr, 4, "a", "b"));
}

TEST(TableSchema, AlterTableColumnNameRenamesAndKeepsTheRows)
{
    SchemaDb db;
    ASSERT_TRUE(db.Exec(kOldExam));
    // Missing is no column of the table and its new name is null. The call must still succeed,
    // with that pair having no effect.
    const char* const old_names[] = {"Name", "Old", "Missing"};
    const char* const new_names[] = {"Title", "Bytes", nullptr};
    ASSERT_TRUE(db.Session().AlterTableColumnName("Exam", old_names, new_names, 3));
    EXPECT_EQ(db.Cli("SELECT group_concat(name) FROM pragma_table_info('Exam');"), "Id,Title,Bytes\n");
    EXPECT_EQ(db.Cli("SELECT Id || '|' || Title || '|' || Bytes FROM Exam ORDER BY Id;"), "1|a|1\n2|b|2\n3|c's|3\n");
    EXPECT_EQ(Rebuilt(db), "0\n");
    // The key keeps counting from where it was.
    ASSERT_TRUE(db.Exec("INSERT INTO Exam(Title) VALUES('d');"));
    EXPECT_EQ(db.Cli("SELECT max(Id) FROM Exam;"), "4\n");

    const UString old_u[] = {UString("Title")};
    const UString new_u[] = {UString("Name")};
    EXPECT_TRUE(db.Session().AlterTableColumnName(UString("Exam"), old_u, new_u, 1));
    EXPECT_EQ(db.Cli("SELECT group_concat(name) FROM pragma_table_info('Exam');"), "Id,Name,Bytes\n");
    EXPECT_EQ(db.Cli("PRAGMA integrity_check;"), "ok\n");
}

TEST(TableSchema, AlterTableColumnNameHandlesCreateTextsLongerThanAStatementBuffer)
{
    SchemaDb db;
    std::string create = "CREATE TABLE Wide (";
    // Each column adds about 40 characters, so 120 of them give some 4800, past the 4096 that the
    // check below demands.
    for (int i = 0; i < 120; ++i)
        create += (i > 0 ? ", " : "") + std::string("column_with_a_rather_long_name_") + std::to_string(i) + " TEXT";
    create += ");";
    ASSERT_GT(create.size(), 4096u);
    ASSERT_TRUE(db.Exec(create));
    ASSERT_TRUE(db.Exec("INSERT INTO Wide(column_with_a_rather_long_name_119) VALUES('kept');"));
    // The last column, so the name to replace lies beyond the first 4096 characters of the create
    // text.
    const char* const old_names[] = {"column_with_a_rather_long_name_119"};
    const std::string long_name = "renamed_" + std::string(200, 'x');
    const char* const new_names[] = {long_name.c_str()};
    ASSERT_TRUE(db.Session().AlterTableColumnName("Wide", old_names, new_names, 1));
    EXPECT_EQ(db.Cli("SELECT " + long_name + " FROM Wide;"), "kept\n");
}

TEST(TableSchema, AlterTableColumnNameRefusesNamesThatAreNotPlainNames)
{
    SchemaDb db;
    ASSERT_TRUE(db.Exec(kOldExam));
    const std::string before = db.Dump();
    ScopedCaptureLog capture;
    const char* const old_names[] = {"Name"};
    // Pasted into the new create text, this name would close the column list and drop Log.
    const char* const hostile[] = {"x TEXT); DROP TABLE Log; --"};
    EXPECT_FALSE(db.Session().AlterTableColumnName("Exam", old_names, hostile, 1));
    const char* const fine[] = {"Title"};
    EXPECT_FALSE(db.Session().AlterTableColumnName("Exam' OR '1", old_names, fine, 1));
    // NoSuchTable is a plain name and simply not found, so three refused calls log only two
    // assertions.
    EXPECT_FALSE(db.Session().AlterTableColumnName("NoSuchTable", old_names, fine, 1));
    EXPECT_EQ(capture.AssertCount("IsPlainSQLName(name)"), 2);
    EXPECT_EQ(db.Dump(), before);
}

// A rebuild that fails after the table was dropped leaves the table, its rows
// and everything else as they were, also inside a caller's transaction whose
// own work goes on.
TEST(TableSchema, AFailedRebuildRestoresTheTable)
{
    struct Case
    {
        const char* name;
        bool in_transaction;
    };
    // On its own, a failed rebuild must undo itself completely; inside a caller's transaction it
    // may undo only its own part and must leave that transaction open.
    for (const Case c : {Case{"alone", false}, Case{"in a transaction", true}})
    {
        SCOPED_TRACE(c.name);
        SchemaDb db;
        ASSERT_TRUE(db.Exec(kOldExam));
        // Renaming the copy back fails: the view still names the old column.
        ASSERT_TRUE(db.Exec("CREATE VIEW ExamNames AS SELECT Name FROM Exam;"));
        const std::string before = db.Dump();
        if (c.in_transaction)
        {
            ASSERT_TRUE(db.Session().StartTransaction());
        }
        const char* const old_names[] = {"Name"};
        const char* const new_names[] = {"Title"};
        EXPECT_FALSE(db.Session().AlterTableColumnName("Exam", old_names, new_names, 1));
        const UTableDef bad = BadTriggerDef();
        // This runs on the table the failed rename left behind, so it also depends on that first
        // undo having been complete.
        EXPECT_FALSE(db.Session().UpdateDBTable(&bad));
        if (c.in_transaction)
        {
            EXPECT_TRUE(db.Session().IsDBInTransaction());
            ASSERT_TRUE(db.Exec("INSERT INTO Log(what) VALUES('mine');"));
            ASSERT_TRUE(db.Session().CommitTransaction());
            // Removes the row that was just committed, so the dump can equal the one from before.
            ASSERT_TRUE(db.Exec("DELETE FROM Log;"));
        }
        EXPECT_FALSE(db.Session().IsDBInTransaction());
        EXPECT_EQ(db.Dump(), before);
    }
}

TEST(TableSchema, UpdateDBTableKeepsSharedColumnsAndDefaultsNewOnes)
{
    SchemaDb db;
    ASSERT_TRUE(db.Exec(kOldExam));
    const UTableDef def = ExamDef();
    // Id and Name are carried over, Old is dropped with its values, and the new columns are filled
    // from their defaults: row 1 becomes 1|a|7|n/a.
    ASSERT_TRUE(db.Session().UpdateDBTable(&def));
    EXPECT_EQ(db.Cli("SELECT group_concat(name) FROM pragma_table_info('Exam');"), "Id,Name,Size,Note\n");
    EXPECT_EQ(db.Cli("SELECT Id || '|' || Name || '|' || Size || '|' || Note FROM Exam ORDER BY Id;"),
              "1|a|7|n/a\n2|b|7|n/a\n3|c's|7|n/a\n");
    EXPECT_EQ(db.Cli("SELECT type || ':' || name FROM sqlite_master WHERE tbl_name='Exam' ORDER BY name;"),
              "table:Exam\ntrigger:Exam_Gone\nindex:Exam_INDEX\nindex:Exam_INDEX1\n");
    EXPECT_EQ(Rebuilt(db), "0\n");
    EXPECT_TRUE(db.Session().CheckTableField(&def));

    // A missing table is created whole.
    ASSERT_TRUE(db.Session().DeleteTable("Exam"));
    ASSERT_TRUE(db.Session().UpdateDBTable(&def));
    EXPECT_EQ(db.Cli("SELECT count(*) FROM sqlite_master WHERE tbl_name='Exam';"), "4\n");
}

TEST(TableSchema, UpdateDBTableIndexKeepsMatchingIndexesAndRemakesOthers)
{
    SchemaDb db;
    // Exam_INDEX covers the right column and differs only in spacing. Exam_INDEX1 has the right
    // name but covers Size alone, where the definition wants Name and Size.
    ASSERT_TRUE(db.Exec("CREATE TABLE Exam (Id INTEGER PRIMARY KEY AUTOINCREMENT, Name TEXT, Size INTEGER, Note TEXT);"
                        "CREATE INDEX Exam_INDEX ON Exam(  Name  );"
                        "CREATE INDEX Exam_INDEX1 ON Exam(Size);"));
    const UTableDef def = ExamDef();
    ASSERT_TRUE(UDBSessionTestAccess::UpdateDBTableIndex(db.Session(), &def));
    // The matching index keeps its own text: it was never dropped.
    EXPECT_EQ(db.Cli("SELECT sql FROM sqlite_master WHERE name='Exam_INDEX';"),
              "CREATE INDEX Exam_INDEX ON Exam(  Name  )\n");
    EXPECT_EQ(db.Cli("SELECT group_concat(name) FROM pragma_index_info('Exam_INDEX1');"), "Name,Size\n");
    // A missing index is created.
    ASSERT_TRUE(db.Exec("DROP INDEX Exam_INDEX1;"));
    ASSERT_TRUE(UDBSessionTestAccess::UpdateDBTableIndex(db.Session(), &def));
    EXPECT_EQ(db.Cli("SELECT group_concat(name) FROM pragma_index_info('Exam_INDEX1');"), "Name,Size\n");
}

TEST(TableSchema, CheckTableFieldAllowsMoreColumnsButNotFewerOrOthers)
{
    struct Case
    {
        const char* create;
        bool expected;
        const char* line;
    };
    // Names and their number decide, not position or type: these tables declare no types, and the
    // second lists the columns in reverse. Three columns against four are reported by count, not
    // by the missing name.
    const Case cases[] = {
        {"CREATE TABLE Exam (Id, Name, Size, Note, Extra);", true, nullptr},
        {"CREATE TABLE Exam (Note, Size, Name, Id);", true, nullptr},
        {"CREATE TABLE Exam (Id, Name, Size);", false,
         "UDBSession::CheckTableField(Exam) failed, current field num(3) is not equal table def(4)"},
        {"CREATE TABLE Exam (Id, Name, Other, Note);", false,
         "UDBSession::CheckTableField(Exam) failed, current field name(Other) is not equal table def(Size)"},
        {"CREATE TABLE Unrelated (Id);", false, "UDBSession::CheckTableField failed, talbe(Exam) is not existed"},
    };
    const UTableDef def = ExamDef();
    for (const Case& c : cases)
    {
        SchemaDb db;
        ASSERT_TRUE(db.Exec(c.create));
        ScopedCaptureLog capture;
        EXPECT_EQ(db.Session().CheckTableField(&def), c.expected) << c.create;
        const auto lines = capture.LinesOf("zuvavir.database");
        if (c.line == nullptr)
        {
            EXPECT_TRUE(lines.empty()) << c.create;
            continue;
        }
        ASSERT_EQ(lines.size(), 1u) << c.create;
        EXPECT_EQ(lines[0].level, "Error");
        EXPECT_EQ(lines[0].text, c.line);
    }
    SchemaDb db;
    EXPECT_FALSE(db.Session().CheckTableField(nullptr));
}

TEST(TableSchema, TableAndFieldListsTakeNamesOnlyAsNames)
{
    SchemaDb db;
    ASSERT_TRUE(db.Exec(kOldExam));
    ASSERT_TRUE(db.Exec("CREATE TABLE \"Odd'Name\" (\"x y\" TEXT);"));
    EXPECT_EQ(db.Session().GetTableNameList("main"),
              (std::vector<std::string>{"Log", "Exam", "sqlite_sequence", "Odd'Name"}));
    EXPECT_EQ(db.Session().GetFieldNameList("Exam"), (std::vector<std::string>{"Id", "Name", "Old"}));
    EXPECT_EQ(db.Session().GetFieldNameList("Odd'Name"), (std::vector<std::string>{"x y"}));
    EXPECT_TRUE(db.Session().GetFieldNameList("Exam') UNION SELECT 1,2,3,4,5,6 --").empty());
    ScopedCaptureLog capture;
    EXPECT_TRUE(db.Session().GetTableNameList("main.sqlite_master UNION SELECT sql FROM main").empty());
    EXPECT_EQ(capture.AssertCount("IsPlainSQLName(name)"), 1);
    EXPECT_FALSE(db.Session().DeleteTable("Exam; DROP TABLE Log"));
    EXPECT_EQ(db.Cli("SELECT count(*) FROM sqlite_master WHERE type='table';"), "4\n");
}

TEST(TableSchema, EveryOperationFailsWithoutAManager)
{
    // A session made without a path has no database open. Each call must then return false or an
    // empty list.
    UDBSession session;
    const UTableDef def = ExamDef();
    const char* const names[] = {"a"};
    EXPECT_FALSE(session.CreateTable(&def));
    EXPECT_FALSE(session.CreateTableIndex(&def));
    EXPECT_FALSE(session.CreateTableTrigger(&def, 7));
    EXPECT_FALSE(session.DeleteTable("Exam"));
    EXPECT_FALSE(session.AddTableColumn(&def, kExamColumns[1]));
    EXPECT_FALSE(session.AlterTableName(&def, "Other"));
    EXPECT_FALSE(session.AlterTableColumnName("Exam", names, names, 1));
    EXPECT_FALSE(session.UpdateDBTable(&def));
    EXPECT_FALSE(session.CheckTableField(&def));
    EXPECT_FALSE(UDBSessionTestAccess::UpdateDBTableIndex(session, &def));
    EXPECT_TRUE(session.GetTableNameList("main").empty());
    EXPECT_TRUE(session.GetFieldNameList("Exam").empty());
}

// Fault injection: a rebuild that a write error stops part-way leaves the
// file exactly as it was.
namespace
{
void FillBigExam(SchemaDb& db)
{
    ASSERT_TRUE(db.Exec(kOldExam));
    // In SQLite's printf the precision of %c repeats the character, so each name is 300 times x
    // plus the row number. The 4000 rows hold about 1.2 MB, far more than the room the fault test
    // leaves.
    ASSERT_TRUE(db.Exec("WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 4000) "
                        "INSERT INTO Exam(Name, Old) SELECT printf('%.300c', 'x') || i, i FROM n;"));
}
} // namespace

TEST(TableSchemaFaults, ARebuildStoppedByTheFileSizeLimitLeavesTheFileAsItWas)
{
    struct Case
    {
        const char* name;
        bool (*rebuild)(UDBSession&);
    };
    const Case cases[] = {
        {"UpdateDBTable",
         [](UDBSession& s) {
             const UTableDef def = ExamDef();
             return s.UpdateDBTable(&def);
         }},
        {"AlterTableColumnName",
         [](UDBSession& s) {
             const char* const old_names[] = {"Name"};
             const char* const new_names[] = {"Title"};
             return s.AlterTableColumnName("Exam", old_names, new_names, 1);
         }},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        SchemaDb db;
        FillBigExam(db);
        // The session ends before the fork, since an SQLite connection must not be carried into a
        // child process. The dump and size that follow are then those of a finished file.
        db.Close();
        const std::string before = db.Dump();
        const off_t size = static_cast<off_t>(std::filesystem::file_size(db.Path()));

        // The limit applies to a whole process, and a lowered hard limit cannot be raised again
        // without privilege. Setting it in a child leaves the test process unlimited.
        const pid_t child = fork();
        ASSERT_GE(child, 0);
        if (child == 0)
        {
            // The copy of the rows cannot fit under the limit; the write that
            // crosses it fails instead of killing the process.
            signal(SIGXFSZ, SIG_IGN);
            // Room for 8192 more bytes, against the 1.2 MB or so that the copied rows need.
            const rlimit limit{static_cast<rlim_t>(size + 8192), static_cast<rlim_t>(size + 8192)};
            if (setrlimit(RLIMIT_FSIZE, &limit) != 0)
                _exit(2);
            UDBSession session(db.Path().c_str());
            if (!session.IsDBOpenSuccess())
                _exit(3);
            const bool done = c.rebuild(session);
            // Only 0 passes: the rebuild failed and left no transaction open. 4 means it succeeded
            // under the limit, 5 that a transaction is still open, 2 and 3 that the set-up failed.
            // _exit ends the child at once, without going back into the test framework or running
            // its exit handlers.
            _exit(done ? 4 : (session.IsDBInTransaction() ? 5 : 0));
        }
        int status = 0;
        ASSERT_EQ(waitpid(child, &status, 0), child);
        // WEXITSTATUS means something only for a child that exited by itself; one killed by a
        // signal stops the test here.
        ASSERT_TRUE(WIFEXITED(status));
        EXPECT_EQ(WEXITSTATUS(status), 0);
        EXPECT_EQ(db.Dump(), before);
        EXPECT_EQ(db.Cli("PRAGMA integrity_check;"), "ok\n");
    }
}

TEST(TableSchemaFaults, ARebuildOfAReadOnlyDatabaseChangesNothing)
{
    SchemaDb db;
    ASSERT_TRUE(db.Exec(kOldExam));
    const std::string before = db.Dump();
    // Makes writes on this connection fail while the file itself stays writable. The rows had to
    // be inserted before this.
    ASSERT_TRUE(db.Exec("PRAGMA query_only = ON;"));
    const UTableDef def = ExamDef();
    EXPECT_FALSE(db.Session().UpdateDBTable(&def));
    const char* const old_names[] = {"Name"};
    const char* const new_names[] = {"Title"};
    EXPECT_FALSE(db.Session().AlterTableColumnName("Exam", old_names, new_names, 1));
    EXPECT_FALSE(db.Session().IsDBInTransaction());
    ASSERT_TRUE(db.Exec("PRAGMA query_only = OFF;"));
    EXPECT_EQ(db.Dump(), before);
}
