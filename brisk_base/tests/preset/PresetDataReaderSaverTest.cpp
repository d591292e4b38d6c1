/*
 * Reads preset rows out of an SQLite file and writes them back, checking both directions against a
 * small table. The fixture gives each test a fresh file with three rows and an open session; the
 * tests that check the written file close that session first. The reader turns a query's rows into
 * objects and walks them with a cursor. The saver empties the listed tables first and then inserts
 * its queued rows, stopping at the first failure, so undoing a half-written batch is left to the
 * transaction of its caller.
 */
#include "CaptureLogOutput.h"
#include "PresetTestRecords.h"
#include "SqliteFileTestSupport.h"
#include "UDBSession.h"
#include "UPresetDataReader.h"
#include "UPresetDataSaver.h"
#include "UQueryExpression.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace
{

// A record of a table that no database of these tests has.
const UTableFieldDef kMissingColumns[] = {{"Name", DB_STRING, false, 0, nullptr, 0.0f, false, false}};
// The 1 is the length of kMissingColumns and has to follow it when a column is added.
const UTableDef kMissingTable = {"MissingTable", kMissingColumns, 1, nullptr, 0, nullptr, nullptr,
                                 nullptr,        0,               nullptr, nullptr, nullptr, 0};
struct MissingData
{
    std::string strName;
};
// SetStmtID gets the addresses of these two, so they live at namespace scope and outlast the rows
// that hand them over.
std::int32_t g_nMissingInsert = -1;
std::int32_t g_nMissingUpdate = -1;
// A row whose insert must fail because its table does not exist. Queued between two good rows, it
// shows where a batch ends.
class MissingRow : public UPersistObject
{
public:
    // The base constructor runs before m_Data is constructed, so at that point it can be given the
    // address but no usable string.
    MissingRow() : UPersistObject(Defs(), 1, &m_Data) { SetStmtID(&g_nMissingInsert, &g_nMissingUpdate); }
    // Gives a fresh, empty row; the text in m_Data is not carried over.
    UPersistObject* Clone() const override { return new MissingRow(); }
    MissingData m_Data;

private:
    static const UPersistFieldDef* Defs()
    {
        // Built on the first call and kept until the program ends, so the pointer handed to the
        // base stays valid for any number of rows.
        static const UPersistFieldDef defs[] = {
            UPersistFieldDef(&kMissingTable, "Name", 0, DB_STRING, true, true, -1, false, "main")};
        return defs;
    }
};

// Lets a test queue rows without listing their tables, as derived savers do.
class RowOnlySaver : public UPresetDataSaver
{
public:
    // Queues the row but leaves its table unlisted, so Save adds it to the rows already there
    // instead of replacing them.
    void Add(UPersistObject* p_row) { AddData(p_row); }
    // Names a table for Save to empty, whether or not a row is queued for it.
    void List(const std::string& table) { AddDataInfo(table); }
};

// m_Folder is declared first and therefore destroyed last, after the session that holds a file in
// it.
class PresetDataTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        m_strFile = m_Folder.File("preset.db");
        // EM1 is used for the first and third row, so a query for it has to skip the row in
        // between.
        SqliteCli(m_strFile, std::string(kCreatePresetItem) +
                           "INSERT INTO PresetItem VALUES('EM1',1,'a');"
                           "INSERT INTO PresetItem VALUES('EM2',2,'b');"
                           "INSERT INTO PresetItem VALUES('EM1',3,'c');");
        m_pSession = std::make_unique<UDBSession>(m_strFile.c_str());
        // A fatal failure in SetUp keeps the test body from running, so the tests can use the
        // session without checking it again.
        ASSERT_TRUE(m_pSession->IsDBOpenSuccess());
    }
    // A test may already have closed the session; resetting an empty pointer does nothing.
    void TearDown() override { m_pSession.reset(); }

    // Gives one line per row with the columns joined by bars, such as EM1|1|a. The rowid order
    // keeps the result in order of insertion.
    std::string Rows() { return SqliteCli(m_strFile, "SELECT ExamModeID, ProbeIndex, Name FROM PresetItem ORDER BY rowid;"); }

    TempFolder m_Folder;
    std::string m_strFile;
    std::unique_ptr<UDBSession> m_pSession;
};

