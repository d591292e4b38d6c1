#pragma once

#include "UDBStatement.h"

struct sqlite3_stmt;
class USqliteRecordSet;

// A compiled statement over a handle that lives in a slot of its manager.
class ZUF_BASE_EXPORT USqliteStatement : public UDBStatement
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
    bool IsPrepared() override;

    void SetVM(sqlite3_stmt** slot) { m_ppVM = slot; }

private:
    bool CheckVM();
    int32_t BindResult(int32_t rc);
    void Report(int32_t rc);

    sqlite3_stmt** m_ppVM;
};
