/*
 * Runs the schema upgrade steps against a SchemaDb and checks return values, the resulting schema
 * and rows, and what is logged. Steps are executed directly or queued in a UDBCompatExecutor,
 * which UpdateDB fills through a parser and then runs as one unit. Two local helpers make that
 * testable: a step that counts its runs and a parser that turns lines of SQL into steps. Results
 * are mostly read back with db.Cli, which ends each row with a newline, so the expected strings do
 * too.
 */
#include "CaptureLogOutput.h"
#include "SchemaTestSupport.h"
#include "UDBAddFieldCode.h"
#include "UDBCompatExecutor.h"
#include "UDBCompatParser.h"
#include "UDBCreateTableCode.h"
#include "UDBDeleteDataCode.h"
#include "UDBDeleteFieldCode.h"
#include "UDBDeleteTableCode.h"
#include "UDBExecDMLCode.h"
#include "UDBInsertConstCode.h"
#include "UDBInsertQueryCode.h"
#include "UDBRenameFieldCode.h"
#include "UDBRenameTableCode.h"
#include "UDBUpdateDataCode.h"

#include <gtest/gtest.h>

#include <cstring>
#include <sstream>
#include <string>
#include <vector>

namespace
{
// Column definitions made as a parser makes them: owned by the step.
char* Copy(const char* text)
{
    // The extra char holds the terminating zero that strcpy writes. The text must not be null, and
    // the array is the caller's to release with delete[].
    char* out = new char[std::strlen(text) + 1];
    std::strcpy(out, text);
    return out;
}

// Makes a deep copy, so the step that takes the array never holds a pointer to the caller's text.
// The plain assignment copies the pointers too, and the next two lines replace them with heap
// copies. A null default stays null, while a field name must be given.
UTableFieldDef* OwnedColumns(const std::vector<UTableFieldDef>& columns)
{
    UTableFieldDef* out = new UTableFieldDef[columns.size()];
    for (std::size_t i = 0; i < columns.size(); ++i)
    {
        out[i] = columns[i];
        out[i].m_FieldName = Copy(columns[i].m_FieldName);
        out[i].m_szDefault = columns[i].m_szDefault ? Copy(columns[i].m_szDefault) : nullptr;
    }
    return out;
}

// A step that counts its runs and answers as told.
class CountingCode : public UDBCompatCode
{
public:
    // The counter is only pointed to, so it has to outlive the step.
    CountingCode(int* runs, bool result) : m_pRuns(runs), m_bResult(result) {}
    bool Execute(UDBSession*) override
    {
        // Counted before the answer is given, so a step that fails still shows one run.
        ++*m_pRuns;
        return m_bResult;
    }

private:
    int* m_pRuns;
    bool m_bResult;
};

// One SQL step per line; a line "FAIL" is a step that fails and "REJECT"
// makes the whole text unreadable.
class LineParser : public UDBCompatParser
{
public:
    bool Reserved() override { return false; }
    bool Parse(UDBCompatExecutor* p_executor, const char* sz_text, std::int32_t, std::int32_t) override
    {
        // Null text is read as empty: no line is found, no step is added and parsing succeeds.
        std::istringstream in(sz_text != nullptr ? sz_text : "");
        // All lines are read before the first step is added. A REJECT on a late line therefore
        // leaves the executor untouched instead of half filled.
        std::vector<std::string> lines;
        for (std::string line; std::getline(in, line);)
        {
            if (line == "REJECT")
            {
                m_strError = "unreadable";
                return false;
            }
            lines.push_back(line);
        }
        // UDBInsertQueryCode serves as the failing step because its Execute returns false, and
        // building it logs one assert. The cast gives both branches a common pointer type, which
        // two unrelated derived classes lack.
        for (const std::string& line : lines)
            p_executor->AddCompatCode(line == "FAIL" ? static_cast<UDBCompatCode*>(new UDBInsertQueryCode)
                                                     : new UDBExecDMLCode(line.c_str()));
        return true;
    }
};
} // namespace

