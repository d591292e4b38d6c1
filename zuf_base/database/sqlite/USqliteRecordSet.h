#pragma once

#include "UDBRecordSet.h"

#include <atomic>
#include <thread>

struct sqlite3_stmt;
struct sqlite3_mutex;

// A record set over a statement handle that lives in a slot of its manager
// (the manager's current-statement slot or one of its pool slots).
class ZUF_BASE_EXPORT USqliteRecordSet : public UDBRecordSet
{
public:
    explicit USqliteRecordSet(UDBEventNotify* notify);
    ~USqliteRecordSet() override;

    int32_t FindColumn(const UString& name) override;
    int32_t FindColumn(const char* name) override;
    const char* ColumnName(int32_t index) override;
    int32_t ColumnType(const UString& name) override;
    int32_t ColumnType(const char* name) override;
    int32_t ColumnType(int32_t index) override;
    bool IsNullColumn(const UString& name) override;
    bool IsNullColumn(const char* name) override;
    bool IsNullColumn(int32_t index) override;
    int32_t ColumnCount() override;
    int32_t ReadInt(const UString& name, int32_t defaultValue = 0) override;
    int32_t ReadInt(const char* name, int32_t defaultValue = 0) override;
    int32_t ReadInt(int32_t index, int32_t defaultValue = 0) override;
    int64_t ReadInt64(const UString& name, int64_t defaultValue = 0) override;
    int64_t ReadInt64(const char* name, int64_t defaultValue = 0) override;
    int64_t ReadInt64(int32_t index, int64_t defaultValue = 0) override;
    double ReadFloat(const UString& name, double defaultValue = 0.0) override;
    double ReadFloat(const char* name, double defaultValue = 0.0) override;
    double ReadFloat(int32_t index, double defaultValue = 0.0) override;
    const char* ReadString(const UString& name, const char* defaultValue = "") override;
    const char* ReadString(const char* name, const char* defaultValue = "") override;
    const char* ReadString(int32_t index, const char* defaultValue = "") override;
    const unsigned char* ReadBlob(const UString& name, int32_t* length, const void* defaultValue = nullptr) override;
    const unsigned char* ReadBlob(const char* name, int32_t* length, const void* defaultValue = nullptr) override;
    const unsigned char* ReadBlob(int32_t index, int32_t* length, const void* defaultValue = nullptr) override;
    int32_t Rerun() override;
    int32_t StepRow() override;
    bool AtEnd() override;
    int32_t Finalize() override;
    // The connection's mutex: entered again by every step and column read
    // meanwhile, which then costs no atomic operation (it is recursive).
    void* HoldConnection() override;
    void ReleaseConnection(void* p_hold) override;

    // Positions the record set on the handle held in `slot` (the row the
    // handle stands on is the current row).
    void SetVM(sqlite3_stmt** slot);
    void SetEOF(bool atEnd) { m_bEOF = atEnd; }

private:
    // Inline: every column read asks it.
    bool ValidIndex(int32_t index) const
    {
        return m_ppVM != nullptr && *m_ppVM != nullptr && index >= 0 && index < m_nColumnCount;
    }
    void ReportInvalidField();
    void ReportStepFailure(int32_t rc);

    sqlite3_stmt** m_ppVM;
    // The connection's mutex, found when the handle is set.
    sqlite3_mutex* m_pMutex;
    // The thread holding the connection through this record set, the
    // mutex it entered and how many holds it took (HoldConnection).
    std::atomic<std::thread::id> m_Holder{};
    sqlite3_mutex* m_pHeld = nullptr;
    int32_t m_nHoldDepth = 0;
    bool m_bEOF;
    int32_t m_nColumnCount;
};
