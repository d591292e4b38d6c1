#include "CaptureLogOutput.h"
#include "UDBEventNotify.h"
#include "UDBManage.h"
#include "UDBManagerFactory.h"
#include "UString.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <type_traits>

namespace
{
const std::string kLead = "UDBEventNotify::ThrowException, DB Exception: ";

class NamedNotify : public UDBEventNotify
{
public:
    using UDBEventNotify::ErrorCodeAsString;
};
} // namespace

TEST(DBEventNotifyTest, RecordsAndLogsOnce)
{
    ScopedCaptureLog log;
    UDBEventNotify notify;
    notify.ThrowException(19, "constraint failed", nullptr);
    EXPECT_EQ(notify.ErrorCode(), 19);
    EXPECT_EQ(notify.ErrorCode(), 0);
    EXPECT_STREQ(notify.ErrorMessage(), "DB_CONSTRAINT[19]: constraint failed");
    EXPECT_STREQ(notify.ErrorMessage(), "");

    const auto lines = log.LinesOf("zuvavir.database");
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(lines[0].text, kLead + "DB_CONSTRAINT[19]: constraint failed");
}

TEST(DBEventNotifyTest, SqlTextAndPassPhraseMask)
{
    struct Case
    {
        const char* sql;
        const char* message;
    };
    const Case cases[] = {
        {"INSERT INTO T VALUES (1)", "DB_ERROR[1]: no such table: T, Sql:INSERT INTO T VALUES (1)"},
        {"ATTACH DATABASE 'b.db' AS TMP_DB KEY 's3cret pass'", "DB_ERROR[1]: no such table: T, Sql:ATTACH DATABASE "
                                                                 "'b.db' AS TMP_DB ******"},
        {"KEY x", "DB_ERROR[1]: no such table: T, Sql:******"},
        {"SELECT key FROM T WHERE key = 1", "DB_ERROR[1]: no such table: T, Sql:SELECT key FROM T WHERE key = 1"},
        {"KEY", "DB_ERROR[1]: no such table: T, Sql:KEY"},
        {"", "DB_ERROR[1]: no such table: T, Sql:"},
    };
    for (const Case& c : cases)
    {
        ScopedCaptureLog log;
        UDBEventNotify notify;
        notify.ThrowException(1, "no such table: T", c.sql);
        EXPECT_STREQ(notify.ErrorMessage(), c.message);
        const auto lines = log.LinesOf("zuvavir.database");
        ASSERT_EQ(lines.size(), 1u);
        EXPECT_EQ(lines[0].text, kLead + c.message);
        EXPECT_EQ(lines[0].text.find("s3cret"), std::string::npos);
    }
}