TEST(UpgradeSteps, ExecutorRunsStepsInOrderAndStopsAtTheFirstFailure)
{
    SchemaDb db;
    int runs[5] = {};
    UDBCompatExecutor executor(&db.Session());
    EXPECT_TRUE(executor.IsEmpty());
    // Having no steps counts as success.
    EXPECT_TRUE(executor.Execute());
    // Only the third step, index 2, answers false.
    for (int i = 0; i < 5; ++i)
        executor.AddCompatCode(new CountingCode(&runs[i], i != 2));
    // A null step is accepted and counted, which makes the total 6. The run below stops before
    // reaching it.
    executor.AddCompatCode(nullptr);
    EXPECT_EQ(executor.GetTotalNum(), 6);
    ScopedCaptureLog capture;
    EXPECT_FALSE(executor.Execute());
    EXPECT_EQ(std::vector<int>(runs, runs + 5), (std::vector<int>{1, 1, 1, 0, 0}));
    const auto lines = capture.LinesOf("zuvavir.database");
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(lines[0].level, "Error");
    // The first number is the zero-based index of the failed step, the second the number of queued
    // steps: index 2 of 6.
    EXPECT_EQ(lines[0].text, "UDBCompatExecutor(2/6) execution failed!");

    // Reset drops the queued steps, so the next run succeeds with nothing to do and the fourth
    // counter stays 0.
    executor.Reset();
    EXPECT_TRUE(executor.IsEmpty());
    EXPECT_TRUE(executor.Execute());
    EXPECT_EQ(runs[3], 0);

    // Without a session the executor fails before any step runs, even though this step would
    // answer true.
    UDBCompatExecutor without_session(nullptr);
    without_session.AddCompatCode(new CountingCode(&runs[4], true));
    EXPECT_FALSE(without_session.Execute());
    EXPECT_EQ(runs[4], 0);
}

TEST(UpgradeSteps, UpdateDBCommitsAllStepsAndTheVersionOrNothing)
{
    SchemaDb db;
    // The stored version starts at 3 to match the "from" version given to UpdateDB below.
    ASSERT_TRUE(db.Session().SetDBCustomVersion(3, "main"));
    LineParser parser;
    const char* good = "CREATE TABLE Study (Id INTEGER, Name TEXT);\n"
                       "INSERT INTO Study VALUES (1, 'a');";
    EXPECT_TRUE(UDBSessionTestAccess::UpdateDB(db.Session(), &parser, good, 3, 4));
    EXPECT_EQ(db.Cli("PRAGMA user_version; SELECT Name FROM Study;"), "4\na\n");

    // Taken after the good upgrade, so the failed one must lead back to exactly this state.
    const std::string before = db.Dump();
    ScopedCaptureLog capture;
    // Two steps succeed before the failing one, so there is a new row and a new table to roll
    // back. The fourth step is never reached.
    const char* failing = "INSERT INTO Study VALUES (2, 'b');\n"
                          "CREATE TABLE Other (x);\n"
                          "FAIL\n"
                          "INSERT INTO Study VALUES (3, 'c');";
    EXPECT_FALSE(UDBSessionTestAccess::UpdateDB(db.Session(), &parser, failing, 4, 5));
    EXPECT_FALSE(db.Session().IsDBInTransaction());
    EXPECT_EQ(capture.AssertCount("false"), 1); // the step that cannot be built
    // A search rather than an exact count, so other lines on this channel do not matter.
    bool logged = false;
    for (const auto& line : capture.LinesOf("zuvavir.database"))
        logged |= line.text == "UDBCompatExecutor(2/4) execution failed!";
    EXPECT_TRUE(logged);
    EXPECT_EQ(db.Dump(), before);
    EXPECT_EQ(db.Cli("PRAGMA user_version;"), "4\n");

    // A text the parser rejects changes nothing, not even the caller's open
    // transaction.
    ASSERT_TRUE(db.Session().StartTransaction());
    ASSERT_TRUE(db.Exec("INSERT INTO Study VALUES (9, 'mine');"));
    EXPECT_FALSE(UDBSessionTestAccess::UpdateDB(db.Session(), &parser, "REJECT", 4, 5));
    EXPECT_TRUE(db.Session().IsDBInTransaction());
    ASSERT_TRUE(db.Session().CommitTransaction());
    // The two rows are 'a' from the first upgrade and 'mine' from the caller's transaction; 'b'
    // was rolled back.
    EXPECT_EQ(db.Cli("PRAGMA user_version; SELECT count(*) FROM Study;"), "4\n2\n");
    EXPECT_EQ(parser.GetErrorString(), "unreadable");
    EXPECT_FALSE(UDBSessionTestAccess::UpdateDB(db.Session(), nullptr, good, 4, 5));
}

