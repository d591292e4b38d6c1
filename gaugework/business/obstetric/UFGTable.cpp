#include "UFGTable.h"

#include "OB_GROW_TABLE.h"
#include "UObCombinedSd.h"
#include "UObTableRows.h"

UFGTable::UFGTable(UObTableRecord record, const UObTableHandler& handler, const std::string& str_author_id,
                   int32_t n_meas_id)
    : UObTable(UOBTableInfo())
{
    UObTableRows::FromRecord(record, handler, str_author_id, n_meas_id, m_Info, m_vRows);
    SetGAUnitType();
    SetSDUnitType();
    if (!m_vRows.empty())
    {
        m_Info.fLowLimit = m_vRows.front().fMean;
        m_Info.fHighLimit = m_vRows.back().fMean;
    }
}

UFGTable::UFGTable(const UOBTableInfo& info, const UFGTableItem* p_rows) : UObTable(info)
{
    UObTableRows::Copy(p_rows, m_Info, m_vRows);
}

void UFGTable::GetGrowTableItem(OB_GROW_TABLE& grow_table) const
{
    grow_table.eUnit = m_Info.eValueUnit;
    grow_table.ClearLists();
    for (const UFGTableItem& row : m_vRows)
    {
        grow_table.vValues.push_back(row.fMean);
        grow_table.vGA.push_back(row.nGA);
    }
    if (HasSdValue())
    {
        for (const UFGTableItem& row : m_vRows)
        {
            grow_table.vLow.push_back(row.fLow);
            grow_table.vHigh.push_back(row.fHigh);
        }
    }
    grow_table.SetSDType(m_Info.eSDType);
}

void UFGTable::NormalizeSD(float& f_sd, UnitType e_caller_unit) const
{
    f_sd = UObCombinedSd::Convert(f_sd, m_Info.eValueUnit, e_caller_unit);
}

float UFGTable::GetSd(int32_t n_row) const
{
    return HasSdValue() ? (GetSdPlus(n_row) - GetSdMinus(n_row)) * 0.5f : 0.0f;
}

float UFGTable::GetCombinedSd(int32_t n_row) const
{
    const float f_sd = GetSd(n_row);
    return UObCombinedSd::Pack(f_sd, f_sd);
}

void UFGTable::EstimateSd(float f_value, int32_t n_first, int32_t n_second, float& f_sd) const
{
    const double d_sd =
        CalcValue(f_value, GetMeasValue(n_first), GetMeasValue(n_second), GetSd(n_first), GetSd(n_second));
    f_sd = UObCombinedSd::Pack(d_sd, d_sd);
}
