#include "CaptureLogOutput.h"
#include "SqlMakerTestAccess.h"
#include "SqliteTestDb.h"
#include "UDBPropertyExp.h"
#include "UDBValuePair.h"
#include "UDMLSQLMaker.h"
#include "UPersistFieldDef.h"
#include "UQueryExpression.h"
#include "UTableDef.h"

#include <gtest/gtest.h>

#include <sqlite3.h>

#include <string>
#include <vector>

namespace
{
// Compiles `sql`, binds the integers to the given parameter numbers and runs
// it to the end. Fails the test when SQLite refuses the statement.
void RunBound(SqliteTestDb& db, const std::string& sql, const std::vector<std::pair<int, long long>>& ints,
              const std::vector<std::pair<int, std::string>>& texts = {})
{
    sqlite3_stmt* stmt = nullptr;
    ASSERT_EQ(sqlite3_prepare_v2(db.Handle(), sql.c_str(), -1, &stmt, nullptr), SQLITE_OK)
        << sql << ": " << sqlite3_errmsg(db.Handle());
    for (const auto& [n, v] : ints)
        ASSERT_EQ(sqlite3_bind_int64(stmt, n, v), SQLITE_OK) << "parameter " << n << " of " << sql;
    for (const auto& [n, v] : texts)
        ASSERT_EQ(sqlite3_bind_text(stmt, n, v.c_str(), -1, SQLITE_TRANSIENT), SQLITE_OK)
            << "parameter " << n << " of " << sql;
    const int rc = sqlite3_step(stmt);
    sqlite3_finalize(stmt);
    ASSERT_EQ(rc, SQLITE_DONE) << sql << ": " << sqlite3_errmsg(db.Handle());
}

// Three members of an object: A, B and C.
UPersistFieldDef Field(const char* name, bool insert, bool update, const char* db = "main")
{
    return UPersistFieldDef(nullptr, name, 0, DB_INT, insert, update, -1, false, db);
}
} // namespace

TEST(DMLSQLMakerTest, InsertFromObjectFieldsNumbersByPosition)
{
    struct Case
    {
        std::vector<UPersistFieldDef> defs;
        std::vector<const char*> extra;
        const char* sql;
    };
    const Case cases[] = {
        {{Field("A", true, true), Field("B", false, true), Field("C", true, true)},
         {},
         "INSERT INTO main.T (A,C ) VALUES(?1,?3);"},
        {{Field("A", false, false), Field("B", true, true), Field("C", true, false)},
         {},
         "INSERT INTO main.T (B,C ) VALUES(?2,?3);"},
        {{Field("A", true, true), Field("B", true, true)},
         {"P", "C"},
         "INSERT INTO main.T (A,B,P,C ) VALUES(?1,?2,?3,?4);"},
        {{Field("A", true, true), Field("B", false, true)},
         {"C"},
         "INSERT INTO main.T (A,C ) VALUES(?1,?3);"},
    };
    for (const Case& c : cases)
    {
        UDMLSQLMaker maker("T");
        EXPECT_STREQ(USqlMakerTestAccess::InsertFromDefs(maker, "main.", c.defs.data(),
                                                         static_cast<int>(c.defs.size()), c.extra.data(),
                                                         static_cast<int>(c.extra.size())),
                     c.sql);
    }

    // The numbers bind the right values: gaps are legal in SQLite.
    SqliteTestDb db;
    ASSERT_TRUE(db.Exec("CREATE TABLE T (A INTEGER, B INTEGER, C INTEGER);"));
    UDMLSQLMaker maker("T");
    const std::vector<UPersistFieldDef> defs = {Field("A", true, true), Field("B", false, true),
                                                Field("C", true, true)};
    RunBound(db, USqlMakerTestAccess::InsertFromDefs(maker, "main.", defs.data(), 3), {{1, 10}, {3, 30}});
    EXPECT_EQ(db.Column("SELECT A || ',' || quote(B) || ',' || C FROM T"), std::vector<std::string>{"10,NULL,30"});
}

