// The older-format measurement table and find table over a real SQLite file
// in a temporary folder: saving and index assignment, the reads and checks,
// display methods, renumbering after an assigned value goes, the clearing
// operations, bound values (quotes, LIKE characters, table names) and the
// statement-cache slots. The sqlite3 program writes the rows a test starts
// from and reads back what is left.

#include "MeasDefFixture.h"
#include "SavedTimesAccessor.h"
#include "ScopedAssertRecorder.h"
#include "SqliteFileTestSupport.h"
#include "UDBSession.h"
#include "UDBValuePair.h"
#include "UIndexIndicator.h"
#include "UMeasDataInfo.h"
#include "UMeasFindRowData.h"
#include "UMeasPresetInfoAccessor.h"
#include "UMeasRowData.h"
#include "UQueryExpression.h"
#include "UUnivMeasData.h"
#include "UUnivMeasFindData.h"
#include "UUnivMeasFindTable.h"
#include "UUnivMeasTable.h"

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

namespace
{
// Three tables of the older format. The first two take the same column list in InsertSql, so one
// helper can fill either; the find table has other columns and is filled with plain SQL.
constexpr const char* kTable = "HistMeasTable";
constexpr const char* kOtherTable = "PrevMeasTable";
constexpr const char* kFindTable = "MeasFindTable";
constexpr int kUnivItem = 6001; // a measured item of the definition fixture
constexpr const char* kQual = "Loc=1";
// These identifiers differ only in their last digit. The deletion tests put them in the
// ControllerUID column, one for each value row, so that a request can point at exactly one row.
constexpr const char* kGuidA = "A1B2C3D4-0000-0000-0000-00000000000A";
constexpr const char* kGuidB = "A1B2C3D4-0000-0000-0000-00000000000B";
constexpr const char* kGuidC = "A1B2C3D4-0000-0000-0000-00000000000C";
constexpr const char* kGuidD = "A1B2C3D4-0000-0000-0000-00000000000D";

// One row of the measurement table as the test writes it.
struct Hist
{
    // The defaults describe a plain measured value: kind 0, index 0, and unit 3002, which the
    // display tests compare as millimetres against 3001 for centimetres. A test changes only the
    // fields its case is about.
    int item = kUnivItem;
    std::string qual = kQual;
    int kind = 0;
    int index = 0;
    std::string value = "1";
    int unit = 3002;
    int type = 0;
    int category = 18;
    std::string meas_guid;
    std::string controller;
    std::string data_guid;
};

// The order of arguments is index, value, kind, qualifier, item, so H(-3, "-1", 6) is a kind-6 row
// at index -3 holding "-1". Info() below takes the qualifier and item before the kind; keep the
// two apart when adding cases.
Hist H(int index, const std::string& value, int kind = 0, const std::string& qual = kQual, int item = kUnivItem)
{
    Hist h;
    h.index = index;
    h.value = value;
    h.kind = kind;
    h.qual = qual;
    h.item = item;
    return h;
}

// Makes an SQL text literal by doubling each single quote inside it: Loc='1' becomes 'Loc=''1'''.
// Without the doubling a qualifier with quotes would end the literal early and the insert would
// fail.
std::string Quoted(const std::string& text)
{
    std::string out = "'";
    for (char c : text)
        out += c == '\'' ? std::string("''") : std::string(1, c);
    return out + "'";
}

// Gives one statement for each row, in the order of the vector. Rowids then follow that order, and
// the dumps sort by rowid, so a position in the vector is also a position in the dump. An empty
// vector gives an empty text, which still works because the helper that runs it may have pending
// SQL to send.
std::string InsertSql(const std::vector<Hist>& rows, const char* table)
{
    std::string sql;
    for (const Hist& h : rows)
    {
        // TAG_SeriesIndex, MeasId, Edit, Valid, ScanMode and RptDisplay are the same for every row
        // written here. A test that needs other values in them has to write its own INSERT, as the
        // column-by-column test does.
        sql += std::string("INSERT INTO ") + table +
               " (TAG_SeriesIndex, Category, MeasId, MeasGUId, Qualifier, DataId, DataGUId, DataItemId, ResultNo, "
               "Value, Edit, Unit, DataType, Valid, ScanMode, RptDisplay, ControllerUID) VALUES (0, " +
               std::to_string(h.category) + ", 0, " + Quoted(h.meas_guid) + ", " + Quoted(h.qual) + ", " +
               std::to_string(h.item) + ", " + Quoted(h.data_guid) + ", " + std::to_string(h.kind) + ", " +
               std::to_string(h.index) + ", " + Quoted(h.value) + ", 0, " + std::to_string(h.unit) + ", " +
               std::to_string(h.type) + ", 1, 1, 1, " + Quoted(h.controller) + ");\n";
    }
    return sql;
}

// The dump line of a row: item, qualifier, kind, index and value.
std::string Line(const Hist& h)
{
    return std::to_string(h.item) + "|" + h.qual + "|" + std::to_string(h.kind) + "|" + std::to_string(h.index) +
           "|" + h.value + "\n";
}

// Joins the dump lines in vector order, so the result can be compared directly with Dump() when
// the list holds exactly the rows that should be left.
std::string Lines(const std::vector<Hist>& rows)
{
    std::string out;
    for (const Hist& h : rows)
        out += Line(h);
    return out;
}

// The dump lines of the rows at the given places.
std::string Picked(const std::vector<Hist>& rows, const std::vector<int>& places)
{
    std::string out;
    for (int n : places)
        out += Line(rows[static_cast<size_t>(n)]);
    return out;
}

// The save flag goes into m_bValid: true asks SaveData to save, false asks it to delete. One data
// item is added for each kind and only its kind is set, since these tests look at which kinds are
// present and not at the numbers.
UUnivMeasData Datum(bool b_save, int n_index, std::vector<int> kinds = {0})
{
    UUnivMeasData data;
    data.m_nItemId = kUnivItem;
    data.m_strQualifier = kQual;
    data.m_nMeasSequence = n_index;
    data.m_bValid = b_save;
    for (int kind : kinds)
    {
        UResultDataItem value;
        value.m_nKind = kind;
        data.m_vecData.push_back(value);
    }
    return data;
}

// The special indices used in requests are -1 for the average, -2 for the latest value, -3 for the
// display method row, -4 for "assign the next index" and -8 for no particular index. The kind
// comes last and defaults to 0, the measured value.
UMeasDataInfo Info(int n_index, const std::string& qual = kQual, int item = kUnivItem, int kind = 0)
{
    UMeasDataInfo info;
    info.m_nItemId = item;
    info.m_strQualifier = qual;
    info.m_nIndex = n_index;
    info.m_nDataItemId = kind;
    return info;
}

// Keeps the order in which the rows were read, so a comparison checks the row order as well as the
// choice of rows.
std::vector<int> UnivIndices(const std::vector<UMeasRowData>& rows)
{
    std::vector<int> out;
    for (const UMeasRowData& row : rows)
        out.push_back(row.m_nIndex);
    return out;
}

std::vector<int> ItemIds(const std::vector<UMeasRowData>& rows)
{
    std::vector<int> out;
    for (const UMeasRowData& row : rows)
        out.push_back(row.m_nDataId);
    return out;
}

// Only the first m_nCount entries of the array are in use. Whatever lies behind them is left out,
// so that a comparison does not depend on stale or unset slots.
std::vector<int> Used(const UIndexIndicator& indicator)
{
    return std::vector<int>(indicator.m_aIndex, indicator.m_aIndex + indicator.m_nCount);
}

// A store file in a temporary folder with the tables of the older format.
// The sqlite3 program makes the tables together with the first rows a test
// writes, so that a case costs as few runs of the program as it can.
class UnivTableFile
{
public:
    // Only reads the script; nothing is run yet. The member order matters: m_folder is declared
    // before m_strDb, which is built from it, and m_pSession comes after both, so on destruction
    // the session closes before the folder goes.
    UnivTableFile() : m_strDb(m_folder.File("meas.pid")), m_strPending(meas_test::ReadTestScript("store/univ-tables.sql"))
    {
        // A constructor cannot use ASSERT_*, which returns from the function, so a missing script
        // is reported here as a plain failure and the cases that follow fail too.
        EXPECT_FALSE(m_strPending.empty());
    }

