// The preset reader against the sqlite3 C interface read directly: random
// rows of every field kind (NULLs, empty and long texts, texts in number
// columns and numbers in text columns, blobs) must come out of the reader
// with the values, conversions, order and row ids a plain column-by-column
// read gives, and a read after another connection's write must see it.

#include "DBCharArray.h"
#include "SqliteFileTestSupport.h"
#include "UDBSession.h"
#include "UPersistFieldDef.h"
#include "UPersistObject.h"
#include "UPresetDataReader.h"
#include "UQueryExpression.h"
#include "UTableDef.h"

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <cstdint>
#include <cstring>
#include <random>
#include <string>
#include <thread>
#include <vector>

namespace
{
// Shared by the member, its field definition and the expected value, so that all agree on where a
// text is cut. It is small enough that many random texts do not fit.
constexpr std::int32_t kModelCodeCapacity = 8;

// The plain struct behind each row. Fields are reached by their byte offset in it, so a new member
// also needs an entry in the column table, in the SQL texts and in ModelDefs. The array at pData
// belongs to the enclosing ModelRow, and nDataLen is its length in bytes.
struct ModelData
{
    std::string strName;
    std::string strPath;
    std::int32_t nCount = 0;
    std::int64_t nBig = 0;
    std::int16_t nSmall = 0;
    bool bFlag = false;
    double dRatio = 0.0;
    float fPart = 0.0f;
    unsigned char* pData = nullptr;
    std::int32_t nDataLen = 0;
    char szCode[kModelCodeCapacity] = {};
};

const UTableFieldDef kModelColumns[] = {
    {"Name", DB_STRING, false, 0, nullptr, 0.0f, false, false},
    {"Path", DB_FILE_PATH, false, 0, nullptr, 0.0f, false, false},
    {"Count", DB_INT, false, 0, nullptr, 0.0f, false, false},
    {"Big", DB_INT64, false, 0, nullptr, 0.0f, false, false},
    {"Small", DB_SHORT, false, 0, nullptr, 0.0f, false, false},
    {"Flag", DB_BOOL, false, 0, nullptr, 0.0f, false, false},
    {"Ratio", DB_DOUBLE, false, 0, nullptr, 0.0f, false, false},
    {"Part", DB_FLOAT, false, 0, nullptr, 0.0f, false, false},
    {"Data", DB_BLOB, false, 0, nullptr, 0.0f, false, false},
    {"Code", DB_CHAR_ARRAY, false, 0, nullptr, 0.0f, false, false},
};
const UTableDef kModelTable = {"ModelItem", kModelColumns, 10,      nullptr, 0,       nullptr, nullptr,
                               nullptr,     0,             nullptr, nullptr, nullptr, 0};
constexpr const char* kModelCreate = "CREATE TABLE ModelItem (Name TEXT, Path TEXT, Count INTEGER, Big INTEGER, "
                                     "Small INTEGER, Flag INTEGER, Ratio REAL, Part REAL, Data BLOB, Code TEXT);";
// ModelRead fetches by position: the ten fields are columns 0 to 9 in table order and rowid is
// column 10. Reordering this list means changing those indexes too.
constexpr const char* kModelSelect =
    "SELECT Name, Path, Count, Big, Small, Flag, Ratio, Part, Data, Code, rowid FROM ModelItem";
constexpr int kModelColumnCount = 10;

// Builds the field definitions once and returns the same static array to every row. Each offset is
// the distance from the start of a static sample object to one of its members, so it holds for any
// ModelData. The Data entry also passes the offset of its length member where the others pass -1.
const UPersistFieldDef* ModelDefs()
{
    static const ModelData d;
    auto off = [](const void* member) {
        return static_cast<std::int64_t>(static_cast<const char*>(member) - reinterpret_cast<const char*>(&d));
    };
    static const UPersistFieldDef defs[] = {
        UPersistFieldDef(&kModelTable, "Name", off(&d.strName), DB_STRING, true, true, -1, false, "main"),
        UPersistFieldDef(&kModelTable, "Path", off(&d.strPath), DB_FILE_PATH, true, true, -1, false, "main"),
        UPersistFieldDef(&kModelTable, "Count", off(&d.nCount), DB_INT, true, true, -1, false, "main"),
        UPersistFieldDef(&kModelTable, "Big", off(&d.nBig), DB_INT64, true, true, -1, false, "main"),
        UPersistFieldDef(&kModelTable, "Small", off(&d.nSmall), DB_SHORT, true, true, -1, false, "main"),
        UPersistFieldDef(&kModelTable, "Flag", off(&d.bFlag), DB_BOOL, true, true, -1, false, "main"),
        UPersistFieldDef(&kModelTable, "Ratio", off(&d.dRatio), DB_DOUBLE, true, true, -1, false, "main"),
        UPersistFieldDef(&kModelTable, "Part", off(&d.fPart), DB_FLOAT, true, true, -1, false, "main"),
        UPersistFieldDef(&kModelTable, "Data", off(&d.pData), DB_BLOB, true, true, off(&d.nDataLen), false, "main"),
        UPersistFieldDef(&kModelTable, "Code", off(&d.szCode), DB_CHAR_ARRAY, true, true, -1, false, "main",
                         kModelCodeCapacity),
    };
    return defs;
}

// One pair for all rows, handed to SetStmtID by address, so they must outlive every ModelRow.
std::int32_t g_nModelInsertId = -1;
std::int32_t g_nModelUpdateId = -1;

class ModelRow : public UPersistObject
{
public:
    // The base class is constructed before m_Data, so at this point only the address of m_Data may
    // be used, not its contents.
    ModelRow() : UPersistObject(ModelDefs(), kModelColumnCount, &m_Data)
    {
        SetStmtID(&g_nModelInsertId, &g_nModelUpdateId);
    }
    // Frees with delete[], so whatever fills pData must allocate it with new[]. Copying is
    // disabled because two rows holding the same pointer would both delete it.
    ~ModelRow() override { delete[] m_Data.pData; }
    ModelRow(const ModelRow&) = delete;
    ModelRow& operator=(const ModelRow&) = delete;
    // Gives an empty row of the same type, not a copy of the values. The caller gets a newly
    // allocated object.
    UPersistObject* Clone() const override { return new ModelRow(); }

