#pragma once

#include "ZufBaseExport.h"

#include <cstdint>

class UString;
class UDBEventNotify;
class UDBRecordSet;

// A compiled statement. Parameter indexes start at 1.
class ZUF_BASE_EXPORT UDBStatement
{
public:
    virtual ~UDBStatement();

    virtual int32_t BindBlob(int32_t index, const void* data, int32_t length) = 0;
    virtual int32_t BindDouble(int32_t index, double value) = 0;
    virtual int32_t BindInt64(int32_t index, int64_t value) = 0;
    virtual int32_t BindInt(int32_t index, int32_t value) = 0;
    virtual int32_t BindText(int32_t index, const UString& text) = 0;
    virtual int32_t BindText(int32_t index, const char* text) = 0;
    virtual int32_t BindNull(int32_t index) = 0;
    virtual UDBRecordSet* Execute() = 0;
    virtual int32_t Reset() = 0;
    virtual int32_t Finalize() = 0;
    virtual bool IsPrepared() = 0;

    int32_t ErrorCode() const;
    const char* ErrorMessage() const;
    void SetAutoFinalize(bool autoFinalize) { m_bAutoFinalize = autoFinalize; }

protected:
    explicit UDBStatement(UDBEventNotify* notify);

    UDBRecordSet* m_pRecordSet;
    UDBEventNotify* m_pEventNotify; // not owned
    bool m_bAutoFinalize;
};