    void Insert(const std::vector<Hist>& rows, const char* table = kTable) { Sql(InsertSql(rows, table)); }
    void Sql(const std::string& sql)
    {
        // The table script, if it has not run yet, goes in front of the given SQL in the same run
        // of the program. The tables therefore exist before the first INSERT reaches them.
        const CliResult r = RunSqliteCli(m_strDb, TakePending() + sql);
        // ASSERT_* only leaves this helper. The calling test goes on after a failed script, with
        // its later checks likely to fail as well, so look at the first failure reported.
        ASSERT_EQ(r.status, 0) << r.output;
    }
    // What sqlite3 prints for the query.
    std::string Query(const std::string& sql)
    {
        const CliResult r = RunSqliteCli(m_strDb, TakePending() + sql);
        // This function returns a value, so it cannot use ASSERT_*. The output is returned even
        // after an error and then also shows up in the caller's comparison.
        EXPECT_EQ(r.status, 0) << r.output;
        return r.output;
    }
    std::string Dump(const char* table = kTable)
    {
        // Sorting by rowid shows the rows in the order of insertion. A row changed by UPDATE keeps
        // its place, while one that is deleted and written again moves to the end, so the dump
        // also tells these two apart.
        return Query(std::string("SELECT DataId, Qualifier, DataItemId, ResultNo, Value FROM ") + table +
                     " ORDER BY rowid;");
    }
    // The pending script must run before the session is used, or a test that inserts nothing would
    // find no tables. The session is made once and kept. The sqlite3 program works on the same
    // file through a connection of its own, so both see only what the other has committed.
    UDBSession* Session()
    {
        if (!m_strPending.empty())
            Sql("");
        if (!m_pSession)
            m_pSession = std::make_unique<UDBSession>(m_strDb.c_str());
        return m_pSession.get();
    }

    TempFolder m_folder;
    std::string m_strDb;
    std::unique_ptr<UDBSession> m_pSession;

private:
    // The text is swapped out before it is run, which leaves m_strPending empty. The script is
    // therefore sent only once, even when that run fails, and a later call does not try to create
    // the tables a second time.
    std::string TakePending()
    {
        std::string pending;
        pending.swap(m_strPending);
        return pending;
    }

    std::string m_strPending;
};

class UnivMeasTableTest : public ::testing::Test
{
protected:
    // The accessor manager is a shared instance that outlives a test. Clearing it before and after
    // each test keeps a preset registered elsewhere from changing the number of kept results here.
    void SetUp() override { UMeasPresetInfoAccessorMng::Instance()->RegisterAccessor(nullptr); }
    void TearDown() override
    {
        m_file.m_pSession.reset();
        UMeasPresetInfoAccessorMng::Instance()->RegisterAccessor(nullptr);
    }

    // Made on first use, so that a test can write its first rows before the session opens. Later
    // calls return the same object, which lets a test see whether a second operation works on
    // state left by the first.
    UUnivMeasTable& Table()
    {
        if (!m_pTable)
            m_pTable = std::make_unique<UUnivMeasTable>(m_file.Session());
        return *m_pTable;
    }

    UnivTableFile m_file;
    std::unique_ptr<UUnivMeasTable> m_pTable;
};

} // namespace

// The loop runs past both ends of the known types, from -2 to 20, so negative and unknown types
// must answer false too. The rest checks the defaults of a new row: valid, not edited, index 0 and
// no controller.
TEST(UnivMeasRowDataTest, NumericDataTypesAreTheFloatAndIntegerKinds)
{
    const std::set<int> numeric = {0, 1, 5, 7};
    for (int n_type = -2; n_type <= 20; ++n_type)
        EXPECT_EQ(UMeasRowData::IsNumericType(n_type), numeric.count(n_type) == 1) << n_type;
    const UMeasRowData row;
    EXPECT_EQ(row.m_nIndex, 0);
    EXPECT_EQ(row.m_nValid, 1);
    EXPECT_EQ(row.m_nEdit, 0);
    EXPECT_TRUE(row.m_uControllerUID.IsNull());
}

// ---- SaveData ---------------------------------------------------------------------

TEST_F(UnivMeasTableTest, SaveDataAssignsDeletesAndDropsTheAverageRow)
{
    // Six rows fill indices 0 to 5. In the first list row order and index order agree; in the
    // second, index 2 was written first. The two together show that the index to reuse is picked
    // by row order and not by number: the first gives 0, the second gives 2.
    const std::vector<Hist> ring = {H(0, "1"), H(1, "2"), H(2, "3"), H(3, "4"), H(4, "5"), H(5, "6")};
    const std::vector<Hist> reused = {H(2, "3"), H(0, "1"), H(1, "2"), H(3, "4"), H(4, "5"), H(5, "6")};
    // These rows are added to every case and must not count as used indices: the average, the
    // method row, index 0 of another qualifier, and a kind-5 row at index 1. With no other rows
    // the indicator stays empty and index 0 is given, although two of these rows sit at 0 and 1.
    const std::vector<Hist> extra = {H(-1, "3.5"), H(-3, "-7", 6), H(0, "9", 0, "Loc=2"), H(1, "8", 5)};
    const struct
    {
        // The fields after the rows are the request (save or delete, index, kinds), the size of
        // the indicator, the expected return value, the rows that go, and the indices the
        // indicator holds afterwards. Where SaveData returns at once the indicator stays empty, as
        // it does for a given index.
        const char* name;
        std::vector<Hist> rows;
        bool save;
        int index;
        std::vector<int> kinds;
        int16_t size;
        int result;
        std::set<int> removed; // indices of kind-0 rows of the item and qualifier that go
        // A delete at an index goes by the index whatever the kind, so a request at -3 removes the
        // kind-6 method row although the datum itself holds kind 0.
        std::set<int> removed_any_kind;
        std::vector<int> used;
    } cases[] = {
        {"assign: every index used, the oldest in row order", ring, true, -4, {0}, 6, 0, {-1}, {}, {0, 1, 2, 3, 4, 5}},
        {"assign: a reused ring gives its first row", reused, true, -4, {0}, 6, 2, {-1}, {}, {2, 0, 1, 3, 4, 5}},
        {"assign: the first free index", {H(0, "1"), H(3, "4")}, true, -4, {0}, 6, 1, {-1}, {}, {0, 3}},
        {"assign: indices beyond the size are not counted", {H(5, "6"), H(1, "2"), H(0, "1")}, true, -4, {0}, 2, 1,
         {-1}, {}, {1, 0}},
        {"assign: no rows", {}, true, -4, {0}, 6, 0, {-1}, {}, {}},
        {"save at the average index returns at once", ring, true, -1, {0}, 6, -1, {}, {}, {}},
        {"save at the latest index returns at once", ring, true, -2, {0}, 6, -2, {}, {}, {}},
        {"save at an index drops the average only", ring, true, 3, {0}, 6, 3, {-1}, {}, {}},
        {"save without a measured value keeps the average", ring, true, 3, {5}, 6, 3, {}, {}, {}},
        {"delete at -4 changes nothing", ring, false, -4, {0}, 6, -8, {}, {}, {}},
        {"delete at an index", ring, false, 2, {0}, 6, 2, {2, -1}, {2}, {}},
        {"delete of the method row returns at once", ring, false, -3, {0}, 6, -3, {}, {-3}, {}},
        {"delete at the average index", ring, false, -1, {0}, 6, -1, {-1}, {}, {}},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        UnivTableFile file;
        std::vector<Hist> rows = c.rows;
        rows.insert(rows.end(), extra.begin(), extra.end());
        file.Insert(rows);
        UUnivMeasTable table(file.Session());
        UIndexIndicator indicator;
        // The size is the number of results kept. With size 2 and rows at 5, 1 and 0, index 5 is
        // not counted; 1 and 0 fill the indicator, and 1 is returned because its row comes first.
        indicator.ChangeSize(c.size);
        const UUnivMeasData data = Datum(c.save, c.index, c.kinds);
        EXPECT_EQ(table.SaveData(kTable, &data, indicator), c.result);
        EXPECT_EQ(Used(indicator), c.used);

        // The expected dump is built only by leaving rows out. SaveData adds no row in these
        // cases, and the old row at a reused index stays as well: it settles the index and clears
        // the way, but the value itself is not written by this call.
        std::vector<Hist> expected;
        for (const Hist& h : rows)
        {
            const bool b_mine = h.item == kUnivItem && h.qual == kQual;
            const bool b_gone = b_mine && ((h.kind == 0 && c.removed.count(h.index) == 1) ||
                                           c.removed_any_kind.count(h.index) == 1);
            if (!b_gone)
                expected.push_back(h);
        }
        EXPECT_EQ(file.Dump(), Lines(expected));
    }
}

TEST_F(UnivMeasTableTest, SaveDataOfANullDatumIsReported)
{
    // The recorder takes the reported assertion, so the test can check its text and go on. The
    // call still returns, with -8, which is also the answer to a delete at -4.
    ScopedAssertRecorder asserts;
    UIndexIndicator indicator;
    EXPECT_EQ(Table().SaveData(kTable, nullptr, indicator), -8);
    ASSERT_EQ(asserts.Count(), 1u);
    EXPECT_EQ(asserts.Reported()[0], "p_data");
}

// ---- Reading rows -----------------------------------------------------------------

