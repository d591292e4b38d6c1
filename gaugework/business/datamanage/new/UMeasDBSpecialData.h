#pragma once

#include "GaugeworkExport.h"
#include "UPersistObject.h"

#include <cstdint>
#include <string>

class UMeasDBService;
class UPersistFieldDef;

// One row of "SpecialData": an extra text attached to a stored value. Kinds
// 0 to 3 travel with the value and share one row per value; kinds 4 and 5
// live on their own, one row per kind.
class GAUGEWORK_EXPORT UMeasDBSpecialData
{
public:
    struct Data
    {
        std::int32_t m_nItemId = -1;
        std::string m_strQualifier;
        std::int32_t m_nIndex = -1;
        std::int32_t m_nSpecialType = -1;
        std::string m_strValue;
    };

    UMeasDBSpecialData();
    explicit UMeasDBSpecialData(const Data& data);
    UMeasDBSpecialData(const UMeasDBSpecialData& other);
    UMeasDBSpecialData& operator=(const UMeasDBSpecialData& other);
    ~UMeasDBSpecialData();

    void Reset();
    const Data& GetData() const { return m_Data; }

    bool Save(UMeasDBService* p_service);
    // A null or "undefined" qualifier matches any qualifier.
    bool Load(UMeasDBService* p_service, std::int32_t n_item_id, const char* sz_qualifier, std::int32_t n_index,
              std::int32_t n_special_type);
    // Deletes the texts that travel with the item's values (kinds 4 and 5
    // stay); qualifier and index narrow unless they name every one.
    static bool DeleteData(UMeasDBService* p_service, std::int32_t n_item_id, const char* sz_qualifier,
                           std::int32_t n_index);

    static bool IsIndependentType(std::int32_t n_special_type) { return n_special_type == 4 || n_special_type == 5; }

private:
    static const UPersistFieldDef* InitPersistFieldDef();

    Data m_Data;
    UPersistObject m_Persist;
};