TEST(UpgradeSteps, TableStepsCreateAddRenameAndDrop)
{
    SchemaDb db;
    // The array carries no length, so the last argument must equal the number of columns listed.
    UDBCreateTableCode create("Study", OwnedColumns({KeyColumn("Id"), Column("Name", DB_STRING)}), 2);
    ASSERT_TRUE(create.Execute(&db.Session()));
    // This row exists before the new columns do, which shows below that their defaults reach old
    // rows as well.
    ASSERT_TRUE(db.Exec("INSERT INTO Study(Name) VALUES('a');"));
    // The second column exists already: the first is added, the third never tried.
    UDBAddFieldCode add("Study",
                        OwnedColumns({IntColumn("Size", 5), Column("Name", DB_STRING), TextColumn("Note", "it's")}),
                        3);
    // Columns are added one at a time and the step does not take back those already added: Size
    // stays although the result is false.
    EXPECT_FALSE(add.Execute(&db.Session()));
    EXPECT_EQ(db.Cli("SELECT group_concat(name) FROM pragma_table_info('Study');"), "Id,Name,Size\n");
    EXPECT_EQ(db.Cli("SELECT Size FROM Study;"), "5\n");
    UDBAddFieldCode add_note("Study", OwnedColumns({TextColumn("Note", "it's")}), 1);
    EXPECT_TRUE(add_note.Execute(&db.Session()));
    // The quote in the default must survive being written into the SQL statement.
    EXPECT_EQ(db.Cli("SELECT Note FROM Study;"), "it's\n");

    // Null names are accepted by the constructor and refused by Execute.
    EXPECT_FALSE(UDBRenameTableCode("Study", nullptr).Execute(&db.Session()));
    EXPECT_FALSE(UDBRenameTableCode(nullptr, "Other").Execute(&db.Session()));
    EXPECT_TRUE(UDBRenameTableCode("Study", "Series").Execute(&db.Session()));
    // The new name must not run as a second statement; the query below shows that Series is still
    // there.
    EXPECT_FALSE(UDBRenameTableCode("Series", "X; DROP TABLE Series").Execute(&db.Session()));
    EXPECT_EQ(db.Cli("SELECT name FROM sqlite_master WHERE type='table' AND name NOT LIKE 'sqlite%';"), "Series\n");

    // Renames need two lists of one length.
    EXPECT_FALSE(UDBRenameFieldCode("Series", {"Name", "Size"}, {"Title"}).Execute(&db.Session()));
    // Two empty lists have the same length but are refused too, as there is nothing to rename.
    EXPECT_FALSE(UDBRenameFieldCode("Series", {}, {}).Execute(&db.Session()));
    // The mismatched lists renamed nothing, not even the first pair, which would have been
    // complete.
    EXPECT_EQ(db.Cli("SELECT group_concat(name) FROM pragma_table_info('Series');"), "Id,Name,Size,Note\n");
    EXPECT_TRUE(UDBRenameFieldCode("Series", {"Name"}, {"Title"}).Execute(&db.Session()));
    EXPECT_EQ(db.Cli("SELECT Title FROM Series;"), "a\n");

    EXPECT_TRUE(UDBDeleteTableCode("Series").Execute(&db.Session()));
    EXPECT_FALSE(UDBDeleteTableCode("").Execute(&db.Session()));
    EXPECT_EQ(db.Cli("SELECT count(*) FROM sqlite_master WHERE name='Series';"), "0\n");

    // Every step refuses a missing session.
    EXPECT_FALSE(UDBDeleteTableCode("Series").Execute(nullptr));
    EXPECT_FALSE(create.Execute(nullptr));
    EXPECT_FALSE(UDBCreateTableCode("T", nullptr, 0).Execute(&db.Session()));
}

