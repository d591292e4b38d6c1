#include "UDBPropertyExp.h"

#include "CaptureLogOutput.h"
#include "QuerySampleDb.h"
#include "UQueryExpression.h"
#include "UString.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

// Reaches the private setters that feed HAVING, LIMIT and OFFSET.
struct UDBPropertyExpTestAccess
{
    static void Having(UDBPropertyExp& p, UQueryExpression* e) { p.SetHavingProp(e); }
    static void Limit(UDBPropertyExp& p, int n) { p.SetMaxResults(n); }
    static void Offset(UDBPropertyExp& p, int n) { p.SetOffSetResult(n); }
};

TEST(DBPropertyExpTest, ClauseTexts)
{
    {
        UDBPropertyExp p;
        EXPECT_STREQ(p.ToString(), "");
    }
    {
        UDBPropertyExp p(5);
        p.SetAscOrder("rowid");
        EXPECT_STREQ(p.ToString(), " ORDER BY rowid ASC");
    }
    {
        UDBPropertyExp p(5);
        p.SetGroupProp("a");
        p.SetGroupProp("b");
        p.SetDescOrder("c");
        p.SetCustFuncOrder("d", "NOCASE");
        EXPECT_STREQ(p.ToString(), " GROUP BY a,b ORDER BY c DESC,d COLLATE NOCASE");
        // Asking again rebuilds the same text rather than appending to it.
        EXPECT_STREQ(p.ToString(), " GROUP BY a,b ORDER BY c DESC,d COLLATE NOCASE");
    }
    {
        UDBPropertyExp p(5);
        UQueryExpression having;
        having.And("count(*) > 1", 0);
        UDBPropertyExpTestAccess::Having(p, &having);
        UDBPropertyExpTestAccess::Limit(p, 10);
        UDBPropertyExpTestAccess::Offset(p, 20);
        p.SetGroupProp("Other");
        EXPECT_STREQ(p.ToString(), " GROUP BY Other HAVING (count(*) > 1) LIMIT 10 OFFSET 20");
        UDBPropertyExpTestAccess::Limit(p, 0);
        UDBPropertyExpTestAccess::Offset(p, -1);
        UDBPropertyExpTestAccess::Having(p, nullptr);
        EXPECT_STREQ(p.ToString(), " GROUP BY Other");
    }
}

// The clause placed after a WHERE condition orders and groups the rows as it
// says in a real SQLite.
TEST(DBPropertyExpTest, ClausesRunInSqlite)
{
    QuerySampleDb db;
    {
        UDBPropertyExp p(5);
        p.SetDescOrder("Other");
        p.SetAscOrder("Id");
        EXPECT_EQ(db.Column(std::string("SELECT Id FROM t WHERE Id > 0") + p.ToString()),
                  (std::vector<std::string>{"5", "7", "8", "6", "2", "3", "1", "4"}));
    }
    {
        UDBPropertyExp p(5);
        p.SetCustFuncOrder("Name", "NOCASE");
        EXPECT_EQ(db.Column(std::string("SELECT Name FROM t WHERE Id > 3") + p.ToString()),
                  (std::vector<std::string>{"a!b", "a_b", "axb", "Liver lobe", "xAyzz"}));
    }
    {
        UDBPropertyExp p(5);
        UQueryExpression having;
        having.And("count(*) > 1", 0);
        UDBPropertyExpTestAccess::Having(p, &having);
        UDBPropertyExpTestAccess::Limit(p, 1);
        UDBPropertyExpTestAccess::Offset(p, 1);
        p.SetGroupProp("Other");
        p.SetAscOrder("Other");
        EXPECT_STREQ(p.ToString(), " GROUP BY Other HAVING (count(*) > 1) ORDER BY Other ASC LIMIT 1 OFFSET 1");
        EXPECT_EQ(db.Column(std::string("SELECT Other FROM t WHERE Id > 0") + p.ToString()),
                  std::vector<std::string>{"8"});
    }
}

