#pragma once

#include "UDBStatement.h"

struct sqlite3_stmt;
class USqliteRecordSet;

// A compiled statement over a handle that lives in a slot of its manager.
// Final, so that the manager's own calls on its statements are direct.
class ZUF_BASE_EXPORT USqliteStatement final : public UDBStatement
{
public:
    explicit USqliteStatement(UDBEventNotify* notify);
    ~USqliteStatement() override;

    int32_t BindBlob(int32_t index, const void* data, int32_t length) override;
    int32_t BindDouble(int32_t index, double value) override;
    int32_t BindInt64(int32_t index, int64_t value) override;
    int32_t BindInt(int32_t index, int32_t value) override;
    int32_t BindText(int32_t index, const UString& text) override;
    int32_t BindText(int32_t index, const char* text) override;
    int32_t BindNull(int32_t index) override;
    UDBRecordSet* Execute() override;
    int32_t Reset() override;
    int32_t Finalize() override;
    bool IsPrepared() override { return m_ppVM != nullptr && *m_ppVM != nullptr; }

    void SetVM(sqlite3_stmt** slot) { m_ppVM = slot; }

private:
    // Every bind and reset passes through these: the common outcome (a handle
    // there, the call answered SQLITE_OK) costs a test, the rest is out of line.
    bool CheckVM()
    {
        if (m_ppVM != nullptr && *m_ppVM != nullptr)
            return true;
        NoVM();
        return false;
    }
    int32_t BindResult(int32_t rc)
    {
        if (rc != 0)
            Fail(rc);
        return rc;
    }
    void NoVM();
    void Fail(int32_t rc);
    void Report(int32_t rc);

    sqlite3_stmt** m_ppVM;
};