TEST_F(UnivMeasTableTest, RowsAreReadColumnByColumnWithTheValueByItsType)
{
    // The values are given by position, so they depend on the column order in the script. Nearly
    // all numbers differ, so a reader that takes the wrong column is caught. RptDisplay is 2 here,
    // which must read as true: it is not compared with 1.
    m_file.Sql("INSERT INTO HistMeasTable VALUES (11, 12, 13, 14, 15, 'S', 16, 'Group1', 'Loc=2', 6001, 'D-GUID', 0, "
               "3, '12.5', 1, 3001, 0, 0, 7, 2, '" +
               std::string(kGuidA) + "');");
    const struct
    {
        // The type decides whether the text is turned into a number. Type 4 with "9.5" gives 0
        // although the text looks like a number, while types 0, 1, 5 and 7 are converted. The text
        // itself is returned unchanged for every type.
        int type;
        const char* value;
        float number;
    } types[] = {{0, "12.25", 12.25f}, {1, "7", 7.0f},     {5, "-3", -3.0f},   {7, "72", 72.0f},
                 {2, "text", 0.0f},    {3, "2:1.5,2.5,", 0.0f}, {4, "9.5", 0.0f}, {15, "a|b", 0.0f}};
    // Each type gets an item of its own, counted up from 7000. The reading loop further down
    // starts again at 7000 and walks the same list, so the two loops must stay in step.
    int n_item = 7000;
    for (const auto& t : types)
    {
        Hist h = H(0, t.value, 0, "", n_item++);
        h.type = t.type;
        m_file.Insert({h});
    }

    std::vector<UMeasRowData> rows;
    Table().GetDataById(kTable, 6001, rows);
    ASSERT_EQ(rows.size(), 1u);
    const UMeasRowData& row = rows[0];
    EXPECT_EQ(row.m_nSeriesIndex, 13);
    EXPECT_EQ(row.m_nCategory, 14);
    EXPECT_EQ(row.m_nMeasId, 16);
    EXPECT_EQ(row.m_strMeasGUID, "Group1");
    EXPECT_EQ(row.m_strQualifier, "Loc=2");
    EXPECT_EQ(row.m_nDataId, 6001);
    EXPECT_EQ(row.m_strDataGUID, "D-GUID");
    EXPECT_EQ(row.m_nDataItemId, 0);
    EXPECT_EQ(row.m_nIndex, 3);
    EXPECT_EQ(row.m_strValue, "12.5");
    // The unit of this row is 3001, yet the number stays 12.5. Reading does not convert units;
    // only the choice of a maximum or minimum compares in millimetres.
    EXPECT_FLOAT_EQ(row.m_fValue, 12.5f);
    EXPECT_EQ(row.m_nEdit, 1);
    EXPECT_EQ(row.m_nUnit, 3001);
    EXPECT_EQ(row.m_nDataType, 0);
    EXPECT_EQ(row.m_nValid, 0);
    EXPECT_EQ(row.m_nScanMode, 7);
    EXPECT_TRUE(row.m_bRptDisplay);
    EXPECT_EQ(row.m_uControllerUID, UGUID(kGuidA));

    n_item = 7000;
    for (const auto& t : types)
    {
        SCOPED_TRACE(t.type);
        Table().GetDataById(kTable, n_item++, rows);
        ASSERT_EQ(rows.size(), 1u);
        EXPECT_EQ(rows[0].m_strValue, t.value);
        EXPECT_FLOAT_EQ(rows[0].m_fValue, t.number);
        EXPECT_TRUE(rows[0].m_uControllerUID.IsNull()); // an empty text
        EXPECT_TRUE(rows[0].m_bRptDisplay);
    }
}

TEST_F(UnivMeasTableTest, GetDataSearchesByItemQualifierAndIndex)
{
    // The rows share an item, a qualifier or an index in different mixtures, so a condition that
    // is dropped brings in a wrong value. The last one has quotes in its qualifier and can be
    // found only if the text reaches the database unchanged.
    m_file.Insert({H(0, "1"), H(-3, "-1", 6), H(2, "3"), H(-1, "2"), H(2, "4", 5), H(2, "5", 0, "Loc=2"),
                   H(2, "6", 0, kQual, 6002), H(1, "7", 0, "Loc='1'")});
    const struct
    {
        // Both -8 and -4 mean no index condition and return every kind, the method row too. The
        // qualifier is compared for equality: "Loc=%" finds nothing, and an empty one finds
        // nothing here because no row has an empty qualifier.
        const char* qual;
        int index;
        std::vector<std::string> values;
    } cases[] = {
        {kQual, -8, {"1", "-1", "3", "2", "4"}}, {kQual, -4, {"1", "-1", "3", "2", "4"}},
        {kQual, 2, {"3", "4"}},                  {kQual, -3, {"-1"}},
        {kQual, -1, {"2"}},                      {kQual, 5, {}},
        {"Loc=2", -8, {"5"}},                    {"Loc='1'", 1, {"7"}},
        {"Loc=%", -8, {}},                       {"", -8, {}},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(std::string(c.qual) + " " + std::to_string(c.index));
        UMeasDataInfo info = Info(c.index, c.qual);
        std::vector<UMeasRowData> rows(3); // replaced, never appended to
        Table().GetData(kTable, info, rows);
        std::vector<std::string> values;
        for (const UMeasRowData& row : rows)
            values.push_back(row.m_strValue);
        EXPECT_EQ(values, c.values);
        // The request is passed so that GetData can change its index. It does so for a latest
        // request that is resolved to another index, as the definition tests show; for the
        // requests here it must come back as it was.
        EXPECT_EQ(info.m_nIndex, c.index);
    }
}

TEST_F(UnivMeasTableTest, ListReadsSelectTheirRows)
{
    // Item 6001 has the special rows and two qualifiers. Item 6002 has only an average, 6003 one
    // measured value and 6004 only a kind-9 row. These three tell the reads apart, because each
    // read leaves out a different one.
    std::vector<Hist> rows = {H(0, "1"),          H(-1, "2"),         H(-2, "3"),        H(-3, "-1", 6),
                              H(1, "4", 5),       H(1, "5", 0, "Loc=2"), H(-1, "6", 0, "", 6002),
                              H(3, "7", 0, "", 6003), H(0, "8", 9, "", 6004)};
    rows[6].category = 5;
    rows[7].category = 5;
    m_file.Insert(rows);
    std::vector<UMeasRowData> read;

    // The requested qualifier "Loc=1" is ignored, so the "Loc=2" row is returned as well. The
    // latest row at -2 and the method row at -3 are left out, while the read by item id just below
    // returns all six.
    Table().GetDataWithoutQualifier(kTable, Info(-8), read);
    EXPECT_EQ(UnivIndices(read), (std::vector<int>{0, -1, 1, 1}));

    Table().GetDataById(kTable, kUnivItem, read);
    EXPECT_EQ(UnivIndices(read), (std::vector<int>{0, -1, -2, -3, 1, 1}));

    Table().GetDataByTypeAndIndex(kTable, Info(1, kQual, kUnivItem, 5), read);
    ASSERT_EQ(read.size(), 1u);
    EXPECT_EQ(read[0].m_strValue, "4");

    // Rows 6 and 7 share the category and the empty qualifier, but 6002 is not returned, as its
    // only row is an average. The second request matches several rows of 6001 and still names it
    // once.
    UMeasDataInfo by_value = Info(-8, "");
    by_value.m_nCategory = 5;
    Table().GetDataByMeasValue(kTable, by_value, read);
    EXPECT_EQ(ItemIds(read), (std::vector<int>{6003}));
    EXPECT_EQ(read[0].m_strQualifier, ""); // only the item id is filled
    by_value.m_nCategory = 18;
    by_value.m_strQualifier = kQual;
    Table().GetDataByMeasValue(kTable, by_value, read);
    EXPECT_EQ(ItemIds(read), (std::vector<int>{6001}));

    Table().GetDataByAllMeasData(kTable, read);
    // The order of the items is not checked, so they are compared as a set. The size check beside
    // it makes sure that no item is listed twice.
    const std::vector<int> ids = ItemIds(read);
    EXPECT_EQ(std::set<int>(ids.begin(), ids.end()), (std::set<int>{6001, 6003, 6004}));
    EXPECT_EQ(ids.size(), 3u);

    // Only three of the six rows of 6001 are returned. The average of 6002 is among the results,
    // while the kind-9 row of 6004 is not.
    Table().GetAllMeasData(kTable, read);
    EXPECT_EQ(ItemIds(read), (std::vector<int>{6001, 6001, 6001, 6002, 6003}));

    // The extra argument is a lower bound that is itself left out: 6002 is missing and 6003 and
    // 6004 follow. The kind-9 row of 6004, absent from the read above, is returned here.
    Table().GetAllMeasData(kTable, read, 6002);
    EXPECT_EQ(ItemIds(read), (std::vector<int>{6003, 6004}));
}

