#include "DBDataType.h"

#include "SqliteTestDb.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <unistd.h>

// The codes are stored in callers' static field tables; a changed number
// would silently misread every table of another library.
TEST(DBDataTypeTest, CodesKeepTheirNumbers)
{
    struct Case
    {
        DB_DATA_TYPE type;
        int code;
    } cases[] = {
        {DB_NULL, 0},    {DB_SQL_TEXT, 1},    {DB_BOOL, 2},  {DB_SHORT, 4},      {DB_INT, 6},
        {DB_INT64, 8},   {DB_FLOAT, 16},      {DB_DOUBLE, 18}, {DB_STRING, 32},  {DB_CHAR_ARRAY, 34},
        {DB_BLOB, 36},   {DB_GUID, 38},       {DB_NODE, 64}, {DB_ARRAY, 66},     {DB_FILE_PATH, 68},
        {DB_NO_VALUE, 128},
    };
    for (const auto& c : cases)
        EXPECT_EQ(static_cast<int>(c.type), c.code);

    EXPECT_EQ(DB_JOURNAL_DELETE, 0);
    EXPECT_EQ(DB_JOURNAL_TRUNCATE, 1);
    EXPECT_EQ(DB_JOURNAL_PERSIST, 2);
    EXPECT_EQ(DB_JOURNAL_MEMORY, 3);
    EXPECT_EQ(DB_JOURNAL_OFF, 4);
    EXPECT_EQ(DB_JOURNAL_UNKNOWN, 5);
}

TEST(DBDataTypeTest, JournalNamesMapBothWays)
{
    const char* names[] = {"delete", "truncate", "persist", "memory", "off"};
    for (int i = 0; i < 5; ++i)
    {
        EXPECT_EQ(DBJournalTypeFromName(names[i]), static_cast<DB_JOURNAL_TYPE>(i)) << names[i];
        EXPECT_STREQ(DBJournalTypeName(static_cast<DB_JOURNAL_TYPE>(i)), names[i]);
    }
}

TEST(DBDataTypeTest, UnlistedJournalTextsAreUnknown)
{
    for (const char* text : {"wal", "DELETE", "delete ", "", "of", "offline"})
        EXPECT_EQ(DBJournalTypeFromName(text), DB_JOURNAL_UNKNOWN) << '"' << text << '"';
    EXPECT_EQ(DBJournalTypeFromName(nullptr), DB_JOURNAL_UNKNOWN);
    EXPECT_EQ(DBJournalTypeName(DB_JOURNAL_UNKNOWN), nullptr);
    EXPECT_EQ(DBJournalTypeName(static_cast<DB_JOURNAL_TYPE>(-1)), nullptr);
    EXPECT_EQ(DBJournalTypeName(static_cast<DB_JOURNAL_TYPE>(6)), nullptr);
}

// Each name we would write into "PRAGMA journal_mode = ..." is accepted by a
// real SQLite on a file database, and the text it answers maps back to the
// same mode. WAL, which the list lacks, comes back as unknown.
TEST(DBDataTypeTest, JournalNamesAgreeWithSqlite)
{
    char dir[] = "/tmp/dbjournalXXXXXX";
    ASSERT_NE(mkdtemp(dir), nullptr);
    const std::string path = std::string(dir) + "/j.db";
    {
        SqliteTestDb db(path.c_str());
        ASSERT_TRUE(db.Exec("CREATE TABLE t(a);"));
        for (int i = 0; i < 5; ++i)
        {
            const auto mode = static_cast<DB_JOURNAL_TYPE>(i);
            const auto answer = db.Column(std::string("PRAGMA journal_mode = ") + DBJournalTypeName(mode) + ";");
            ASSERT_EQ(answer.size(), 1u);
            EXPECT_EQ(DBJournalTypeFromName(answer[0].c_str()), mode) << answer[0];
            const auto read = db.Column("PRAGMA journal_mode;");
            ASSERT_EQ(read.size(), 1u);
            EXPECT_EQ(DBJournalTypeFromName(read[0].c_str()), mode);
        }
        const auto wal = db.Column("PRAGMA journal_mode = wal;");
        ASSERT_EQ(wal.size(), 1u);
        EXPECT_EQ(wal[0], "wal");
        EXPECT_EQ(DBJournalTypeFromName(wal[0].c_str()), DB_JOURNAL_UNKNOWN);
        ASSERT_TRUE(db.Exec("PRAGMA journal_mode = delete;"));
    }
    std::remove(path.c_str());
    rmdir(dir);
}