TEST(DMLSQLMakerTest, InsertOfSplitObject)
{
    const char* const plain[] = {"A", "B"};
    UDMLSQLMaker maker("T");
    EXPECT_STREQ(USqlMakerTestAccess::SplitInsert(maker, "main.", "Tag", "Data", plain, 2),
                 "INSERT INTO main.T (Tag, Data, A, B) VALUES(?1, ?2 , ?3, ?4)");
    EXPECT_STREQ(USqlMakerTestAccess::SplitInsert(maker, "main.", "Tag", "Data", nullptr, 0),
                 "INSERT INTO main.T (Tag, Data) VALUES(?1, ?2 )");

    SqliteTestDb db;
    ASSERT_TRUE(db.Exec("CREATE TABLE T (Tag INTEGER, Data, A INTEGER, B TEXT);"));
    const std::string sql = USqlMakerTestAccess::SplitInsert(maker, "main.", "Tag", "Data", plain, 2);
    RunBound(db, sql, {{1, 7}, {2, 70}, {3, 5}}, {{4, "x"}});
    RunBound(db, sql, {{1, 8}, {2, 80}, {3, 5}}, {{4, "x"}});
    EXPECT_EQ(db.Column("SELECT Tag || ':' || Data || ':' || A || B FROM T ORDER BY Tag"),
              (std::vector<std::string>{"7:70:5x", "8:80:5x"}));
}

TEST(DMLSQLMakerTest, InsertFromColumnDefinitions)
{
    const UTableFieldDef cols[] = {
        {"Id", DB_INT, false, 0, nullptr, 0, true, true},
        {"Name", DB_STRING, false, 0, nullptr, 0, false, false},
        {"V", DB_FLOAT, false, 0, nullptr, 0, false, false},
    };
    const UTableFieldDef key_last[] = {
        {"Name", DB_STRING, false, 0, nullptr, 0, false, false},
        {"Id", DB_INT, false, 0, nullptr, 0, true, true},
    };
    UDMLSQLMaker maker("T");
    EXPECT_STREQ(maker.MakeInsertSQL(cols, 3), "INSERT INTO T (Id,Name,V ) VALUES(?1,?2,?3);");
    EXPECT_STREQ(maker.MakeInsertSQL(cols, 3, "Src", nullptr, nullptr),
                 "INSERT INTO T (Name,V) SELECT Name,V FROM Src");
    EXPECT_STREQ(maker.MakeInsertSQL(key_last, 2, "Src", nullptr, nullptr),
                 "INSERT INTO T (Name) SELECT Name FROM Src");

    UQueryExpression cond;
    cond.And(UQueryExpression::GreaterExp("V", 1));
    UDBPropertyExp order;
    order.SetAscOrder("Name");
    const std::string sql = maker.MakeInsertSQL(cols, 3, "Src", &cond, &order);
    EXPECT_EQ(sql, "INSERT INTO T (Name,V) SELECT Name,V FROM Src WHERE (V > 1) ORDER BY Name ASC");

    SqliteTestDb db;
    ASSERT_TRUE(db.Exec("CREATE TABLE T (Id INTEGER PRIMARY KEY AUTOINCREMENT, Name TEXT, V FLOAT);"
                        "CREATE TABLE Src (Id INTEGER, Name TEXT, V FLOAT);"
                        "INSERT INTO T (Name, V) VALUES ('old', 0);"
                        "INSERT INTO Src VALUES (1, 'b', 2), (2, 'a', 3), (3, 'c', 0.5);"));
    ASSERT_TRUE(db.Exec(sql)) << db.LastError();
    // The target gives the copied rows new keys.
    EXPECT_EQ(db.Column("SELECT Id || Name FROM T ORDER BY Id"), (std::vector<std::string>{"1old", "2a", "3b"}));

    RunBound(db, maker.MakeInsertSQL(cols, 3), {{1, 10}}, {{2, "n"}});
    EXPECT_EQ(db.Column("SELECT Name FROM T WHERE Id = 10"), std::vector<std::string>{"n"});
}

