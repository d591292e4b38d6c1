#include "UDBValuePair.h"
#include "UDBValuePairContainer.h"

#include "CaptureLogOutput.h"
#include "DBGUID.h"
#include "SqliteTestDb.h"

#include <gtest/gtest.h>

#include <cstring>
#include <iterator>
#include <memory>
#include <utility>

TEST(DBValuePairTest, ConstructorsSetTypeAndValue)
{
    const UDBValuePair text("Name", "O'Neil", false);
    EXPECT_STREQ(text.szFieldName, "Name");
    EXPECT_EQ(text.tType, DB_STRING);
    EXPECT_EQ(text.szValue, "O'Neil");
    EXPECT_EQ(text.nBlobLen, 0);

    const UDBValuePair raw("Count", "Count + 1", true);
    EXPECT_EQ(raw.tType, DB_SQL_TEXT);
    EXPECT_EQ(raw.szValue, "Count + 1");

    const UDBValuePair nulltext("Name", static_cast<const char*>(nullptr), false);
    EXPECT_EQ(nulltext.tType, DB_STRING);
    EXPECT_EQ(nulltext.szValue, "");

    const UDBValuePair i32("Id", std::int32_t{-7});
    EXPECT_EQ(i32.tType, DB_INT);
    EXPECT_EQ(i32.uValue.nValue, -7);

    const UDBValuePair f("Gain", 2.5f);
    EXPECT_EQ(f.tType, DB_FLOAT);
    EXPECT_EQ(f.uValue.fValue, 2.5f);

    const UDBValuePair i64("Big", std::int64_t{-9223372036854775807LL - 1});
    EXPECT_EQ(i64.tType, DB_INT64);
    EXPECT_EQ(i64.uValue.n64Value, -9223372036854775807LL - 1);

    const unsigned char bytes[3] = {1, 2, 3};
    const UDBValuePair blob("Data", bytes, 3);
    EXPECT_EQ(blob.tType, DB_BLOB);
    EXPECT_EQ(blob.uValue.pBlob, bytes);
    EXPECT_EQ(blob.nBlobLen, 3);

    const UDBValuePair empty;
    EXPECT_EQ(empty.szFieldName, nullptr);
    EXPECT_EQ(empty.tType, DB_INT);
    EXPECT_EQ(empty.uValue.n64Value, 0);
    EXPECT_EQ(empty.nBlobLen, 0);
}

TEST(DBValuePairTest, GuidPairIsItsTextForm)
{
    const UGUID g;
    const UDBValuePair p("Uid", g);
    EXPECT_EQ(p.tType, DB_STRING);
    EXPECT_EQ(p.szValue.size(), 36u);
    EXPECT_EQ(p.szValue, DBGUID().GetString(g));
    EXPECT_EQ(DBGUID().GetGUID(p.szValue), g);
}

TEST(DBValuePairTest, CopiesShareNameAndBlobAndCopyText)
{
    const unsigned char bytes[2] = {9, 8};
    const char* name = "Data";
    UDBValuePair blob(name, bytes, 2);
    UDBValuePair copy(blob);
    EXPECT_EQ(copy.szFieldName, name);
    EXPECT_EQ(copy.uValue.pBlob, bytes);
    EXPECT_EQ(copy.nBlobLen, 2);

    UDBValuePair text("Name", "value", false);
    UDBValuePair assigned;
    assigned = text;
    text.szValue = "changed";
    EXPECT_EQ(assigned.szValue, "value");
    EXPECT_EQ(assigned.tType, DB_STRING);

    UDBValuePair moved(std::move(assigned));
    EXPECT_EQ(moved.szValue, "value");
    EXPECT_STREQ(moved.szFieldName, "Name");

    UDBValuePair i64("Big", std::int64_t{1} << 40);
    UDBValuePair target("x", 1.0f);
    target = std::move(i64);
    EXPECT_EQ(target.tType, DB_INT64);
    EXPECT_EQ(target.uValue.n64Value, std::int64_t{1} << 40);
}

// ---- UDBValuePairContainer ------------------------------------------------

TEST(DBValuePairContainerTest, FillsPairsFromTexts)
{
    UDBValuePairContainer c;
    c.MakeValuePair(6);
    std::string name = "Count";
    EXPECT_TRUE(c.InitOneValuePair(name, "Count + 1", DB_SQL_TEXT, false));
    name = "changed"; // the container keeps its own copy of the name
    EXPECT_TRUE(c.InitOneValuePair("Flag", "true", DB_BOOL, false));
    EXPECT_TRUE(c.InitOneValuePair("Off", "false", DB_BOOL, false));
    EXPECT_TRUE(c.InitOneValuePair("N", "42", DB_INT, false));
    EXPECT_TRUE(c.InitOneValuePair("G", "2.5", DB_FLOAT, false));
    EXPECT_TRUE(c.InitOneValuePair("S", "it's", DB_STRING, false));
    EXPECT_FALSE(c.InitOneValuePair("Full", "1", DB_INT, false));

    std::int32_t count = -1;
    const UDBValuePair* p = c.GetDBValuePair(count);
    ASSERT_NE(p, nullptr);
    ASSERT_EQ(count, 6);
    EXPECT_STREQ(p[0].szFieldName, "Count");
    EXPECT_EQ(p[0].tType, DB_SQL_TEXT);
    EXPECT_EQ(p[0].szValue, "Count + 1");
    EXPECT_EQ(p[1].tType, DB_INT);
    EXPECT_EQ(p[1].uValue.nValue, 1);
    EXPECT_EQ(p[2].uValue.nValue, 0);
    EXPECT_EQ(p[3].tType, DB_INT);
    EXPECT_EQ(p[3].uValue.nValue, 42);
    EXPECT_EQ(p[4].tType, DB_FLOAT);
    EXPECT_EQ(p[4].uValue.fValue, 2.5f);
    EXPECT_EQ(p[5].tType, DB_STRING);
    EXPECT_EQ(p[5].szValue, "it's");
}

