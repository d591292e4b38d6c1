#pragma once

#include "DBDataType.h"
#include "UGUID.h"
#include "ZufBaseExport.h"

#include <cstdint>
#include <string>

// One column and the value to write into it, for updates, deletes and bound
// statements. The pair never owns the column name or the blob bytes: both
// must outlive every use of the pair and of its copies.
class ZUF_BASE_EXPORT UDBValuePair
{
public:
    // A text value; with `raw` the text is SQL written into the statement as
    // it stands (DB_SQL_TEXT), else a bound text (DB_STRING). Null is empty.
    UDBValuePair(const char* field, const char* text, bool raw = false);
    // The GUID's text form, bound as a text.
    UDBValuePair(const char* field, const UGUID& guid);
    UDBValuePair(const char* field, std::int32_t value);
    UDBValuePair(const char* field, float value);
    // `bytes` is not copied.
    UDBValuePair(const char* field, const unsigned char* bytes, std::int32_t length);
    UDBValuePair(const char* field, std::int64_t value);
    UDBValuePair();

    UDBValuePair(const UDBValuePair& other) = default;
    UDBValuePair(UDBValuePair&& other) noexcept = default;
    UDBValuePair& operator=(const UDBValuePair& other) = default;
    UDBValuePair& operator=(UDBValuePair&& other) noexcept = default;
    ~UDBValuePair() = default;

    // Every 8 bytes of the value are kept in one place, so that a copy takes
    // them over whatever member the type says is in use.
    union Value
    {
        std::int32_t nValue;
        float fValue;
        std::int64_t n64Value;
        const unsigned char* pBlob;
    };
    static_assert(sizeof(Value) == 8);

    const char* szFieldName;
    DB_DATA_TYPE tType;
    Value uValue;
    std::string szValue;
    std::int32_t nBlobLen;
};