TEST(DMLSQLMakerTest, InsertSelectOfPersistedFields)
{
    const UPersistFieldDef defs[] = {Field("A", true, true, "TMP_DB"), Field("B", false, false, "TMP_DB")};
    UDMLSQLMaker maker("T");
    EXPECT_STREQ(maker.MakeInsertSQL(defs, 2, "Src", nullptr, nullptr),
                 "INSERT INTO TMP_DB.T (A,B) SELECT A,B FROM Src");
}

TEST(DMLSQLMakerTest, InsertOfWholeTables)
{
    UQueryExpression c1;
    c1.And(UQueryExpression::EqualExp("Id", 1));
    UQueryExpression empty;
    UDMLSQLMaker maker("T");
    EXPECT_STREQ(maker.MakeInsertSQL("A", &c1, "B", &empty, nullptr),
                 "INSERT INTO T SELECT * FROM (SELECT * FROM A WHERE (Id = 1) UNION SELECT * FROM B) ");
    EXPECT_STREQ(maker.MakeInsertAllSQL("Src", nullptr, nullptr), "INSERT INTO T SELECT * FROM Src");
    EXPECT_STREQ(maker.MakeInsertAllSQL("Src", &c1, nullptr), "INSERT INTO T SELECT * FROM Src WHERE (Id = 1)");
    EXPECT_STREQ(maker.MakeInsertAttachAllSQL("Src", nullptr, nullptr),
                 "INSERT INTO T SELECT * FROM  ( SELECT * FROM Src EXCEPT SELECT * FROM T)");

    SqliteTestDb db;
    ASSERT_TRUE(db.Exec("CREATE TABLE T (Id INTEGER, N TEXT); CREATE TABLE A (Id INTEGER, N TEXT);"
                        "CREATE TABLE B (Id INTEGER, N TEXT); CREATE TABLE Src (Id INTEGER, N TEXT);"
                        "INSERT INTO A VALUES (1, 'a1'), (2, 'a2'); INSERT INTO B VALUES (3, 'b3'), (1, 'a1');"
                        "INSERT INTO T VALUES (5, 's5'); INSERT INTO Src VALUES (5, 's5'), (6, 's6');"));
    ASSERT_TRUE(db.Exec(maker.MakeInsertSQL("A", &c1, "B", &empty, nullptr))) << db.LastError();
    ASSERT_TRUE(db.Exec(maker.MakeInsertAttachAllSQL("Src", nullptr, nullptr))) << db.LastError();
    EXPECT_EQ(db.Column("SELECT N FROM T ORDER BY Id"), (std::vector<std::string>{"a1", "b3", "s5", "s6"}));
}

TEST(DMLSQLMakerTest, UpdateFromObjectFields)
{
    const std::vector<UPersistFieldDef> defs = {Field("A", true, true), Field("B", true, false),
                                                Field("C", false, true)};
    UQueryExpression cond;
    cond.And(UQueryExpression::SqlExp("ROWID=?4"));
    UDMLSQLMaker maker("T");
    const std::string sql = USqlMakerTestAccess::UpdateFromDefs(maker, "main.", defs.data(), 3, &cond);
    EXPECT_EQ(sql, "UPDATE main.T SET A=?1,C=?3 WHERE (ROWID=?4)");

    SqliteTestDb db;
    ASSERT_TRUE(db.Exec("CREATE TABLE T (A INTEGER, B INTEGER, C INTEGER);"
                        "INSERT INTO T VALUES (1, 1, 1), (2, 2, 2);"));
    RunBound(db, sql, {{1, 100}, {3, 300}, {4, 2}});
    EXPECT_EQ(db.Column("SELECT A || ',' || B || ',' || C FROM T ORDER BY rowid"),
              (std::vector<std::string>{"1,1,1", "100,2,300"}));
}