TEST_F(UnivMeasTableTest, HasDataInItsThreeForms)
{
    // Item 6001 with "Loc=1" has only rows at -2 and -3. They do not count when no index is asked
    // for, so the first request answers false, but each is found when its own index is named.
    std::vector<Hist> rows = {H(-2, "1"), H(-3, "-1", 6), H(4, "2", 0, "Loc=2"), H(-1, "3", 13, "Fetus=1", 6002)};
    rows[3].category = 7;
    rows[1].category = 9;
    m_file.Insert(rows);
    const struct
    {
        // The kind in the request plays no part: the "Fetus=1" row is of kind 13, the request
        // carries kind 0, and the answer is true. That row is an average, which does count as
        // data.
        UMeasDataInfo info;
        bool has;
    } info_cases[] = {{Info(-8), false},          {Info(-2), true},          {Info(-3), true},
                      {Info(-8, "Loc=2"), true},  {Info(4, "Loc=2"), true}, {Info(3, "Loc=2"), false},
                      {Info(-8, "Fetus=1", 6002), true}, {Info(-8, "Loc=3"), false}};
    for (const auto& c : info_cases)
        EXPECT_EQ(Table().HasData(kTable, c.info), c.has) << c.info.m_strQualifier << " " << c.info.m_nIndex;

    EXPECT_TRUE(Table().HasData(kTable, 7));   // ResultNo -1
    EXPECT_FALSE(Table().HasData(kTable, 9));  // only the method row
    EXPECT_TRUE(Table().HasData(kTable, 18));  // ResultNo 4
    EXPECT_FALSE(Table().HasData(kTable, 3));

    // With three arguments the numbers are the kind and the index, and both must fit the same row.
    // Index -1 exists, but only for kind 13, so kind 0 at -1 is false.
    EXPECT_TRUE(Table().HasData(kTable, 6, -3));
    EXPECT_TRUE(Table().HasData(kTable, 13, -1));
    EXPECT_FALSE(Table().HasData(kTable, 13, 0));
    EXPECT_FALSE(Table().HasData(kTable, 0, -1));
}

// ---- Display methods --------------------------------------------------------------

TEST_F(UnivMeasTableTest, DisplayMethodGivesTheStoredMethodOrTheWinningIndex)
{
    // 5 mm, 1.2 cm (12 mm), 20000 mm (out of range) and 3 mm.
    std::vector<Hist> values = {H(0, "5.0"), H(1, "1.2"), H(2, "20000"), H(3, "3")};
    // Unit 3001 makes this 12 mm. Compared as bare numbers, 1.2 would be the minimum and 5.0 the
    // maximum; with the units applied index 1 is the maximum and index 3 the minimum.
    values[1].unit = 3001;
    const struct
    {
        const char* name;
        std::vector<Hist> rows;
        // The result and the method are separate. Without value rows the call returns false but
        // still hands out the stored -7, so a caller must not take a false result to mean that the
        // variable was left alone.
        bool result;
        int method;
    } cases[] = {
        {"maximum in range, compared in mm", values, true, 1},
        {"minimum", values, true, 3},
        {"a plain method stays", values, true, -1},
        {"any other stored number stays", values, true, 5},
        {"nothing in range: the first row", {H(4, "20000"), H(2, "30000")}, true, 4},
        {"a tie keeps the first", {H(3, "7"), H(1, "7")}, true, 3},
        {"no value rows", {}, false, -7},
    };
    // Stored methods, matched to the cases above by position; a new case needs an entry at the
    // same place. Here -7 asks for the maximum and -6 for the minimum, and any other number is
    // handed out as it stands.
    const char* methods[] = {"-7", "-6", "-1", "5", "-7", "-7", "-7"};
    int n_case = 0;
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        UnivTableFile file;
        std::vector<Hist> rows = c.rows;
        rows.push_back(H(-3, methods[n_case++], 6));
        // Larger than any value of the right qualifier and also out of range. It sits at index 0,
        // so index 0 as an answer would show that the qualifier was not applied.
        rows.push_back(H(0, "99999", 0, "Loc=2")); // another qualifier
        file.Insert(rows);
        UUnivMeasTable table(file.Session());
        int n_method = 1234;
        EXPECT_EQ(table.GetDisplayMethod(kTable, kUnivItem, kQual, n_method), c.result);
        EXPECT_EQ(n_method, c.method);
    }
}

TEST_F(UnivMeasTableTest, DisplayMethodNeedsTheMethodRow)
{
    // The method must be kind 6 at index -3.
    m_file.Insert({H(0, "5"), H(-3, "-1", 0), H(-2, "-1", 6)});
    int n_method = 1234;
    EXPECT_FALSE(Table().GetDisplayMethod(kTable, kUnivItem, kQual, n_method));
    EXPECT_EQ(n_method, 1234);

    // Only maximum and minimum are replaced by an index.
    for (int n_plain : {-1, -2, 0, 3})
    {
        int n_value = n_plain;
        EXPECT_FALSE(Table().GetMValueIndex(kTable, kUnivItem, kQual, n_value));
        EXPECT_EQ(n_value, n_plain);
    }
    // The kind-0 row at index -3 holds -1, which is less than 5, but the minimum is still index 0.
    // Rows at the special indices do not take part in the choice.
    n_method = -6;
    EXPECT_TRUE(Table().GetMValueIndex(kTable, kUnivItem, kQual, n_method));
    EXPECT_EQ(n_method, 0);
}

// ---- Changing and deleting ----------------------------------------------------------

TEST_F(UnivMeasTableTest, ChangeDataIdAndValueRewriteTheirRows)
{
    // Two rows of different items share a data GUID, so a change by GUID must reach both. The
    // third GUID holds a quote and checks that the text is bound and not pasted into the
    // statement.
    std::vector<Hist> rows = {H(0, "1"), H(1, "2"), H(0, "3", 0, "", 6002)};
    rows[0].data_guid = "G-1";
    rows[2].data_guid = "G-1";
    rows[1].data_guid = "G-'2";
    m_file.Insert(rows);
    Table().ChangeDataId(kTable, "G-1", 7001);
    EXPECT_EQ(m_file.Query("SELECT DataId FROM HistMeasTable ORDER BY rowid;"), "7001\n6001\n7001\n");
    Table().ChangeDataId(kTable, "G-'2", 7002);
    EXPECT_EQ(m_file.Query("SELECT DataId FROM HistMeasTable ORDER BY rowid;"), "7001\n7002\n7001\n");
    // The item id is the one given by the change just above, and it now covers two rows. The
    // number is stored as text, like the other values, which typeof confirms.
    Table().ChangeValue(kTable, 7001, 42);
    EXPECT_EQ(m_file.Query("SELECT Value, typeof(Value) FROM HistMeasTable ORDER BY rowid;"),
              "42|text\n2|text\n42|text\n");
}

TEST_F(UnivMeasTableTest, DeleteDataKeepsTheMethodRowAndOtherKinds)
{
    // Row 2 is a measured value at index -3 and row 1 the real method row. Both stay in every
    // DeleteData case, which shows that the index protects them and not the kind.
    const std::vector<Hist> rows = {H(0, "1"), H(-3, "-1", 6), H(-3, "-7"), H(1, "2"),
                                    H(1, "3", 5), H(0, "4", 0, "Loc=2"), H(0, "5", 0, kQual, 6002)};
    const struct
    {
        // DeleteData ignores the index of the request: Info(3, "") removes rows at index 0 and 1.
        // An empty qualifier there means every qualifier, unlike in GetData, where it is compared
        // as a text. Kind 6 removes nothing, since its only row is at -3.
        UMeasDataInfo info;
        std::vector<int> left; // positions of the rows that stay
    } cases[] = {
        {Info(-8), {1, 2, 4, 5, 6}},
        {Info(3, ""), {1, 2, 4, 6}},
        {Info(-8, kQual, kUnivItem, 5), {0, 1, 2, 3, 5, 6}},
        {Info(-8, kQual, kUnivItem, 6), {0, 1, 2, 3, 4, 5, 6}},
    };
    for (const auto& c : cases)
    {
        UnivTableFile file;
        file.Insert(rows);
        UUnivMeasTable(file.Session()).DeleteData(kTable, c.info);
        EXPECT_EQ(file.Dump(), Picked(rows, c.left)) << c.info.m_strQualifier << " kind " << c.info.m_nDataItemId;
    }
    UnivTableFile file;
    file.Insert(rows);
    // Qualifier, index and kind of this request match no row at all. Only the item id counts, and
    // the method row goes too, so a single row of the other item is left.
    UUnivMeasTable(file.Session()).DeleteDataWithAnyQuilifier(kTable, Info(5, "x", kUnivItem, 9));
    EXPECT_EQ(file.Dump(), Line(rows[6]));
}

