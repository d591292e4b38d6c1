/*
 * Answers questions about measurement units from one constant table: name, decimals, valid range,
 * conversion and text output. The lookups scan the table for a code through GetUnitMap and read
 * the answer from the record found. Convert goes through the base unit of a group, multiplying by
 * one factor and dividing by the other once CanConvertTo has allowed the pair, and
 * GetStrForValueAndUnit builds on it to write number and name. Grouping rests on the thousands of
 * the code, both in conversions and in Iterator, which holds only a position in the shared table.
 */
#include "UUnitConverter.h"

#include "NLSTranslate.h"
#include "UException.h"

#include <cstdio>

namespace
{
// Codes that GetUnitCatType maps to no category: the level units and
// everything past the signed lengths.
constexpr UnitType kLevelUnitsFirst = 23000;
constexpr UnitType kSignedLengthCategory = 24000;
constexpr UnitType kFirstUnitPastCategories = 25000;
// Lengths may be converted into the signed category but not back, so CanConvertTo tests this one
// for the source unit only.
constexpr UnitCategoryType kLengthCategory = 3000;
// The signed distance has a category of its own that the walk over all
// units leaves out.
constexpr UnitType kSignedDistanceUnit = 19000;
// Compared in double: in single precision the widening would vanish next to
// the larger limits, and a value equal to such a limit would fall outside.
constexpr double kRangeTolerance = 0.000001;
} // namespace

