#pragma once

#include "GaugeworkExport.h"
#include "UFGTableItem.h"
#include "UObTable.h"
#include "UObTableHandler.h"

#include <string>
#include <vector>

// A fetal-growth table: GA in days -> expected value with its lower and
// upper curve, in the table's value unit.
class GAUGEWORK_EXPORT UFGTable : public UObTable
{
public:
    // From a built-in record; the limits become the means of the first and
    // the last row, whatever the record's header says.
    UFGTable(UObTableRecord record, const UObTableHandler& handler, const std::string& str_author_id,
             int32_t n_meas_id);
    // From a header and its rows (copied); the header's limits stay.
    UFGTable(const UOBTableInfo& info, const UFGTableItem* p_rows);
    UFGTable(const UFGTable& other) = default;

    void GetGrowTableItem(OB_GROW_TABLE& grow_table) const override;
    UObTableItem::UObTableType GetTableType() const override { return UObTableItem::FG_TABLE; }
    // Converts each part of the packed spread from the value unit into the
    // caller's unit.
    void NormalizeSD(float& f_sd, UnitType e_caller_unit) const override;
    void SetSDUnitType() override { m_Info.eSDUnit = m_Info.eValueUnit; }
    float GetMeasValue(int32_t n_row) const override { return m_vRows[n_row].fMean; }
    uint16_t GetGA(int32_t n_row) const override { return m_vRows[n_row].nGA; }
    float GetSdMinus(int32_t n_row) const override { return m_vRows[n_row].fLow; }
    float GetSdPlus(int32_t n_row) const override { return m_vRows[n_row].fHigh; }
    float GetSd(int32_t n_row) const override;
    float GetCombinedSd(int32_t n_row) const override;
    void EstimateSd(float f_value, int32_t n_first, int32_t n_second, float& f_sd) const override;

    const UFGTableItem* GetTableItem() const { return m_vRows.data(); }

private:
    std::vector<UFGTableItem> m_vRows;
};
