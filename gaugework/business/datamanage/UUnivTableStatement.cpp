/*
 * Compiles SQL text for a session, binds values to it, runs it and turns the session's error code
 * into a true or false answer. The constructor gets the statement from the session's manager, Run
 * and ForEachRow both go through Bind, and the destructor resets or releases it. A failed compile
 * is not reported at once: the statement pointer stays null and the later run gives false. The
 * static helpers build conditions whose parameter numbers follow the value list, and run deletes
 * through a temporary object. Slot texts are shared by the whole process under one lock.
 */
#include "UUnivTableStatement.h"

#include "DBSqlText.h"
#include "UDBManage.h"
#include "UDBRecordSet.h"
#include "UDBSession.h"
#include "UDBStatement.h"
#include "UDBValuePair.h"
#include "UDMLSQLMaker.h"
#include "UQueryExpression.h"

#include <cstring>
#include <map>
#include <mutex>
#include <string>

namespace
{
constexpr std::int32_t kCodeOk = 0;
constexpr std::int32_t kCodeRow = 100;
constexpr std::int32_t kCodeDone = 101;
constexpr std::size_t kMaxNameLen = 63;

// The text each slot was first compiled with: it stays the slot's own for
// the life of the process.
std::map<const std::int32_t*, std::string> s_mapSlotTexts;
std::mutex s_slotLock;
} // namespace

UUnivTableStatement::UUnivTableStatement(UDBSession* p_session, const char* sz_sql, std::int32_t* p_slot)
    : m_pSession(p_session)
{
    UDBManage* p_manage = p_session != nullptr ? p_session->GetDBManage() : nullptr;
    if (p_manage == nullptr || sz_sql == nullptr || *sz_sql == '\0')
        return;
    p_session->ErrorCode(); // start from a clear code
    if (p_slot != nullptr)
    {
        // Checked and claimed under one lock: a text that does not compile
        // (a missing table) never claims the slot.
        std::lock_guard<std::mutex> guard(s_slotLock);
        const auto found = s_mapSlotTexts.find(p_slot);
        // A slot claimed by a text for one table does not match the same query on a second table;
        // that call falls through to the one-use compile below.
        if (found == s_mapSlotTexts.end() || found->second == sz_sql)
        {
            m_pStmt = p_manage->CompileStatement(p_slot, sz_sql);
            if (m_pStmt == nullptr)
                return;
            m_bPooled = true;
            m_pStmt->SetAutoFinalize(false);
            // Does nothing when the slot already has its text, so the first one stays.
            s_mapSlotTexts.emplace(p_slot, sz_sql);
            return;
        }
    }
    // m_bPooled stays false here, which makes the destructor release this statement.
    m_pStmt = p_manage->CompileStatement(sz_sql, -1, true);
}

UUnivTableStatement::~UUnivTableStatement()
{
    // A non-null statement also proves that the session and its manager were there, so the release
    // below needs no check.
    if (m_pStmt == nullptr)
        return;
    if (m_bPooled)
    {
        // Reset, so that a query stopped early holds no read lock.
        if (m_pStmt->IsPrepared())
            m_pStmt->Reset();
        return;
    }
    m_pSession->GetDBManage()->ReleaseDBStatement(m_pStmt);
}

bool UUnivTableStatement::Bind(const std::vector<UDBValuePair>& values)
{
    if (m_pStmt == nullptr || !m_pStmt->IsPrepared())
        return false;
    m_pSession->ErrorCode(); // start from a clear code
    if (!values.empty())
        m_pSession->PrepareStmt(m_pStmt, values.data(), static_cast<std::int32_t>(values.size()));
    // The outcome of the binding is read from the statement's state and the session's code.
    return m_pStmt->IsPrepared() && m_pSession->ErrorCode() == kCodeOk;
}

bool UUnivTableStatement::Run(const std::vector<UDBValuePair>& values)
{
    if (!Bind(values))
        return false;
    m_pStmt->Execute();
    return m_pSession->ErrorCode() == kCodeOk;
}

bool UUnivTableStatement::ForEachRow(const std::vector<UDBValuePair>& values,
                                     const std::function<bool(UDBRecordSet*)>& on_row)
{
    if (!Bind(values))
        return false;
    UDBRecordSet* p_rows = m_pStmt->Execute();
    // No record set and no error counts as an empty result: true, with on_row never called.
    if (p_rows == nullptr)
        return m_pSession->ErrorCode() == kCodeOk;
    while (!p_rows->AtEnd())
    {
        // The first row is current before any step, so the callback comes first. Its stop is a
        // success, not a failure.
        if (!on_row(p_rows))
            return true;
        const std::int32_t n_code = p_rows->StepRow();
        // Rows already handed over are not taken back, so a caller that gets false may hold part
        // of the result.
        if (n_code != kCodeRow && n_code != kCodeDone)
            return false;
    }
    return true;
}

