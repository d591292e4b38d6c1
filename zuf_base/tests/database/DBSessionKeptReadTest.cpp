#include "CaptureLogOutput.h"
#include "SqliteFileTestSupport.h"
#include "UDBSession.h"
#include "UDBValuePair.h"
#include "UPersistFieldDef.h"
#include "UPersistObject.h"
#include "UQueryExpression.h"
#include "UTableDef.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <random>
#include <string>
#include <vector>

// The kept read (a statement compiled once per connection, the value bound)
// against the read it stands for (the value written into the text, compiled
// at every call) on the same connection, over random writes of this and a
// second connection, transactions, duplicate keys and the table dropped or
// rebuilt under the kept statement.
namespace
{
struct KeptRowData
{
    std::int32_t tag = 0;
    std::string val;
    std::string memo;
};

const UTableFieldDef kKeptRowColumns[] = {
    {"tag", DB_INT, false, 0, nullptr, 0.0f, false, false},
    {"val", DB_STRING, false, 0, nullptr, 0.0f, false, false},
    {"memo", DB_STRING, false, 0, nullptr, 0.0f, false, false},
};
const UTableDef kKeptRowTable = {"setting", kKeptRowColumns, 3, nullptr, 0, nullptr, nullptr, nullptr, 0,
                                 nullptr, nullptr, nullptr, 0};

const UPersistFieldDef* KeptRowDefs()
{
    static const KeptRowData d;
    const auto at = [](const void* member) {
        return static_cast<std::int64_t>(static_cast<const char*>(member) - reinterpret_cast<const char*>(&d));
    };
    static const UPersistFieldDef defs[] = {
        UPersistFieldDef(&kKeptRowTable, "tag", at(&d.tag), DB_INT, true, true, -1, false, "main"),
        UPersistFieldDef(&kKeptRowTable, "val", at(&d.val), DB_STRING, true, true, -1, false, "main"),
        UPersistFieldDef(&kKeptRowTable, "memo", at(&d.memo), DB_STRING, true, true, -1, false, "main"),
    };
    return defs;
}

class KeptRow : public UPersistObject
{
public:
    KeptRow() : UPersistObject(KeptRowDefs(), 3, &m_data) {}
    KeptRowData m_data;
};

// What one read gave: its answer, the object, the error code left behind
// and the lines it logged.
struct KeptReadResult
{
    bool b_found = false;
    KeptRowData data;
    std::int64_t n_row = -1;
    std::int32_t n_error = 0;
    std::vector<std::string> vec_log;
};

void ExpectSameRead(const KeptReadResult& kept, const KeptReadResult& fresh, const std::string& where)
{
    EXPECT_EQ(kept.b_found, fresh.b_found) << where;
    EXPECT_EQ(kept.data.tag, fresh.data.tag) << where;
    EXPECT_EQ(kept.data.val, fresh.data.val) << where;
    EXPECT_EQ(kept.data.memo, fresh.data.memo) << where;
    EXPECT_EQ(kept.n_row, fresh.n_row) << where;
    EXPECT_EQ(kept.n_error, fresh.n_error) << where;
    EXPECT_EQ(kept.vec_log, fresh.vec_log) << where;
}

constexpr const char* kKeptCreate[] = {
    "CREATE TABLE setting(tag INTEGER, val, memo TEXT); CREATE INDEX setting_tag ON setting(tag);",
    // The same columns in another order: the kept statement is compiled anew.
    "CREATE TABLE setting(memo TEXT, val, tag INTEGER, extra INTEGER DEFAULT 5);",
    // A column missing: neither read compiles.
    "CREATE TABLE setting(tag INTEGER, val);",
};

class DBSessionKeptReadTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_FALSE(m_dir.Path().empty());
        m_path = m_dir.File("kept.db");
        m_session = std::make_unique<UDBSession>(m_path.c_str());
        m_other = std::make_unique<UDBSession>(m_path.c_str());
        ASSERT_TRUE(m_session->ExecDML(kKeptCreate[0]));
        m_nStmtId = m_session->GetDBManage()->GetStatementUniqueID();
    }

    KeptReadResult Read(std::int32_t n_tag, bool b_kept)
    {
        KeptReadResult result;
        KeptRow row;
        m_session->ErrorCode();
        ScopedCaptureLog log;
        if (b_kept)
        {
            const UDBValuePair value("tag", n_tag);
            result.b_found = m_session->GetFirstKept(
                m_nStmtId,
                [&row] {
                    UQueryExpression query;
                    query.And(UQueryExpression::PropEqualExp("tag", "?1"));
                    return std::string(row.GetSelectSQL()) + " WHERE " + query.ToString();
                },
                &value, 1, row);
        }
        else
        {
            UQueryExpression query;
            query.And(UQueryExpression::EqualExp("tag", n_tag));
            result.b_found = m_session->Get(&query, row);
            // The ad-hoc read may leave its statement on a second row.
            m_session->Finalize();
        }
        result.data = row.m_data;
        result.n_row = row.GetRowData();
        result.n_error = m_session->ErrorCode();
        for (const CapturedLine& line : log.Lines())
            result.vec_log.push_back(line.level + " " + line.logger + " " + line.text);
        return result;
    }

    TempFolder m_dir;
    std::string m_path;
    std::unique_ptr<UDBSession> m_session;
    std::unique_ptr<UDBSession> m_other;
    std::int32_t m_nStmtId = -1;
};
} // namespace