TEST(DMLSQLMakerTest, UpdateFromValuePairs)
{
    const UDBValuePair pairs[] = {UDBValuePair("Count", "Count+1", true), UDBValuePair("Name", "O'Neil"),
                                  UDBValuePair("V", 2.5f)};
    UQueryExpression cond;
    cond.And(UQueryExpression::EqualExp("Id", 2));
    UDMLSQLMaker maker("T");
    const std::string sql = maker.MakeUpdateSQL(pairs, 3, &cond);
    EXPECT_EQ(sql, "UPDATE T SET Count=Count+1,Name=?2,V=?3 WHERE (Id = 2)");

    SqliteTestDb db;
    ASSERT_TRUE(db.Exec("CREATE TABLE T (Id INTEGER, Count INTEGER, Name TEXT, V FLOAT);"
                        "INSERT INTO T VALUES (1, 5, 'a', 0), (2, 7, 'b', 0);"));
    RunBound(db, sql, {{3, 4}}, {{2, "O'Neil"}});
    EXPECT_EQ(db.Column("SELECT Id || ':' || Count || ':' || Name || ':' || V FROM T ORDER BY Id"),
              (std::vector<std::string>{"1:5:a:0.0", "2:8:O'Neil:4.0"}));
}

TEST(DMLSQLMakerTest, UpdateWithoutPairsWritesNothing)
{
    UDMLSQLMaker maker("T");
    const char* previous = maker.MakeDeleteTableSQL();
    ASSERT_STRNE(previous, "");
    const UDBValuePair pair("A", 1);
    EXPECT_EQ(maker.MakeUpdateSQL(&pair, 0, nullptr), nullptr);
    EXPECT_STREQ(previous, ""); // the buffer is emptied: no old statement is left to run
    EXPECT_EQ(maker.MakeUpdateSQL(nullptr, 0, nullptr), nullptr);
    EXPECT_EQ(maker.MakeUpdateSQL(&pair, -2, nullptr), nullptr);
}

TEST(DMLSQLMakerTest, DeleteStatements)
{
    UQueryExpression cond;
    cond.And(UQueryExpression::EqualExp("Id", 1));
    UQueryExpression no_slots;
    UDMLSQLMaker maker("T");
    EXPECT_STREQ(maker.MakeDeleteDataSQL(&cond, "main"), "DELETE FROM main.T WHERE (Id = 1)");
    EXPECT_STREQ(maker.MakeDeleteDataSQL(&no_slots, nullptr), "DELETE FROM T");
    EXPECT_STREQ(maker.MakeDeleteDataSQL(nullptr, nullptr), "DELETE FROM T");

    const std::vector<UPersistFieldDef> defs = {Field("A", true, true), Field("B", true, false),
                                                Field("C", false, true)};
    EXPECT_STREQ(USqlMakerTestAccess::DeleteFromDefs(maker, defs.data(), 3, "main"),
                 "DELETE FROM main.T WHERE A=?1 AND C=?3");

    SqliteTestDb db;
    ASSERT_TRUE(db.Exec("CREATE TABLE T (A INTEGER, B INTEGER, C INTEGER);"
                        "INSERT INTO T VALUES (1, 0, 1), (1, 0, 2), (2, 0, 1);"));
    RunBound(db, USqlMakerTestAccess::DeleteFromDefs(maker, defs.data(), 3, "main"), {{1, 1}, {3, 2}});
    EXPECT_EQ(db.Column("SELECT A || C FROM T ORDER BY A, C"), (std::vector<std::string>{"11", "21"}));
}