// Starts from the first row wherever the cursor stood and leaves it past the end, so a caller that
// wants a row afterwards must reset the reader. The cast holds because these tests read with a
// PresetItem prototype.
std::vector<std::string> ReaderNames(UPresetDataReader& reader)
{
    std::vector<std::string> names;
    for (reader.Reset(); reader.HasData(); reader.Next())
        names.push_back(static_cast<PresetItem*>(*reader)->m_Data.strName);
    return names;
}
} // namespace

TEST_F(PresetDataTest, ReaderWalksTheRowsOfItsQuery)
{
    PresetItem prototype;
    struct Case
    {
        const char* what;
        std::string condition; // empty: no query at all
        std::vector<std::string> names;
    };
    const Case cases[] = {
        {"no query reads every row", "", {"a", "b", "c"}},
        {"a text condition", UQueryExpression::EqualExp("ExamModeID", std::string("EM1")), {"a", "c"}},
        {"a condition that selects nothing", UQueryExpression::EqualExp("ProbeIndex", 9), {}},
    };
    for (const Case& c : cases)
    {
        UPresetDataReader reader(&prototype);
        UQueryExpression query;
        if (!c.condition.empty())
            query.And(c.condition);
        // Read answers whether rows were found, not merely whether the statement ran: ProbeIndex 9
        // matches nothing, so the result is false and the size 0. A null query means no condition.
        const bool read = reader.Read(m_pSession.get(), c.condition.empty() ? nullptr : &query);
        EXPECT_EQ(read, !c.names.empty()) << c.what;
        EXPECT_EQ(reader.Size(), static_cast<int>(c.names.size())) << c.what;
        EXPECT_EQ(ReaderNames(reader), c.names) << c.what;
        if (c.names.empty())
        {
            EXPECT_FALSE(reader.HasData());
            EXPECT_EQ(*reader, nullptr);
        }
    }
    EXPECT_TRUE(prototype.m_Data.strName.empty()) << "the prototype is never filled";
}

TEST_F(PresetDataTest, ReaderCursorStopsAtTheEndAndResets)
{
    PresetItem prototype;
    UPresetDataReader reader(&prototype);
    ASSERT_TRUE(reader.Read(m_pSession.get(), nullptr));
    UPersistObject* first = *reader;
    ASSERT_NE(first, nullptr);
    EXPECT_NE(first, &prototype);
    // The cursor starts on a. Two steps reach b and c and succeed, the third passes the end and
    // fails, and a further step stays there.
    EXPECT_TRUE(reader.Next());
    EXPECT_TRUE(reader.Next());
    EXPECT_FALSE(reader.Next());
    EXPECT_FALSE(reader.Next());
    EXPECT_EQ(*reader, nullptr);
    reader.Reset();
    // The same pointer comes back, so a reset moves the cursor and does not read the rows again.
    EXPECT_EQ(*reader, first);

    // A second read appends behind the rows already held.
    UQueryExpression query;
    query.And(UQueryExpression::EqualExp("ProbeIndex", 2));
    EXPECT_TRUE(reader.Read(m_pSession.get(), &query));
    EXPECT_EQ(ReaderNames(reader), (std::vector<std::string>{"a", "b", "c", "b"}));
    reader.Reset();
    EXPECT_EQ(*reader, first) << "earlier rows never move";
}

TEST_F(PresetDataTest, ReaderWithoutPrototypeOrSessionReadsNothing)
{
    PresetItem prototype;
    UPresetDataReader no_session(&prototype);
    EXPECT_FALSE(no_session.Read(nullptr, nullptr));
    EXPECT_EQ(no_session.Size(), 0);
    UPresetDataReader no_prototype(nullptr);
    EXPECT_FALSE(no_prototype.Read(m_pSession.get(), nullptr));
    EXPECT_EQ(no_prototype.Size(), 0);
    EXPECT_EQ(*no_prototype, nullptr);
}

