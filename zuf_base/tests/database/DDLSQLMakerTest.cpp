#include "CaptureLogOutput.h"
#include "SqlMakerTestAccess.h"
#include "SqliteTestDb.h"
#include "UDDLSQLMaker.h"
#include "UTableDef.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace
{
UTableDef OneTable(const char* name, const UTableFieldDef* fields, int n)
{
    return UTableDef{name, fields, n, nullptr, 0, nullptr, nullptr, nullptr, 0, nullptr, nullptr, nullptr, 0};
}

const UTableFieldDef kSampleFields[] = {
    {"Id", DB_INT, false, 0, nullptr, 0.0f, true, true},
    {"Name", DB_STRING, true, 0, "", 0.0f, false, false},
};
const UTableDef kSample = OneTable("Sample", kSampleFields, 2);
} // namespace

TEST(DDLSQLMakerTest, CreateTableExample)
{
    UDDLSQLMaker maker(&kSample);
    EXPECT_STREQ(maker.MakeCreateTableSQL(false, "main"),
                 "CREATE TABLE IF NOT EXISTS main.Sample (Id INTEGER  PRIMARY KEY AUTOINCREMENT,Name TEXT  DEFAULT '' );");
    EXPECT_STREQ(maker.MakeCreateTableSQL(true, nullptr),
                 "CREATE TEMP TABLE IF NOT EXISTS Sample (Id INTEGER  PRIMARY KEY AUTOINCREMENT,Name TEXT  DEFAULT '' );");

    SqliteTestDb db;
    ASSERT_TRUE(db.Exec(maker.MakeCreateTableSQL(false, "main"))) << db.LastError();
    ASSERT_TRUE(db.Exec("INSERT INTO Sample DEFAULT VALUES; INSERT INTO Sample DEFAULT VALUES;"));
    EXPECT_EQ(db.Column("SELECT Id || ':' || quote(Name) FROM Sample ORDER BY Id"),
              (std::vector<std::string>{"1:''", "2:''"}));
}