// In table order: lookups take the first record of a code, and the
// iterator hands units out in this order. Code 1009 ("U") stores category
// 18000 although its code lies in the 1000 range; lookups go by the code.
const UnitMap UUnitConverter::mUnitMap[UNIT_COUNT] = {
    {13000, 13000, "", 2, 1.0f, -100000.0f, 100000.0f},
    {13001, 13000, "K", 2, 1000.0f, 0.0f, 100000.0f},
    {13002, 13000, "M", 2, 1000000.0f, 0.0f, 100000.0f},
    {3002, 3000, "mm", 1, 1.0f, 0.0f, 9999.0f},
    {3001, 3000, "cm", 2, 10.0f, 0.0f, 999.9f},
    {3000, 3000, "m", 3, 1000.0f, 0.0f, 9.999f},
    {3004, 3000, "ft", 2, 304.8f, 0.0f, 32.805f},
    {3003, 3000, "In", 2, 25.4f, 0.0f, 393.661f},
    {3005, 3000, "um", 0, 0.001f, 0.0f, 9999000.0f},
    {3006, 3000, "cm", 2, 10.0f, -999.9f, 999.9f},
    {2000, 2000, "m\xC2\xB2", 2, 1.0f, 0.0f, 99.999f},
    {2002, 2000, "cm\xC2\xB2", 2, 0.0001f, 0.0f, 999.99f},
    {2001, 2000, "dm\xC2\xB2", 2, 0.01f, 0.0f, 9999.9f},
    {2003, 2000, "mm\xC2\xB2", 0, 0.000001f, 0.0f, 99999.0f},
    {2004, 2000, "in\xC2\xB2", 2, 0.00064516f, 0.0f, 154998.77f},
    {5000, 5000, "m/s", 2, 1.0f, -99.999f, 99.999f},
    {5001, 5000, "mm/s", 1, 0.001f, -99999.0f, 99999.0f},
    {5002, 5000, "cm/s", 2, 0.01f, -9999.9f, 9999.9f},
    {5003, 5000, "ins/s", 2, 0.0254f, -3936.969f, 3936.969f},
    {17000, 17000, "m/s", 2, 1.0f, 0.0f, 99.999f},
    {17001, 17000, "mm/s", 1, 0.001f, 0.0f, 99999.0f},
    {17002, 17000, "cm/s", 2, 0.01f, 0.0f, 9999.9f},
    {17003, 17000, "ins/s", 2, 0.0254f, 0.0f, 3936.969f},
    {17004, 17000, "mm/ms", 2, 1.0f, 0.0f, 99.999f},
    {10000, 10000, "S", 3, 1.0f, -99.999f, 99.999f},
    {10001, 10000, "min", 1, 60.0f, -1.667f, 1.667f},
    {10002, 10000, "ms", 0, 0.001f, -99999.0f, 99999.0f},
    {8001, 8000, "g", 0, 1.0f, 0.0f, 999999.0f},
    {8000, 8000, "kg", 2, 1000.0f, 0.0f, 999.999f},
    {8002, 8000, "mg", 1, 0.001f, 0.0f, 999999000.0f},
    {8003, 8000, "lbs", 1, 453.5924f, 0.0f, 2204.62f},
    {8004, 8000, "oz", 1, 28.34952f, 0.0f, 35273.93f},
    {6000, 6000, "cm\xC2\xB3", 2, 1.0f, 0.0f, 99999.0f},
    {6001, 6000, "mm\xC2\xB3", 1, 0.001f, 0.0f, 99999000.0f},
    {6002, 6000, "in\xC2\xB3", 1, 16.387064f, 0.0f, 6102.313f},
    {6004, 6000, "Unit_L", 2, 1000.0f, 0.0f, 99.999f},
    {6003, 6000, "ml", 2, 1.0f, 0.0f, 99999.0f},
    {6005, 6000, "cc", 2, 1.0f, 0.0f, 99999.0f},
    {18001, 18000, "Unit_L", 2, 1000.0f, 0.0f, 99.999f},
    {18000, 18000, "ml", 2, 1.0f, 0.0f, 99999.0f},
    {18002, 18000, "cm\xC2\xB3", 2, 1.0f, 0.0f, 99999.0f},
    {18003, 18000, "mm\xC2\xB3", 1, 0.001f, 0.0f, 99999000.0f},
    {18004, 18000, "in\xC2\xB3", 1, 16.387064f, 0.0f, 6102.313f},
    {18005, 18000, "cc", 2, 1.0f, 0.0f, 99999.0f},
    {1009, 18000, "U", 0, 1.0f, 1.0f, 10000.0f},
    {1000, 1000, "g/cm\x1B", 1, 1.0f, 0.0f, 99999.9f},
    {1002, 1000, "ng/ml", 2, 0.000000001f, 0.0f, 99999900.0f},
    {1003, 1000, "mg/ml", 2, 0.001f, 0.0f, 99999900.0f},
    {1007, 1000, "pmol/L", 2, 1.0f, 0.01f, 100000.0f},
    {1008, 1000, "nmol/L", 1, 1.0f, 0.1f, 100000.0f},
    {1006, 1000, "U/L", 1, 1.0f, 0.1f, 100000.0f},
    {1004, 1000, "g/ml", 2, 1.0f, 0.0f, 99999.9f},
    {1005, 1000, "kg/ml", 2, 1000.0f, 0.0f, 99.9999f},
    {1010, 1000, "ng/mm\x1B", 2, 0.000001f, 0.0f, 99999900.0f},
    {1001, 1000, "oz/in\x1B", 1, 1.729994f, 0.0f, 57803.6f},
    {4000, 4000, "N/m\x1A", 1, 1.0f, 0.0f, 99999.9f},
    {4001, 4000, "kg/m\x1A", 1, 9.80665f, 0.0f, 10197.2f},
    {4002, 4000, "mmHg", 2, 133.3224f, 0.0f, 750.1f},
    {4003, 4000, "lbs/in\x1A", 1, 6894.757f, 0.0f, 14.5f},
    {4004, 4000, "kPa", 2, 1000.0f, 0.0f, 9999.9f},
    {7000, 7000, "ml/s", 1, 1.0f, 0.0f, 1666.667f},
    {7001, 7000, "ml/min", 1, 0.016666668f, 0.0f, 100000.016f},
    {7002, 7000, "L/min", 3, 16.666668f, 0.0f, 99.999f},
    {7003, 7000, "m\x1B/min", 3, 16666.668f, 0.0f, 0.099999f},
    {7004, 7000, "mm\x1B/min", 0, 0.000016666667f, 0.0f, 99999000.0f},
    {7005, 7000, "in\x1B/s", 1, 16.387064f, 0.0f, 101.70626f},
    {9000, 9000, "g/s", 1, 1.0f, 0.0f, 99999.9f},
    {9001, 9000, "kg/min", 1, 16.666668f, 0.0f, 5999.9f},
    {9002, 9000, "lbs/s", 1, 453.59237f, 0.0f, 220.462f},
    {11000, 11000, "Bpm", 0, 1.0f, 0.0f, 999.0f},
    {12000, 12000, "\x0C", 0, 1.0f, -180.0f, 360.0f},
    {14000, 14000, "%", 2, 1.0f, 0.0f, 999.999f},
    {14001, 14000, "", 4, 100.0f, 0.0f, 9.99999f},
    {15000, 15000, "m/s\x1A", 2, 1.0f, 0.0f, 99.999f},
    {15001, 15000, "mm/s\x1A", 1, 0.001f, 0.0f, 99999.0f},
    {15002, 15000, "cm/s\x1A", 2, 0.01f, 0.0f, 9999.9f},
    {16000, 16000, "mmHg/s", 2, 1.0f, 0.0f, 100000.0f},
    {19000, 19000, "cm", 2, 1.0f, -999999.9f, 999999.9f},
    {20000, 20000, "circ/s", 2, 1.0f, 0.0f, 999999.9f},
    {21000, 21000, "Days", 0, 1.0f, 0.0f, 99999.0f},
    {21001, 21000, "Weeks", 0, 7.0f, 0.0f, 99999.0f},
    {21004, 21000, "Week&Day", 0, 7.0f, 0.0f, 99999.0f},
    {21002, 21000, "Months", 0, 30.0f, 0.0f, 99999.0f},
    {21003, 21000, "Years", 0, 365.0f, 0.0f, 99999.0f},
    {22000, 22000, "ng/ml\x1A", 2, 1.0f, 0.0f, 999.999f},
    {24002, 24000, "mm", 1, 1.0f, -9999.0f, 9999.0f},
    {24001, 24000, "cm", 2, 10.0f, -999.9f, 999.9f},
    {24000, 24000, "m", 3, 1000.0f, -9.999f, 9.999f},
    {24004, 24000, "ft", 2, 304.8f, -32.805f, 32.805f},
    {24003, 24000, "In", 2, 25.4f, -393.661f, 393.661f},
    {24005, 24000, "um", 0, 0.001f, -9999000.0f, 9999000.0f},
    {23000, 23000, "dB", 2, 1.0f, 0.0f, 999999.0f},
};

