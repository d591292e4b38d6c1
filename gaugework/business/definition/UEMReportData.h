#pragma once

#include "GaugeworkExport.h"

#include <cstdint>

// One emergency-medicine entry of a report: a finding or study id and the
// number of the option chosen for the finding (0 while none is).
struct UEMItemData
{
    int32_t nId = 0;
    int32_t nValue = 0;
};

// The emergency-medicine entries of one report, in template order. The
// record holds at most s_nMaxItems entries (the largest template lists 24 findings).
class GAUGEWORK_EXPORT UEMReportData
{
public:
    static constexpr int32_t s_nMaxItems = 64;

    // Replaces the entries by the first count of items; a count beyond what
    // the record holds is reported and the rest is left out; a null list or
    // a count of 0 or less empties the record.
    void SetData(const UEMItemData* p_items, int32_t n_count);
    void SetData(const UEMReportData& other) { SetData(other.m_aItems, other.m_nCount); }
    // Appends one entry; false (reported) when the record is full.
    bool Append(int32_t n_id, int32_t n_value = 0);
    void Clear() { m_nCount = 0; }

    int32_t GetCount() const { return m_nCount; }
    const UEMItemData* GetItems() const { return m_aItems; }
    // Null outside 0 to GetCount() - 1.
    UEMItemData* GetItem(int32_t n_index);
    const UEMItemData* GetItem(int32_t n_index) const;

private:
    UEMItemData m_aItems[s_nMaxItems];
    int32_t m_nCount = 0;
};
