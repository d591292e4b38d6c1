#pragma once

#include "ZufBaseExport.h"

#include <cstdint>

class UString;
class UDBEventNotify;

// A result of a query, positioned on one row at a time. Column indexes start
// at 0. Texts and blobs returned point into the engine's buffers and stay
// valid until the record set steps, reruns or is finalized.
class ZUF_BASE_EXPORT UDBRecordSet
{
public:
    virtual ~UDBRecordSet();

    virtual int32_t FindColumn(const UString& name) = 0;
    virtual int32_t FindColumn(const char* name) = 0;
    virtual const char* ColumnName(int32_t index) = 0;
    virtual int32_t ColumnType(const UString& name) = 0;
    virtual int32_t ColumnType(const char* name) = 0;
    virtual int32_t ColumnType(int32_t index) = 0;
    virtual bool IsNullColumn(const UString& name) = 0;
    virtual bool IsNullColumn(const char* name) = 0;
    virtual bool IsNullColumn(int32_t index) = 0;
    virtual int32_t ColumnCount() = 0;
    virtual int32_t ReadInt(const UString& name, int32_t defaultValue = 0) = 0;
    virtual int32_t ReadInt(const char* name, int32_t defaultValue = 0) = 0;
    virtual int32_t ReadInt(int32_t index, int32_t defaultValue = 0) = 0;
    virtual int64_t ReadInt64(const UString& name, int64_t defaultValue = 0) = 0;
    virtual int64_t ReadInt64(const char* name, int64_t defaultValue = 0) = 0;
    virtual int64_t ReadInt64(int32_t index, int64_t defaultValue = 0) = 0;
    virtual double ReadFloat(const UString& name, double defaultValue = 0.0) = 0;
    virtual double ReadFloat(const char* name, double defaultValue = 0.0) = 0;
    virtual double ReadFloat(int32_t index, double defaultValue = 0.0) = 0;
    virtual const char* ReadString(const UString& name, const char* defaultValue = "") = 0;
    virtual const char* ReadString(const char* name, const char* defaultValue = "") = 0;
    virtual const char* ReadString(int32_t index, const char* defaultValue = "") = 0;
    virtual const unsigned char* ReadBlob(const UString& name, int32_t* length, const void* defaultValue = nullptr) = 0;
    virtual const unsigned char* ReadBlob(const char* name, int32_t* length, const void* defaultValue = nullptr) = 0;
    virtual const unsigned char* ReadBlob(int32_t index, int32_t* length, const void* defaultValue = nullptr) = 0;
    virtual int32_t Rerun() = 0;
    virtual int32_t StepRow() = 0;
    virtual bool AtEnd() = 0;
    virtual int32_t Finalize() = 0;

    // Keeps the connection to the calling thread while rows are read (the
    // columns of one row, or every step of a query), so that the engine's
    // own lock is taken once for the hold instead of at every step and
    // column. Answers what ReleaseConnection takes back; a record set
    // without such a lock holds nothing (null). Holds nest.
    virtual void* HoldConnection();
    virtual void ReleaseConnection(void* p_hold);

    // HoldConnection for a scope; the record set must outlive it.
    class ConnectionHold
    {
    public:
        explicit ConnectionHold(UDBRecordSet& set) : m_Set(set), m_pHold(set.HoldConnection()) {}
        ~ConnectionHold() { m_Set.ReleaseConnection(m_pHold); }
        ConnectionHold(const ConnectionHold&) = delete;
        ConnectionHold& operator=(const ConnectionHold&) = delete;

    private:
        UDBRecordSet& m_Set;
        void* m_pHold;
    };

    int32_t ErrorCode() const;
    const char* ErrorMessage() const;
    void SetAutoFinalize(bool autoFinalize) { m_bAutoFinalize = autoFinalize; }

protected:
    explicit UDBRecordSet(UDBEventNotify* notify);

    UDBEventNotify* m_pEventNotify; // not owned
    bool m_bAutoFinalize;
};