// A linear scan. The pointer returned leads into the static table, so it stays valid and must not
// be freed.
const UnitMap* UUnitConverter::GetUnitMap(UnitType unit)
{
    for (const UnitMap& record : mUnitMap)
    {
        if (record.eUnit == unit)
            return &record;
    }
    return nullptr;
}

const char* UUnitConverter::GetUnitName(UnitType unit)
{
    const UnitMap* source = GetUnitMap(unit);
    // The null test below still matters wherever execution goes on after the assertion.
    ZUF_ASSERT(source != NULL);
    // Callers print the name or copy it: an unknown code shows as no name.
    if (source == nullptr)
        return "";
    // The cast only fits the parameter type; the names are string literals and must not be written
    // through it.
    return NLSTranslate(const_cast<char*>(source->pszName));
}

int UUnitConverter::GetUnitDigits(UnitType unit)
{
    const UnitMap* source = GetUnitMap(unit);
    ZUF_ASSERT(source != NULL);
    return source ? source->nDigits : 0;
}

// The limits are stated in the unit itself, not in the base unit: "cm" ends at 999.9 and "mm" at
// 9999, which is the same length.
float UUnitConverter::GetMinValue(UnitType unit)
{
    const UnitMap* source = GetUnitMap(unit);
    ZUF_ASSERT(source != NULL);
    return source ? source->fMinValue : 0.0f;
}

float UUnitConverter::GetMaxValue(UnitType unit)
{
    const UnitMap* source = GetUnitMap(unit);
    ZUF_ASSERT(source != NULL);
    return source ? source->fMaxValue : 0.0f;
}

UnitCategoryType UUnitConverter::GetUnitCatType(UnitType unit)
{
    if (unit < 1000 || (unit >= kLevelUnitsFirst && unit < kSignedLengthCategory) || unit >= kFirstUnitPastCategories)
        return 0;
    // Integer division drops the last three digits: 3002 / 1000 * 1000 = 3000. Code 1009 gives
    // 1000, whatever category its record stores.
    return unit / 1000 * 1000;
}

// A half-open range: category 3000 takes 3000 to 3999. The sum is made in 64 bits, so a category
// near the top of the 32-bit range cannot overflow.
bool UUnitConverter::BelongToUnitCat(UnitType unit, UnitCategoryType category)
{
    // Wide enough for any category a caller passes.
    return category <= unit && int64_t{unit} < int64_t{category} + 1000;
}

