/*
 * Reads the rows of a compiled SQLite statement through a pointer to the slot that holds its
 * handle. SetVM attaches the slot, StepRow or Rerun moves between rows, and the Read methods fetch
 * columns of the current row. The slot is looked at again on use, so a handle finalized and nulled
 * there reads as "no statement" instead of a dangling pointer. Lookups by name go through
 * FindColumn to the overload that takes an index. HoldConnection and ReleaseConnection bracket
 * several reads under the connection's mutex.
 */
#include "USqliteRecordSet.h"

#include "UDBEventNotify.h"
#include "UException.h"
#include "SqliteSupport.h"
#include "UString.h"

#include <sqlite3.h>

#include <cstring>
#include <thread>

USqliteRecordSet::USqliteRecordSet(UDBEventNotify* notify)
    : UDBRecordSet(notify), m_ppVM(nullptr), m_pMutex(nullptr), m_bEOF(true), m_nColumnCount(0)
{
    ZUF_ASSERT(m_pEventNotify);
}

// Lets go of the slot only; a statement still in it stays there, unfinalized.
USqliteRecordSet::~USqliteRecordSet() { m_ppVM = nullptr; }

// Caches the mutex and the column count of the handle, so a different statement placed in the same
// slot needs another SetVM.
void USqliteRecordSet::SetVM(sqlite3_stmt** slot)
{
    m_ppVM = slot;
    if (m_ppVM == nullptr || *m_ppVM == nullptr)
    {
        ZUF_ASSERT(m_ppVM && *m_ppVM);
        m_pMutex = nullptr;
        m_nColumnCount = 0;
        m_bEOF = true;
        return;
    }
    // Null when the engine runs without locks; entering null does nothing.
    m_pMutex = sqlite3_db_mutex(sqlite3_db_handle(*m_ppVM));
    m_nColumnCount = sqlite3_column_count(*m_ppVM);
    // Nothing is stepped here: a caller that already knows there is no row has to say so with
    // SetEOF.
    m_bEOF = false;
}

void USqliteRecordSet::ReportInvalidField()
{
    if (m_pEventNotify)
        m_pEventNotify->ThrowException(1024, "Invalid field index requested", nullptr);
}

// Reads the error text from the connection, so it must run before another call on that connection
// replaces it, and while the slot still holds the statement.
void USqliteRecordSet::ReportStepFailure(int32_t rc)
{
    if (m_pEventNotify == nullptr)
        return;
    sqlite3_stmt* vm = *m_ppVM;
    // With the errno of the connection's call of the system that failed.
    m_pEventNotify->NoteSystemErrno(SqliteSupport::SystemErrnoOf(sqlite3_db_handle(vm)));
    m_pEventNotify->ThrowException(rc, sqlite3_errmsg(sqlite3_db_handle(vm)), sqlite3_sql(vm));
}

int32_t USqliteRecordSet::FindColumn(const UString& name) { return FindColumn(name.CStr()); }

// The match is case-sensitive and the first one wins: with columns id, name, id, "id" gives 0. An
// unknown name gives -1 without a report. Each call searches from the start, so a loop over many
// rows is cheaper with the index looked up once.
int32_t USqliteRecordSet::FindColumn(const char* name)
{
    if (name == nullptr || m_ppVM == nullptr || *m_ppVM == nullptr)
    {
        ReportInvalidField();
        return -1;
    }
    for (int32_t i = 0; i < m_nColumnCount; ++i)
    {
        const char* column = sqlite3_column_name(*m_ppVM, i);
        if (column != nullptr && std::strcmp(column, name) == 0)
            return i;
    }
    return -1;
}

const char* USqliteRecordSet::ColumnName(int32_t index)
{
    if (!ValidIndex(index))
    {
        ReportInvalidField();
        return nullptr;
    }
    return sqlite3_column_name(*m_ppVM, index);
}

int32_t USqliteRecordSet::ColumnType(const UString& name) { return ColumnType(name.CStr()); }
// An unknown name arrives as index -1, which the overload reports before it answers 0; the Read
// methods quietly return their default instead.
int32_t USqliteRecordSet::ColumnType(const char* name) { return ColumnType(FindColumn(name)); }