// Every spelling of a key clause, in any case, is masked from the key word
// to the end of the text, and the engine's message loses any quotation of the
// key; texts without a key clause keep their words.
TEST(DBEventNotifyTest, KeyLiteralsNeverReachMessageOrLog)
{
    struct Case
    {
        const char* sql;
        const char* masked; // the SQL part of the message
        const char* secret; // must appear nowhere
    };
    const Case cases[] = {
        {"attach database 'b.db' as t key 'pw-one'", "attach database 'b.db' as t ******", "pw-one"},
        {"Attach 'b.db' As t Key 'pw-two';", "Attach 'b.db' As t ******", "pw-two"},
        {"ATTACH 'b.db' AS t KEY \"pw-three\"", "ATTACH 'b.db' AS t ******", "pw-three"},
        {"ATTACH 'b.db' AS t KEY 'it''s pw-four'", "ATTACH 'b.db' AS t ******", "it's pw-four"},
        {"attach 'b.db' as t key x'7077666976'", "attach 'b.db' as t ******", "7077666976"},
        {"attach 'b.db' as t key\n'pw-six'", "attach 'b.db' as t ******", "pw-six"},
        {"attach 'b.db' as t key pw_seven", "attach 'b.db' as t ******", "pw_seven"},
        {"attach 'b.db' as t key 'pw-eight", "attach 'b.db' as t ******", "pw-eight"},
        {"PRAGMA key='pw-nine';", "PRAGMA ******", "pw-nine"},
        {"pragma rekey = \"pw-ten\"", "pragma ******", "pw-ten"},
        {"Pragma HexKey='70772d656c6576656e'", "Pragma ******", "70772d656c6576656e"},
        {"pragma main.rekey(pw_twelve)", "pragma main.******", "pw_twelve"},
        {"SELECT 1; attach 'b.db' as t key 'pw-13'; SELECT 2", "SELECT 1; attach 'b.db' as t ******", "pw-13"},
        {"/* key 'c' */ attach 'key.db' as key key 'pw-14'", "/* key 'c' */ attach 'key.db' as key ******", "pw-14"},
        // Not key clauses: a column named key, the word inside a literal.
        {"UPDATE MachineInfo SET value = 'v' WHERE key = 'count'",
         "UPDATE MachineInfo SET value = 'v' WHERE key = 'count'", nullptr},
        {"INSERT INTO m(key, value) VALUES('key', 'x')", "INSERT INTO m(key, value) VALUES('key', 'x')", nullptr},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.sql);
        ScopedCaptureLog log;
        UDBEventNotify notify;
        // The engine quotes the offending text in some messages.
        const std::string message = std::string("near \"") + (c.secret ? c.secret : "x") + "\": syntax error";
        notify.ThrowException(1, message.c_str(), c.sql);
        const std::string recorded = notify.ErrorMessage();
        const std::string sqlPart = recorded.substr(recorded.find(", Sql:") + 6);
        EXPECT_EQ(sqlPart, c.masked);
        const auto lines = log.LinesOf("zuvavir.database");
        ASSERT_EQ(lines.size(), 1u);
        EXPECT_EQ(lines[0].text, kLead + recorded);
        if (c.secret != nullptr)
        {
            EXPECT_EQ(recorded.find(c.secret), std::string::npos);
            EXPECT_NE(recorded.find("near \"******\""), std::string::npos);
        }
    }
}

// The same through a manager and a session: failed attaches with a key in
// every spelling leave no trace of it in the log or in any error text.
TEST(DBEventNotifyTest, FailedAttachesKeepTheKeyOutOfLogAndErrors)
{
    const char* secret = "Sw0rdf1sh";
    ScopedCaptureLog log;
    std::string texts;
    {
        UDBManage* db = UDBManagerFactory::GetCurrentDataBase("Sqlite", nullptr);
        ASSERT_EQ(db->OpenDatabase(":memory:", nullptr, 0), 0);
        const std::string missing = "/nonexistent-folder/x.db";
        EXPECT_NE(db->AttachDatabase(missing.c_str(), "a", secret, 1), 0);
        texts += db->ErrorMessage();
        for (const std::string& sql : {"attach '" + missing + "' as a key '" + secret + "';",
                                      "ATTACH '" + missing + "' AS a Key \"" + secret + "\"",
                                      std::string("attach ':memory:' as a key '") + secret,
                                      std::string("attach ':memory:' as main key ") + secret,
                                      std::string("PRAGMA rekey = '") + secret + "' garbage"})
        {
            EXPECT_NE(db->ExecDML(sql.c_str()), 0) << sql;
            texts += db->ErrorMessage();
        }
        UDBManagerFactory::ReleaseCurrentDataBase(db);
    }
    ASSERT_FALSE(log.Lines().empty());
    for (const CapturedLine& line : log.Lines())
        texts += line.text;
    EXPECT_EQ(texts.find(secret), std::string::npos) << texts;
    EXPECT_NE(texts.find("unable to open database"), std::string::npos) << texts;
}

TEST(DBEventNotifyTest, UStringFormForwards)
{
    ScopedCaptureLog log;
    UDBEventNotify notify;
    notify.ThrowException(5, UString("database is locked"), UString("ATTACH 'x' AS A KEY abc"));
    EXPECT_EQ(notify.ErrorCode(), 5);
    EXPECT_STREQ(notify.ErrorMessage(), "DB_BUSY[5]: database is locked, Sql:ATTACH 'x' AS A ******");
}

