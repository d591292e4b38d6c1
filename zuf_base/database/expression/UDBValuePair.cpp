#include "UDBValuePair.h"

#include "DBGUID.h"

namespace
{
UDBValuePair::Value ZeroValue()
{
    UDBValuePair::Value v;
    v.n64Value = 0;
    return v;
}
} // namespace

UDBValuePair::UDBValuePair(const char* field, const char* text, bool raw)
    : szFieldName(field), tType(raw ? DB_SQL_TEXT : DB_STRING), uValue(ZeroValue()), szValue(text ? text : ""),
      nBlobLen(0)
{
}

UDBValuePair::UDBValuePair(const char* field, const UGUID& guid)
    : szFieldName(field), tType(DB_STRING), uValue(ZeroValue()), szValue(DBGUID().GetString(guid)), nBlobLen(0)
{
}

UDBValuePair::UDBValuePair(const char* field, std::int32_t value)
    : szFieldName(field), tType(DB_INT), uValue(ZeroValue()), nBlobLen(0)
{
    uValue.nValue = value;
}

UDBValuePair::UDBValuePair(const char* field, float value)
    : szFieldName(field), tType(DB_FLOAT), uValue(ZeroValue()), nBlobLen(0)
{
    uValue.fValue = value;
}

UDBValuePair::UDBValuePair(const char* field, const unsigned char* bytes, std::int32_t length)
    : szFieldName(field), tType(DB_BLOB), uValue(ZeroValue()), nBlobLen(length)
{
    uValue.pBlob = bytes;
}

UDBValuePair::UDBValuePair(const char* field, std::int64_t value)
    : szFieldName(field), tType(DB_INT64), uValue(ZeroValue()), nBlobLen(0)
{
    uValue.n64Value = value;
}

UDBValuePair::UDBValuePair() : szFieldName(nullptr), tType(DB_INT), uValue(ZeroValue()), nBlobLen(0)
{
}