TEST(DBValuePairContainerTest, RefusedTextsChangeNothing)
{
    struct Case
    {
        const char* value;
        DB_DATA_TYPE type;
    } refused[] = {
        {"True", DB_BOOL}, {"1", DB_BOOL},   {" true", DB_BOOL}, {"", DB_BOOL},       {"x", DB_INT64},
        {"x", DB_DOUBLE},  {"x", DB_BLOB},   {"x", DB_GUID},     {"x", DB_CHAR_ARRAY}, {"x", DB_NULL},
    };
    UDBValuePairContainer c;
    c.MakeValuePair(2);
    for (const auto& r : refused)
        EXPECT_FALSE(c.InitOneValuePair("F", r.value, r.type, false)) << r.value << " " << r.type;
    std::int32_t count = -1;
    c.GetDBValuePair(count);
    EXPECT_EQ(count, 0);
}

TEST(DBValuePairContainerTest, IntegerTextsOfOtherCharactersGiveMinusOne)
{
    UDBValuePairContainer c;
    c.MakeValuePair(4);
    EXPECT_TRUE(c.InitOneValuePair("A", "-5", DB_INT, false));
    EXPECT_TRUE(c.InitOneValuePair("B", "12x", DB_INT, false));
    EXPECT_TRUE(c.InitOneValuePair("C", "007", DB_INT, false));
    EXPECT_TRUE(c.InitOneValuePair("D", "text", DB_STRING, true));
    std::int32_t count = 0;
    const UDBValuePair* p = c.GetDBValuePair(count);
    EXPECT_EQ(p[0].uValue.nValue, -1);
    EXPECT_EQ(p[1].uValue.nValue, -1);
    EXPECT_EQ(p[2].uValue.nValue, 7);
    EXPECT_EQ(p[3].tType, DB_SQL_TEXT);
}

// Integer texts are read by IntAtoi, whose value wraps in 32 bits: digits
// beyond the range are not turned into -1.
TEST(DBValuePairContainerTest, IntegerTextsWrapIn32Bits)
{
    const struct
    {
        const char* text;
        std::int32_t value;
    } cases[] = {
        {"2147483647", 2147483647},
        {"2147483648", -2147483647 - 1},
        {"4294967295", -1},
        {"4294967338", 42},
    };
    UDBValuePairContainer c;
    c.MakeValuePair(static_cast<std::int32_t>(std::size(cases)));
    for (const auto& w : cases)
        EXPECT_TRUE(c.InitOneValuePair("N", w.text, DB_INT, false)) << w.text;
    std::int32_t count = 0;
    const UDBValuePair* p = c.GetDBValuePair(count);
    ASSERT_EQ(count, static_cast<std::int32_t>(std::size(cases)));
    for (std::int32_t i = 0; i < count; ++i)
        EXPECT_EQ(p[i].uValue.nValue, cases[i].value) << cases[i].text;
}

TEST(DBValuePairContainerTest, FreshAndResetContainers)
{
    UDBValuePairContainer c;
    std::int32_t count = -1;
    EXPECT_EQ(c.GetDBValuePair(count), nullptr);
    EXPECT_EQ(count, 0);
    EXPECT_FALSE(c.InitOneValuePair("A", "1", DB_INT, false));

    c.MakeValuePair(2);
    EXPECT_TRUE(c.InitOneValuePair("A", "1", DB_INT, false));
    c.Reset();
    count = -1;
    EXPECT_EQ(c.GetDBValuePair(count), nullptr);
    EXPECT_EQ(count, 0);
    EXPECT_FALSE(c.InitOneValuePair("A", "1", DB_INT, false));

    // MakeValuePair on a filled container starts over.
    c.MakeValuePair(1);
    EXPECT_TRUE(c.InitOneValuePair("A", "1", DB_INT, false));
    c.MakeValuePair(3);
    c.GetDBValuePair(count);
    EXPECT_EQ(count, 0);

    UDBValuePairContainer empty;
    empty.MakeValuePair(0);
    EXPECT_NE(empty.GetDBValuePair(count), nullptr);
    EXPECT_EQ(count, 0);
    EXPECT_FALSE(empty.InitOneValuePair("A", "1", DB_INT, false));
}

