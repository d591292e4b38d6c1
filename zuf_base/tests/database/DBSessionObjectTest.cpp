/*
 * Exercises storing, updating, reading and deleting one persistent object through a session on a
 * real SQLite file. The fixture opens a session in a temporary folder and creates the exam table;
 * the tests then pass Exam objects to the session. Field definitions hold offsets into the
 * object's data, so one shared set of definitions serves all Exam instances. The row id an object
 * receives on its first save ties it to its row: later saves update that row unless an insert is
 * forced. Results are checked on the object's members and by querying the file by its path through
 * SqliteCli.
 */
#include "CaptureLogOutput.h"
#include "SqliteFileTestSupport.h"
#include "UDBPropertyExp.h"
#include "UDBRecordSet.h"
#include "UDBSession.h"
#include "UPersistFieldDef.h"
#include "UPersistObject.h"
#include "UQueryExpression.h"
#include "UString.h"
#include "UTableDef.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace
{

struct SessionExamData
{
    std::int32_t id = 0;
    std::string name;
    double weight = 0.0;
    std::int32_t visits = 0; // written by updates only
};

// The count 4 in kSessionExamTable has to follow this array, and the names have to match both the
// CREATE TABLE text and ExamDefs.
const UTableFieldDef kSessionExamColumns[] = {
    {"id", DB_INT, false, 0, nullptr, 0.0f, true, true},
    {"name", DB_STRING, false, 0, nullptr, 0.0f, false, false},
    {"weight", DB_DOUBLE, false, 0, nullptr, 0.0f, false, false},
    {"visits", DB_INT, true, 0, nullptr, 0.0f, false, false},
};
const UTableDef kSessionExamTable = {"exam", kSessionExamColumns, 4, nullptr, 0, nullptr, nullptr, nullptr, 0,
                              nullptr, nullptr, nullptr, 0};

// Gives the byte distance of a member from the start of d. Definitions built from it fit whatever
// SessionExamData the object hands over, not just the instance measured here.
std::int64_t Offset(const SessionExamData& d, const void* member)
{
    return static_cast<const char*>(member) - reinterpret_cast<const char*>(&d);
}

const UPersistFieldDef* ExamDefs()
{
    // This instance is there for measuring and holds no row. It and the array are static, so they
    // are built once and the returned pointer stays valid for all Exam objects.
    static const SessionExamData d;
    // The two flags after the type say whether an insert and whether an update writes the field.
    // The id has neither and visits lacks the insert flag; since the key is taken as the first
    // field without the insert flag, id must stay ahead of visits.
    static const UPersistFieldDef defs[] = {
        UPersistFieldDef(&kSessionExamTable, "id", Offset(d, &d.id), DB_INT, false, false, -1, false, "main"),
        UPersistFieldDef(&kSessionExamTable, "name", Offset(d, &d.name), DB_STRING, true, true, -1, false, "main"),
        UPersistFieldDef(&kSessionExamTable, "weight", Offset(d, &d.weight), DB_DOUBLE, true, true, -1, false, "main"),
        UPersistFieldDef(&kSessionExamTable, "visits", Offset(d, &d.visits), DB_INT, false, true, -1, false, "main"),
    };
    return defs;
}

// Statement ids shared by all Exam objects through SetStmtID. They are globals because the objects
// hand over their addresses and come and go within a test; -1 is the starting value before a
// statement exists.
std::int32_t g_insertId = -1;
std::int32_t g_updateId = -1;

class Exam : public UPersistObject
{
public:
    // The base class is constructed before m_data, so it receives the address of storage whose
    // members do not exist yet. The 4 is the number of entries in ExamDefs.
    Exam() : UPersistObject(ExamDefs(), 4, &m_data) { SetStmtID(&g_insertId, &g_updateId); }
    Exam(const char* name, double weight) : Exam()
    {
        m_data.name = name;
        m_data.weight = weight;
    }
    SessionExamData m_data;
};

// AUTOINCREMENT makes SQLite keep the sqlite_sequence table, which the large row id test edits.
// The index and the trigger, which does nothing useful when fired, are there so that a save into
// another file has something to copy.
constexpr const char* kCreate =
    "CREATE TABLE exam(id INTEGER PRIMARY KEY AUTOINCREMENT, name TEXT, weight REAL, visits INTEGER DEFAULT 0);"
    "CREATE INDEX exam_name ON exam(name);"
    "CREATE TRIGGER exam_visit AFTER UPDATE OF visits ON exam BEGIN SELECT 1; END;";

class DBSessionObjectTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // A fatal failure in SetUp keeps the test body from running, so the tests can use
        // m_session without checking it.
        ASSERT_FALSE(m_dir.Path().empty());
        m_path = m_dir.File("objects.db");
        m_session = std::make_unique<UDBSession>(m_path.c_str());
        ASSERT_TRUE(m_session->ExecDML(kCreate));
    }

    // Members are destroyed in reverse order, so the session goes before the folder that holds its
    // file.
    TempFolder m_dir;
    std::string m_path;
    std::unique_ptr<UDBSession> m_session;
};
} // namespace