    ModelData m_Data;
};

// One row as the sqlite3 interface hands it over, converted as each
// field's kind asks: NULL texts read "", NULL numbers 0, a NULL blob no bytes.
struct ModelExpected
{
    std::string name;
    std::string path;
    std::int32_t count = 0;
    std::int64_t big = 0;
    std::int16_t small = 0;
    bool flag = false;
    double ratio = 0.0;
    float part = 0.0f;
    std::vector<unsigned char> data;
    std::string code; // as the char array holds it
    std::int64_t rowid = 0;
};

// SQLite converts a stored number to text here. The result is copied at once because the returned
// pointer is valid only until the statement moves on or the column is converted again.
std::string ModelText(sqlite3_stmt* st, int column)
{
    const unsigned char* text = sqlite3_column_text(st, column);
    return text != nullptr ? reinterpret_cast<const char*>(text) : "";
}

std::vector<ModelExpected> ModelRead(const std::string& file, const std::string& where)
{
    // A connection of its own keeps this read independent of the session under test. The checks
    // are EXPECT because ASSERT cannot be used in a function that returns a value. If the prepare
    // fails, the statement stays null, the step does not return a row and the result is empty.
    sqlite3* db = nullptr;
    EXPECT_EQ(sqlite3_open(file.c_str(), &db), SQLITE_OK);
    const std::string sql = std::string(kModelSelect) + (where.empty() ? "" : " WHERE " + where);
    sqlite3_stmt* st = nullptr;
    EXPECT_EQ(sqlite3_prepare_v2(db, sql.c_str(), -1, &st, nullptr), SQLITE_OK);
    std::vector<ModelExpected> rows;
    while (sqlite3_step(st) == SQLITE_ROW)
    {
        ModelExpected e;
        e.name = ModelText(st, 0);
        e.path = ModelText(st, 1);
        e.count = sqlite3_column_int(st, 2);
        e.big = sqlite3_column_int64(st, 3);
        // Narrowing happens in two stages: SQLite gives the low 32 bits of an integer, then the
        // cast keeps the low 16. A stored 34999 therefore reads as 34999 - 65536 = -30537.
        e.small = static_cast<std::int16_t>(sqlite3_column_int(st, 4));
        // The flag is judged after conversion to an integer, so a stored 0.5 becomes 0 and reads
        // as false.
        e.flag = sqlite3_column_int(st, 5) != 0;
        e.ratio = sqlite3_column_double(st, 6);
        e.part = static_cast<float>(sqlite3_column_double(st, 7));
        const auto* blob = static_cast<const unsigned char*>(sqlite3_column_blob(st, 8));
        // The length is asked for after the blob pointer, so it describes the value in the form
        // just fetched. A zero-length blob gives a null pointer, and like NULL it leaves the
        // vector empty.
        const int bytes = sqlite3_column_bytes(st, 8);
        if (blob != nullptr && bytes > 0)
            e.data.assign(blob, blob + bytes);
        char code[kModelCodeCapacity] = {};
        // The cut to eight bytes comes from the project's own StoreCharArray, so this field is
        // checked against that helper rather than against a second version of its rule.
        StoreCharArray(code, kModelCodeCapacity, ModelText(st, 9).c_str(), false);
        e.code.assign(code, strnlen(code, sizeof(code)));
        e.rowid = sqlite3_column_int64(st, 10);
        rows.push_back(std::move(e));
    }
    sqlite3_finalize(st);
    sqlite3_close(db);
    return rows;
}

// Random values of the kinds the reader meets, bound by the sqlite3
// interface itself so that no code under test writes them.
class ModelFiller
{
public:
    // The seed fixes the whole sequence of draws, so a failing row can be produced again with the
    // same standard library. An added or removed draw changes all values after it.
    explicit ModelFiller(std::uint32_t seed) : m_Random(seed) {}