TEST(DBPropertyExpTest, FullSlotsAreReported)
{
    ScopedCaptureLog log;
    UDBPropertyExp p(1);
    p.SetAscOrder("a");
    p.SetAscOrder("b");
    EXPECT_EQ(log.AssertCount("b_find"), 1);
    EXPECT_STREQ(p.ToString(), " ORDER BY a ASC");
    p.SetGroupProp("g");
    p.SetGroupProp("h");
    EXPECT_EQ(log.AssertCount("b_find"), 2);
    EXPECT_STREQ(p.ToString(), " GROUP BY g ORDER BY a ASC");
}

TEST(DBPropertyExpTest, CapacityBelowOneHasNoSlots)
{
    for (int n : {0, -3})
    {
        ScopedCaptureLog log;
        UDBPropertyExp p(n);
        EXPECT_EQ(log.AssertCount("m_nNum > 0"), 1);
        p.SetAscOrder("a");
        p.SetGroupProp("g");
        EXPECT_EQ(log.AssertCount("b_find"), 2);
        EXPECT_FALSE(p.IsOrderBy("a"));
        EXPECT_STREQ(p.ToString(), "");
    }
}

TEST(DBPropertyExpTest, IsOrderByLooksOnlyAtOrderSlots)
{
    UDBPropertyExp p(5);
    p.SetGroupProp("g");
    p.SetDescOrder("Date");
    p.SetCustFuncOrder("Name", "NOCASE");
    EXPECT_TRUE(p.IsOrderBy("Date"));
    EXPECT_TRUE(p.IsOrderBy("Name"));
    EXPECT_TRUE(p.IsOrderBy(UString("Name")));
    EXPECT_FALSE(p.IsOrderBy("g"));
    EXPECT_FALSE(p.IsOrderBy("date"));
    EXPECT_FALSE(p.IsOrderBy("NOCASE"));
    EXPECT_FALSE(p.IsOrderBy(static_cast<const char*>(nullptr)));
}

// Names are held, not copied: the clause reads them as they are when it is
// written.
TEST(DBPropertyExpTest, NamesAreReadAtToString)
{
    UString name("TAG_SeriesIndex");
    const UString x("X");
    const UString nocase("NOCASE");
    const UString y("Y");
    const UString z("Z");
    char buffer[32] = "A";
    UDBPropertyExp p(5);
    p.SetAscOrder(name);
    p.SetGroupProp(buffer);
    p.SetCustFuncOrder(x, nocase);
    EXPECT_STREQ(p.ToString(), " GROUP BY A ORDER BY TAG_SeriesIndex ASC,X COLLATE NOCASE");
    std::strcpy(buffer, "B");
    p.SetDescOrder(y);
    p.SetGroupProp(z);
    EXPECT_STREQ(p.ToString(), " GROUP BY B,Z ORDER BY TAG_SeriesIndex ASC,X COLLATE NOCASE,Y DESC");
}

TEST(DBPropertyExpTest, UnsafeNamesAreRefused)
{
    ScopedCaptureLog log;
    UDBPropertyExp p(5);
    p.SetAscOrder("a; DROP TABLE t");
    p.SetDescOrder("a--");
    p.SetCustFuncOrder("a", "NOCASE'");
    p.SetCustFuncOrder("a/*", "NOCASE");
    p.SetGroupProp("\"g\"");
    EXPECT_EQ(log.AssertCount("IsSafeSQLName(name)"), 5);
    EXPECT_STREQ(p.ToString(), "");

    // A held name that turns unsafe later is left out of the clause.
    char buffer[32] = "Id";
    p.SetAscOrder("Other");
    p.SetAscOrder(buffer);
    std::strcpy(buffer, "Id;--");
    EXPECT_STREQ(p.ToString(), " ORDER BY Other ASC");
    EXPECT_EQ(log.AssertCount("IsSafeSQLName(name)"), 6);

    // Legal sort expressions pass unchanged.
    UDBPropertyExp q(5);
    q.SetDescOrder("CAST(Date AS INT)");
    q.SetAscOrder("t.Id-1");
    EXPECT_STREQ(q.ToString(), " ORDER BY CAST(Date AS INT) DESC,t.Id-1 ASC");
    EXPECT_EQ(log.AssertCount("IsSafeSQLName(name)"), 6);
}