TEST_F(UnivMeasTableTest, DeletingAnAssignedValueClosesTheGapAndRenewsTheAverage)
{
    // H() has no argument for the controller, so this sets it on a copy of the row. Rows that no
    // request should pick by controller are written without one.
    const auto with = [](Hist h, const char* controller) {
        h.controller = controller;
        return h;
    };
    const struct
    {
        const char* name;
        std::vector<Hist> rows;
        UMeasDataInfo info;
        std::string expected;
    } cases[] = {
        {"rows 0 to 3, index 1 goes: 2 and 3 move down",
         {with(H(0, "2"), kGuidA), with(H(1, "4"), kGuidB), with(H(2, "6"), kGuidC), with(H(3, "8"), kGuidD),
          H(-1, "5")},
         Info(1),
         "6001|Loc=1|0|0|2\n6001|Loc=1|0|1|6\n6001|Loc=1|0|2|8\n6001|Loc=1|0|-1|5.3333333\n"},
        {"a reused ring: saved 3 first, then 0, 1 and 2",
         {with(H(3, "8"), kGuidD), with(H(0, "2"), kGuidA), with(H(1, "4"), kGuidB), with(H(2, "6"), kGuidC),
          H(-1, "5")},
         Info(1),
         "6001|Loc=1|0|2|8\n6001|Loc=1|0|0|2\n6001|Loc=1|0|1|6\n6001|Loc=1|0|-1|5.3333333\n"},
        {"the last value goes with the average",
         {with(H(0, "2"), kGuidA), H(-1, "2"), H(-3, "-1", 6)},
         Info(0),
         "6001|Loc=1|6|-3|-1\n"},
        {"rows of another qualifier at a moved index move too",
         {with(H(0, "2"), kGuidA), with(H(1, "4"), kGuidB), H(1, "9", 0, "Loc=2"), H(0, "7", 0, "Loc=2"),
          H(1, "1", 0, kQual, 6002)},
         Info(0),
         "6001|Loc=1|0|0|4\n6001|Loc=2|0|0|9\n6001|Loc=2|0|0|7\n6002|Loc=1|0|1|1\n"},
        {"no index: nothing moves and the average goes",
         {with(H(0, "2"), kGuidA), with(H(1, "4"), kGuidB), H(-1, "3")},
         Info(-8),
         "6001|Loc=1|0|1|4\n"},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        UnivTableFile file;
        file.Insert(c.rows);
        UMeasDataInfo info = c.info;
        info.m_uControllerUID = UGUID(kGuidA);
        // The controller has to belong to the row that is to go: the rows at index 1 carry B and
        // the others in question A. The case without an index relies on the controller alone and
        // removes the row at index 0.
        if (info.m_nIndex == 1)
            info.m_uControllerUID = UGUID(kGuidB);
        ScopedAssertRecorder asserts;
        // The case with two qualifiers has no average row, and none is made, although a value is
        // left. Its "Loc=2" row also moves from 1 to 0 beside the one already there, while item
        // 6002 is not touched.
        UUnivMeasTable(file.Session()).DeleteAndUpdateAssignedData(kTable, info, {});
        EXPECT_EQ(asserts.Count(), 0u);
        EXPECT_EQ(file.Dump(), c.expected);
    }
}

TEST_F(UnivMeasTableTest, DeletingAnAssignedValueIsUndoneWhenAStepFails)
{
    std::vector<Hist> rows = {H(0, "2"), H(1, "4"), H(2, "6"), H(3, "8"), H(-1, "5")};
    rows[1].controller = kGuidB;
    m_file.Insert(rows);
    // The second move (3 to 2) is refused after the value and the first move
    // have been done.
    m_file.Sql("CREATE TRIGGER refuse BEFORE UPDATE OF ResultNo ON HistMeasTable WHEN NEW.ResultNo = 2 "
               "BEGIN SELECT RAISE(ABORT, 'refused'); END;");
    // Deleting, moving 2 to 1 and moving 3 to 2 must succeed together. A half-done renumbering
    // would leave a gap or a wrong average, so a refused step has to bring back the deleted value
    // and its old indices.
    const std::string before = m_file.Dump();
    UMeasDataInfo info = Info(1);
    info.m_uControllerUID = UGUID(kGuidB);
    Table().DeleteAndUpdateAssignedData(kTable, info, {});
    EXPECT_EQ(m_file.Dump(), before);
    // After the failure no transaction may stay open, or later writes would join it and be lost or
    // would block the other connection.
    EXPECT_FALSE(m_file.Session()->IsDBInTransaction());

    // Inside a transaction of the caller it is undone alone.
    ASSERT_TRUE(m_file.Session()->StartTransaction());
    // No row has item 6002, so this write changes nothing and the old dump can still be compared
    // at the end. What counts is that the caller's transaction is still open and can be committed
    // after the inner failure.
    Table().ChangeValue(kTable, 6002, 1);
    Table().DeleteAndUpdateAssignedData(kTable, info, {});
    EXPECT_TRUE(m_file.Session()->IsDBInTransaction());
    ASSERT_TRUE(m_file.Session()->CommitTransaction());
    EXPECT_EQ(m_file.Dump(), before);
}

TEST_F(UnivMeasTableTest, DeletingAnAssignedValueOfAnotherKindIsReported)
{
    // The only average is of kind 5, and the value at index 0 has no controller. The request is
    // reported as an assertion but not refused: the average is rewritten, from "2" to "2.0000000".
    m_file.Insert({H(0, "2"), H(-1, "2", 5)});
    UMeasDataInfo info = Info(0, kQual, kUnivItem, 5);
    ScopedAssertRecorder asserts;
    Table().DeleteAndUpdateAssignedData(kTable, info, {{UGUID(kGuidA), 3}});
    ASSERT_EQ(asserts.Count(), 1u);
    EXPECT_EQ(asserts.Reported()[0], "MEAS_VALUE == data_info.m_nDataItemId");
    // It goes on: the kind-5 average takes the mean of the one value left.
    EXPECT_EQ(m_file.Dump(), "6001|Loc=1|0|0|2\n6001|Loc=1|5|-1|2.0000000\n");
}

TEST_F(UnivMeasTableTest, ClearingByCategoryPictureGroupAndQualifier)
{
    {
        UnivTableFile file;
        std::vector<Hist> rows = {H(0, "1", 0, "Find%1"), H(0, "2", 0, "Find51"), H(0, "3", 9, "Find%1"),
                                  H(0, "4", 0, "xFind%1y"), H(0, "5", 0, "Find%1")};
        rows[4].category = 5;
        file.Insert(rows);
        UUnivMeasTable table(file.Session());
        UMeasDataInfo info = Info(-8, "Find%1");
        // The text is searched anywhere in the qualifier, so "xFind%1y" goes as well. The percent
        // sign is taken as itself and "Find51" stays. The kind-9 row and the row of category 5
        // stay although their qualifiers match.
        table.ClearFindDataItem(kTable, info);
        EXPECT_EQ(file.Dump(), Picked(rows, {1, 2, 4}));
        info.m_strQualifier = "F*1"; // "*" stands for any text
        table.ClearFindDataItem(kTable, info);
        EXPECT_EQ(file.Dump(), Picked(rows, {2, 4}));
    }
    {
        UnivTableFile file;
        std::vector<Hist> rows;
        for (int n_item : {8055, 8056, 8057, 8058})
            rows.push_back(H(0, "d", 0, "", n_item));
        rows.push_back(H(0, "e", 0, "", 8055));
        rows.push_back(H(0, "f", 14, "", 1));
        rows.push_back(H(0, "g", 0, "", 1));
        rows.push_back(H(0, "h", 14, "", 1));
        for (int n = 0; n < 7; ++n)
            rows[n].meas_guid = n == 4 || n == 7 ? "G2" : "G'1";
        rows[7].meas_guid = "G2";
        file.Insert(rows);
        UUnivMeasTable table(file.Session());
        UMeasDataInfo info;
        info.m_strMeasGUID = "G'1";
        // Items 8055 to 8057 of the group go, while 8058 stays although it has the same group id.
        // The 8055 row of group G2 shows that the group is checked too.
        table.ClearDiagnoseDataItem(kTable, info);
        EXPECT_EQ(file.Dump(), Picked(rows, {3, 4, 5, 6, 7}));
        // Note the order of the arguments, group first and table second. Of the rows left in the
        // group only the kind-14 one goes; the kind-0 row of item 1 stays, and so does the kind-14
        // row of the other group.
        EXPECT_TRUE(table.ClearAssignedData("G'1", kTable));
        EXPECT_EQ(file.Dump(), Picked(rows, {3, 4, 6, 7}));
        EXPECT_FALSE(table.ClearAssignedData("G'1", "NoSuchTable"));
    }
}

