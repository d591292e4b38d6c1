#pragma once

#include "GaugeworkExport.h"
#include "UGATableItem.h"
#include "UObTable.h"
#include "UObTableHandler.h"

#include <string>
#include <vector>

// A gestational-age table: measured value -> GA in days with the spread in
// days below and above.
class GAUGEWORK_EXPORT UGATable : public UObTable
{
public:
    // From a built-in record; a record that cannot be decoded gives a table
    // without rows.
    UGATable(UObTableRecord record, const UObTableHandler& handler, const std::string& str_author_id,
             int32_t n_meas_id);
    // From a header and its rows (copied); null rows with a positive row
    // count are reported and leave the table without rows.
    UGATable(const UOBTableInfo& info, const UGATableItem* p_rows);
    UGATable(const UGATable& other) = default;

    UObTableItem::UObTableType GetTableType() const override { return UObTableItem::GA_TABLE; }
    void SetSDUnitType() override { m_Info.eSDUnit = 21000; }
    float GetMeasValue(int32_t n_row) const override { return m_vRows[n_row].fMeasValue; }
    uint16_t GetGA(int32_t n_row) const override { return m_vRows[n_row].nGA; }
    float GetSdMinus(int32_t n_row) const override { return m_vRows[n_row].nSdMinus; }
    float GetSdPlus(int32_t n_row) const override { return m_vRows[n_row].nSdPlus; }
    float GetSd(int32_t n_row) const override;
    float GetCombinedSd(int32_t n_row) const override;
    void EstimateSd(float f_value, int32_t n_first, int32_t n_second, float& f_sd) const override;

    const UGATableItem* GetTableItem() const { return m_vRows.data(); }

private:
    std::vector<UGATableItem> m_vRows;
};