int32_t USqliteRecordSet::ColumnType(int32_t index)
{
    if (!ValidIndex(index))
    {
        ReportInvalidField();
        return 0;
    }
    // Ask for the type before reading the value: a read that converts the value leaves the type
    // undefined.
    return sqlite3_column_type(*m_ppVM, index);
}

bool USqliteRecordSet::IsNullColumn(const UString& name) { return IsNullColumn(name.CStr()); }
// An unknown column answers false, since the 0 it yields is not SQLITE_NULL.
bool USqliteRecordSet::IsNullColumn(const char* name) { return ColumnType(name) == SQLITE_NULL; }
bool USqliteRecordSet::IsNullColumn(int32_t index) { return ColumnType(index) == SQLITE_NULL; }

int32_t USqliteRecordSet::ColumnCount() { return m_nColumnCount; }

int32_t USqliteRecordSet::ReadInt(const UString& name, int32_t defaultValue) { return ReadInt(name.CStr(), defaultValue); }

int32_t USqliteRecordSet::ReadInt(const char* name, int32_t defaultValue)
{
    const int32_t index = FindColumn(name);
    return index < 0 ? defaultValue : ReadInt(index, defaultValue);
}

int32_t USqliteRecordSet::ReadInt(int32_t index, int32_t defaultValue)
{
    // The default covers an invalid index or a lost statement, not a NULL value, which SQLite
    // reads as 0. Larger integers keep only their low 32 bits: 4294967297 reads as 1, so use
    // ReadInt64 for those.
    return ValidIndex(index) ? sqlite3_column_int(*m_ppVM, index) : defaultValue;
}

int64_t USqliteRecordSet::ReadInt64(const UString& name, int64_t defaultValue)
{
    return ReadInt64(name.CStr(), defaultValue);
}

int64_t USqliteRecordSet::ReadInt64(const char* name, int64_t defaultValue)
{
    const int32_t index = FindColumn(name);
    return index < 0 ? defaultValue : ReadInt64(index, defaultValue);
}

int64_t USqliteRecordSet::ReadInt64(int32_t index, int64_t defaultValue)
{
    return ValidIndex(index) ? sqlite3_column_int64(*m_ppVM, index) : defaultValue;
}

double USqliteRecordSet::ReadFloat(const UString& name, double defaultValue) { return ReadFloat(name.CStr(), defaultValue); }

double USqliteRecordSet::ReadFloat(const char* name, double defaultValue)
{
    const int32_t index = FindColumn(name);
    return index < 0 ? defaultValue : ReadFloat(index, defaultValue);
}

double USqliteRecordSet::ReadFloat(int32_t index, double defaultValue)
{
    return ValidIndex(index) ? sqlite3_column_double(*m_ppVM, index) : defaultValue;
}

const char* USqliteRecordSet::ReadString(const UString& name, const char* defaultValue)
{
    return ReadString(name.CStr(), defaultValue);
}

const char* USqliteRecordSet::ReadString(const char* name, const char* defaultValue)
{
    const int32_t index = FindColumn(name);
    return index < 0 ? defaultValue : ReadString(index, defaultValue);
}

const char* USqliteRecordSet::ReadString(int32_t index, const char* defaultValue)
{
    if (!ValidIndex(index))
        return defaultValue;
    // Here NULL does give the default, unlike the numeric reads. The text belongs to the statement
    // and lasts only until the next step, reset or finalize, or a conversion of the same column;
    // copy it to keep it.
    const unsigned char* text = sqlite3_column_text(*m_ppVM, index);
    return text != nullptr ? reinterpret_cast<const char*>(text) : defaultValue;
}

const unsigned char* USqliteRecordSet::ReadBlob(const UString& name, int32_t* length, const void* defaultValue)
{
    return ReadBlob(name.CStr(), length, defaultValue);
}

const unsigned char* USqliteRecordSet::ReadBlob(const char* name, int32_t* length, const void* defaultValue)
{
    const int32_t index = FindColumn(name);
    if (index < 0)
        return static_cast<const unsigned char*>(defaultValue);
    return ReadBlob(index, length, nullptr);
}