TEST_F(UnivMeasTableTest, ClearAllDataByQualifierAlsoDropsRowsWithoutFetus)
{
    // Clearing by text works in two steps: first the rows whose qualifier contains the text, then
    // the rows without "Fetus". Rows 3 and 4 therefore go in every case, whatever the text is.
    const std::vector<Hist> rows = {H(0, "1", 0, "Fetus=1;Loc=1"), H(-3, "2", 6, "Fetus=1;Loc=1"),
                                    H(0, "3", 0, "Fetus=2"),       H(0, "4", 0, "Loc=1"),
                                    H(0, "5", 0, ""),              H(0, "6", 0, "Fetus=1%"),
                                    H(0, "7", 0, "fetus=3")};
    // SQLite's LIKE ignores the case of ASCII letters: "fetus=3" counts as a
    // fetus row.
    const struct
    {
        const char* text;
        std::vector<int> left;
    } cases[] = {
        {"Fetus=1", {1, 2, 6}},       // the method row of the qualifier stays through the first delete
        {"Fetus=1%", {0, 1, 2, 6}},   // the percent sign is itself
        {"zzz", {0, 1, 2, 5, 6}},     // nothing matches: only the rows without "Fetus" go
        {"Fetus=_", {0, 1, 2, 5, 6}}, // so is the underscore
        {"Fetus=?", {1}},             // "?" is any one character
    };
    for (const auto& c : cases)
    {
        UnivTableFile file;
        file.Insert(rows);
        UUnivMeasTable(file.Session()).ClearAllData(kTable, c.text);
        EXPECT_EQ(file.Dump(), Picked(rows, c.left)) << c.text;
    }
    UnivTableFile file;
    file.Insert(rows);
    // Without a text the whole table is emptied. The method row, which survives a clearing by
    // text, goes too.
    UUnivMeasTable(file.Session()).ClearAllData(kTable);
    EXPECT_EQ(file.Dump(), "");
}

// ---- Members without effect, and small helpers ----------------------------------------

TEST_F(UnivMeasTableTest, MembersWithoutEffectLeaveTheFileAlone)
{
    m_file.Insert({H(0, "1"), H(-1, "1")});
    // The schema is compared along with the rows, so a CreateTable that really made a table would
    // be noticed.
    const std::string before = m_file.Dump() + m_file.Query(".schema");
    const UUnivMeasData data = Datum(true, 0);
    std::vector<UMeasRowData> rows;
    UMeasDataInfo info = Info(0);
    // The answers differ although none of these calls does anything: most return false, but
    // GetAssignedData returns true with no rows. Callers may depend on these values, so keep them
    // when changing a member.
    EXPECT_FALSE(Table().CreateTable("NewTable"));
    Table().InsertIndexData(kTable, info);
    EXPECT_FALSE(Table().AddAssignIndexData(kTable, info));
    EXPECT_FALSE(Table().UpdatePatientSeriesInfo(kTable, 1, 2, 3, nullptr));
    EXPECT_FALSE(Table().SaveDiagnoseData(kTable, &data));
    EXPECT_FALSE(Table().SaveAssignedData(kTable, &data));
    EXPECT_TRUE(Table().GetAssignedData(kTable, "G", rows));
    EXPECT_TRUE(rows.empty());
    EXPECT_EQ(m_file.Dump() + m_file.Query(".schema"), before);

    // This one does not look at the file. It only tells whether the list of rows is empty, and a
    // single default row is enough for true.
    EXPECT_FALSE(Table().GetDiagnoseData({}));
    EXPECT_TRUE(Table().GetDiagnoseData({UMeasRowData()}));
}

TEST_F(UnivMeasTableTest, PreparedDeleteConditionsNameTheRowsOfARequest)
{
    const std::vector<Hist> rows = {H(0, "1"), H(1, "2"), H(1, "3", 5), H(1, "4", 0, "Loc=2"), H(1, "5", 0, kQual, 6002)};
    const struct
    {
        UMeasDataInfo info;
        std::vector<int> left;
    } info_cases[] = {{Info(1), {0, 2, 3, 4}}, {Info(1, ""), {0, 2, 4}}, {Info(-8), {2, 3, 4}},
                      {Info(-8, "", kUnivItem, 5), {0, 1, 3, 4}}};
    for (const auto& c : info_cases)
    {
        UnivTableFile file;
        file.Insert(rows);
        UQueryExpression condition;
        std::vector<UDBValuePair> values;
        // The condition and its values are filled together and must be handed to Delete together.
        // Here the index of the request counts, unlike in DeleteData: index 1 removes one row, -8
        // leaves the index out, and an empty qualifier covers all qualifiers.
        UUnivMeasTable::PrepareDeleteDataSql(c.info, condition, values);
        ASSERT_TRUE(file.Session()->Delete(kTable, &condition, values.data(), static_cast<int32_t>(values.size())));
        EXPECT_EQ(file.Dump(), Picked(rows, c.left));
    }
    UnivTableFile file;
    file.Insert(rows);
    UQueryExpression condition;
    std::vector<UDBValuePair> values;
    // The form with separate arguments has no condition on the kind. It removes both rows at index
    // 1, kind 0 and kind 5, where the form above removes only the one of the requested kind.
    UUnivMeasTable::PrepareDeleteDataSql(kUnivItem, kQual, 1, condition, values);
    ASSERT_TRUE(file.Session()->Delete(kTable, &condition, values.data(), static_cast<int32_t>(values.size())));
    EXPECT_EQ(file.Dump(), Picked(rows, {0, 3, 4}));
}

// ---- Bound values, table names and statement slots ------------------------------------

TEST_F(UnivMeasTableTest, TextsNeverChangeTheStatement)
{
    // If this qualifier were pasted into the statement, its OR part would be true for every row
    // and the read would return more than one. Exactly one row shows that it is compared as a
    // plain text.
    m_file.Insert({H(0, "1", 0, "x' OR '1'='1"), H(0, "2", 0, "Loc=1"), H(0, "3", 0, "Loc=1", 6002)});
    std::vector<UMeasRowData> rows;
    UMeasDataInfo info = Info(-8, "x' OR '1'='1");
    Table().GetData(kTable, info, rows);
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_EQ(rows[0].m_strValue, "1");

    const std::string before = m_file.Dump();
    // A table name cannot be bound like a value, so it has to be refused before it gets into the
    // statement. The first name would otherwise empty the table, and the second would cut off the
    // rest of the condition.
    for (const char* name : {"HistMeasTable; DELETE FROM HistMeasTable", "HistMeasTable WHERE 1=1 --", "Hist\"Meas",
                             "", "1Table", "NoSuchTable",
                             "A234567890123456789012345678901234567890123456789012345678901234"})
    {
        SCOPED_TRACE(name);
        // Starts with two rows in the list, so a read that fails without clearing its output is
        // caught. In the same way the method variable must keep its 9.
        rows.assign(2, UMeasRowData());
        Table().GetDataById(name, kUnivItem, rows);
        EXPECT_TRUE(rows.empty());
        EXPECT_FALSE(Table().HasData(name, Info(-8, "Loc=1")));
        Table().ClearAllData(name);
        Table().ClearAllData(name, "Loc");
        Table().DeleteDataWithAnyQuilifier(name, Info(-8));
        Table().ChangeValue(name, kUnivItem, 3);
        EXPECT_FALSE(Table().ClearAssignedData("G", name));
        int n_method = 9;
        EXPECT_FALSE(Table().GetDisplayMethod(name, kUnivItem, kQual, n_method));
        EXPECT_EQ(n_method, 9);
    }
    EXPECT_EQ(m_file.Dump(), before);
}

TEST(UnivMeasTableNoConnectionTest, EveryOperationAnswersEmptyOrFalse)
{
    // Without a session the reads give empty lists, the yes-or-no calls give false, and the calls
    // without a result must simply return. The list is given one row beforehand to show that it is
    // emptied.
    UUnivMeasTable table(nullptr);
    UIndexIndicator indicator;
    indicator.ChangeSize(6);
    const UUnivMeasData save = Datum(true, -4);
    // No row can be read, so the indicator holds no used index and its first free one is 0. The
    // number alone does not tell a caller that the data could not be reached.
    EXPECT_EQ(table.SaveData(kTable, &save, indicator), 0); // the indicator's free index
    std::vector<UMeasRowData> rows(1);
    UMeasDataInfo info = Info(-8);
    table.GetData(kTable, info, rows);
    EXPECT_TRUE(rows.empty());
    EXPECT_FALSE(table.HasData(kTable, info));
    int n_method = 4;
    EXPECT_FALSE(table.GetDisplayMethod(kTable, kUnivItem, kQual, n_method));
    EXPECT_EQ(n_method, 4);
    table.DeleteAndUpdateAssignedData(kTable, info, {});
    table.ClearAllData(kTable, "Fetus");
    EXPECT_FALSE(table.ClearAssignedData("G", kTable));

    UUnivMeasFindTable find(nullptr);
    EXPECT_FALSE(find.CreateTable());
    EXPECT_FALSE(find.SaveData(UUnivMeasFindData()));
    EXPECT_FALSE(find.ClearData(UGUID(0), ""));
    std::vector<UMeasFindRowData> find_rows(1);
    find.GetAllMeasData(kFindTable, find_rows);
    EXPECT_TRUE(find_rows.empty());
}

