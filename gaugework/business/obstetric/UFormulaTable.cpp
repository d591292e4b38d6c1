#include "UFormulaTable.h"

#include "UException.h"
#include "USDType.h"

UFormulaTable::~UFormulaTable() = default;

int32_t UFormulaTable::GetDefaultSDType(UObTableItem::UObTableType e_table_type) const
{
    if (e_table_type < 0 || e_table_type >= UObTableItem::TABLE_TYPE_COUNT)
        return -1;
    return m_arrDefaultSDType[e_table_type];
}

void UFormulaTable::SetDefaultSDType(UObTableItem::UObTableType e_table_type, int32_t n_sd_type)
{
    if (e_table_type < 0 || e_table_type >= UObTableItem::TABLE_TYPE_COUNT)
        return;
    m_arrDefaultSDType[e_table_type] = n_sd_type;
}

int32_t UFormulaTable::ResolveSDType(UObTableItem::UObTableType e_table_type, int32_t n_sd_type) const
{
    if (!IsValidSDType(n_sd_type))
        n_sd_type = GetDefaultSDType(e_table_type);
    ZUF_ASSERT(IsValidSDType(n_sd_type));
    return IsValidSDType(n_sd_type) ? n_sd_type : -1;
}
