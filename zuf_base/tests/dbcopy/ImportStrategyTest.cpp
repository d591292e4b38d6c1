/*
 * Checks how rows of a table in another database file are brought into the session's own table.
 * For each import a strategy object decides what happens to the rows already there: they stay, all
 * give way, or only those with matching keys give way. The fixture builds a receiving and an
 * import file with the sqlite3 program, and the outcome is read back with that program. Further
 * tests cover column maps, refused deletes, unreachable files, linked files and names full of
 * quotes.
 */
#include "DBCopyTestSupport.h"
#include "UAppendImpStrategy.h"
#include "UOverwriteImpStrategy.h"
#include "UUpdateImpStrategy.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <memory>
#include <string>
#include <vector>

namespace
{
using Access = UDBSessionTestAccess;

// The names must match the columns of kScanTable. Image alone is marked DB_FILE_PATH, which makes
// it the source of the linked files.
const UTableFieldDef kScanColumns[] = {{"Patient", DB_STRING, false, 0, nullptr, 0.0f, false, false},
                                       {"Series", DB_INT, false, 0, nullptr, 0.0f, false, false},
                                       {"Note", DB_STRING, false, 0, nullptr, 0.0f, false, false},
                                       {"Image", DB_FILE_PATH, false, 0, nullptr, 0.0f, false, false}};
const UTableDef kScan = {"Scan", kScanColumns, 4, nullptr, 0, nullptr, nullptr, nullptr, 0, nullptr, nullptr, nullptr, 0};

const char* kScanTable = "CREATE TABLE Scan(Patient TEXT, Series INT, Note TEXT, Image TEXT);\n";

class ImportStrategyTest : public ::testing::Test
{
protected:
    ImportStrategyTest() : m_path(m_dir.File("main.db")), m_source(m_dir.File("import.db")) {}
    void SetUp() override { Prepare(); }
    // Both files afresh, and a session on the receiving one.
    void Prepare()
    {
        // The old session goes first, so that its file is closed before it is removed and built
        // anew. In the first run there is no file to remove, and the failed removal does no harm.
        m_session.reset();
        std::remove(m_path.c_str());
        std::remove(m_source.c_str());
        // The keys are chosen so that exactly one pair, p1 and 1, occurs in both files; the other
        // imported row, p2 and 2, is new.
        MakeDb(m_path, std::string(kScanTable) + "INSERT INTO Scan VALUES('p1', 1, 'old', ''), ('p1', 2, 'keep', ''), "
                                                 "('p2', 1, 'keep', '');\n");
        MakeDb(m_source, std::string(kScanTable) + "INSERT INTO Scan VALUES('p1', 1, 'new', '/a/x.dcm'), "
                                                   "('p2', 2, 'added', '');\n");
        m_session = std::make_unique<UDBSession>(m_path.c_str());
        ASSERT_TRUE(m_session->IsDBOpenSuccess());
    }
    // Sorting by Note as well fixes the order of rows with equal keys: after an append, 'new'
    // comes before 'old'.
    std::string Rows() { return Cli(m_path, "SELECT Patient, Series, Note FROM Scan ORDER BY Patient, Series, Note;"); }
    bool Import(UImportStrategy& strategy) { return Access::Import(*m_session, m_source.c_str(), "Scan", nullptr, &strategy); }