// One column per case: the text the maker writes for it and the value a row
// inserted with DEFAULT VALUES gets in SQLite.
TEST(DDLSQLMakerTest, ColumnTypesAndDefaults)
{
    struct Case
    {
        UTableFieldDef field;
        const char* column;
        const char* stored; // quote() of the default SQLite applies
        int false_reports;
    };
    const Case cases[] = {
        {{"B", DB_BOOL, true, 5, nullptr, 0, false, false}, "B INTEGER  DEFAULT 1 ", "1", 0},
        {{"B", DB_BOOL, true, 0, nullptr, 0, false, false}, "B INTEGER  DEFAULT 0 ", "0", 0},
        {{"S", DB_SHORT, true, 7, nullptr, 0, false, false}, "S INTEGER  DEFAULT  7 ", "7", 0},
        {{"I", DB_INT, true, -3, nullptr, 0, false, false}, "I INTEGER  DEFAULT  -3 ", "-3", 0},
        {{"L", DB_INT64, false, 9, nullptr, 0, false, false}, "L INTEGER ", "NULL", 0},
        {{"F", DB_FLOAT, true, 0, nullptr, 1.5f, false, false}, "F FLOAT  DEFAULT 1.500000 ", "1.5", 0},
        {{"D", DB_DOUBLE, true, 0, nullptr, 0.25f, false, false}, "D FLOAT  DEFAULT 0.250000 ", "0.25", 0},
        {{"N", DB_NULL, true, 0, nullptr, 0, false, false}, "N  DEFAULT NULL ", "NULL", 0},
        {{"Bl", DB_BLOB, false, 0, nullptr, 0, false, false}, "Bl ", "NULL", 0},
        {{"G", DB_GUID, false, 0, nullptr, 0, false, false}, "G ", "NULL", 0},
        {{"Bl", DB_BLOB, true, 1, "x", 1, false, false}, "Bl ", "NULL", 1},
        {{"Q", DB_STRING, true, 0, "it's", 0, false, false}, "Q TEXT  DEFAULT 'it''s' ", "'it''s'", 0},
        {{"Q", DB_STRING, true, 0, "x'); DROP TABLE T; --", 0, false, false},
         "Q TEXT  DEFAULT 'x''); DROP TABLE T; --' ", "'x''); DROP TABLE T; --'", 0},
        {{"Z", DB_STRING, true, 0, nullptr, 0, false, false}, "Z TEXT  DEFAULT '' ", "''", 0},
        {{"C", DB_CHAR_ARRAY, true, 0, "x", 0, false, false}, "C TEXT  DEFAULT 'x' ", "'x'", 0},
        {{"P", DB_FILE_PATH, false, 0, "ignored", 0, false, false}, "P TEXT ", "NULL", 0},
        {{"K", DB_INT, false, 0, nullptr, 0, true, false}, "K INTEGER  PRIMARY KEY", "1", 0},
        {{"K", DB_INT, false, 0, nullptr, 0, true, true}, "K INTEGER  PRIMARY KEY AUTOINCREMENT", "1", 0},
        {{"K", DB_INT, false, 0, nullptr, 0, false, true}, "K INTEGER ", "NULL", 0},
    };
    for (const Case& c : cases)
    {
        ScopedCaptureLog log;
        const UTableDef table = OneTable("T", &c.field, 1);
        UDDLSQLMaker maker(&table);
        const std::string sql = maker.MakeCreateTableSQL(false, nullptr);
        EXPECT_EQ(sql, std::string("CREATE TABLE IF NOT EXISTS T (") + c.column + ");");
        EXPECT_EQ(log.AssertCount("false"), c.false_reports) << c.column;

        SqliteTestDb db;
        ASSERT_TRUE(db.Exec(sql)) << sql << ": " << db.LastError();
        ASSERT_TRUE(db.Exec("INSERT INTO T DEFAULT VALUES;"));
        EXPECT_EQ(db.Column(std::string("SELECT quote(") + c.field.m_FieldName + ") FROM T"),
                  std::vector<std::string>{c.stored})
            << sql;
        ASSERT_TRUE(db.Exec("SELECT 1 FROM sqlite_master WHERE name = 'T';"));
        EXPECT_EQ(db.Column("SELECT count(*) FROM sqlite_master WHERE type = 'table' AND name = 'T'"),
                  std::vector<std::string>{"1"});
    }
}

TEST(DDLSQLMakerTest, LongTextDefaultIsWrittenWhole)
{
    const std::string text(300, 'a');
    const UTableFieldDef field{"Note", DB_STRING, true, 0, text.c_str(), 0, false, false};
    const UTableDef table = OneTable("T", &field, 1);
    UDDLSQLMaker maker(&table);
    const std::string sql = maker.MakeCreateTableSQL(false, nullptr);
    EXPECT_EQ(sql, "CREATE TABLE IF NOT EXISTS T (Note TEXT  DEFAULT '" + text + "' );");
    SqliteTestDb db;
    ASSERT_TRUE(db.Exec(sql + "INSERT INTO T DEFAULT VALUES;"));
    EXPECT_EQ(db.Column("SELECT Note FROM T"), std::vector<std::string>{text});
}

TEST(DDLSQLMakerTest, CreateTableAsSelect)
{
    UDDLSQLMaker maker(&kSample);
    EXPECT_STREQ(maker.MakeCreateTableSQL("SELECT 1 AS One", "main", false),
                 "CREATE TABLE IF NOT EXISTS main.Sample AS SELECT 1 AS One");
    EXPECT_STREQ(maker.MakeCreateTableSQL("SELECT 1 AS One", nullptr, true),
                 "CREATE TEMP TABLE IF NOT EXISTS Sample AS SELECT 1 AS One");
    SqliteTestDb db;
    ASSERT_TRUE(db.Exec(maker.MakeCreateTableSQL("SELECT 1 AS One", "main", false)));
    EXPECT_EQ(db.Column("SELECT One FROM Sample"), std::vector<std::string>{"1"});
}