TEST(DBValuePairContainerTest, AssignmentCopiesNamesAndValues)
{
    auto src = std::make_unique<UDBValuePairContainer>();
    src->MakeValuePair(5);
    src->InitOneValuePair("N", "42", DB_INT, false);
    src->InitOneValuePair("G", "0.25", DB_FLOAT, false);
    src->InitOneValuePair("S", "it's", DB_STRING, false);
    src->InitOneValuePair("R", "N + 1", DB_SQL_TEXT, false);

    UDBValuePairContainer dst;
    dst.MakeValuePair(1);
    dst.InitOneValuePair("Old", "1", DB_INT, false);
    dst = *src;
    UDBValuePairContainer constructed(*src);
    src.reset(); // the copies own their names

    for (UDBValuePairContainer* c : {&dst, &constructed})
    {
        std::int32_t count = 0;
        const UDBValuePair* p = c->GetDBValuePair(count);
        ASSERT_EQ(count, 4);
        EXPECT_STREQ(p[0].szFieldName, "N");
        EXPECT_EQ(p[0].uValue.nValue, 42);
        EXPECT_STREQ(p[1].szFieldName, "G");
        EXPECT_EQ(p[1].uValue.fValue, 0.25f);
        EXPECT_EQ(p[2].szValue, "it's");
        EXPECT_EQ(p[3].tType, DB_SQL_TEXT);
        EXPECT_EQ(p[3].szValue, "N + 1");
        // The capacity came along: one more pair fits, then no more.
        EXPECT_TRUE(c->InitOneValuePair("X", "1", DB_INT, false));
        EXPECT_FALSE(c->InitOneValuePair("Y", "1", DB_INT, false));
    }
}

// Assigning a container to itself keeps its pairs.
TEST(DBValuePairContainerTest, SelfAssignmentKeepsContent)
{
    UDBValuePairContainer c;
    c.MakeValuePair(3);
    c.InitOneValuePair("Name", "O'Neil", DB_STRING, false);
    c.InitOneValuePair("N", "9", DB_INT, false);
    UDBValuePairContainer& alias = c;
    c = alias;
    std::int32_t count = 0;
    const UDBValuePair* p = c.GetDBValuePair(count);
    ASSERT_NE(p, nullptr);
    ASSERT_EQ(count, 2);
    EXPECT_STREQ(p[0].szFieldName, "Name");
    EXPECT_EQ(p[0].szValue, "O'Neil");
    EXPECT_STREQ(p[1].szFieldName, "N");
    EXPECT_EQ(p[1].uValue.nValue, 9);
    EXPECT_TRUE(c.InitOneValuePair("M", "1", DB_INT, false));
}

// The pairs carry what a statement binds: written through the sqlite3
// interface they store the values the texts named.
TEST(DBValuePairContainerTest, PairsBindIntoSqlite)
{
    UDBValuePairContainer c;
    c.MakeValuePair(4);
    c.InitOneValuePair("N", "42", DB_INT, false);
    c.InitOneValuePair("G", "2.5", DB_FLOAT, false);
    c.InitOneValuePair("S", "it's", DB_STRING, false);
    c.InitOneValuePair("B", "true", DB_BOOL, false);
    std::int32_t count = 0;
    const UDBValuePair* p = c.GetDBValuePair(count);

    SqliteTestDb db;
    ASSERT_TRUE(db.Exec("CREATE TABLE v(N, G, S, B);"));
    std::string sql = "INSERT INTO v(";
    for (int i = 0; i < count; ++i)
        sql += std::string(i ? "," : "") + p[i].szFieldName;
    sql += ") VALUES(?1,?2,?3,?4);";
    sqlite3_stmt* stmt = nullptr;
    ASSERT_EQ(sqlite3_prepare_v2(db.Handle(), sql.c_str(), -1, &stmt, nullptr), SQLITE_OK);
    for (int i = 0; i < count; ++i)
    {
        switch (p[i].tType)
        {
        case DB_INT: sqlite3_bind_int(stmt, i + 1, p[i].uValue.nValue); break;
        case DB_FLOAT: sqlite3_bind_double(stmt, i + 1, p[i].uValue.fValue); break;
        case DB_STRING: sqlite3_bind_text(stmt, i + 1, p[i].szValue.c_str(), -1, SQLITE_TRANSIENT); break;
        default: FAIL() << "unexpected type " << p[i].tType;
        }
    }
    ASSERT_EQ(sqlite3_step(stmt), SQLITE_DONE);
    sqlite3_finalize(stmt);
    EXPECT_EQ(db.Column("SELECT N || '|' || G || '|' || S || '|' || B FROM v"),
              std::vector<std::string>{"42|2.5|it's|1"});
}

TEST(DBValuePairContainerTest, NegativeCapacityIsReported)
{
    ScopedCaptureLog log;
    UDBValuePairContainer c;
    c.MakeValuePair(-1);
    EXPECT_EQ(log.AssertCount("NULL!=m_pDBValuePair"), 1);
    std::int32_t count = -1;
    EXPECT_EQ(c.GetDBValuePair(count), nullptr);
    EXPECT_EQ(count, 0);
}