    // One prepared statement serves all rows. Bindings survive a reset, so every one of the ten
    // parameters is bound again for each row, with NULL bound explicitly.
    void Insert(sqlite3* db, int n_rows)
    {
        sqlite3_stmt* st = nullptr;
        ASSERT_EQ(sqlite3_prepare_v2(db, "INSERT INTO ModelItem VALUES(?1,?2,?3,?4,?5,?6,?7,?8,?9,?10);", -1, &st,
                                     nullptr),
                  SQLITE_OK);
        for (int n = 0; n < n_rows; ++n)
        {
            sqlite3_reset(st);
            BindText(st, 1);
            BindText(st, 2);
            for (int column = 3; column <= 6; ++column)
                BindNumber(st, column, false);
            BindNumber(st, 7, true);
            BindNumber(st, 8, true);
            BindBlob(st, 9);
            BindText(st, 10);
            ASSERT_EQ(sqlite3_step(st), SQLITE_DONE);
        }
        sqlite3_finalize(st);
    }

private:
    // Gives 0 to n - 1, both included; n must be at least 1.
    int Pick(int n) { return std::uniform_int_distribution<int>(0, n - 1)(m_Random); }

    // The length counts bytes, not characters, and is a minimum. Whole pieces are appended so that
    // no multi-byte character is split, which can overshoot by two bytes: with n = 1 a three-byte
    // piece gives a text of 3. The number passed to Pick must match the number of pieces.
    std::string Letters(std::size_t n)
    {
        static const char* const pieces[] = {"a", "Z", "7", " ", "\xC3\xA9", "\xE6\xBC\xA2", "'", "%", "\t"};
        std::string text;
        while (text.size() < n)
            text += pieces[Pick(9)];
        return text;
    }

