#pragma once

#include "GaugeworkExport.h"
#include "UPersistObject.h"

#include <cstdint>
#include <map>
#include <string>
#include <vector>

class UMeasDBService;
class UPersistFieldDef;

// One row of "MeasTypeDef": a snapshot of the definition of an item that
// has stored values, keyed by its item id.
class GAUGEWORK_EXPORT UMeasDBMeasTypeDef
{
public:
    struct Data
    {
        std::int32_t m_nItemId = -1;
        std::int32_t m_nRegion = -1;
        std::int32_t m_nIsCustom = -1;
        std::int32_t m_nIsCalcItem = -1;
        std::int32_t m_nCalcMethod = -1;
        std::string m_strUniqueName;
        std::int32_t m_nIsRptDisplay = -1;
    };

    UMeasDBMeasTypeDef();
    explicit UMeasDBMeasTypeDef(const Data& data);
    UMeasDBMeasTypeDef(const UMeasDBMeasTypeDef& other);
    UMeasDBMeasTypeDef& operator=(const UMeasDBMeasTypeDef& other);
    ~UMeasDBMeasTypeDef();

    void Reset();
    const Data& GetData() const { return m_Data; }

    // A measured item is one that is not calculated.
    bool IsMeasItem() const { return m_Data.m_nIsCalcItem == 0; }
    bool IsDisplayInReport() const { return m_Data.m_nIsRptDisplay == 1; }

    // One row per item: an existing row is rewritten.
    bool Save(UMeasDBService* p_service);
    // Save, with the display state taken from the item's stored row (1
    // stays 1, anything else or no row gives 0). A row that already holds
    // these values is left unwritten.
    bool Refresh(UMeasDBService* p_service);
    bool Load(UMeasDBService* p_service, std::int32_t n_item_id);
    static bool Delete(UMeasDBService* p_service, std::int32_t n_item_id);
    static bool GetDataListByRegion(std::vector<UMeasDBMeasTypeDef>& vec_list, UMeasDBService* p_service,
                                    std::int32_t n_region);
    // Adds item id -> unique name of every user-defined item.
    static bool GetCustomItemId(UMeasDBService* p_service, std::map<std::int32_t, std::string>& map_custom);
    static bool UpdateItemDisplayState(UMeasDBService* p_service, std::int32_t n_item_id, std::int32_t n_state);

private:
    static const UPersistFieldDef* InitPersistFieldDef();

    Data m_Data;
    UPersistObject m_Persist;
};