TEST_F(UnivMeasTableTest, OneSlotServesEveryTableItIsAskedFor)
{
    m_file.Insert({H(0, "hist"), H(-3, "-1", 6)}, kTable);
    m_file.Insert({H(0, "prev"), H(-3, "-6", 6), H(1, "1")}, kOtherTable);
    // The second round asks for each table again after the other has been served. A prepared
    // statement that was kept without regard to its table would then return the rows of the wrong
    // one.
    for (int n_round = 0; n_round < 2; ++n_round)
    {
        for (const char* table : {kTable, kOtherTable})
        {
            SCOPED_TRACE(table);
            const std::string expected = std::string(table) == kTable ? "hist" : "prev";
            std::vector<UMeasRowData> rows;
            UMeasDataInfo info = Info(0);
            Table().GetData(table, info, rows);
            ASSERT_EQ(rows.size(), 1u);
            EXPECT_EQ(rows[0].m_strValue, expected);
            int n_method = 0;
            EXPECT_TRUE(Table().GetDisplayMethod(table, kUnivItem, kQual, n_method));
            // The second table stores -6, the minimum, and gets the winning index 0; the first
            // stores the plain method -1. Comparing the pointers works because the loop copies
            // kTable itself.
            EXPECT_EQ(n_method, table == kTable ? -1 : 0);
            EXPECT_TRUE(Table().HasData(table, Info(1)) == (table != kTable));
        }
    }
    // The slots are static members, shared by all table objects. A value other than -1 shows that
    // the calls above really went through a slot, without which this test would prove nothing.
    EXPECT_NE(UUnivMeasTable::m_nGetDataWithIndexID, -1);
    EXPECT_NE(UUnivMeasTable::m_nGetDisplayMethod, -1);
    EXPECT_NE(UUnivMeasTable::m_nHasDataWith3Info, -1);

    // A delete through a slot first used on one table removes rows of the
    // table it is given.
    Table().DeleteData(kOtherTable, Info(-8));
    Table().DeleteData(kTable, Info(-8));
    EXPECT_EQ(m_file.Dump(kTable), "6001|Loc=1|6|-3|-1\n");
    EXPECT_EQ(m_file.Dump(kOtherTable), "6001|Loc=1|6|-3|-6\n");
}

TEST_F(UnivMeasTableTest, AQueryStoppedAfterItsFirstRowHoldsNoLock)
{
    // Two method rows are written so that the query for the method has another row waiting when it
    // stops at the first. A query that runs to its end would close by itself and hide the problem.
    m_file.Insert({H(0, "1"), H(1, "2"), H(-3, "-1", 6), H(-3, "-6", 6)});
    EXPECT_TRUE(Table().HasData(kTable, Info(-8)));
    int n_method = 0;
    EXPECT_TRUE(Table().GetDisplayMethod(kTable, kUnivItem, kQual, n_method));
    // Another connection can write at once: no statement is left open.
    m_file.Sql("DELETE FROM HistMeasTable WHERE ResultNo = 1;");
    EXPECT_EQ(m_file.Query("SELECT count(*) FROM HistMeasTable;"), "3\n");
    // SQLite refuses to drop a table while the same connection still has an unfinished SELECT, so
    // this checks the session itself, whereas the delete above checks the view from another
    // connection.
    EXPECT_TRUE(m_file.Session()->ExecDML("DROP TABLE PrevMeasTable;"));
}

// ---- The latest index of a measurement item ---------------------------------------------

namespace
{
class UnivMeasTableDefTest : public meas_test::MeasDefFixture
{
protected:
    // The session is closed before the base fixture takes down what it has set up. The base call
    // must stay, since this function replaces the one of the fixture.
    void TearDown() override
    {
        m_file.m_pSession.reset();
        meas_test::MeasDefFixture::TearDown();
    }
    UnivTableFile m_file;
};
} // namespace

TEST_F(UnivMeasTableDefTest, ALatestRequestOfAMeasurementItemReadsItsLatestIndex)
{
    ASSERT_NE(Manager(), nullptr);
    // For item 6001 the rows are written in the order 1, 4, 2, so the latest is index 2 and not
    // the highest number. The kind-5 row comes later still but is not a measured value and must
    // not be chosen.
    m_file.Insert({H(1, "a"), H(4, "b"), H(2, "c"), H(0, "d", 5), H(1, "e", 0, kQual, 2001), H(3, "f", 0, kQual, 7001)});
    const struct
    {
        int item;
        int16_t preset;
        int index;
        std::vector<std::string> values;
    } cases[] = {
        {kUnivItem, 6, 2, {"c"}},   // the last saved measured value
        {kUnivItem, 2, 1, {"a"}},   // 4 and 2 lie beyond the preset's two results
        {kUnivItem, 1, -2, {}},     // only index 0 counts, and it holds no measured value
        {2001, 6, -2, {}},      // an operation, not an item
        {6002, 6, -2, {}},      // an item without rows
        {7001, 6, 3, {"f"}},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(std::to_string(c.item) + " preset " + std::to_string(c.preset));
        // Registered before the read, as the number of kept results limits which indices count.
        // Each round puts in another accessor, and the table object is new as well.
        UMeasPresetInfoAccessorMng::Instance()->RegisterAccessor(new SavedTimesAccessor(c.preset));
        UUnivMeasTable table(m_file.Session());
        UMeasDataInfo info = Info(-2, kQual, c.item);
        std::vector<UMeasRowData> rows;
        table.GetData(kTable, info, rows);
        // The index found is written back into the request, so the caller learns which result it
        // got. When none is found the request keeps -2 and the list is empty.
        EXPECT_EQ(info.m_nIndex, c.index);
        std::vector<std::string> values;
        for (const UMeasRowData& row : rows)
            values.push_back(row.m_strValue);
        EXPECT_EQ(values, c.values);
    }
    // A stored latest row is found directly.
    m_file.Insert({H(-2, "latest")});
    // Index 2 would still be the latest by row order, but a row stored at -2 comes first. The
    // request then keeps its -2, because nothing had to be resolved.
    UMeasDataInfo info = Info(-2);
    std::vector<UMeasRowData> rows;
    UUnivMeasTable(m_file.Session()).GetData(kTable, info, rows);
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_EQ(rows[0].m_strValue, "latest");
    EXPECT_EQ(info.m_nIndex, -2);
}

// ---- The find table -----------------------------------------------------------------

namespace
{
class UnivMeasFindTableTest : public ::testing::Test
{
protected:
    void TearDown() override { m_file.m_pSession.reset(); }

    UUnivMeasFindTable& Table()
    {
        if (!m_pTable)
            m_pTable = std::make_unique<UUnivMeasFindTable>(m_file.Session());
        return *m_pTable;
    }
    std::string FindDump()
    {
        // quote() prints a missing value as NULL, while the plain output of the program would show
        // it as empty. This is how the tests see that a saved row carries no patient or series
        // index.
        return m_file.Query("SELECT quote(TAG_PatientIndex), quote(TAG_SeriesIndex), DataId, Qualifier, Value "
                            "FROM MeasFindTable ORDER BY rowid;");
    }

    UnivTableFile m_file;
    std::unique_ptr<UUnivMeasFindTable> m_pTable;
};

// Only the number that belongs to the type is set: the float for type 0 and the integer for every
// other type. The text is set in each case, also where the save is expected to ignore it.
UUnivMeasFindData FindData(const char* guid, const char* qual, int type, float f_value, int n_value,
                           const char* text = "")
{
    UUnivMeasFindData data;
    data.m_uDataId = UGUID(guid);
    data.m_strQualifier = qual;
    data.m_Value.m_nValueType = type;
    if (type == 0)
        data.m_Value.m_value.fValue = f_value;
    else
        data.m_Value.m_value.nValue = n_value;
    data.m_Value.m_strText = text;
    return data;
}
} // namespace

