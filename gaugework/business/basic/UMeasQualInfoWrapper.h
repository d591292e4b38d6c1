#pragma once

// The qualifier category table: for each category (0 to 12) its name, its
// value range and, per value, the key text written into qualifier texts and
// the display caption (translated when shown). Positions also list the
// position properties valid for them. The table is constant.

#include "GaugeworkExport.h"
#include "UQualifierTypes.h"

#include <string>
#include <vector>

class UMeasQualifier;

class GAUGEWORK_EXPORT UMeasQualInfoWrapper
{
public:
    // The category's name ("Loc"); null outside 0 to 12.
    static const char* GetCategoryName(int category);
    // The category of a name; -1 when none has it.
    static int GetCategoryByName(const std::string& name);
    // First and last value of the category; false outside 0 to 12.
    static bool GetCategoryRange(int category, int& first, int& last);

    // The key text of a value ("Left"); null when the table has none.
    static const char* GetQualValueKey(int category, int value);
    // The value whose key text equals text; -1 when none (the empty text
    // included).
    static int GetQualValueByDesc(int category, const std::string& text);
    // The translated display caption of a value; null when the category or
    // the value is not in the table (-1 included).
    static const char* GetQualValueCaption(int category, int value);

    // Appends the position properties valid for a position value, in the
    // table's order; nothing for a position without properties.
    static void GetValiablePositionProperties(int position, std::vector<int>& properties);
    // Replaces each qualifier of the list by one copy per position property
    // valid for position, with category 11 set to position and category 12
    // to the property, in the order of the position's property list. The
    // list stays as it was for a position without properties.
    static void AddPositionQualifier(int position, std::vector<UMeasQualifier>& qualifiers);
};
