#pragma once

// Vector-flow report data: the results the host's vector-flow analysis
// hands to the measurement package, one item per result id and sequence
// index. A row holds three 32-bit fields (id, index, unit), a label and the
// value in a 64-bit field. Copies duplicate the rows.

#include "GaugeworkExport.h"
#include "UUnitConverter.h"

#include <cstdint>
#include <string>
#include <vector>

// Ids of the vector-flow results (3000 to 3017); they are also the item ids
// under which the store keeps them.
enum QUIVER_ITEM_ID : int32_t
{
    QUIVER_ITEM_FIRST = 3000,
    QUIVER_ITEM_LAST = 3017
};

struct UQuiverRptItem
{
    int32_t nItemId = 0;
    int32_t nIndex = 0;
    UnitType eUnit = 13000;
    std::string strLabel;
    double dValue = 0.0;
};

class GAUGEWORK_EXPORT UQuiverRptData
{
public:
    // Sets the value and unit of the item with that id and index, or
    // appends a new item.
    void SetItemValue(QUIVER_ITEM_ID id, float value, UnitType unit, int index);
    // The first item with that id and index; false when there is none.
    bool GetItemValue(QUIVER_ITEM_ID id, int index, float& value, UnitType& unit) const;
    const std::vector<UQuiverRptItem>& GetItems() const { return m_vItems; }
    void Clear() { m_vItems.clear(); }

private:
    std::vector<UQuiverRptItem> m_vItems;
};