    TempFolder m_dir;
    std::string m_path;
    std::string m_source;
    std::unique_ptr<UDBSession> m_session;
};

TEST_F(ImportStrategyTest, EachStrategyTreatsTheRowsAlreadyThereItsOwnWay)
{
    struct Case
    {
        const char* name;
        // The unique_ptr makes a case movable but not copyable. The cases are therefore pushed one
        // by one, as an initializer list would have to copy them into the vector.
        std::unique_ptr<UImportStrategy> strategy;
        const char* expected;
    };
    std::vector<Case> cases;
    // Appending checks no keys: 3 rows plus 2 give 5, with p1 and 1 there twice.
    cases.push_back({"append", std::make_unique<UAppendImpStrategy>(&kScan, std::vector<UFieldMap>{}),
                     "p1|1|new\np1|1|old\np1|2|keep\np2|1|keep\np2|2|added\n"});
    cases.push_back({"overwrite", std::make_unique<UOverwriteImpStrategy>(&kScan, std::vector<UFieldMap>{}),
                     "p1|1|new\np2|2|added\n"});
    // Only the row whose two keys both match gives way: ('p1', 2) and
    // ('p2', 1) share one key each with an imported row.
    cases.push_back({"update",
                     std::make_unique<UUpdateImpStrategy>(&kScan, std::vector<UFieldMap>{},
                                                          std::vector<const char*>{"Patient", "Series"}),
                     "p1|1|new\np1|2|keep\np2|1|keep\np2|2|added\n"});
    for (Case& c : cases)
    {
        // Each strategy starts from fresh files, as the one before has changed the table.
        Prepare();
        ASSERT_TRUE(Import(*c.strategy)) << c.name;
        EXPECT_EQ(Rows(), c.expected) << c.name;
        EXPECT_FALSE(m_session->IsDBInTransaction()) << c.name;
    }
}

TEST_F(ImportStrategyTest, AFailedDeleteFailsTheImportAndLeavesTheTable)
{
    // The table refuses deletes; inserts still work, so an import that went
    // on after the failed delete would add the rows beside the old ones.
    ASSERT_TRUE(m_session->ExecDML(
        "CREATE TRIGGER NoDelete BEFORE DELETE ON Scan BEGIN SELECT RAISE(ABORT, 'kept'); END;"));
    const std::string before = Dump(m_path);
    UOverwriteImpStrategy overwrite(&kScan, {});
    UUpdateImpStrategy update(&kScan, {}, {"Patient", "Series"});
    // Both strategies run on the same files without a new Prepare(), because a failed import has
    // to leave the table as it was. The element type is written out, since the two pointers have
    // different types.
    for (UImportStrategy* strategy : std::vector<UImportStrategy*>{&overwrite, &update})
    {
        EXPECT_FALSE(Import(*strategy));
        EXPECT_FALSE(m_session->IsDBInTransaction());
        EXPECT_EQ(Dump(m_path), before);
    }
}

TEST_F(ImportStrategyTest, UpdateMatchesAnyNumberOfImportedRows)
{
    // Thousands of imported keys: a statement listing them would be far
    // longer than any fixed buffer.
    std::string rows = "INSERT INTO Scan(Patient, Series, Note) VALUES";
    // Makes the keys 0 to 2999, all with the same patient.
    for (int i = 0; i < 3000; ++i)
        rows += std::string(i ? "," : "") + "('bulk patient with a long name', " + std::to_string(i) + ", 'n')";
    // The import file still holds its two rows from Prepare(); these are added to it.
    MakeDb(m_source, rows + ";\n");
    // 2999 is the last imported key, so that row must give way; 3000 is one past it and must stay.
    ASSERT_TRUE(m_session->ExecDML("INSERT INTO Scan(Patient, Series, Note) VALUES('bulk patient with a long name', "
                                   "2999, 'replaced'), ('bulk patient with a long name', 3000, 'stays');"));
    UUpdateImpStrategy update(&kScan, {}, {"Patient", "Series"});
    ASSERT_TRUE(Import(update));
    // A comparison is 1 or 0 in SQLite, so each sum counts the rows with that note. 3000 imported
    // rows and the one that stays make 3001.
    EXPECT_EQ(Cli(m_path, "SELECT count(*), sum(Note = 'replaced'), sum(Note = 'stays') FROM Scan "
                          "WHERE Patient LIKE 'bulk%';"),
              "3001|0|1\n");
}

TEST_F(ImportStrategyTest, UpdateWithoutKeysAttachesNothing)
{
    // Without keys there is no way to tell which rows match, and the import is refused.
    UUpdateImpStrategy update(&kScan, {}, {});
    const std::string before = Dump(m_path);
    EXPECT_FALSE(Import(update));
    EXPECT_EQ(Dump(m_path), before);
    // The alias could not be attached here if the refused import had left it in use.
    EXPECT_TRUE(m_session->AttachDatabase(m_source.c_str(), UDBSession::s_szTmpDBAlias));
}

TEST_F(ImportStrategyTest, MapsFillNamedColumnsFromColumnsOrExpressions)
{
    // Each pair gives the receiving column and then a source column or an SQL expression: "Series
    // + 10" turns 1 and 2 into 11 and 12. Image has no pair, so it becomes NULL and not an empty
    // text.
    const std::vector<UFieldMap> maps = {{"Patient", "Patient"}, {"Series", "Series + 10"}, {"Note", "'mapped'"}};
    UAppendImpStrategy append(&kScan, maps);
    ASSERT_TRUE(Import(append));
    EXPECT_EQ(Cli(m_path, "SELECT Patient, Series, Note, quote(Image) FROM Scan WHERE Series > 10 ORDER BY Series;"),
              "p1|11|mapped|NULL\np2|12|mapped|NULL\n");
}

TEST_F(ImportStrategyTest, AnEmptyImportedTableCommitsAndChangesNothing)
{
    // Runs on the existing import file, so the table stays and only its rows go.
    MakeDb(m_source, "DELETE FROM Scan;");
    const std::string before = Rows();
    UAppendImpStrategy append(&kScan, {});
    EXPECT_TRUE(Import(append));
    EXPECT_EQ(Rows(), before);
}

TEST_F(ImportStrategyTest, AFileThatCannotBeAttachedFailsTheImport)
{
    UAppendImpStrategy append(&kScan, {});
    EXPECT_FALSE(Access::Import(*m_session, m_dir.File("missing/x.db").c_str(), "Scan", nullptr, &append));
    EXPECT_FALSE(m_session->IsDBInTransaction());
}

TEST_F(ImportStrategyTest, LinkedFilesComeFromTheFilePathColumns)
{
    struct Case
    {
        const char* name;
        std::vector<UFieldMap> maps;
        std::vector<std::string> expected;
    };
    // Without maps the column's own text is taken, and the empty Image of p2 gives no file. With a
    // map its expression is worked out per row, giving one path for p1 and one for p2. Once there
    // are maps, a path column without one gives nothing.
    const Case cases[] = {
        {"no maps", {}, {"/a/x.dcm"}},
        {"mapped", {{"Image", "'/b/' || Patient"}}, {"/b/p1", "/b/p2"}},
        {"path column not mapped", {{"Note", "Note"}}, {}},
    };
    for (const Case& c : cases)
    {
        UAppendImpStrategy append(&kScan, c.maps);
        // The first entry shows that the call adds to the list and does not clear it.
        std::vector<std::string> files{"kept"};
        append.GetImportLinkFileLst(files, m_session.get(), m_source.c_str(), "Scan", nullptr);
        std::vector<std::string> expected{"kept"};
        expected.insert(expected.end(), c.expected.begin(), c.expected.end());
        EXPECT_EQ(files, expected) << c.name;
    }
    // The alias is free again.
    EXPECT_TRUE(m_session->AttachDatabase(m_source.c_str(), UDBSession::s_szTmpDBAlias));
}

TEST_F(ImportStrategyTest, NamesAndPathsAreNeverTakenForSQL)
{
    // A file name and a table name full of SQL characters.
    const std::string odd_file = m_dir.File("it's; DETACH main; --.db");
    // Inside a quoted SQL name a double quote is written twice, so the table is really called
    // we"ird's; that plain form is what the calls below pass.
    MakeDb(odd_file, "CREATE TABLE \"we\"\"ird's\"(v INT);\nINSERT INTO \"we\"\"ird's\" VALUES(1), (2);\n");
    ASSERT_TRUE(m_session->ExecDML("CREATE TABLE \"we\"\"ird's\"(v INT);"));
    // An append without maps gets by without a table definition.
    UAppendImpStrategy append(nullptr, {});
    ASSERT_TRUE(Access::Import(*m_session, odd_file.c_str(), "we\"ird's", nullptr, &append));
    EXPECT_EQ(Cli(m_path, "SELECT sum(v) FROM \"we\"\"ird's\";"), "3\n");
    // Merging brings the same rows 1 and 2 in again, which takes the sum from 3 to 6.
    ASSERT_TRUE(m_session->MergeTable("we\"ird's", odd_file.c_str(), "we\"ird's"));
    EXPECT_EQ(Cli(m_path, "SELECT sum(v) FROM \"we\"\"ird's\";"), "6\n");
}
} // namespace