    // Of seven equally likely draws, one each gives NULL, an empty text, a long text, an integer
    // and a real, and two give a short text. The target columns are declared TEXT, so SQLite
    // stores the bound numbers as text.
    void BindText(sqlite3_stmt* st, int column)
    {
        std::string text;
        switch (Pick(7))
        {
        case 0:
            sqlite3_bind_null(st, column);
            return;
        case 1:
            break; // empty
        case 2:
            text = Letters(4000 + Pick(16000)); // long
            break;
        case 3:
            sqlite3_bind_int64(st, column, static_cast<std::int64_t>(m_Random()) - 2000000000); // a number
            return;
        case 4:
            sqlite3_bind_double(st, column, Pick(1000) / 8.0);
            return;
        default:
            text = Letters(1 + Pick(40));
            break;
        }
        // SQLITE_TRANSIENT makes SQLite copy the bytes, as the local string is gone before the
        // statement is stepped. The empty case also ends here and binds a zero-length text, which
        // is distinct from NULL.
        sqlite3_bind_text(st, column, text.c_str(), static_cast<int>(text.size()), SQLITE_TRANSIENT);
    }

    // b_real matters only in the default case; the other kinds go alike into integer and real
    // columns, so that the reader also meets values that do not suit the declared type.
    void BindNumber(sqlite3_stmt* st, int column, bool b_real)
    {
        switch (Pick(6))
        {
        case 0:
            sqlite3_bind_null(st, column);
            break;
        case 1:
        {
            // Beyond 32 and 16 bits, so that the narrow fields' conversions show.
            const std::int64_t wide = (static_cast<std::int64_t>(m_Random()) << 31) ^ m_Random();
            // A 32-bit draw shifted by 31 stays below 2 to the 63rd, so the value is never
            // negative and can be negated without overflow.
            sqlite3_bind_int64(st, column, Pick(2) != 0 ? wide : -wide);
            break;
        }
        case 2:
            // Gives fractions of either sign, which lose their fractional part when read into the
            // integer fields.
            sqlite3_bind_double(st, column, (static_cast<double>(m_Random()) - 2e9) / 977.0);
            break;
        case 3:
        {
            // The two endings are stored differently. "123.25" is converted to a real by the
            // column's numeric affinity, while "123abc" stays a text, from which a numeric read
            // takes the leading 123.
            const std::string text = std::to_string(Pick(100000)) + (Pick(2) != 0 ? "abc" : ".25");
            sqlite3_bind_text(st, column, text.c_str(), -1, SQLITE_TRANSIENT);
            break;
        }
        case 4:
            // Gives -1, 0 or 1, so the flag column also meets a true value other than 1.
            sqlite3_bind_int(st, column, Pick(3) - 1);
            break;
        default:
            if (b_real)
                sqlite3_bind_double(st, column, Pick(100000) * 0.001);
            else
                sqlite3_bind_int(st, column, Pick(70000) - 35000);
            break;
        }
    }

    // Covers NULL, an empty blob, a text and real bytes. A text stays a text in a BLOB column, and
    // reading it as a blob gives its bytes.
    void BindBlob(sqlite3_stmt* st, int column)
    {
        switch (Pick(5))
        {
        case 0:
            sqlite3_bind_null(st, column);
            return;
        case 1:
            sqlite3_bind_zeroblob(st, column, 0);
            return;
        case 2:
        {
            const std::string text = Letters(1 + Pick(20)); // a text in the blob column
            sqlite3_bind_text(st, column, text.c_str(), -1, SQLITE_TRANSIENT);
            return;
        }
        default:
        {
            std::vector<unsigned char> bytes(1 + Pick(3000));
            // About a quarter of the bytes are forced to zero, so a reader that stopped at the
            // first zero byte would be noticed.
            for (unsigned char& b : bytes)
                b = static_cast<unsigned char>(Pick(4) == 0 ? 0 : m_Random());
            sqlite3_bind_blob(st, column, bytes.data(), static_cast<int>(bytes.size()), SQLITE_TRANSIENT);
            return;
        }
        }
    }

    std::mt19937 m_Random;
};

// Opens and closes a connection for this one call, so its changes reach a session under test only
// through the file. The SQL may hold several statements, and freeing a null error text does
// nothing.
void ModelExec(const std::string& file, const std::string& sql)
{
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(file.c_str(), &db), SQLITE_OK);
    char* error = nullptr;
    EXPECT_EQ(sqlite3_exec(db, sql.c_str(), nullptr, nullptr, &error), SQLITE_OK) << (error ? error : "");
    sqlite3_free(error);
    sqlite3_close(db);
}

