#pragma once

#include "GaugeworkExport.h"
#include "UUnitConverter.h"

#include <cstdint>
#include <string>
#include <vector>

// Obstetric measurements of an earlier pregnancy typed in by hand: the
// items that may be entered, each value's valid flag from the item's
// limits, and the entries written into or read back from an exam's
// measurement file through a store of its own. Lookups of an id without a
// measurement item definition give empty texts, no unit (13000) and flag 0.
class GAUGEWORK_EXPORT UOBHistDataInputUtility
{
public:
    struct UOBHistData
    {
        int32_t m_nMeasId = -1;
        // 1 to 15, -1 for none.
        int32_t m_nFetus = -1;
        float m_fValue = 0.0F;
        UnitType m_eUnit = 13000;
    };

    UOBHistDataInputUtility() = delete;

    // Appends the ids that may be entered, in list order.
    static void GetMeasIdList(std::vector<int>& vec_ids);
    static std::string GetMeasItemName(int n_item);
    static std::string GetMeasItemUnitName(int n_item);
    static UnitType GetMeasItemUnitType(int n_item);
    // 2 valid, 1 outside the item's limits, 0 not a number (above 1e15),
    // judged in the item's own unit.
    static int GetMeasDataValidFlag(int n_item, float f_value);
    static bool IsMeasDataValid(int n_item, float f_value);

    // Replaces the measurement tables of the exam's file by the entries
    // (and what the store derives from them); the file is written whole or
    // not at all. False when the file cannot be written.
    static bool SaveOBHistData(int n_patient, int n_study, int n_series, const std::string& str_file,
                               const std::vector<UOBHistData>& vec_entries);
    // Appends the file's entries of the items that may be entered, the
    // first of each item and fetus, leaving out pairs the vector holds
    // already. A missing or unreadable file appends nothing.
    static void GetOBHistData(int n_patient, int n_study, int n_series, const std::string& str_file,
                              std::vector<UOBHistData>& vec_entries);

private:
    static bool IsMeasIdSupportInput(int n_item);

    static const std::vector<int> m_sMeasItemsSupportInput;
};
