#pragma once

#include "BriskBaseExport.h"

#include <cstddef>
#include <vector>

class UDBSession;
class UPersistObject;
class UQueryExpression;

// A cursor over every row one query returned from a preset table. The rows
// are clones of the prototype record, owned by the reader; they stay where
// they are while more are appended, so a row handed out stays valid for the
// reader's lifetime. Travels in the load-data message to a preset service;
// other libraries derive their own readers from it.
class BRISK_BASE_EXPORT UPresetDataReader
{
public:
    // The prototype describes the row type; it is not owned.
    explicit UPresetDataReader(UPersistObject* p_prototype);
    virtual ~UPresetDataReader();

    UPresetDataReader(const UPresetDataReader&) = delete;
    UPresetDataReader& operator=(const UPresetDataReader&) = delete;

    // Appends every row the query selects (all rows for a null query) and
    // puts the cursor on the first row held; true when this call read a row.
    virtual bool Read(UDBSession* p_session, UQueryExpression* p_query);
    // The cursor's steps are defined here, so that a walk over a reader
    // whose type the caller knows costs no call per row.
    virtual void Reset() { m_nCursor = 0; }
    virtual bool HasData() { return m_nCursor < m_Rows.size(); }
    virtual bool Next()
    {
        if (m_nCursor < m_Rows.size())
            ++m_nCursor;
        return HasData();
    }
    virtual int Size() { return static_cast<int>(m_Rows.size()); }

    // The row under the cursor, still owned by the reader; null past the end.
    UPersistObject* operator*() { return m_nCursor < m_Rows.size() ? m_Rows[m_nCursor] : nullptr; }

private:
    UPersistObject* m_pPrototype;
    std::vector<UPersistObject*> m_Rows;
    std::size_t m_nCursor = 0;
};