TEST_F(DBSessionObjectTest, SavingANewObjectWritesTheRowIdBackAndAForcedSaveInsertsAgain)
{
    Exam exam("first", 1.5);
    ASSERT_TRUE(exam.IsNewData());
    ASSERT_TRUE(m_session->Save(&exam));
    EXPECT_FALSE(exam.IsNewData());
    EXPECT_EQ(exam.GetRowData(), 1);
    EXPECT_EQ(exam.m_data.id, 1);
    // The object already has row 1, so a plain save would update it. Forcing the insert adds row 2
    // with the same values.
    ASSERT_TRUE(m_session->Save(&exam, true));
    EXPECT_EQ(exam.m_data.id, 1); // a forced save leaves the key member alone
    EXPECT_EQ(SqliteCli(m_path, "SELECT id, name, weight FROM exam;"), "1|first|1.5\n2|first|1.5\n");
}

TEST_F(DBSessionObjectTest, SavingAStoredObjectUpdatesItsOwnRowWithTheUpdateFields)
{
    Exam a("a", 1.0), b("b", 2.0);
    ASSERT_TRUE(m_session->Save(&a));
    ASSERT_TRUE(m_session->Save(&b));
    a.m_data.name = "a2";
    a.m_data.visits = 4; // an update-only field: written, never set to NULL
    ASSERT_TRUE(m_session->Save(&a));
    // Row 2 shows visits 0, not NULL: the insert leaves the column out and the table's default
    // applies. Row 1 shows the 4 written by the update.
    EXPECT_EQ(SqliteCli(m_path, "SELECT id, name, weight, quote(visits) FROM exam ORDER BY id;"), "1|a2|1.0|4\n2|b|2.0|0\n");
    EXPECT_TRUE(m_session->Update(static_cast<UPersistObjectInterface*>(&b)));
}

TEST_F(DBSessionObjectTest, UpdateByExpressionUpdatesTheFoundRowOrInserts)
{
    Exam a("a", 1.0);
    ASSERT_TRUE(m_session->Save(&a));
    // A new object without a row id. The expression finds row 1 by its name, so the weight there
    // goes from 1.0 to 9.0 and the object takes over row id 1.
    Exam by_name("a", 9.0);
    UQueryExpression exp;
    exp.And(UQueryExpression::EqualExp("name", "a"));
    ASSERT_TRUE(m_session->Update(&by_name, &exp));
    EXPECT_EQ(by_name.GetRowData(), 1);
    Exam other("zz", 3.0);
    UQueryExpression none;
    none.And(UQueryExpression::EqualExp("name", "zz"));
    ASSERT_TRUE(m_session->Update(&other, &none));
    EXPECT_EQ(other.GetRowData(), 2);
    EXPECT_EQ(other.m_data.id, 2);
    EXPECT_EQ(SqliteCli(m_path, "SELECT id, name, weight FROM exam ORDER BY id;"), "1|a|9.0\n2|zz|3.0\n");
    // A null expression is refused here; it does not mean every row.
    EXPECT_FALSE(m_session->Update(&other, nullptr));
    EXPECT_FALSE(m_session->Update(static_cast<UPersistObject*>(nullptr), &exp));
}