TEST(UpgradeSteps, DeleteFieldRebuildsTheTableWithItsIndexesAndRows)
{
    SchemaDb db;
    // One index mixes a dropped and a kept column, the other uses the dropped column alone, so
    // both outcomes can be seen.
    ASSERT_TRUE(db.Exec("CREATE TABLE Study (Id INTEGER PRIMARY KEY AUTOINCREMENT, Name TEXT, Size INTEGER DEFAULT 3, "
                        "Note TEXT);"
                        "CREATE INDEX Study_INDEX ON Study(Name,Size);"
                        "CREATE INDEX Study_INDEX1 ON Study(Size);"
                        "INSERT INTO Study(Name, Size, Note) VALUES('a', 1, 'x'), ('b', 2, 'y');"));
    UDBDeleteFieldCode drop("Study", {"Size"});
    ASSERT_TRUE(drop.Execute(&db.Session()));
    EXPECT_EQ(db.Cli("SELECT group_concat(name) FROM pragma_table_info('Study');"), "Id,Name,Note\n");
    // Rows keep their ids through the rebuild: id 1, 'a' and 'x' join to "1ax".
    EXPECT_EQ(db.Cli("SELECT Id || Name || Note FROM Study ORDER BY Id;"), "1ax\n2by\n");
    // Study_INDEX is made again without Size. Study_INDEX1 would have no column left and
    // disappears.
    EXPECT_EQ(db.Cli("SELECT name || ':' || sql FROM sqlite_master WHERE type='index' ORDER BY name;"),
              "Study_INDEX:CREATE INDEX Study_INDEX ON Study(Name)\n");
    // A name with this ending would be a leftover of the rebuild.
    EXPECT_EQ(db.Cli("SELECT count(*) FROM sqlite_master WHERE name LIKE '%invalid_temp';"), "0\n");
    EXPECT_EQ(db.Cli("PRAGMA integrity_check;"), "ok\n");
    EXPECT_FALSE(UDBDeleteFieldCode("Study", {}).Execute(&db.Session()));
    EXPECT_FALSE(UDBDeleteFieldCode("Missing", {"Name"}).Execute(&db.Session()));
}

TEST(UpgradeSteps, DataStepsDeleteUpdateAndRunSQL)
{
    SchemaDb db;
    ASSERT_TRUE(db.Exec("CREATE TABLE Study (Id INTEGER, Name TEXT);"
                        "INSERT INTO Study VALUES (1, 'a'), (2, 'b'), (3, 'c');"));
    UQueryExpression two;
    two.And(UQueryExpression::EqualExp("Id", 2));
    EXPECT_TRUE(UDBDeleteDataCode("Study", two).Execute(&db.Session()));
    // The container is sized for one pair before that pair is filled. The quote in the value must
    // reach the table as plain text.
    UDBValuePairContainer values;
    values.MakeValuePair(1);
    ASSERT_TRUE(values.InitOneValuePair("Name", "it's", DB_STRING, false));
    UQueryExpression three;
    three.And(UQueryExpression::EqualExp("Id", 3));
    EXPECT_TRUE(UDBUpdateDataCode("Study", values, three).Execute(&db.Session()));
    EXPECT_TRUE(UDBExecDMLCode("INSERT INTO Study VALUES (4, 'd');").Execute(&db.Session()));
    EXPECT_EQ(db.Cli("SELECT Id || Name FROM Study ORDER BY Id;"), "1a\n3it's\n4d\n");

    // The capture has to exist before the steps are built, because missing arguments are reported
    // by the constructors.
    ScopedCaptureLog capture;
    UDBDeleteDataCode no_table(nullptr, two);
    UDBUpdateDataCode no_table2(nullptr, values, three);
    UDBExecDMLCode no_sql(nullptr);
    EXPECT_EQ(capture.AssertCount("false"), 3);
    EXPECT_FALSE(no_table.Execute(&db.Session()));
    EXPECT_FALSE(no_table2.Execute(&db.Session()));
    EXPECT_FALSE(no_sql.Execute(&db.Session()));

    // The two steps nothing defines are reported when built and always fail.
    UDBInsertConstCode insert_const("Study", "a", "b");
    UDBInsertConstCode insert_const_null("Study", nullptr, "b");
    UDBInsertQueryCode insert_query;
    // The count is cumulative: 3 from above, 1 for insert_const, 2 for the one with a null
    // argument and 1 for insert_query, 7 in all. The three failed Execute calls in between added
    // none.
    EXPECT_EQ(capture.AssertCount("false"), 3 + 1 + 2 + 1);
    EXPECT_FALSE(insert_const.Execute(&db.Session()));
    EXPECT_FALSE(insert_query.Execute(&db.Session()));
    // Rows 1, 3 and 4 are left, so none of the failing steps changed the table.
    EXPECT_EQ(db.Cli("SELECT count(*) FROM Study;"), "3\n");
}
