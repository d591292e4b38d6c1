#pragma once

#include "BriskBaseExport.h"

#include <cstddef>
#include <cstdint>

// Unit codes are grouped by thousands: a category is a multiple of 1000 and
// its units carry codes in that thousand (3000 lengths: 3002 "mm", 3001
// "cm", ...).
using UnitType = int32_t;
using UnitCategoryType = int32_t;

// One unit of the table. Names are byte strings and keys of the translation
// table: "²" and "³" are UTF-8, and some names carry the single bytes 0x1A,
// 0x1B or 0x0C, which the display draws as they are.
struct UnitMap
{
    UnitType eUnit;
    // Stored only; every lookup derives the category from the code.
    UnitCategoryType eCategory;
    const char* pszName;
    int8_t nDigits;
    // The size of one unit in the category's base unit (factor 1).
    float fFactor;
    float fMinValue;
    float fMaxValue;
};

static_assert(sizeof(UnitMap) == 32 && offsetof(UnitMap, eCategory) == 4 && offsetof(UnitMap, pszName) == 8 &&
                  offsetof(UnitMap, nDigits) == 16 && offsetof(UnitMap, fFactor) == 20 &&
                  offsetof(UnitMap, fMinValue) == 24 && offsetof(UnitMap, fMaxValue) == 28,
              "UnitMap keeps its fields in their order and widths");

// Every question about measurement units, answered from the one constant
// unit table: names, decimals, valid ranges, conversion within a category,
// and the walk over the units of a category.
class BRISK_BASE_EXPORT UUnitConverter
{
public:
    // Walks the unit table in table order: over the units whose code lies
    // in [category, category + 1000), or over every unit but 19000 when made
    // without a category. Next moves to the next such unit (the first on
    // the first call) and answers false past the last one.
    class BRISK_BASE_EXPORT Iterator
    {
    public:
        Iterator();
        explicit Iterator(UnitCategoryType category);

        bool Next();
        // The code of the current unit; 0 before the first Next and past
        // the last unit.
        UnitType Current() const;

    private:
        bool Visits(UnitType unit) const;

        bool m_bAllUnits;
        UnitCategoryType m_eCategory;
        int m_nIndex;
    };

    static constexpr int UNIT_COUNT = 92;

    // The first record with the code, or null.
    static const UnitMap* GetUnitMap(UnitType unit);

    // The translated name, the decimals, the smallest and the largest valid
    // value of the unit. A code missing from the table is reported; it has
    // the empty name and 0 for the numbers.
    static const char* GetUnitName(UnitType unit);
    static int GetUnitDigits(UnitType unit);
    static float GetMinValue(UnitType unit);
    static float GetMaxValue(UnitType unit);

    // The category from the code's thousand: 0 below 1000, for 23000 to
    // 23999 and from 25000 on.
    static UnitCategoryType GetUnitCatType(UnitType unit);
    static bool BelongToUnitCat(UnitType unit, UnitCategoryType category);
    // Same thousand, or a length (3000) into a signed length (24000).
    static bool CanConvertTo(UnitType from, UnitType to);

    // value x factor(from) / factor(to). The value unchanged when the codes
    // are equal or from is 0 or less; 0 after a report when a code is not in
    // the table or the units do not convert into each other.
    static float Convert(UnitType from, float value, UnitType to);
    // True when the value lies strictly inside the unit's range widened by
    // 0.000001 on both sides; false after a report for a code missing from
    // the table.
    static bool InUnitRange(float value, UnitType unit);

    // Writes the value converted from `from` into `to` with the decimals of
    // `to`, followed at once by the translated name of `to`, cut to size - 1
    // bytes and terminated.
    static void GetStrForValueAndUnit(float value, UnitType from, UnitType to, char* out, int size);
    // A unit code in the value's place would convert silently into a float
    // (and the value into a unit code): that order does not compile.
    static void GetStrForValueAndUnit(UnitType from, float value, UnitType to, char* out, int size) = delete;

protected:
    static const UnitMap mUnitMap[UNIT_COUNT];
};