// The clause never reaches 255 characters: the piece that would is reported
// and the clause ends with the last whole item.
TEST(DBPropertyExpTest, LongClausesStopBeforeTheLimit)
{
    const std::string a(100, 'a');
    const std::string b(100, 'b');
    const std::string c(100, 'c');
    {
        ScopedCaptureLog log;
        UDBPropertyExp p(5);
        p.SetAscOrder(a.c_str());
        p.SetAscOrder(b.c_str());
        p.SetAscOrder(c.c_str());
        const std::string text = p.ToString();
        EXPECT_EQ(text, " ORDER BY " + a + " ASC," + b + " ASC");
        EXPECT_LT(text.size(), 255u);
        EXPECT_EQ(log.AssertCount("int(strlen(m_OrderField[i].szFiledName) + strlen(m_strSQL)) < (sMINSQLLENGTH)"), 1);
        SqliteTestDb db;
        ASSERT_TRUE(db.Exec("CREATE TABLE x(" + a + "," + b + "," + c + ");"));
        EXPECT_TRUE(db.Compiles("SELECT * FROM x" + text));
    }
    {
        ScopedCaptureLog log;
        UDBPropertyExp p(5);
        const std::string g(240, 'g');
        p.SetGroupProp(g.c_str());
        p.SetGroupProp("h");
        p.SetAscOrder("x");
        const std::string text = p.ToString();
        EXPECT_EQ(text, " GROUP BY " + g + ",h");
        EXPECT_EQ(log.AssertCount("int(strlen(\" ORDER BY \") + strlen(m_strSQL)) < (sMINSQLLENGTH)"), 1);
    }
    {
        ScopedCaptureLog log;
        UDBPropertyExp p(5);
        const std::string g(244, 'g');
        p.SetGroupProp(g.c_str());
        p.SetGroupProp("h");
        EXPECT_EQ(std::string(p.ToString()), " GROUP BY " + g);
        EXPECT_EQ(log.AssertCount("int(strlen(\",\") + strlen(m_strSQL)) < (sMINSQLLENGTH)"), 1);
    }
    {
        ScopedCaptureLog log;
        UDBPropertyExp p(5);
        const std::string g(245, 'g');
        p.SetGroupProp(g.c_str());
        EXPECT_STREQ(p.ToString(), "");
        EXPECT_EQ(log.AssertCount("int(strlen(m_pGroupByList[i]) + strlen(m_strSQL)) < (sMINSQLLENGTH)"), 1);
    }
    {
        ScopedCaptureLog log;
        UDBPropertyExp p(5);
        const std::string g(236, 'g');
        p.SetGroupProp(g.c_str());
        UDBPropertyExpTestAccess::Limit(p, 100);
        EXPECT_EQ(std::string(p.ToString()), " GROUP BY " + g);
        EXPECT_EQ(log.AssertCount("int(strlen(str_int) + strlen(m_strSQL)) < (sMINSQLLENGTH)"), 1);
    }
    {
        ScopedCaptureLog log;
        UDBPropertyExp p(5);
        const std::string collation = b + b;
        p.SetCustFuncOrder(a.c_str(), collation.c_str());
        EXPECT_STREQ(p.ToString(), "");
        EXPECT_EQ(log.AssertCount("int(strlen(m_OrderField[i].szFuncName) + strlen(m_strSQL)) < (sMINSQLLENGTH)"), 1);
    }
}