TEST_F(DBSessionKeptReadTest, KeptReadAnswersAsTheFreshReadOverRandomSteps)
{
    std::mt19937 rng(7301);
    const std::int32_t a_tags[] = {0, 1, 2, 3, -7, 2147483647};
    const char* const a_values[] = {"'x'", "42", "NULL", "3.5", "'it''s'", "X'00ff'", "'\xc3\xa9t\xc3\xa9'"};
    bool b_in_transaction = false;
    int n_reads = 0;
    int n_found = 0;
    int n_failed = 0;
    for (int step = 0; step < 600; ++step)
    {
        const std::string where = "step " + std::to_string(step);
        const std::int32_t n_tag = a_tags[rng() % std::size(a_tags)];
        const std::string str_value = a_values[rng() % std::size(a_values)];
        UDBSession& writer = (!b_in_transaction && rng() % 2 == 0) ? *m_other : *m_session;
        switch (rng() % 10)
        {
        case 0:
        case 1:
            writer.ExecDML(("INSERT INTO setting(tag, val, memo) VALUES(" + std::to_string(n_tag) + ", " +
                            str_value + ", 'm" + std::to_string(step) + "');")
                               .c_str());
            break;
        case 2:
            writer.ExecDML(("UPDATE setting SET val = " + str_value + " WHERE tag = " + std::to_string(n_tag) + ";")
                               .c_str());
            break;
        case 3:
            writer.ExecDML(("DELETE FROM setting WHERE rowid IN (SELECT rowid FROM setting WHERE tag = " +
                            std::to_string(n_tag) + " LIMIT 1);")
                               .c_str());
            break;
        case 4:
            if (!b_in_transaction)
                b_in_transaction = m_session->StartTransaction();
            else
            {
                if (rng() % 2 == 0)
                    m_session->CommitTransaction();
                else
                    m_session->RollBack();
                b_in_transaction = false;
            }
            break;
        case 5:
            // The table rebuilt by either connection, with its rows copied
            // where the columns allow.
            if (!b_in_transaction && rng() % 4 == 0)
            {
                const std::string str_create = kKeptCreate[rng() % std::size(kKeptCreate)];
                writer.ExecDML("DROP TABLE IF EXISTS setting;");
                writer.ExecDML(str_create.c_str());
                writer.ExecDML(("INSERT INTO setting(tag, val) VALUES(1, " + str_value + ");").c_str());
            }
            else if (!b_in_transaction && rng() % 8 == 0)
                writer.ExecDML("DROP TABLE IF EXISTS setting;");
            break;
        default:
        {
            // Either order: each read must leave nothing that changes the other.
            const bool b_kept_first = rng() % 2 == 0;
            const KeptReadResult first = Read(n_tag, b_kept_first);
            const KeptReadResult second = Read(n_tag, !b_kept_first);
            ExpectSameRead(b_kept_first ? first : second, b_kept_first ? second : first,
                           where + " tag " + std::to_string(n_tag));
            ++n_reads;
            n_found += first.b_found ? 1 : 0;
            n_failed += first.n_error != 0 ? 1 : 0;
            break;
        }
        }
    }
    if (b_in_transaction)
        m_session->RollBack();
    // The walk met found rows, missing rows and failures alike.
    EXPECT_GT(n_found, 20);
    EXPECT_GT(n_reads - n_found - n_failed, 20);
    EXPECT_GT(n_failed, 5);
}

TEST_F(DBSessionKeptReadTest, NoReadStaysOpenAfterAKeptReadOfDuplicateRows)
{
    ASSERT_TRUE(m_session->ExecDML("INSERT INTO setting VALUES(1, 'a', 'first'), (1, 'b', 'second');"));
    const KeptReadResult result = Read(1, true);
    EXPECT_TRUE(result.b_found);
    EXPECT_EQ(result.data.memo, "first");
    // The other connection could not take the write lock past an open read
    // (and waits for none).
    m_other->GetDBManage()->SetBusyTimeout(0);
    ASSERT_TRUE(m_other->StartExclusiveTransaction());
    EXPECT_TRUE(m_other->ExecDML("DELETE FROM setting;"));
    EXPECT_TRUE(m_other->CommitTransaction());
    EXPECT_FALSE(Read(1, true).b_found);
}

TEST_F(DBSessionKeptReadTest, WithoutAManagerNothingIsRead)
{
    UDBSession empty;
    KeptRow row;
    const UDBValuePair value("tag", 1);
    bool b_text_asked = false;
    EXPECT_FALSE(empty.GetFirstKept(m_nStmtId, [&] {
        b_text_asked = true;
        return std::string("SELECT 1");
    }, &value, 1, row));
    EXPECT_FALSE(b_text_asked);
}