TEST(DDLSQLMakerTest, CreateIndex)
{
    const UTableFieldDef fields[] = {
        {"ItemId", DB_INT, false, 0, nullptr, 0, false, false},
        {"Qualifier", DB_STRING, false, 0, nullptr, 0, false, false},
    };
    const char* const idx0[] = {"ItemId"};
    const char* const idx1[] = {"ItemId", "Qualifier"};
    const char* const* const indexes[] = {idx0, idx1};
    const std::int32_t counts[] = {1, 2};
    const UTableDef meas{"Meas", fields, 2, nullptr, 0, nullptr, indexes, counts, 2, nullptr, nullptr, nullptr, 0};

    UDDLSQLMaker maker(&meas);
    EXPECT_STREQ(maker.MakeCreateIndexSQL(1, "main"),
                 "CREATE INDEX IF NOT EXISTS main.Meas_INDEX1 ON Meas(ItemId,Qualifier);");
    EXPECT_STREQ(maker.MakeCreateIndexSQL(0, nullptr), "CREATE INDEX IF NOT EXISTS Meas_INDEX ON Meas(ItemId);");
    EXPECT_STREQ(maker.MakeCreateIndexSQL(12, idx1, 2, nullptr),
                 "CREATE INDEX IF NOT EXISTS Meas_INDEX12 ON Meas(ItemId,Qualifier);");
    EXPECT_STREQ(maker.MakeCreateIndexSQL(3, idx1, 0, "main"), "");
    EXPECT_STREQ(maker.MakeCreateIndexSQL(3, idx1, -1, "main"), "");

    {
        ScopedCaptureLog log;
        EXPECT_STREQ(maker.MakeCreateIndexSQL(2, "main"), "");
        EXPECT_STREQ(maker.MakeCreateIndexSQL(-1, "main"), "");
        EXPECT_EQ(log.AssertCount("n_index < m_pTableDef->nIndexNum"), 2);
    }

    const UTableDef no_index = OneTable("Meas", fields, 2);
    UDDLSQLMaker plain(&no_index);
    EXPECT_STREQ(plain.MakeCreateIndexSQL(0, "main"), "");

    SqliteTestDb db;
    ASSERT_TRUE(db.Exec(maker.MakeCreateTableSQL(false, "main")));
    ASSERT_TRUE(db.Exec(maker.MakeCreateIndexSQL(0, "main")));
    ASSERT_TRUE(db.Exec(maker.MakeCreateIndexSQL(1, "main")));
    EXPECT_EQ(db.Column("SELECT name FROM sqlite_master WHERE type = 'index' ORDER BY name"),
              (std::vector<std::string>{"Meas_INDEX", "Meas_INDEX1"}));
}

