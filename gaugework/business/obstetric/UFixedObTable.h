#pragma once

#include "GaugeworkExport.h"
#include "UFormulaTable.h"
#include "UObTableHandler.h"
#include "USDType.h"

// The built-in tables of one author: for each kind and SD type the record
// in the host block. It owns no tables; GetTable builds a new one each time.
class GAUGEWORK_EXPORT UFixedObTable : public UFormulaTable
{
public:
    struct Slot
    {
        UObTableItem::UObTableType eType = UObTableItem::UNDEF_TABLE;
        UObTableRecord record; // empty: no table
    };

    UFixedObTable(int32_t n_meas_id, const std::string& str_author_id, const UObTableHandler* p_handler);
    UFixedObTable(const UFixedObTable& other) = default;
    UFixedObTable& operator=(const UFixedObTable& other) = default;
    // The item, the author and the slots of another bundle decoded by
    // another handler; the defaults stay -1.
    UFixedObTable(const UFixedObTable& other, const UObTableHandler* p_handler);

    FormulaTableType GetType() const override { return FIXED_TABLE; }
    UObTable* GetTable(UObTableItem::UObTableType e_table_type, int32_t n_sd_type) const override;
    const char* GetAuthorName() const override;

    void SetSlot(UObTableItem::UObTableType e_table_type, int32_t n_sd_type, UObTableRecord record);
    const Slot& GetSlot(UObTableItem::UObTableType e_table_type, int32_t n_sd_type) const
    {
        return m_arrSlots[e_table_type][n_sd_type];
    }
    bool HasTable(UObTableItem::UObTableType e_table_type, int32_t n_sd_type) const;

private:
    Slot m_arrSlots[UObTableItem::TABLE_TYPE_COUNT][SD_TYPE_COUNT];
    const UObTableHandler* m_pHandler = nullptr;
};