const unsigned char* USqliteRecordSet::ReadBlob(int32_t index, int32_t* length, const void* defaultValue)
{
    // Cleared first, so an invalid index leaves a length of 0 beside the default.
    if (length != nullptr)
        *length = 0;
    if (!ValidIndex(index))
        return static_cast<const unsigned char*>(defaultValue);
    // The blob first, then its size: asking for the bytes after the pointer
    // is the order the engine documents as stable.
    const void* blob = sqlite3_column_blob(*m_ppVM, index);
    if (length != nullptr)
        *length = sqlite3_column_bytes(*m_ppVM, index);
    // SQLite returns a null pointer for an empty blob as well as for NULL, so both give the
    // default with length 0.
    return static_cast<const unsigned char*>(blob != nullptr ? blob : defaultValue);
}

int32_t USqliteRecordSet::Rerun()
{
    if (m_ppVM == nullptr || *m_ppVM == nullptr)
    {
        ZUF_ASSERT(m_ppVM && *m_ppVM);
        m_bEOF = true;
        return SQLITE_MISUSE;
    }
    const int32_t rc = SqliteSupport::ResetStatement(*m_ppVM);
    if (rc != SQLITE_OK)
    {
        ReportStepFailure(rc);
        return rc;
    }
    // The first row is already current on return, so read it before stepping again.
    return StepRow();
}

int32_t USqliteRecordSet::StepRow()
{
    // A missing statement counts as the end, not as an error, so stepping again after an automatic
    // finalize just answers SQLITE_DONE.
    if (m_ppVM == nullptr || *m_ppVM == nullptr)
    {
        m_bEOF = true;
        return SQLITE_DONE;
    }
    const int32_t rc = sqlite3_step(*m_ppVM);
    if (rc == SQLITE_DONE)
    {
        // Empties the slot too, so pointers taken from earlier rows are dead and later column
        // reads find no statement. Without this flag the handle stays usable for Rerun.
        if (m_bAutoFinalize)
            Finalize();
        m_bEOF = true;
        return rc;
    }
    if (rc == SQLITE_ROW)
    {
        m_bEOF = false;
        return rc;
    }
    ReportStepFailure(rc);
    // A failed step ends the rows: a loop that reads until AtEnd must stop.
    m_bEOF = true;
    return rc;
}

void* USqliteRecordSet::HoldConnection()
{
    // A hold inside this thread's own hold of this record set (a row's
    // load inside a whole read) only counts: entering the engine's mutex
    // again would cost a call into it for nothing. Another thread never
    // finds itself the holder, so it waits on the mutex.
    if (m_Holder.load(std::memory_order_relaxed) == std::this_thread::get_id())
    {
        ++m_nHoldDepth;
        return m_pHeld;
    }
    // Null means that no hold was taken; ReleaseConnection accepts it, so callers can pair the two
    // calls without checking.
    if (m_ppVM == nullptr || *m_ppVM == nullptr || m_pMutex == nullptr)
        return nullptr;
    sqlite3_mutex_enter(m_pMutex);
    m_pHeld = m_pMutex;
    m_nHoldDepth = 1;
    m_Holder.store(std::this_thread::get_id(), std::memory_order_relaxed);
    return m_pHeld;
}

void USqliteRecordSet::ReleaseConnection(void* p_hold)
{
    if (p_hold == nullptr)
        return;
    // Two nested holds count 1, 2 and the releases 1, 0; only the last one leaves the mutex. It
    // must run on the thread that took the hold.
    if (--m_nHoldDepth > 0)
        return;
    // Cleared while the mutex is still held: afterwards another thread may have stored its own id,
    // which a late clear would wipe out.
    m_Holder.store(std::thread::id(), std::memory_order_relaxed);
    // The mutex entered, not the statement's: a read in between may have
    // finalized the statement, never the connection.
    sqlite3_mutex_leave(static_cast<sqlite3_mutex*>(p_hold));
}

bool USqliteRecordSet::AtEnd() { return m_bEOF; }

// Nulls the slot, so its owner sees the statement gone and a second call returns SQLITE_OK.
int32_t USqliteRecordSet::Finalize()
{
    if (m_ppVM == nullptr || *m_ppVM == nullptr)
        return SQLITE_OK;
    // An error code here repeats the failure of the statement's last step; the handle is destroyed
    // either way.
    const int32_t rc = sqlite3_finalize(*m_ppVM);
    *m_ppVM = nullptr;
    return rc;
}