TEST(DBEventNotifyTest, LongMessageIsCutAndEnded)
{
    ScopedCaptureLog log;
    UDBEventNotify notify;
    const std::string text(1000, 'm');
    notify.ThrowException(1, text.c_str(), text.c_str());
    const std::string message = notify.ErrorMessage();
    EXPECT_EQ(message.size(), 255u);
    EXPECT_EQ(message.substr(0, 12), "DB_ERROR[1]:");
}

TEST(DBEventNotifyTest, CodeNames)
{
    const std::pair<int, const char*> cases[] = {
        {0, "DB_OK"},         {1, "DB_ERROR"},      {2, "DB_INTERNAL"}, {5, "DB_BUSY"},      {6, "DB_LOCKED"},
        {11, "DB_CORRUPT"},   {19, "DB_CONSTRAINT"}, {21, "DB_MISUSE"}, {26, "DB_NOTADB"},   {27, "UNKNOWN_ERROR"},
        {100, "DB_ROW"},      {101, "DB_DONE"},      {1024, "DB_ERROR"}, {-1, "UNKNOWN_ERROR"}, {99, "UNKNOWN_ERROR"},
        {14, "DB_CANTOPEN"},  {23, "DB_AUTH"},       {24, "DB_FORMAT"}, {25, "DB_RANGE"},    {13, "DB_FULL"},
    };
    for (const auto& [code, name] : cases)
        EXPECT_STREQ(NamedNotify::ErrorCodeAsString(code), name) << code;
}

TEST(DBEventNotifyTest, CopiesCarryCodeAndMessage)
{
    ScopedCaptureLog log;
    UDBEventNotify a;
    a.ThrowException(7, "out of memory", nullptr);
    UDBEventNotify b(a);
    UDBEventNotify c;
    c = a;
    UDBEventNotify& same = c;
    c = same; // self-assignment keeps the record
    EXPECT_EQ(b.ErrorCode(), 7);
    EXPECT_STREQ(b.ErrorMessage(), "DB_NOMEM[7]: out of memory");
    EXPECT_EQ(c.ErrorCode(), 7);
    EXPECT_STREQ(c.ErrorMessage(), "DB_NOMEM[7]: out of memory");
    // Reading a copy leaves the original's record.
    EXPECT_EQ(a.ErrorCode(), 7);
}

// The engine's words of the first error since the last forgetting outlive
// the reads of the message (a session reads and logs a failed commit's
// itself) and the errors after it (a rollback's), carry no pass phrase, and
// go with the forgetting; copies carry them.
TEST(DBEventNotifyTest, FirstErrorWordsOutliveTheReadsAndLaterErrors)
{
    ScopedCaptureLog log;
    UDBEventNotify notify;
    EXPECT_STREQ(notify.FirstErrorWords(), "");
    notify.ThrowException(13, "database or disk is full", "COMMIT");
    EXPECT_STREQ(notify.ErrorMessage(), "DB_FULL[13]: database or disk is full, Sql:COMMIT");
    EXPECT_EQ(notify.ErrorCode(), 13);
    notify.ThrowException(1, "cannot rollback - no transaction is active", "ROLLBACK");
    EXPECT_STREQ(notify.FirstErrorWords(), "database or disk is full");
    const UDBEventNotify copy(notify);
    EXPECT_STREQ(copy.FirstErrorWords(), "database or disk is full");

    notify.ForgetFirstError();
    EXPECT_STREQ(notify.FirstErrorWords(), "");
    EXPECT_STREQ(notify.ErrorMessage(), "DB_ERROR[1]: cannot rollback - no transaction is active, Sql:ROLLBACK");
    notify.ThrowException(1, "near \"s3cret\": syntax error", "ATTACH 'b.db' AS t KEY 's3cret'");
    EXPECT_STREQ(notify.FirstErrorWords(), "near \"******\": syntax error");
}