TEST_F(UnivMeasFindTableTest, CreateTableMakesTheOlderLayout)
{
    TempFolder folder;
    // A new file without the script, since the table must not exist yet for the first call to
    // create it.
    const std::string path = folder.File("empty.pid");
    {
        // The inner block closes the session before the sqlite3 program looks at the file.
        UDBSession session(path.c_str());
        UUnivMeasFindTable table(&session);
        EXPECT_TRUE(table.CreateTable());
        EXPECT_TRUE(table.CreateTable()); // it exists: nothing changes
    }
    const CliResult r = RunSqliteCli(path, "SELECT name || ':' || type FROM pragma_table_info('MeasFindTable');");
    EXPECT_EQ(r.output, "TAG_PatientIndex:INTEGER\nTAG_StudyIndex:INTEGER\nTAG_SeriesIndex:INTEGER\nDataId:\n"
                        "Qualifier:TEXT\nValue:TEXT\n");
}

TEST_F(UnivMeasFindTableTest, SaveDataReplacesTheRowOfItsOwnerAndQualifier)
{
    // Two rows have the same owner and qualifier, so a save must remove both and write one. The
    // rows for "Q2" and for the empty qualifier belong to the same owner and have to stay.
    m_file.Sql(std::string("INSERT INTO MeasFindTable VALUES (1, 2, 3, '") + kGuidA + "', 'Q1', 'old');"
               "INSERT INTO MeasFindTable VALUES (1, 2, 3, '" + kGuidA + "', 'Q1', 'older');"
               "INSERT INTO MeasFindTable VALUES (1, 2, 3, '" + kGuidA + "', 'Q2', 'other');"
               "INSERT INTO MeasFindTable VALUES (1, 2, 3, '" + kGuidA + "', '', 'empty');");
    const struct
    {
        UUnivMeasFindData data;
        const char* stored;
    } cases[] = {
        {FindData(kGuidA, "Q1", 0, 12.5f, 0), "12.5000000"},
        {FindData(kGuidA, "Q1", 1, 0, -7), "-7"},
        {FindData(kGuidA, "Q1", 2, 0, 0, "it's a finding"), "it's a finding"},
        {FindData(kGuidA, "Q1", 6, 0, 0, "ignored"), ""},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.stored);
        EXPECT_TRUE(Table().SaveData(c.data));
        // The new row stands at the end with NULL indices: it is a delete followed by an insert,
        // and the 1 and 3 of the old rows are not carried over. A float is written with seven
        // decimals, and type 6 stores an empty text.
        EXPECT_EQ(FindDump(), std::string("1|3|") + kGuidA + "|Q2|other\n1|3|" + kGuidA + "||empty\nNULL|NULL|" +
                                  kGuidA + "|Q1|" + c.stored + "\n");
        UMeasFindRowData row;
        row.m_uDataId = UGUID(kGuidA);
        row.m_strQualifier = "Q1";
        Table().GetData(row);
        EXPECT_EQ(row.m_strValue, c.stored);
    }
    // An empty qualifier is a qualifier of its own.
    EXPECT_TRUE(Table().SaveData(FindData(kGuidA, "", 2, 0, 0, "new")));
    EXPECT_EQ(m_file.Query("SELECT Qualifier, Value FROM MeasFindTable ORDER BY rowid;"),
              "Q2|other\nQ1|\n|new\n");
}

TEST_F(UnivMeasFindTableTest, AFailedSaveKeepsTheOldRow)
{
    // The trigger refuses the insert after the old row has been deleted. Both steps must be one
    // transaction, or a failed save would lose the finding that was there.
    m_file.Sql(std::string("INSERT INTO MeasFindTable VALUES (1, 2, 3, '") + kGuidA +
               "', 'Q1', 'old');"
               "CREATE TRIGGER refuse BEFORE INSERT ON MeasFindTable BEGIN SELECT RAISE(ABORT, 'no'); END;");
    EXPECT_FALSE(Table().SaveData(FindData(kGuidA, "Q1", 2, 0, 0, "new")));
    EXPECT_EQ(FindDump(), std::string("1|3|") + kGuidA + "|Q1|old\n");
    EXPECT_FALSE(m_file.Session()->IsDBInTransaction());

    TempFolder folder;
    const std::string path = folder.File("none.pid");
    // Here the table itself is missing, so the save fails without any row in play. It too must end
    // its transaction before it returns.
    UDBSession session(path.c_str());
    EXPECT_FALSE(UUnivMeasFindTable(&session).SaveData(FindData(kGuidA, "Q1", 2, 0, 0, "new")));
    EXPECT_FALSE(session.IsDBInTransaction());
}

TEST_F(UnivMeasFindTableTest, ReadingClearingAndSeriesInfo)
{
    m_file.Sql(std::string("INSERT INTO MeasFindTable VALUES (1, 2, 3, '") + kGuidA + "', 'Fetus=1', 'a');" +
               "INSERT INTO MeasFindTable VALUES (1, 2, 3, '" + kGuidB + "', 'Fetus=1', 'b');" +
               "INSERT INTO MeasFindTable VALUES (1, 2, 3, '" + kGuidA + "', 'Fetus=2', 'c');" +
               "INSERT INTO MeasFindTable VALUES (1, 2, 3, '', 'Loc=1', 'd');");
    UMeasFindRowData row;
    row.m_uDataId = UGUID(kGuidB);
    row.m_strQualifier = "Fetus=2";
    row.m_strValue = "kept";
    // The owner and the qualifier both exist, but not in the same row. The value is then left as
    // the caller had set it, so a missing row cannot be told from an empty answer unless the
    // caller clears the field first.
    Table().GetData(row);
    EXPECT_EQ(row.m_strValue, "kept");

    std::vector<UMeasFindRowData> rows(1);
    Table().GetAllMeasData(kFindTable, rows);
    ASSERT_EQ(rows.size(), 4u);
    EXPECT_EQ(rows[1].m_uDataId, UGUID(kGuidB));
    EXPECT_EQ(rows[2].m_strQualifier, "Fetus=2");
    EXPECT_EQ(rows[2].m_strValue, "c");
    // An empty DataId reads as the null identifier and the row is still listed.
    EXPECT_TRUE(rows[3].m_uDataId.IsNull());
    Table().GetAllMeasData("NoSuchTable", rows);
    EXPECT_TRUE(rows.empty());

    UQueryExpression condition;
    condition.And(UQueryExpression::EqualExp("Qualifier", "Fetus=1"));
    EXPECT_TRUE(Table().UpdatePatientSeriesInfo(kFindTable, 7, 8, 9, &condition));
    EXPECT_EQ(m_file.Query("SELECT TAG_PatientIndex, TAG_StudyIndex, TAG_SeriesIndex FROM MeasFindTable ORDER BY "
                           "rowid;"),
              "7|8|9\n7|8|9\n1|2|3\n1|2|3\n");
    EXPECT_FALSE(Table().UpdatePatientSeriesInfo("Bad Name", 7, 8, 9, nullptr));

    EXPECT_TRUE(Table().ClearData(UGUID(kGuidA), "Fetus=2"));
    EXPECT_EQ(m_file.Query("SELECT Value FROM MeasFindTable ORDER BY rowid;"), "a\nb\nd\n");
    // An empty qualifier means all rows of the owner here, so the row with "Fetus=1" goes.
    // SaveData treats the same empty text as a qualifier of its own and leaves the others alone.
    EXPECT_TRUE(Table().ClearData(UGUID(kGuidA), ""));
    EXPECT_EQ(m_file.Query("SELECT Value FROM MeasFindTable ORDER BY rowid;"), "b\nd\n");

    // Row "b" goes because it contains the text, and row "d" because "Loc=1" has no "Fetus" in it.
    // The second step of the clearing applies to this table as well.
    Table().ClearAllData(kFindTable, "Fetus=1");
    EXPECT_EQ(m_file.Query("SELECT Value FROM MeasFindTable ORDER BY rowid;"), "");
}

TEST_F(UnivMeasFindTableTest, ClearAllDataHasNoIndexToKeep)
{
    const char* rows = "INSERT INTO MeasFindTable (Qualifier, Value) VALUES ('Fetus=1%', 'a'), ('Fetus=15', 'b'), "
                       "('Fetus=2', 'c'), ('Loc=1', 'd'), ('', 'e');";
    const struct
    {
        const char* text;
        // "Fetus=1" also removes "Fetus=15", since the text may stand anywhere in the qualifier,
        // while "Fetus=1%" removes only the row that really has the percent sign. An empty text
        // matches every row and empties the table.
        const char* left;
    } cases[] = {{"Fetus=1%", "b\nc\n"}, {"Fetus=1", "c\n"}, {"", ""}, {"zzz", "a\nb\nc\n"}};
    for (const auto& c : cases)
    {
        UnivTableFile file;
        file.Sql(rows);
        UUnivMeasFindTable(file.Session()).ClearAllData(kFindTable, c.text);
        EXPECT_EQ(file.Query("SELECT Value FROM MeasFindTable ORDER BY rowid;"), c.left) << c.text;
    }
    m_file.Sql(rows);
    Table().ClearAllData(kFindTable);
    EXPECT_EQ(m_file.Query("SELECT count(*) FROM MeasFindTable;"), "0\n");
}