void ModelFill(const std::string& file, std::uint32_t seed, int n_rows)
{
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(file.c_str(), &db), SQLITE_OK);
    // One transaction around all inserts avoids a separate commit for each row.
    sqlite3_exec(db, "BEGIN;", nullptr, nullptr, nullptr);
    ModelFiller filler(seed);
    filler.Insert(db, n_rows);
    sqlite3_exec(db, "COMMIT;", nullptr, nullptr, nullptr);
    sqlite3_close(db);
}

// Every row of the reader from the cursor on against the direct read.
void ModelCompare(UPresetDataReader& reader, const std::vector<ModelExpected>& expected, const std::string& what)
{
    std::size_t n = 0;
    for (; reader.HasData(); reader.Next(), ++n)
    {
        // Stops before the index below runs past the end when the reader has too many rows. An
        // ASSERT leaves only this helper, not the calling test.
        ASSERT_LT(n, expected.size()) << what;
        // The reader holds rows made from the prototype, so each must be a ModelRow.
        const auto* row = dynamic_cast<ModelRow*>(*reader);
        ASSERT_NE(row, nullptr) << what;
        const ModelData& d = row->m_Data;
        const ModelExpected& e = expected[n];
        const std::string at = what + ", row " + std::to_string(n);
        EXPECT_EQ(row->GetRowData(), e.rowid) << at;
        EXPECT_EQ(d.strName, e.name) << at;
        EXPECT_EQ(d.strPath, e.path) << at;
        EXPECT_EQ(d.nCount, e.count) << at;
        EXPECT_EQ(d.nBig, e.big) << at;
        EXPECT_EQ(d.nSmall, e.small) << at;
        EXPECT_EQ(d.bFlag, e.flag) << at;
        // Exact comparison is intended for both floating-point fields: the two sides convert the
        // same stored value, so no tolerance is needed.
        EXPECT_EQ(d.dRatio, e.ratio) << at;
        EXPECT_EQ(d.fPart, e.part) << at;
        // The lengths must agree first, because the byte comparison below reads as many bytes from
        // pData as the expected row has.
        ASSERT_EQ(d.nDataLen, static_cast<std::int32_t>(e.data.size())) << at;
        // Every read blob member holds an array of its own, even an empty one.
        ASSERT_NE(d.pData, nullptr) << at;
        EXPECT_TRUE(std::equal(e.data.begin(), e.data.end(), d.pData)) << at;
        EXPECT_EQ(std::string(d.szCode, strnlen(d.szCode, sizeof(d.szCode))), e.code) << at;
    }
    // Catches a reader that ended early, which the loop itself cannot see.
    EXPECT_EQ(n, expected.size()) << what;
}

// Each test gets a new folder and a database file with an empty table, created before any session
// opens it.
class PresetReaderModelTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        m_strFile = m_Folder.File("model.db");
        ModelExec(m_strFile, kModelCreate);
    }

    TempFolder m_Folder;
    std::string m_strFile;
};
} // namespace