// A manager owns its private data and the notifier handed to it; copying
// either would free them twice.
static_assert(!std::is_copy_constructible_v<UDBManage> && !std::is_copy_assignable_v<UDBManage>);
static_assert(!std::is_copy_constructible_v<UDBManagePrivate> && !std::is_copy_assignable_v<UDBManagePrivate>);

TEST(DBEventNotifyTest, EachManagerOwnsItsNotifier)
{
    ScopedCaptureLog log;
    UDBManage* a = UDBManagerFactory::GetCurrentDataBase("Sqlite", new UDBEventNotify);
    UDBManage* b = UDBManagerFactory::GetCurrentDataBase("Sqlite", nullptr);
    ASSERT_NE(a, nullptr);
    ASSERT_NE(b, nullptr);
    ASSERT_EQ(b->OpenDatabase(":memory:", nullptr, 0), 0);
    UDBManagerFactory::ReleaseCurrentDataBase(a); // frees a's notifier only
    EXPECT_NE(b->ExecDML("SELECT * FROM missing_table;"), 0);
    EXPECT_EQ(b->ErrorCode(), 1);
    EXPECT_NE(std::string(b->ErrorMessage()).find("missing_table"), std::string::npos);
    EXPECT_EQ(b->ErrorCode(), 0);
    EXPECT_STREQ(b->ErrorMessage(), "");
    UDBManagerFactory::ReleaseCurrentDataBase(b);
}

// Secrets made of '*' must not match inside the masks written for other
// secrets (each such match used to multiply the text six-fold). Every part
// of the engine's message that a secret covers, and only that, becomes one
// mask, however the secrets overlap; the SQL text is cut at its key clause.
TEST(DBEventNotifyTest, SecretsAreMaskedInOnePass)
{
    struct Case
    {
        const char* what;
        std::string sql;
        std::string message;
        std::string masked; // the engine's message as recorded
    };
    const Case cases[] = {
        {"one star", "PRAGMA key = '*'", "near \"*\": syntax error", "near \"******\": syntax error"},
        {"stars of three lengths", "ATTACH 'x' AS y KEY '*' '**' '***'", "near \"*\" and \"***\" and \"a*b\"",
         "near \"******\" and \"******\" and \"a******b\""},
        {"overlapping secrets", "ATTACH 'x' AS y KEY 'abc' 'cde'", "xabcdey abc cde", "x******y ****** ******"},
        {"secret inside a longer one", "ATTACH 'x' AS y KEY 'pw' 'my-pw-2'", "my-pw-2 / pw / p",
         "****** / ****** / p"},
        {"neighbouring matches", "ATTACH 'x' AS y KEY 'ab'", "abab ab", "****** ******"},
        {"masks in the message stay masks", "PRAGMA key = '*'", "******", "******"},
        {"nothing to mask", "ATTACH 'x' AS y KEY 'zz'", "no such table: T", "no such table: T"},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        ScopedCaptureLog log;
        UDBEventNotify notify;
        notify.ThrowException(1, c.message.c_str(), c.sql.c_str());
        const std::string recorded = notify.ErrorMessage();
        ASSERT_EQ(recorded.substr(0, recorded.find(", Sql:")), "DB_ERROR[1]: " + c.masked);
    }

    // Many short secrets of '*' and a message full of them: one mask.
    std::string sql = "ATTACH 'x' AS y KEY";
    for (int i = 1; i <= 200; ++i)
        sql += " '" + std::string(static_cast<size_t>(i % 5 + 1), '*') + "'";
    const std::string message(4000, '*');
    ScopedCaptureLog log;
    UDBEventNotify notify;
    notify.ThrowException(1, message.c_str(), sql.c_str());
    EXPECT_STREQ(notify.ErrorMessage(), "DB_ERROR[1]: ******, Sql:ATTACH 'x' AS y ******");
}
