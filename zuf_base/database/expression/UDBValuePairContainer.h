#pragma once

#include "UDBValuePair.h"
#include "ZufBaseExport.h"

#include <cstdint>
#include <string>

// An owning array of value pairs, filled from texts (a column name, a value
// text and a type code) as a schema upgrade description supplies them.
// Unlike a bare pair, the container owns the column names of its pairs: each
// is a private copy made when the pair is filled.
class ZUF_BASE_EXPORT UDBValuePairContainer
{
public:
    UDBValuePairContainer();
    UDBValuePairContainer(const UDBValuePairContainer& other);
    UDBValuePairContainer& operator=(const UDBValuePairContainer& other);
    ~UDBValuePairContainer();

    // Drops the pairs and makes room for n empty ones.
    void MakeValuePair(std::int32_t n);
    // Fills the next pair from texts; false when the container is full, the
    // type is not one of DB_SQL_TEXT, DB_BOOL ("true" / "false"), DB_INT,
    // DB_FLOAT or DB_STRING, or a boolean text is neither word.
    bool InitOneValuePair(const std::string& field, const std::string& value, DB_DATA_TYPE type, bool raw);
    // The pairs and their count, null and 0 when there is no array.
    UDBValuePair* GetDBValuePair(std::int32_t& count);
    // Frees the names and the array.
    void Reset();

private:
    void CopyFrom(const UDBValuePairContainer& other);

    UDBValuePair* m_pDBValuePair;
    std::int32_t m_nCapacity;
    std::int32_t m_nCount;
};