bool UUnitConverter::CanConvertTo(UnitType from, UnitType to)
{
    // The second test works one way: 3001 converts into 24002, but 24002 into 3001 is refused,
    // because the thousands differ and the source is no plain length.
    return from / 1000 == to / 1000 ||
           (BelongToUnitCat(from, kLengthCategory) && BelongToUnitCat(to, kSignedLengthCategory));
}

float UUnitConverter::Convert(UnitType from, float value, UnitType to)
{
    // Tested before the lookup, so equal codes return the value even when the table does not know
    // them, and a from of 0 or less means a plain number with no unit.
    if (from == to || from <= 0)
        return value;
    const UnitMap* source = GetUnitMap(from);
    const UnitMap* target = GetUnitMap(to);
    // Both records are needed as well as a permitted pair: two codes of the same thousand can pass
    // CanConvertTo although one has no record to take a factor from.
    if (source == nullptr || target == nullptr || !CanConvertTo(from, to))
    {
        ZUF_ASSERT(false);
        return 0.0f;
    }
    // The product is the value in the base unit. For 2.5 "ft" into "cm": 2.5 * 304.8 = 762, and
    // 762 / 10 = 76.2. No factor in the table is zero, which the division relies on; a new record
    // must keep to that.
    return value * source->fFactor / target->fFactor;
}

bool UUnitConverter::InUnitRange(float value, UnitType unit)
{
    const UnitMap* source = GetUnitMap(unit);
    ZUF_ASSERT(source != NULL);
    if (source == nullptr)
        return false;
    const double v = value;
    // Both comparisons are false for NaN, so NaN is out of range for any unit. A value equal to a
    // limit passes: for "m", 9.999 is below 9.999 + 0.000001.
    return v > source->fMinValue - kRangeTolerance && v < source->fMaxValue + kRangeTolerance;
}

void UUnitConverter::GetStrForValueAndUnit(float value, UnitType from, UnitType to, char* out, int size)
{
    ZUF_ASSERT(out != NULL && size > 0);
    // With no room even for the terminator nothing is written, and out keeps what it held.
    if (out == nullptr || size <= 0)
        return;
    // A refused conversion yields 0, which is then printed like any other value, with the decimals
    // and name of the target unit.
    const float converted = Convert(from, value, to);
    // The precision comes from the table through "%.*f": 25.4 from 3002 into 3001 becomes 2.54 and
    // is written with 2 decimals, then the name without a space.
    std::snprintf(out, static_cast<size_t>(size), "%.*f%s", GetUnitDigits(to), static_cast<double>(converted),
                  GetUnitName(to));
}

// Index -1 stands before the first record, so Next must be called before Current gives a unit. The
// category is not read in this mode.
UUnitConverter::Iterator::Iterator() : m_bAllUnits(true), m_eCategory(0), m_nIndex(-1)
{
}

UUnitConverter::Iterator::Iterator(UnitCategoryType category) : m_bAllUnits(false), m_eCategory(category), m_nIndex(-1)
{
}

bool UUnitConverter::Iterator::Visits(UnitType unit) const
{
    // Unit 19000 is left out only here; an iterator made with category 19000 does visit it. Unit
    // 1009 comes up under 1000, not under 18000, since the stored category is not consulted.
    return m_bAllUnits ? unit != kSignedDistanceUnit : BelongToUnitCat(unit, m_eCategory);
}

// Steps first and tests afterwards, so each call leaves the unit of the previous one. For category
// 3000 the order is that of the table: 3002, 3001, 3000, 3004, 3003, 3005, 3006.
bool UUnitConverter::Iterator::Next()
{
    // Once the index has reached UNIT_COUNT it stays there, so further calls keep answering false
    // and do not start over.
    while (m_nIndex < UNIT_COUNT)
    {
        ++m_nIndex;
        // The step may just have reached UNIT_COUNT, so the bound is tested before the record is
        // read.
        if (m_nIndex < UNIT_COUNT && Visits(mUnitMap[m_nIndex].eUnit))
            return true;
    }
    return false;
}

UnitType UUnitConverter::Iterator::Current() const
{
    // No record has code 0, so a caller can tell this answer from a real unit.
    if (m_nIndex < 0 || m_nIndex >= UNIT_COUNT)
        return 0;
    return mUnitMap[m_nIndex].eUnit;
}
