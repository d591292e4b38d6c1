#include "USqliteStatement.h"

#include "UDBEventNotify.h"
#include "UException.h"
#include "SqliteSupport.h"
#include "USqliteRecordSet.h"
#include "UString.h"

#include <sqlite3.h>

static_assert(SQLITE_OK == 0, "BindResult tests the result against 0");

USqliteStatement::USqliteStatement(UDBEventNotify* notify) : UDBStatement(notify), m_ppVM(nullptr)
{
    ZUF_ASSERT(m_pEventNotify);
    m_pRecordSet = new USqliteRecordSet(notify);
}

USqliteStatement::~USqliteStatement()
{
    delete m_pRecordSet;
    m_pRecordSet = nullptr;
    m_ppVM = nullptr;
}

void USqliteStatement::NoVM()
{
    ZUF_ASSERT(m_ppVM && *m_ppVM);
}

void USqliteStatement::Report(int32_t rc)
{
    if (m_pEventNotify == nullptr)
        return;
    sqlite3_stmt* vm = *m_ppVM;
    // With the errno of the connection's call of the system that failed.
    m_pEventNotify->NoteSystemErrno(SqliteSupport::SystemErrnoOf(sqlite3_db_handle(vm)));
    m_pEventNotify->ThrowException(rc, sqlite3_errmsg(sqlite3_db_handle(vm)), sqlite3_sql(vm));
}

void USqliteStatement::Fail(int32_t rc)
{
    Report(rc);
    Finalize();
}

int32_t USqliteStatement::BindBlob(int32_t index, const void* data, int32_t length)
{
    if (!CheckVM())
        return SQLITE_MISUSE;
    return BindResult(sqlite3_bind_blob(*m_ppVM, index, data, length, SQLITE_TRANSIENT));
}

int32_t USqliteStatement::BindDouble(int32_t index, double value)
{
    if (!CheckVM())
        return SQLITE_MISUSE;
    return BindResult(sqlite3_bind_double(*m_ppVM, index, value));
}

int32_t USqliteStatement::BindInt64(int32_t index, int64_t value)
{
    if (!CheckVM())
        return SQLITE_MISUSE;
    return BindResult(sqlite3_bind_int64(*m_ppVM, index, value));
}

int32_t USqliteStatement::BindInt(int32_t index, int32_t value)
{
    if (!CheckVM())
        return SQLITE_MISUSE;
    return BindResult(sqlite3_bind_int(*m_ppVM, index, value));
}

int32_t USqliteStatement::BindText(int32_t index, const UString& text) { return BindText(index, text.CStr()); }

int32_t USqliteStatement::BindText(int32_t index, const char* text)
{
    if (!CheckVM())
        return SQLITE_MISUSE;
    return BindResult(sqlite3_bind_text(*m_ppVM, index, text, -1, SQLITE_TRANSIENT));
}

int32_t USqliteStatement::BindNull(int32_t index)
{
    if (!CheckVM())
        return SQLITE_MISUSE;
    return BindResult(sqlite3_bind_null(*m_ppVM, index));
}

UDBRecordSet* USqliteStatement::Execute()
{
    if (m_ppVM == nullptr || *m_ppVM == nullptr)
        return nullptr;
    const int32_t rc = sqlite3_step(*m_ppVM);
    if (rc == SQLITE_DONE)
        return nullptr;
    if (rc == SQLITE_ROW)
    {
        USqliteRecordSet* recordSet = static_cast<USqliteRecordSet*>(m_pRecordSet);
        recordSet->SetVM(m_ppVM);
        recordSet->SetAutoFinalize(m_bAutoFinalize);
        return recordSet;
    }
    Report(rc);
    Finalize();
    return nullptr;
}

int32_t USqliteStatement::Reset()
{
    if (!CheckVM())
        return SQLITE_MISUSE;
    return BindResult(SqliteSupport::ResetStatement(*m_ppVM));
}

int32_t USqliteStatement::Finalize()
{
    if (m_ppVM == nullptr || *m_ppVM == nullptr)
        return SQLITE_OK;
    const int32_t rc = sqlite3_finalize(*m_ppVM);
    *m_ppVM = nullptr;
    return rc;
}
