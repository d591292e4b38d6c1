/*
 * Declares a record of one id and one text, kept in a plain Data struct that copying and resetting
 * treat as a whole.
 */
#pragma once

#include "GaugeworkExport.h"
#include "UPersistObject.h"

#include <cstdint>
#include <string>

class UPersistFieldDef;
struct UTableDef;

// OB_MeasItemGUID: the identifier text of a measurement item id, to map
// item ids between databases.
class GAUGEWORK_EXPORT UOBMeasItemGuidMapPersist : public UPersistObject
{
public:
    struct Data
    {
        // Starts at -1, not at 0 as the item id of the SD preset record does, so a test for a
        // blank row differs between them.
        int32_t nMeasItemId = -1;
        std::string strMeasItemGuid;
    };
    static const UPersistFieldDef s_OB_MeasItemGUIDTableFieldDef[2];
    static const UTableDef* TableDef();

    UOBMeasItemGuidMapPersist();
    UOBMeasItemGuidMapPersist(const UOBMeasItemGuidMapPersist& other);
    UOBMeasItemGuidMapPersist& operator=(const UOBMeasItemGuidMapPersist& other);
    ~UOBMeasItemGuidMapPersist() override;
    UPersistObject* Clone() const override { return new UOBMeasItemGuidMapPersist(); }
    void Reset() { m_Data = Data(); }

    Data m_Data;
};
