#pragma once

#include "GaugeworkExport.h"

#include <cstdint>
#include <string>
#include <vector>

// The kind of a report item: 1 measured, 2 calculated, 3 patient
// information, 4 anything else.
enum ITEM_TYPE : int32_t
{
    ITEM_TYPE_MEAS = 1,
    ITEM_TYPE_CALC = 2,
    ITEM_TYPE_PATIENT = 3,
    ITEM_TYPE_OTHER = 4
};

// Classifies report items and turns the display names of obstetric
// formulas (authors) back into formula ids.
class GAUGEWORK_EXPORT URptMeasDataUtility
{
public:
    static bool IsMeasItem(int32_t n_item_id);
    static ITEM_TYPE GetItemType(int32_t n_item_id);
    // The id of the author whose display name is the name; empty when none.
    static std::string GetMeasFormulaIdFromName(int32_t n_item_id, const std::string& str_name);
    static std::string GetEFWFormulaIdFromName(int32_t n_item_id, const std::string& str_name);
    static std::string GetHCCACCFormulaIdFromName(int32_t n_item_id, const std::string& str_name);
    // The display names of the item's authors (measured, calculated and
    // fetal-weight items); 0 and the list untouched for other items.
    static int32_t GetAllFormulaString(int32_t n_item_id, std::vector<std::string>& vec_names);

private:
    // Both return how many authors the library lists, including those
    // whose table is missing and so are not appended.
    static int32_t GetMeasFormulaStrings(int32_t n_item_id, std::vector<std::string>& vec_names);
    static int32_t GetMeasFormulaIds(int32_t n_item_id, std::vector<std::string>& vec_ids);
    static int32_t CollectAuthors(int32_t n_item_id, bool b_names, std::vector<std::string>& vec_out);
};