TEST_F(DBSessionObjectTest, ReadingWithAnExpressionThenNullReturnsEveryRowOnce)
{
    for (const char* name : {"a", "b", "c", "d"})
    {
        Exam e(name, 1.0);
        ASSERT_TRUE(m_session->Save(&e));
    }
    UQueryExpression exp;
    exp.And(UQueryExpression::NotEqualExp("name", "b"));
    UDBPropertyExp prop;
    prop.SetDescOrder("name");
    Exam reader;
    std::vector<std::string> names;
    // The call with an expression starts the query and delivers the first row. Calls with a null
    // expression step on through the same result, so d, c and a arrive in descending order with b
    // filtered out.
    bool more = m_session->Get(&exp, reader, &prop);
    while (more)
    {
        names.push_back(reader.m_data.name);
        EXPECT_EQ(reader.GetRowData(), reader.m_data.id);
        more = m_session->Get(nullptr, reader);
    }
    EXPECT_EQ(names, (std::vector<std::string>{"d", "c", "a"}));
    // Reading on after the end stays false and does not start the query again.
    EXPECT_FALSE(m_session->Get(nullptr, reader));
    // An expression without slots reads every row.
    UQueryExpression empty;
    int count = 0;
    for (bool row = m_session->Get(&empty, reader); row; row = m_session->Get(nullptr, reader))
        ++count;
    EXPECT_EQ(count, 4);
}

TEST_F(DBSessionObjectTest, ObjectsWithTheirOwnRecordSetAllowOtherStatementsBetweenReads)
{
    for (const char* name : {"a", "b", "c"})
    {
        Exam e(name, 1.0);
        ASSERT_TRUE(m_session->Save(&e));
    }
    ASSERT_TRUE(m_session->ExecDML("CREATE TABLE seen(name);"));
    Exam reader;
    // Makes the reader keep a record set of its own. The INSERT and the count query below run on
    // the same session between two reads and would otherwise compete for the session's set.
    reader.SetNeedSaveSet(true);
    UQueryExpression all;
    std::vector<std::string> names;
    for (bool row = m_session->Get(&all, reader); row; row = m_session->Get(nullptr, reader))
    {
        names.push_back(reader.m_data.name);
        // Statements between the reads: the reader's own set is not disturbed.
        ASSERT_TRUE(m_session->ExecDML(("INSERT INTO seen VALUES('" + reader.m_data.name + "');").c_str()));
        int n = 0;
        ASSERT_TRUE(m_session->Get(&n, DB_INT, "SELECT count(*) FROM exam;"));
        EXPECT_EQ(n, 3);
    }
    EXPECT_EQ(names, (std::vector<std::string>{"a", "b", "c"}));
    EXPECT_EQ(SqliteCli(m_path, "SELECT group_concat(name) FROM seen;"), "a,b,c\n");
}

TEST_F(DBSessionObjectTest, ReadingFromSqlText)
{
    Exam a("a", 1.25);
    ASSERT_TRUE(m_session->Save(&a));
    Exam reader;
    // The text selects the fields in the order of ExamDefs, with the rowid after them.
    ASSERT_TRUE(m_session->Get(reader, UString("SELECT id, name, weight, visits, rowid FROM exam;")));
    EXPECT_EQ(reader.m_data.name, "a");
    EXPECT_DOUBLE_EQ(reader.m_data.weight, 1.25);
    EXPECT_FALSE(m_session->Get(reader, static_cast<const char*>(nullptr)));
    EXPECT_FALSE(m_session->Get(reader, "SELECT id, name, weight, visits, rowid FROM exam WHERE 0;"));
}

TEST_F(DBSessionObjectTest, DeleteAndNullObjects)
{
    Exam a("a", 1.0), b("b", 2.0);
    ASSERT_TRUE(m_session->Save(&a));
    ASSERT_TRUE(m_session->Save(&b));
    ASSERT_TRUE(m_session->Delete(&a));
    EXPECT_EQ(SqliteCli(m_path, "SELECT group_concat(name) FROM exam;"), "b\n");
    ScopedCaptureLog cap;
    // The casts choose between the overloads for the interface and for the concrete object. The
    // three interface calls each report the same assertion; the concrete overload is called after
    // the count, so it does not enter the 3.
    EXPECT_FALSE(m_session->Save(static_cast<UPersistObjectInterface*>(nullptr)));
    EXPECT_FALSE(m_session->Update(static_cast<UPersistObjectInterface*>(nullptr)));
    EXPECT_FALSE(m_session->Delete(static_cast<UPersistObjectInterface*>(nullptr)));
    EXPECT_EQ(cap.AssertCount("p_obj!=NULL"), 3);
    EXPECT_FALSE(m_session->Save(static_cast<UPersistObject*>(nullptr), false));
}

