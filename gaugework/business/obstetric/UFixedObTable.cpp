#include "UFixedObTable.h"

#include "UException.h"
#include "UFGTable.h"
#include "UGATable.h"

UFixedObTable::UFixedObTable(int32_t n_meas_id, const std::string& str_author_id, const UObTableHandler* p_handler)
    : UFormulaTable(n_meas_id, str_author_id), m_pHandler(p_handler)
{
}

UFixedObTable::UFixedObTable(const UFixedObTable& other, const UObTableHandler* p_handler)
    : UFormulaTable(other.m_nMeasId, other.m_strAuthorId), m_pHandler(p_handler)
{
    for (int32_t t = 0; t < UObTableItem::TABLE_TYPE_COUNT; ++t)
        for (int32_t s = 0; s < SD_TYPE_COUNT; ++s)
            m_arrSlots[t][s] = other.m_arrSlots[t][s];
}

void UFixedObTable::SetSlot(UObTableItem::UObTableType e_table_type, int32_t n_sd_type, UObTableRecord record)
{
    if (e_table_type < 0 || e_table_type >= UObTableItem::TABLE_TYPE_COUNT || !IsValidSDType(n_sd_type))
        return;
    m_arrSlots[e_table_type][n_sd_type] = Slot{e_table_type, record};
}

bool UFixedObTable::HasTable(UObTableItem::UObTableType e_table_type, int32_t n_sd_type) const
{
    if (e_table_type < 0 || e_table_type >= UObTableItem::TABLE_TYPE_COUNT || !IsValidSDType(n_sd_type))
        return false;
    return !m_arrSlots[e_table_type][n_sd_type].record.empty();
}

UObTable* UFixedObTable::GetTable(UObTableItem::UObTableType e_table_type, int32_t n_sd_type) const
{
    if (e_table_type < 0 || e_table_type >= UObTableItem::TABLE_TYPE_COUNT || m_pHandler == nullptr)
        return nullptr;
    n_sd_type = ResolveSDType(e_table_type, n_sd_type);
    if (n_sd_type < 0 || !HasTable(e_table_type, n_sd_type))
        return nullptr;
    const Slot& slot = m_arrSlots[e_table_type][n_sd_type];
    UObTable* p_table = nullptr;
    if (slot.eType == UObTableItem::GA_TABLE)
        p_table = new UGATable(slot.record, *m_pHandler, m_strAuthorId, m_nMeasId);
    else
        p_table = new UFGTable(slot.record, *m_pHandler, m_strAuthorId, m_nMeasId);
    ZUF_ASSERT(p_table->GetSdType() == n_sd_type);
    return p_table;
}

const char* UFixedObTable::GetAuthorName() const
{
    return m_pHandler != nullptr ? m_pHandler->GetAuthorName(m_nMeasId, m_strAuthorId.c_str()) : nullptr;
}
