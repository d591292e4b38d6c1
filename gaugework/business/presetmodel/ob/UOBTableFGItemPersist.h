/*
 * Declares the record of one growth table row, whose public m_Data is the storage that the base
 * class is given on construction.
 */
#pragma once

#include "GaugeworkExport.h"
#include "UPersistObject.h"

#include <cstdint>
#include <string>

class UPersistFieldDef;
struct UFGTableItem;
struct UTableDef;

// OB_FGTableItem: one row of a custom growth table.
class GAUGEWORK_EXPORT UOBTableFGItemPersist : public UPersistObject
{
public:
    struct Data
    {
        std::string strAuthorId;
        int16_t nGa = -1;
        float fSdMinus = 0.0f;
        float fMean = 0.0f;
        float fSdPlus = 0.0f;
    };
    static const UPersistFieldDef s_OB_FGTableItemTableFieldDef[5];
    static const UTableDef* TableDef();

    UOBTableFGItemPersist();
    UOBTableFGItemPersist(const UOBTableFGItemPersist& other);
    UOBTableFGItemPersist& operator=(const UOBTableFGItemPersist& other);
    ~UOBTableFGItemPersist() override;
    // Gives a new record with default values, not a copy of this one; the copy constructor carries
    // the values.
    UPersistObject* Clone() const override { return new UOBTableFGItemPersist(); }
    // Leaves the base's row data as it was.
    void Reset() { m_Data = Data(); }
    void ExtraceOBTableFGItem(UFGTableItem* p_item) const;

    Data m_Data;
};
