#pragma once

#include "GaugeworkExport.h"
#include "Ob_Formula_Item.h"

#include <string>
#include <vector>

// One place from which the package reads and changes the OB item presets:
// mostly synchronous messages to the OB formula preset object (2475), a few
// values of the system presets and of the host's preset accessor. Main task
// only, except GetGADefaultFormula. Without the object the answers are 0,
// false, null or empty and nothing changes.
class GAUGEWORK_EXPORT UOBPresetInfoQuery
{
public:
    using ItemList = std::vector<Ob_Formula_Item>;
    // The system preset value that holds the growth-percentile type.
    static constexpr int s_nTagFWGPType = 1025;

    UOBPresetInfoQuery() = delete;

    // Both OB preset objects write their data to the OB table database.
    static void SaveObPresetData();

    // Append copies of the object's items; answer how many it holds.
    static int GetGAMeasItem(ItemList& vec_items);
    static int GetFGMeasItem(ItemList& vec_items);
    static int GetFWMeasItem(ItemList& vec_items);
    // Replace the object's items with copies.
    static void SetGAMeasItem(const ItemList& vec_items);
    static void SetFGMeasItem(const ItemList& vec_items);
    static void SetFWMeasItem(const ItemList& vec_items);

    static int GetFWUnitMode();
    static void SetFWUnitMode(int n_mode);
    static int GetFWGPFormula();
    static void SetFWGPFormula(int n_formula);
    // The system preset value; 0 when the store does not know it.
    static int GetFWGPType();
    static void SetFWGPType(int n_type);
    static bool IsFWGADisplay();
    static void SetFWGADisplay(bool b_display);

    // The item's default GA formula id; empty when the object has none. The
    // one query that may be called from any thread: off the main task it
    // goes through the pipe to the main task and waits for the answer.
    static std::string GetGADefaultFormula(int n_item_id);
    // The object's own texts, valid until its data changes; null when the
    // item is not listed.
    static const char* GetFGDefaultFormula(int n_item_id);
    static const char* GetFWDefaultFormula(int n_item_id);
    // Stores the SD type of an item's formula or table, then has the
    // gestational-age calculator (when there is one) read the SD presets
    // again.
    static void SetSDPreset(int n_item_id, std::string str_formula, int n_table_type, int n_sd_type);
    // True for an item the object does not list.
    static bool IsFWItemDisplay(int n_item_id);
    static bool IsFGItemPrint(int n_item_id);
    // Sets the flag and has the object save at once.
    static void SetFGItemPrint(int n_item_id, bool b_print);

    // Through the host's preset accessor; without one the getters answer
    // false (-1 for the cycle) and the setters do nothing.
    static bool IsSdDisplay();
    static void SetSdDisplay(bool b_display);
    static bool IsEddDisplay();
    static void SetEddDisplay(bool b_display);
    static int GetGACycleForEddCalc();
    static void SetGACycleForEDD(int n_cycle);

private:
    static std::string AskGADefaultFormulaFromThread(int n_item_id);
};