TEST_F(DBSessionObjectTest, SavingIntoAnotherFileCreatesTheTableThenItsIndexesAndTriggers)
{
    Exam a("a", 1.0);
    const std::string target = m_dir.File("export/target.db");
    // The export folder does not exist yet, so this save has to create the folder, the file and
    // the table before it can insert the row.
    ASSERT_TRUE(m_session->Save(static_cast<UPersistObjectInterface*>(&a), UString(target.c_str())));
    EXPECT_EQ(SqliteCli(target, "SELECT name, weight FROM exam;"), "a|1.0\n");
    // The filter on type also hides sqlite_sequence, which SQLite adds as a table because of
    // AUTOINCREMENT.
    EXPECT_EQ(SqliteCli(target, "SELECT type, name FROM sqlite_master WHERE type <> 'table' ORDER BY name;"),
              "index|exam_name\ntrigger|exam_visit\n");
    // A second save finds the table and adds the row.
    Exam b("b", 2.0);
    ASSERT_TRUE(m_session->Save(static_cast<UPersistObjectInterface*>(&b), target.c_str()));
    EXPECT_EQ(SqliteCli(target, "SELECT group_concat(name) FROM exam;"), "a,b\n");
    EXPECT_EQ(SqliteCli(m_path, "SELECT count(*) FROM exam;"), "0\n"); // nothing written here

    // Reading one object back from that file.
    Exam reader;
    UQueryExpression exp;
    exp.And(UQueryExpression::EqualExp("name", "b"));
    ASSERT_TRUE(m_session->Get(&exp, reader, target.c_str()));
    EXPECT_EQ(reader.m_data.name, "b");
    UQueryExpression none;
    none.And(UQueryExpression::EqualExp("name", "none"));
    EXPECT_FALSE(m_session->Get(&none, reader, UString(target.c_str())));
}

TEST_F(DBSessionObjectTest, SavingATableThatIsMissingHereFails)
{
    // The definition of the exam table comes from the session's own database. With the table
    // dropped there is nothing to create the target table from, and the save fails.
    ASSERT_TRUE(m_session->ExecDML("DROP TABLE exam;"));
    Exam a("a", 1.0);
    const std::string target = m_dir.File("target.db");
    EXPECT_FALSE(m_session->Save(static_cast<UPersistObjectInterface*>(&a), target.c_str()));
}

TEST_F(DBSessionObjectTest, RowIdsBeyondThirtyTwoBitsStayWithTheirObject)
{
    // The next id will be 5000000001. Cut to 32 bits that is 5000000001 - 4294967296 = 705032705,
    // the id given to the alias row. The INSERT must come first, because sqlite_sequence has no
    // row for exam to update until something has been inserted.
    constexpr std::int64_t kSeq = 5000000000LL;
    // A row whose id a 32-bit cut of the big id would name.
    ASSERT_TRUE(m_session->ExecDML(("INSERT INTO exam(id, name) VALUES(" + std::to_string(kSeq + 1 - 4294967296LL) +
                                    ", 'alias'); UPDATE sqlite_sequence SET seq = " + std::to_string(kSeq) +
                                    " WHERE name = 'exam';")
                                       .c_str()));
    Exam big("big", 1.0);
    ScopedCaptureLog cap;
    ASSERT_TRUE(m_session->Save(&big));
    EXPECT_EQ(big.GetRowData(), kSeq + 1);
    EXPECT_EQ(big.m_data.id, 0); // the 32-bit key member cannot hold it
    EXPECT_EQ(cap.AssertCount("n_row_id <= INT32_MAX"), 1);
    big.m_data.name = "big2";
    // The update has to go by the 64-bit row id, since the key member is still 0. Had the id been
    // cut, the alias row would now be named big2.
    ASSERT_TRUE(m_session->Save(&big));
    EXPECT_EQ(SqliteCli(m_path, "SELECT id, name FROM exam ORDER BY id;"),
              std::to_string(kSeq + 1 - 4294967296LL) + "|alias\n" + std::to_string(kSeq + 1) + "|big2\n");
    Exam reader;
    UQueryExpression exp;
    exp.And(UQueryExpression::EqualExp("name", "big2"));
    ASSERT_TRUE(m_session->Get(&exp, reader));
    EXPECT_EQ(reader.GetRowData(), kSeq + 1);
}