TEST(DMLSQLMakerTest, DeleteByObjectWithoutRowConditionWritesNothing)
{
    const std::vector<UPersistFieldDef> defs = {Field("A", true, false), Field("B", true, false)};
    ScopedCaptureLog log;
    UDMLSQLMaker maker("T");
    EXPECT_STREQ(USqlMakerTestAccess::DeleteFromDefs(maker, defs.data(), 2, nullptr), "");
    EXPECT_EQ(log.AssertCount(), 1);
}

TEST(DMLSQLMakerTest, DeleteByKeys)
{
    UDMLSQLMaker maker("T");
    const std::string sql = maker.MakeDeleteByKeysSQL("Src", {"Id", "Tag"}, nullptr, nullptr);
    EXPECT_EQ(sql, "DELETE FROM  T WHERE  EXISTS ( SELECT * FROM Src WHERE Src.Id=T.Id and Src.Tag=T.Tag)");

    UQueryExpression cond;
    cond.And(UQueryExpression::GreaterExp("V", 0));
    const std::string narrowed = maker.MakeDeleteByKeysSQL("Src", {"Id"}, &cond, nullptr);
    EXPECT_EQ(narrowed, "DELETE FROM  T WHERE  EXISTS ( SELECT * FROM Src WHERE Src.Id=T.Id) AND (V > 0)");

    {
        ScopedCaptureLog log;
        EXPECT_STREQ(maker.MakeDeleteByKeysSQL("Src", {}, nullptr, nullptr), "");
        EXPECT_EQ(log.AssertCount("!vec_keys.empty()"), 1);
    }

    SqliteTestDb db;
    ASSERT_TRUE(db.Exec("CREATE TABLE T (Id INTEGER, Tag TEXT, V INTEGER); CREATE TABLE Src (Id INTEGER, Tag TEXT);"
                        "INSERT INTO T VALUES (1, 'a', 1), (1, 'b', 0), (2, 'a', 1), (3, 'c', 0);"
                        "INSERT INTO Src VALUES (1, 'a'), (2, 'a'), (3, 'x');"));
    ASSERT_TRUE(db.Exec(sql)) << db.LastError();
    EXPECT_EQ(db.Column("SELECT Id || Tag FROM T ORDER BY Id, Tag"), (std::vector<std::string>{"1b", "3c"}));
    ASSERT_TRUE(db.Exec("INSERT INTO Src VALUES (1, 'b'), (3, 'c');"));
    ASSERT_TRUE(db.Exec(narrowed)) << db.LastError();
    EXPECT_EQ(db.Column("SELECT Id || Tag FROM T ORDER BY Id, Tag"), (std::vector<std::string>{"1b", "3c"}));
}

TEST(DMLSQLMakerTest, DropStatements)
{
    UDMLSQLMaker maker("T");
    EXPECT_STREQ(maker.MakeDeleteTableSQL("main"), "DROP TABLE IF EXISTS main.T");
    EXPECT_STREQ(maker.MakeDeleteTableSQL(nullptr), "DROP TABLE IF EXISTS T");
    EXPECT_STREQ(maker.MakeDeleteIndexSQL(0, "main"), "DROP INDEX IF EXISTS main.T_INDEX");
    EXPECT_STREQ(maker.MakeDeleteIndexSQL(3, nullptr), "DROP INDEX IF EXISTS T_INDEX3");
    EXPECT_STREQ(maker.MakeDeleteTriggerSQL("trg"), "DROP TRIGGER trg");

    SqliteTestDb db;
    ASSERT_TRUE(db.Exec("CREATE TABLE T (A INTEGER); CREATE INDEX T_INDEX ON T(A); CREATE INDEX T_INDEX3 ON T(A);"
                        "CREATE TRIGGER trg AFTER INSERT ON T BEGIN SELECT 1; END;"));
    ASSERT_TRUE(db.Exec(maker.MakeDeleteIndexSQL(0, "main")));
    ASSERT_TRUE(db.Exec(maker.MakeDeleteIndexSQL(3, "main")));
    ASSERT_TRUE(db.Exec(maker.MakeDeleteTriggerSQL("trg")));
    EXPECT_EQ(db.Column("SELECT count(*) FROM sqlite_master WHERE type <> 'table'"), std::vector<std::string>{"0"});
    ASSERT_TRUE(db.Exec(maker.MakeDeleteTableSQL("main")));
    ASSERT_TRUE(db.Exec(maker.MakeDeleteTableSQL("main")));
    EXPECT_EQ(db.Column("SELECT count(*) FROM sqlite_master"), std::vector<std::string>{"0"});
}