TEST_F(PresetReaderModelTest, RandomRowsReadAsTheSqliteInterfaceReadsThem)
{
    ModelFill(m_strFile, 20261220, 600);
    UDBSession session(m_strFile.c_str());
    ASSERT_TRUE(session.IsDBOpenSuccess());
    ModelRow prototype;
    struct Case
    {
        const char* what;
        const char* where; // empty: no query
    };
    const Case cases[] = {
        {"every row", ""},
        {"a condition on a number column", "Count > 0"},
        {"a condition on a text column", "Name LIKE '%a%'"},
        {"a condition that selects nothing", "Count > 2147483647"},
    };
    for (const Case& c : cases)
    {
        // The same condition text goes into the direct query and into the reader's expression, so
        // both sides select by the same rule.
        const std::vector<ModelExpected> expected = ModelRead(m_strFile, c.where);
        UPresetDataReader reader(&prototype);
        UQueryExpression query;
        if (c.where[0] != '\0')
            query.And(UQueryExpression::SqlExp(c.where));
        // Read is expected to return true exactly when rows were selected. The case without a
        // condition passes a null query, not an empty one.
        EXPECT_EQ(reader.Read(&session, c.where[0] != '\0' ? &query : nullptr), !expected.empty()) << c.what;
        EXPECT_EQ(reader.Size(), static_cast<int>(expected.size())) << c.what;
        ModelCompare(reader, expected, c.what);
    }
    EXPECT_GT(ModelRead(m_strFile, "Count > 0").size(), 0u) << "the conditions must select some rows";
    // The values must go into clones; a filled prototype would carry data from one reader to the
    // next.
    EXPECT_EQ(prototype.m_Data.pData, nullptr) << "the prototype is never filled";
}

TEST_F(PresetReaderModelTest, AReadSeesWhatAnotherConnectionWroteSince)
{
    ModelFill(m_strFile, 7, 50);
    // This session stays open across the writes below, so the second read shows whether it picks
    // up changes made through other connections.
    UDBSession session(m_strFile.c_str());
    ASSERT_TRUE(session.IsDBOpenSuccess());
    ModelRow prototype;
    {
        UPresetDataReader first(&prototype);
        ASSERT_TRUE(first.Read(&session, nullptr));
        ModelCompare(first, ModelRead(m_strFile, ""), "before the writes");
    }
    // Another connection changes, removes and adds rows after the first read.
    ModelExec(m_strFile, "UPDATE ModelItem SET Name = 'changed', Count = Count + 1 WHERE rowid % 3 = 0;"
                         "DELETE FROM ModelItem WHERE rowid % 5 = 0;");
    // The deletion left 40 of the 50 rows, and these 20 bring the table to 60. New row ids follow
    // the highest one left, 49, so they run from 50 to 69.
    ModelFill(m_strFile, 8, 20);
    const std::vector<ModelExpected> after = ModelRead(m_strFile, "");
    UPresetDataReader second(&prototype);
    ASSERT_TRUE(second.Read(&session, nullptr));
    ModelCompare(second, after, "after the writes");

    // A second read through the same reader appends the rows once more.
    ModelExec(m_strFile, "DELETE FROM ModelItem WHERE rowid % 2 = 0;");
    const std::vector<ModelExpected> last = ModelRead(m_strFile, "");
    ASSERT_TRUE(second.Read(&session, nullptr));
    // Of the 60 rows, 30 have odd row ids and survive the second deletion. The reader should
    // therefore hold 60 + 30 = 90 rows, the older ones first and still with their old values.
    std::vector<ModelExpected> both = after;
    both.insert(both.end(), last.begin(), last.end());
    // The previous comparison left the cursor past the last row, so it must go back to the start
    // to cover both reads.
    second.Reset();
    ModelCompare(second, both, "two reads");
}

TEST_F(PresetReaderModelTest, TheConnectionIsFreeForAnotherThreadAfterARead)
{
    ModelFill(m_strFile, 9, 30);
    UDBSession session(m_strFile.c_str());
    ASSERT_TRUE(session.IsDBOpenSuccess());
    ModelRow prototype;
    UPresetDataReader reader(&prototype);
    ASSERT_TRUE(reader.Read(&session, nullptr));
    // Were the read's hold of the connection left behind, this thread would
    // wait on it for ever.
    bool b_read = false;
    // The first reader is still alive here, so the connection must be released when Read ends and
    // not only when the reader is destroyed.
    std::thread other([&] {
        UPresetDataReader again(&prototype);
        b_read = again.Read(&session, nullptr) && again.Size() == 30;
    });
    // The main thread touches neither the session nor b_read until the join, so the shared objects
    // need no lock.
    other.join();
    EXPECT_TRUE(b_read);
    // The first reader's rows must be unaffected by the other thread's read on the same session.
    ModelCompare(reader, ModelRead(m_strFile, ""), "the first read");
}
