#pragma once

#include "GaugeworkExport.h"
#include "UMeasDBRawData.h"
#include "UPersistObject.h"

#include <cstdint>
#include <string>

class UMeasDBService;
class UPersistFieldDef;

// One row of "MeasMethodInfo": the mean method chosen for an item and
// qualifier (or, for an operation, the item id of its reference item).
class GAUGEWORK_EXPORT UMeasDBMeasMethodInfo
{
public:
    struct Data
    {
        std::int32_t m_nItemId = MeasDB_Invalid_ItemId;
        std::string m_strQualifier = MeasDB_Invalid_Qualifier;
        std::int32_t m_nMeasMethod = MeasDB_Invalid_Index;
    };

    UMeasDBMeasMethodInfo();
    UMeasDBMeasMethodInfo(std::int32_t n_item_id, const std::string& str_qualifier, std::int32_t n_method);
    UMeasDBMeasMethodInfo(const UMeasDBMeasMethodInfo& other);
    UMeasDBMeasMethodInfo& operator=(const UMeasDBMeasMethodInfo& other);
    ~UMeasDBMeasMethodInfo();

    void Reset();

    std::int32_t GetItemId() const { return m_Data.m_nItemId; }
    const std::string& GetQualifier() const { return m_Data.m_strQualifier; }
    std::int32_t GetMeasMethod() const { return m_Data.m_nMeasMethod; }
    void SetMeasMethod(std::int32_t n_method) { m_Data.m_nMeasMethod = n_method; }

    // Rewrites the method of the item's row for this qualifier, or adds the
    // row. A record without item or qualifier is reported.
    bool SaveMeasMethod(UMeasDBService* p_service);
    bool Load(UMeasDBService* p_service, std::int32_t n_item_id, const char* sz_qualifier);
    // Only one named qualifier is ever deleted: null and "undefined" refuse.
    static bool Delete(UMeasDBService* p_service, std::int32_t n_item_id, const char* sz_qualifier);

private:
    static const UPersistFieldDef* InitPersistFieldDef();

    Data m_Data;
    UPersistObject m_Persist;
};