TEST(DDLSQLMakerTest, AddColumn)
{
    struct Case
    {
        UTableFieldDef field;
        const char* db;
        const char* sql;
        const char* stored; // quote() of the new column in an existing row; null: not run
        int false_reports;
    };
    const Case cases[] = {
        {{"Name", DB_STRING, false, 0, "x", 0, false, false}, "main", "ALTER TABLE main.T ADD COLUMN Name", "NULL", 0},
        {{"N", DB_INT, true, 4, nullptr, 0, false, false}, nullptr, "ALTER TABLE T ADD COLUMN N NOT NULL DEFAULT  4 ",
         "4", 0},
        {{"N", DB_INT64, true, -8, nullptr, 0, false, false}, nullptr,
         "ALTER TABLE T ADD COLUMN N NOT NULL DEFAULT  -8 ", "-8", 0},
        {{"F", DB_FLOAT, true, 0, nullptr, 2.5f, false, false}, nullptr,
         "ALTER TABLE T ADD COLUMN F NOT NULL DEFAULT 2.500000 ", "2.5", 0},
        {{"D", DB_DOUBLE, true, 0, nullptr, 0.5f, false, false}, nullptr,
         "ALTER TABLE T ADD COLUMN D NOT NULL DEFAULT 0.500000 ", "0.5", 0},
        {{"S", DB_STRING, true, 0, "a'b", 0, false, false}, nullptr,
         "ALTER TABLE T ADD COLUMN S NOT NULL DEFAULT 'a''b' ", "'a''b'", 0},
        {{"S", DB_FILE_PATH, true, 0, nullptr, 0, false, false}, nullptr,
         "ALTER TABLE T ADD COLUMN S NOT NULL DEFAULT '' ", "''", 0},
        {{"Z", DB_NULL, true, 0, nullptr, 0, false, false}, nullptr, "ALTER TABLE T ADD COLUMN Z DEFAULT NULL ", "NULL",
         0},
        {{"B", DB_BOOL, true, 1, nullptr, 0, false, false}, nullptr, "ALTER TABLE T ADD COLUMN B", "NULL", 1},
        {{"H", DB_SHORT, true, 1, nullptr, 0, false, false}, nullptr, "ALTER TABLE T ADD COLUMN H", "NULL", 1},
    };
    for (const Case& c : cases)
    {
        ScopedCaptureLog log;
        const UTableFieldDef id{"Id", DB_INT, false, 0, nullptr, 0, false, false};
        const UTableDef table = OneTable("T", &id, 1);
        UDDLSQLMaker maker(&table);
        const std::string sql = maker.MakeAddTableColumnSQL(c.field, c.db);
        EXPECT_EQ(sql, c.sql);
        EXPECT_EQ(log.AssertCount("false"), c.false_reports) << c.sql;

        SqliteTestDb db;
        ASSERT_TRUE(db.Exec("CREATE TABLE T (Id INTEGER); INSERT INTO T VALUES (1);"));
        ASSERT_TRUE(db.Exec(sql)) << sql << ": " << db.LastError();
        EXPECT_EQ(db.Column(std::string("SELECT quote(") + c.field.m_FieldName + ") FROM T"),
                  std::vector<std::string>{c.stored});
    }
}

TEST(DDLSQLMakerTest, RenameTable)
{
    UDDLSQLMaker maker(&kSample);
    EXPECT_STREQ(maker.MakeAlterTableNameSQL("Sample2", "main"), "ALTER TABLE main.Sample RENAME TO Sample2");
    EXPECT_STREQ(maker.MakeAlterTableNameSQL("Sample2", nullptr), "ALTER TABLE Sample RENAME TO Sample2");

    SqliteTestDb db;
    ASSERT_TRUE(db.Exec(maker.MakeCreateTableSQL(false, nullptr)));
    ASSERT_TRUE(db.Exec(maker.MakeAlterTableNameSQL("Sample2", "main")));
    EXPECT_EQ(db.Column("SELECT name FROM sqlite_master WHERE type = 'table' AND name LIKE 'Sample%'"),
              std::vector<std::string>{"Sample2"});
}

TEST(DDLSQLMakerTest, TriggerTexts)
{
    EXPECT_EQ(USqlMakerTestAccess::CascadeDelete("ExamDel", "Exam", "Image", "Id", "ExamId"),
              "CREATE TRIGGER IF NOT EXISTS ExamDel BEFORE DELETE ON Exam BEGIN DELETE FROM Image WHERE ExamId = "
              "OLD.Id; END;");
    EXPECT_EQ(USqlMakerTestAccess::CascadeDelete("ExamDel", "Exam", "Image", "ExamId"),
              "CREATE TRIGGER IF NOT EXISTS ExamDel BEFORE DELETE ON Exam BEGIN DELETE FROM Image WHERE ExamId = "
              "OLD.ExamId; END;");
    EXPECT_EQ(USqlMakerTestAccess::DropTrigger("ExamDel"), "DROP TRIGGER IF EXISTS ExamDel");

    SqliteTestDb db;
    ASSERT_TRUE(db.Exec("CREATE TABLE Exam (Id INTEGER); CREATE TABLE Image (ExamId INTEGER, Path TEXT);"
                        "INSERT INTO Exam VALUES (1), (2);"
                        "INSERT INTO Image VALUES (1, 'a'), (1, 'b'), (2, 'c');"));
    ASSERT_TRUE(db.Exec(USqlMakerTestAccess::CascadeDelete("ExamDel", "Exam", "Image", "Id", "ExamId")));
    ASSERT_TRUE(db.Exec("DELETE FROM Exam WHERE Id = 1;"));
    EXPECT_EQ(db.Column("SELECT Path FROM Image"), std::vector<std::string>{"c"});
    ASSERT_TRUE(db.Exec(USqlMakerTestAccess::DropTrigger("ExamDel")));
    ASSERT_TRUE(db.Exec(USqlMakerTestAccess::DropTrigger("ExamDel"))); // IF EXISTS: no error the second time
    ASSERT_TRUE(db.Exec("DELETE FROM Exam WHERE Id = 2;"));
    EXPECT_EQ(db.Column("SELECT Path FROM Image"), std::vector<std::string>{"c"});
}

