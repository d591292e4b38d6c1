#pragma once

#include "DBDataType.h"
#include "ZufBaseExport.h"

#include <cstdint>

class UString;

// One value of a persistent tree node. The base kind holds nothing and
// answers every read with its empty value; each derived kind overrides only
// the store and read operations of its own type, so handing a value of the
// wrong kind to an object leaves it unchanged.
class ZUF_BASE_EXPORT UPersistTreeData
{
public:
    UPersistTreeData();
    UPersistTreeData(const UPersistTreeData& other) = default;
    UPersistTreeData& operator=(const UPersistTreeData& other) = default;
    virtual ~UPersistTreeData();

    virtual void AppendValue(const void* bytes, int32_t length);
    virtual void AppendValue(const UString& text);
    virtual void AppendValue(const char* text);
    virtual void AppendValue(int64_t value);
    virtual void AppendValue(float value);
    virtual void AppendValue(int32_t value);

    virtual int32_t GetIntValue() const;
    virtual int64_t GetInt64Value() const;
    virtual float GetFloatValue() const;
    virtual const char* GetStringValue() const;
    // Null and `length` untouched unless the object holds bytes.
    virtual const unsigned char* GetBlobValue(int32_t& length) const;

    DB_DATA_TYPE GetDataType() const { return m_tType; }

protected:
    explicit UPersistTreeData(DB_DATA_TYPE type);

    DB_DATA_TYPE m_tType;
};
