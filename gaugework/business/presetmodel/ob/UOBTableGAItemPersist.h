/*
 * Declares the record of one GA table row, which pairs a measured value with a mean GA and two SD
 * values.
 */
#pragma once

#include "GaugeworkExport.h"
#include "UPersistObject.h"

#include <cstdint>
#include <string>

class UPersistFieldDef;
struct UGATableItem;
struct UTableDef;

// OB_GATableItem: one row of a custom GA table.
class GAUGEWORK_EXPORT UOBTableGAItemPersist : public UPersistObject
{
public:
    struct Data
    {
        std::string strAuthorId;
        // Starts at -1 while the GA columns start at 0, so a reset row does not read as a measured
        // value of 0.
        float fMeasValue = -1.0f;
        int16_t nGaSdMinus = 0;
        int16_t nGaMean = 0;
        int16_t nGaSdPlus = 0;
    };
    static const UPersistFieldDef s_OB_GATableItemTableFieldDef[5];
    static const UTableDef* TableDef();

    UOBTableGAItemPersist();
    UOBTableGAItemPersist(const UOBTableGAItemPersist& other);
    UOBTableGAItemPersist& operator=(const UOBTableGAItemPersist& other);
    ~UOBTableGAItemPersist() override;
    // The new record holds default values, not those of this one.
    UPersistObject* Clone() const override { return new UOBTableGAItemPersist(); }
    void Reset() { m_Data = Data(); }
    void ExtraceOBTableGAItem(UGATableItem* p_item) const;

    Data m_Data;
};
