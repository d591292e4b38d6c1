#include "UGATable.h"

#include "UObCombinedSd.h"
#include "UObTableRows.h"

UGATable::UGATable(UObTableRecord record, const UObTableHandler& handler, const std::string& str_author_id,
                   int32_t n_meas_id)
    : UObTable(UOBTableInfo())
{
    UObTableRows::FromRecord(record, handler, str_author_id, n_meas_id, m_Info, m_vRows);
    SetGAUnitType();
    SetSDUnitType();
}

UGATable::UGATable(const UOBTableInfo& info, const UGATableItem* p_rows) : UObTable(info)
{
    UObTableRows::Copy(p_rows, m_Info, m_vRows);
}

float UGATable::GetSd(int32_t n_row) const
{
    return HasSdValue() ? GetSdPlus(n_row) : 0.0f;
}

float UGATable::GetCombinedSd(int32_t n_row) const
{
    return UObCombinedSd::Pack(GetSdMinus(n_row), GetSdPlus(n_row));
}

void UGATable::EstimateSd(float f_value, int32_t n_first, int32_t n_second, float& f_sd) const
{
    const double x1 = GetMeasValue(n_first);
    const double x2 = GetMeasValue(n_second);
    const double d_below = CalcValue(f_value, x1, x2, GetSdMinus(n_first), GetSdMinus(n_second));
    const double d_above = CalcValue(f_value, x1, x2, GetSdPlus(n_first), GetSdPlus(n_second));
    f_sd = UObCombinedSd::Pack(d_below, d_above);
}