TEST_F(PresetDataTest, SaverReplacesTheTableByItsRows)
{
    // A row read from the table is inserted again as a new row.
    PresetItem prototype;
    UPresetDataReader reader(&prototype);
    UQueryExpression query;
    query.And(UQueryExpression::EqualExp("Name", std::string("b")));
    ASSERT_TRUE(reader.Read(m_pSession.get(), &query));
    UPersistObject* read_row = *reader;
    ASSERT_NE(read_row->GetRowData(), 0);

    PresetItem x("EM9", 7, "it's x");
    UPresetDataSaver saver;
    // Update queues the row and also lists its table for emptying, which is why a and c are gone
    // after Save.
    saver.Update(&x);
    // A null row is skipped; the save below still succeeds with the two real rows.
    saver.Update(nullptr);
    saver.Update(read_row);
    // The saver is run inside a transaction that the test opens and commits itself.
    ASSERT_TRUE(m_pSession->StartTransaction());
    ASSERT_TRUE(saver.Save(m_pSession.get()));
    ASSERT_TRUE(m_pSession->CommitTransaction());
    m_pSession.reset();
    // The apostrophe in the text arrives unchanged, so it did not end the SQL string early.
    EXPECT_EQ(Rows(), "EM9|7|it's x\nEM2|2|b\n");
    EXPECT_EQ(SqliteCli(m_strFile, "SELECT COUNT(DISTINCT rowid) FROM PresetItem;"), "2\n");
}

TEST_F(PresetDataTest, EmptySaverSucceedsAndChangesNothing)
{
    UPresetDataSaver saver;
    EXPECT_TRUE(saver.Save(m_pSession.get()));
    // A missing session fails even when there is nothing to save.
    EXPECT_FALSE(saver.Save(nullptr));
    m_pSession.reset();
    EXPECT_EQ(Rows(), "EM1|1|a\nEM2|2|b\nEM1|3|c\n");
}

TEST_F(PresetDataTest, SaverStopsAtTheFirstFailure)
{
    {
        // A listed table that cannot be emptied: nothing is inserted.
        PresetItem x("EM9", 7, "x");
        RowOnlySaver saver;
        // Listed tables are emptied before rows are inserted, so this failure comes before x is
        // reached.
        saver.List("MissingTable");
        saver.Add(&x);
        EXPECT_FALSE(saver.Save(m_pSession.get()));
    }
    {
        // A row that cannot be inserted ends the batch; the rows before it
        // stay written (the service's transaction undoes them).
        PresetItem y("EM8", 8, "y");
        MissingRow missing;
        PresetItem z("EM7", 9, "z");
        RowOnlySaver saver;
        // No table is listed, so the three old rows stay. EM8 is written, the missing table fails,
        // and EM7 is not tried.
        saver.Add(&y);
        saver.Add(&missing);
        saver.Add(&z);
        EXPECT_FALSE(saver.Save(m_pSession.get()));
    }
    m_pSession.reset();
    EXPECT_EQ(Rows(), "EM1|1|a\nEM2|2|b\nEM1|3|c\nEM8|8|y\n");
}

TEST_F(PresetDataTest, SaverRefusesTableNamesThatAreNotPlainIdentifiers)
{
    // Each name breaks the rule in its own way: a second statement, a condition, a schema prefix,
    // quotes and a leading digit. SQLite cannot bind a table name as a parameter, so the name has
    // to become part of the statement text.
    const char* names[] = {
        "PresetItem; DROP TABLE PresetItem",
        "PresetItem WHERE Name = 'a' OR 1",
        "main.PresetItem",
        "\"PresetItem\"",
        "9PresetItem",
    };
    for (const char* name : names)
    {
        ScopedCaptureLog log;
        PresetItem x("EM9", 7, "x");
        RowOnlySaver saver;
        // The good name comes first on purpose. If names were checked one by one while emptying,
        // PresetItem would already be empty when the bad one is refused.
        saver.List("PresetItem");
        saver.List(name);
        saver.Add(&x);
        EXPECT_FALSE(saver.Save(m_pSession.get())) << name;
        // The log is created anew for each name, so the count of one belongs to this name alone.
        EXPECT_EQ(log.AssertCount("IsPlainSQLName(str_table.c_str())"), 1) << name;
    }
    m_pSession.reset();
    EXPECT_EQ(Rows(), "EM1|1|a\nEM2|2|b\nEM1|3|c\n") << "no table was emptied";
}