bool UUnivTableStatement::IsPlainName(const char* sz_table)
{
    // The longest name accepted has 62 characters.
    return IsPlainSQLName(sz_table) && std::strlen(sz_table) < kMaxNameLen;
}

std::string UUnivTableStatement::ContainsPattern(const char* sz_text)
{
    // For example, "a*b_50%" becomes "%a%b!_50!%%". Null or empty text gives "%%", which matches
    // every qualifier that is not NULL.
    std::string str_pattern = "%";
    for (const char* p = sz_text != nullptr ? sz_text : ""; *p != '\0'; ++p)
    {
        switch (*p)
        {
        case '!': str_pattern += "!!"; break;
        case '_': str_pattern += "!_"; break;
        case '%': str_pattern += "!%"; break;
        case '*': str_pattern += '%'; break;
        case '?': str_pattern += '_'; break;
        default: str_pattern += *p; break;
        }
    }
    return str_pattern + "%";
}

void UUnivTableStatement::AndBound(UQueryExpression& condition, std::vector<UDBValuePair>& vec_values,
                                   const char* sz_column, const char* sz_operator, const UDBValuePair& value,
                                   const char* sz_suffix)
{
    // Appended before the size is read, because parameters count from 1: the second value gets ?2.
    vec_values.push_back(value);
    condition.And(std::string(sz_column) + " " + sz_operator + " ?" + std::to_string(vec_values.size()) + sz_suffix);
}

bool UUnivTableStatement::Delete(UDBSession* p_session, const char* sz_table, UQueryExpression& condition,
                                 const std::vector<UDBValuePair>& vec_values, std::int32_t* p_slot)
{
    // A table name cannot be a bound parameter, so it is checked before it enters the text.
    if (!IsPlainName(sz_table))
        return false;
    UDMLSQLMaker maker(sz_table);
    UUnivTableStatement statement(p_session, maker.MakeDeleteDataSQL(&condition), p_slot);
    return statement.Run(vec_values);
}

void UUnivTableStatement::ClearQualifierRows(UDBSession* p_session, const char* sz_table, const char* sz_text,
                                             bool b_keep_method_rows)
{
    {
        // Each delete has its own condition and list, so its numbering starts again at ?1.
        UQueryExpression condition;
        std::vector<UDBValuePair> vec_values;
        AndBound(condition, vec_values, "Qualifier", "LIKE", UDBValuePair("", ContainsPattern(sz_text).c_str()),
                 " ESCAPE '!'");
        // Protects method rows from this delete only; the next two do not test ResultNo.
        if (b_keep_method_rows)
            AndBound(condition, vec_values, "ResultNo", "<>", UDBValuePair("", std::int32_t(-3)));
        Delete(p_session, sz_table, condition, vec_values, nullptr);
    }
    {
        UQueryExpression condition;
        std::vector<UDBValuePair> vec_values;
        AndBound(condition, vec_values, "Qualifier", "NOT LIKE", UDBValuePair("", ContainsPattern("Fetus").c_str()),
                 " ESCAPE '!'");
        Delete(p_session, sz_table, condition, vec_values, nullptr);
    }
    UQueryExpression condition;
    std::vector<UDBValuePair> vec_values;
    AndBound(condition, vec_values, "Qualifier", "=", UDBValuePair("", ""));
    Delete(p_session, sz_table, condition, vec_values, nullptr);
}

bool UUnivTableStatement::RunInSavepoint(UDBSession* p_session, const char* sz_name,
                                         const std::function<bool()>& steps)
{
    if (p_session == nullptr || !IsPlainName(sz_name))
        return false;
    const std::string str_name(sz_name);
    if (!p_session->ExecDML(("SAVEPOINT " + str_name).c_str()))
        return false;
    // Reached only with the savepoint open, so the steps never run without a way back.
    const bool b_done = steps();
    if (!b_done)
        p_session->ExecDML(("ROLLBACK TO " + str_name).c_str());
    // ROLLBACK TO leaves the savepoint open, so the release is needed after a failure too; b_done
    // then still gives false.
    if (p_session->ExecDML(("RELEASE " + str_name).c_str()))
        return b_done;
    // The release could not end the transaction (a commit that failed):
    // nothing of the steps stays, and the savepoint still goes.
    p_session->ExecDML(("ROLLBACK TO " + str_name).c_str());
    p_session->ExecDML(("RELEASE " + str_name).c_str());
    return false;
}