TEST(DMLSQLMakerTest, TableNameLimit)
{
    struct Case
    {
        std::size_t len;
        std::size_t stored;
        int reports;
    };
    for (const Case& c : {Case{62, 62, 0}, Case{63, 63, 1}, Case{70, 63, 1}})
    {
        ScopedCaptureLog log;
        const std::string name(c.len, 'n');
        UDMLSQLMaker maker(name.c_str());
        EXPECT_EQ(std::string(maker.MakeDeleteTableSQL()), "DROP TABLE IF EXISTS " + std::string(c.stored, 'n'));
        EXPECT_EQ(log.AssertCount("sMAXTABLENAMELEN > strlen(sz_table_name)"), c.reports);
    }
}

TEST(DMLSQLMakerTest, OverlongListsAreReportedAndWriteNothing)
{
    std::vector<std::string> names;
    std::vector<UPersistFieldDef> defs;
    for (int i = 0; i < 300; ++i)
        names.push_back("Field_" + std::to_string(i));
    for (const auto& n : names)
        defs.push_back(UPersistFieldDef(nullptr, n.c_str(), 0, DB_INT, true, true, -1, false, "main"));
    ScopedCaptureLog log;
    UDMLSQLMaker maker("T");
    EXPECT_STREQ(USqlMakerTestAccess::InsertFromDefs(maker, "main.", defs.data(), 300), "");
    EXPECT_GE(log.AssertCount(), 1);
    EXPECT_STREQ(USqlMakerTestAccess::UpdateFromDefs(maker, "main.", defs.data(), 300, nullptr), "");
    EXPECT_EQ(log.AssertCount("int(strlen(persist_def.m_szFieldName) + strlen(value_list)) < (sMAXSQLLENGTH)") +
                  log.AssertCount("int(strlen(\"=\") + strlen(value_list)) < (sMAXSQLLENGTH)") +
                  log.AssertCount("int(strlen(\"?\") + strlen(value_list)) < (sMAXSQLLENGTH)") +
                  log.AssertCount("int(strlen(n_num + 1) + strlen(value_list)) < (sMAXSQLLENGTH)") +
                  log.AssertCount("int(strlen(\",\") + strlen(value_list)) < (sMAXSQLLENGTH)"),
              1);
}

TEST(DMLSQLMakerTest, InsertNamesEveryParameterByItsNumber)
{
    // 120 columns: parameter numbers of one, two and three digits.
    std::vector<std::string> vec_names;
    for (int n = 0; n < 120; ++n)
        vec_names.push_back("c" + std::to_string(n));
    std::vector<UTableFieldDef> vec_cols;
    for (const std::string& str_name : vec_names)
        vec_cols.push_back({str_name.c_str(), DB_INT, false, 0, nullptr, 0, false, false});
    std::string str_columns;
    std::string str_values;
    for (int n = 0; n < 120; ++n)
    {
        str_columns += (n == 0 ? "" : ",") + vec_names[n];
        str_values += (n == 0 ? "?" : ",?") + std::to_string(n + 1);
    }
    UDMLSQLMaker maker("T");
    EXPECT_EQ(std::string(maker.MakeInsertSQL(vec_cols.data(), 120)),
              "INSERT INTO T (" + str_columns + " ) VALUES(" + str_values + ");");
}
