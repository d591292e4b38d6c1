/*
 * Runs one SQL text on a session through its pool of compiled statements. Construction fetches and
 * resets the statement, Bind fills the parameters from left to right, and Execute or ForEachRow
 * runs it. Without a usable session the calls do nothing and the run returns false, so callers
 * need no null check.
 */
#include "UImeDictStatement.h"

#include "UDBManage.h"
#include "UDBRecordSet.h"
#include "UDBSession.h"
#include "UDBStatement.h"

#include <map>
#include <mutex>

namespace
{
// SQLite's result codes for success, a row ready and no more rows.
constexpr std::int32_t kSqliteOk = 0;
constexpr std::int32_t kSqliteRow = 100;
constexpr std::int32_t kSqliteDone = 101;

// The pool id of each statement text, given on first use. Ids are unique
// in the process and every session keeps its own pool, so one id serves the
// same text on every session.
std::int32_t PoolId(UDBManage* p_manage, const std::string& str_sql)
{
    static std::mutex s_lock;
    static std::map<std::string, std::int32_t> s_mapIds;
    // Covers lookup and insertion together, so two threads cannot give one text two ids.
    std::lock_guard<std::mutex> guard(s_lock);
    const auto found = s_mapIds.find(str_sql);
    if (found != s_mapIds.end())
        return found->second;
    const std::int32_t n_id = p_manage->GetStatementUniqueID();
    s_mapIds.emplace(str_sql, n_id);
    return n_id;
}
} // namespace

UImeDictStatement::UImeDictStatement(UDBSession* p_session, const std::string& str_sql)
{
    UDBManage* p_manage = p_session != nullptr ? p_session->GetDBManage() : nullptr;
    if (p_manage == nullptr || !p_session->IsDBOpenSuccess())
        return;
    std::int32_t n_id = PoolId(p_manage, str_sql);
    m_pStmt = p_manage->CompileStatement(&n_id, str_sql.c_str());
    if (m_pStmt != nullptr && m_pStmt->IsPrepared())
        m_pStmt->Reset();
}

UImeDictStatement::~UImeDictStatement()
{
    // A pooled statement stopped early would hold its read lock.
    if (m_pStmt != nullptr && m_pStmt->IsPrepared())
        m_pStmt->Reset();
}

UImeDictStatement& UImeDictStatement::Bind(const std::string& str_value)
{
    // One failed binding keeps m_bBound false, and ForEachRow then refuses to run.
    if (m_pStmt != nullptr && m_pStmt->IsPrepared())
        m_bBound = m_bBound && m_pStmt->BindText(m_nNextIndex, str_value.c_str()) == kSqliteOk;
    // Advances even after a failure, so later values keep their own positions.
    ++m_nNextIndex;
    return *this;
}

UImeDictStatement& UImeDictStatement::Bind(std::int32_t n_value)
{
    if (m_pStmt != nullptr && m_pStmt->IsPrepared())
        m_bBound = m_bBound && m_pStmt->BindInt(m_nNextIndex, n_value) == kSqliteOk;
    ++m_nNextIndex;
    return *this;
}

bool UImeDictStatement::Execute()
{
    return ForEachRow([](UDBRecordSet*) {});
}

bool UImeDictStatement::ForEachRow(const std::function<void(UDBRecordSet*)>& on_row)
{
    if (m_pStmt == nullptr || !m_pStmt->IsPrepared() || !m_bBound)
        return false;
    UDBRecordSet* p_rows = m_pStmt->Execute();
    // No record set still counts as success while the statement remains prepared.
    if (p_rows == nullptr)
        return m_pStmt->IsPrepared();
    // The first row is ready before any step, so the callback comes first.
    while (!p_rows->AtEnd())
    {
        on_row(p_rows);
        const std::int32_t n_code = p_rows->StepRow();
        // Rows already handed over before a failing step are not taken back.
        if (n_code != kSqliteRow && n_code != kSqliteDone)
            return false;
    }
    return true;
}
