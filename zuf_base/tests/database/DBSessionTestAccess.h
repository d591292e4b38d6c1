#pragma once

// The one definition of the session's test accessor: every test program file
// that reaches the session's private operations includes this header, so the
// friend class has a single definition in the test program.

#include "UDBRecordSet.h"
#include "UDBSession.h"
#include "UDBStatement.h"
#include "UPersistFieldDef.h"
#include "UPersistTree.h"

#include <cstdint>
#include <string>

// Reaches the private operations of the session.
struct UDBSessionTestAccess
{
    static DB_JOURNAL_TYPE GetDBJournalMode(UDBSession& s, const char* db) { return s.GetDBJournalMode(db); }
    static std::int64_t GetAutoIncrementKey(UDBSession& s, const char* t) { return s.GetAutoIncrementKey(t); }
    static bool SetAutoIncrementKey(UDBSession& s, const char* t, std::int64_t v)
    {
        return s.SetAutoIncrementKey(t, v);
    }
    static bool IsTempTableExists(UDBSession& s, const char* t) { return s.IsTempTableExists(t); }
    static bool IsTriggerExists(UDBSession& s, const char* t) { return s.IsTriggerExists(t); }
    static std::int32_t GetDBTotalChangedRow(UDBSession& s) { return s.GetDBTotalChangedRow(); }
    static const char* ErrorMessage(UDBSession& s) { return s.ErrorMessage(); }
    static bool QuickCheckDatabase(UDBSession& s, std::string* r) { return s.QuickCheckDatabase(r); }
    static bool ResetDataBase(UDBSession& s) { return s.ResetDataBase(); }
    static void* SetUpdateHook(UDBSession& s, void* c, DBUpdateHook h) { return s.SetUpdateHook(c, h); }
    static void SetLocalToUTF8(bool b) { UDBSession::SetLocalToUTF8(b); }
    static std::int32_t Finished(UDBSession& s, void* h) { return s.FinishedProgressofBackUpDB(h); }
    static std::int32_t Total(UDBSession& s, void* h) { return s.TotalProgressofBackUpDB(h); }
    static bool GetFieldDataFromRow(UDBSession& s, DB_DATA_TYPE t, UDBRecordSet* rs, void* out, std::int32_t i,
                                    std::int32_t char_capacity = 0)
    {
        return s.GetFieldDataFromRow(t, rs, out, i, char_capacity);
    }
    static bool GetFieldDataFromRow(UDBSession& s, DB_DATA_TYPE t, UDBRecordSet* rs, void* out, const char* n,
                                    std::int32_t char_capacity = 0)
    {
        return s.GetFieldDataFromRow(t, rs, out, n, char_capacity);
    }
    static bool GetOneRecord(UDBSession& s, DB_DATA_TYPE t, void* out, const char* n, std::int32_t char_capacity = 0)
    {
        return s.GetOneRecord(t, out, n, char_capacity);
    }
    static void SetRecordSet(UDBSession& s, UDBRecordSet* rs) { s.m_pDBRecordSet = rs; }
    static bool GetRowData(UDBSession& s, const UPersistFieldDef* d, std::int32_t n, UDBRecordSet* rs, void* data)
    {
        return s.GetRowData(d, n, rs, data);
    }
    static bool GetRowData(UDBSession& s, UPersistTree* t, UDBRecordSet* rs) { return s.GetRowData(t, rs); }
    static std::int32_t GetPrimaryKeyIndex(const UPersistFieldDef* d, std::int32_t n)
    {
        return UDBSession::GetPrimaryKeyIndex(d, n);
    }
    static bool BindStmt(UDBSession& s, UDBStatement* st, DB_DATA_TYPE t, const void* v, std::int32_t i)
    {
        return s.BindStmt(st, t, v, i);
    }
};