TEST(DDLSQLMakerTest, NullTableDefinitionIsReportedAndWritesNothing)
{
    ScopedCaptureLog log;
    UDDLSQLMaker maker(nullptr);
    EXPECT_EQ(log.AssertCount("p_table_def"), 1);
    EXPECT_STREQ(maker.MakeCreateTableSQL(false, "main"), "");
    EXPECT_STREQ(maker.MakeCreateIndexSQL(0, "main"), "");
    EXPECT_STREQ(maker.MakeAlterTableNameSQL("X", nullptr), "");
    EXPECT_STREQ(maker.MakeAddTableColumnSQL(kSampleFields[1], nullptr), "");
}

TEST(DDLSQLMakerTest, StatementLengthLimit)
{
    UDDLSQLMaker maker(&kSample);
    const std::string prefix = "CREATE TABLE IF NOT EXISTS Sample AS ";
    // 4094 characters is the longest statement.
    const std::string fits(4094 - prefix.size(), 'x');
    {
        ScopedCaptureLog log;
        EXPECT_EQ(std::string(maker.MakeCreateTableSQL(fits.c_str(), nullptr, false)), prefix + fits);
        EXPECT_EQ(log.AssertCount(), 0);
    }
    const std::string too_long(4095 - prefix.size(), 'x');
    {
        ScopedCaptureLog log;
        EXPECT_STREQ(maker.MakeCreateTableSQL(too_long.c_str(), nullptr, false), "");
        EXPECT_EQ(log.AssertCount("int(strlen(sz_select_sql) + strlen(m_strSQL)) < (sMAXSQLLENGTH)"), 1);
    }

    // Many long columns: reported once, nothing written.
    std::vector<std::string> names;
    std::vector<UTableFieldDef> fields;
    for (int i = 0; i < 200; ++i)
        names.push_back("Column_with_a_rather_long_name_" + std::to_string(i));
    for (const auto& n : names)
        fields.push_back({n.c_str(), DB_INT, false, 0, nullptr, 0, false, false});
    const UTableDef wide = {"Wide", fields.data(), 200, nullptr, 0, nullptr, nullptr, nullptr, 0,
                            nullptr, nullptr, nullptr, 0};
    ScopedCaptureLog log;
    UDDLSQLMaker wide_maker(&wide);
    EXPECT_STREQ(wide_maker.MakeCreateTableSQL(false, "main"), "");
    EXPECT_EQ(log.AssertCount("int(strlen(m_pTableDef->pTableFieldDef[n_num].m_FieldName) + strlen(m_strSQL)) < "
                              "(sMAXSQLLENGTH)"),
              1);
}

TEST(DDLSQLMakerTest, CopiesAreIndependentValues)
{
    UDDLSQLMaker a(&kSample);
    a.MakeAlterTableNameSQL("X", nullptr);
    UDDLSQLMaker b(a);
    EXPECT_STREQ(b.MakeAlterTableNameSQL("Y", nullptr), "ALTER TABLE Sample RENAME TO Y");
    UDDLSQLMaker c(nullptr);
    c = b;
    EXPECT_STREQ(c.MakeAlterTableNameSQL("Z", nullptr), "ALTER TABLE Sample RENAME TO Z");
}
