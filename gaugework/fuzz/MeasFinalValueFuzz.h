#pragma once

// One fuzz input for the final value of an item's stored rows, as a store
// file (damaged, hostile or from another version) may hold them. Byte 0
// picks the mean method (mod 12, so methods without a computation come up
// too); then up to 12 rows, each five bytes (value type, unit, valid state,
// signed index, flags: bit 0 another item, bit 1 another qualifier, bit 2
// the signless distance item) and a value text of (next byte mod 24)
// bytes. The properties:
//   - no row, or a first value type without a final value: false, and the
//     record is as it was;
//   - otherwise true; an array or text value, and the latest, largest and
//     smallest number, are one of the rows, followed in its controller list
//     by its own controller; the latest is the last row with an index of 0
//     or more (the first row when none follows);
//   - the average names no controller, has index -1 and value type 16, and
//     holds a number exactly when it was made from at least one valid row,
//     whose controllers it lists in row order;
//   - a method without a computation leaves the record as it was.
// Shared by the fuzz program and the test that replays its inputs.

#include "UMeasDBData.h"
#include "UMeasDBDataParser.h"

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

namespace meas_final_fuzz
{
constexpr std::int32_t kItem = 6001;
constexpr std::int32_t kSignlessItem = 114859;
constexpr std::int32_t kTypes[] = {0, 1, 7, 13, 2, 3, 4, 15, 16, 5};
constexpr std::int32_t kUnits[] = {3001, 3002, 3005, 5000, 5002, 19000, 13000, -1, 0, 2000};
constexpr std::size_t kMaxRows = 12;

inline void Require(bool ok, const char* what)
{
    if (ok)
        return;
    std::fprintf(stderr, "final value property broken: %s\n", what);
    std::abort();
}

inline UGUID Uid(std::size_t n)
{
    char sz[40];
    std::snprintf(sz, sizeof sz, "F1A10000-0000-4000-8000-%012zX", n + 1);
    return UGUID(sz);
}

inline bool Same(const UMeasDBData& a, const UMeasDBData& b)
{
    return a.GetItemId() == b.GetItemId() && a.GetQualifier() == b.GetQualifier() && a.GetIndex() == b.GetIndex() &&
           a.GetValueStr() == b.GetValueStr() && a.GetValueType() == b.GetValueType() && a.GetUnit() == b.GetUnit() &&
           a.GetValidFlag() == b.GetValidFlag() && a.GetEdited() == b.GetEdited() &&
           a.GetScanMode() == b.GetScanMode() && a.GetGUID() == b.GetGUID() && a.GetSubGUID() == b.GetSubGUID();
}

// A record with something in every field.
inline UMeasDBData Sentinel()
{
    UMeasDBData data;
    data.SetItemId(42);
    data.SetQualifier("Loc=Right");
    data.SetIndex(3);
    data.SetValueStr("sentinel");
    data.SetValueType(2);
    data.SetUnit(3002);
    data.SetValidFlag(1);
    data.SetEdited(1);
    data.SetScanMode(7);
    data.SetGUID(Uid(1000));
    data.AddSubGuid(Uid(1001));
    return data;
}

inline std::vector<UMeasDBData> ReadRows(const std::uint8_t* data, std::size_t size)
{
    std::vector<UMeasDBData> rows;
    std::size_t at = 1;
    while (rows.size() < kMaxRows && at + 6 <= size)
    {
        const std::uint8_t* h = data + at;
        const std::size_t n_text = h[5] % 24;
        at += 6;
        const std::size_t n_take = n_text < size - at ? n_text : size - at;
        UMeasDBData row;
        const bool b_signless = rows.empty() ? (h[4] & 4) != 0 : rows.front().GetItemId() == kSignlessItem;
        row.SetItemId((b_signless ? kSignlessItem : kItem) + ((h[4] & 1) != 0 ? 1 : 0));
        row.SetQualifier((h[4] & 2) != 0 ? "Loc=Right" : "Loc=Left");
        row.SetIndex(static_cast<std::int8_t>(h[3]) % 12);
        row.SetValueStr(std::string(reinterpret_cast<const char*>(data + at), n_take));
        row.SetValueType(kTypes[h[0] % 10]);
        row.SetUnit(kUnits[h[1] % 10]);
        row.SetValidFlag(h[2] % 4);
        row.SetEdited(h[2] / 4 % 2);
        row.SetScanMode(h[2] / 8);
        row.SetGUID(Uid(rows.size()));
        rows.push_back(row);
        at += n_take;
    }
    return rows;
}

// The position of the row the record was taken from, checked to be the row
// plus its own controller.
inline std::size_t RowOf(const UMeasDBData& out, const std::vector<UMeasDBData>& rows)
{
    for (std::size_t n = 0; n < rows.size(); ++n)
    {
        if (!(out.GetGUID() == rows[n].GetGUID()))
            continue;
        UMeasDBData expected = rows[n];
        expected.AddSubGuid(rows[n].GetGUID());
        Require(Same(out, expected), "a chosen row is not taken whole");
        return n;
    }
    Require(false, "the final value is none of the rows");
    return 0;
}

inline bool IsNumeric(std::int32_t n_type) { return n_type == 0 || n_type == 1 || n_type == 7 || n_type == 13; }
inline bool IsArray(std::int32_t n_type) { return n_type == 2 || n_type == 3 || n_type == 4 || n_type == 15; }

inline void CheckAverage(const UMeasDBData& out, const std::vector<UMeasDBData>& rows)
{
    Require(out.GetIndex() == -1 && out.GetValueType() == 16 && out.GetGUID().IsNull(), "an average names a row");
    Require(out.GetItemId() == rows.front().GetItemId() && out.GetUnit() == rows.front().GetUnit(),
            "an average of another item or unit");
    std::vector<UGUID> from;
    for (std::size_t n = 0; n < rows.size(); ++n)
        if ((n == 0 || rows[n].GetIndex() >= 0) && rows[n].GetValidFlag() == 2)
            from.push_back(rows[n].GetGUID());
    Require(out.GetSubGUID() == from, "an average lists other controllers than its valid rows");
    if (from.empty())
    {
        Require(out.GetValidFlag() == 0 && out.GetValueStr().empty(), "an average of nothing holds a value");
        return;
    }
    Require(out.GetValidFlag() == 2 && !out.GetValueStr().empty(), "an average of valid rows holds no value");
    char* end = nullptr;
    const double d = std::strtod(out.GetValueStr().c_str(), &end);
    Require(*end == '\0' && std::isfinite(d), "an average is not a number");
}

inline void CheckOneInput(const std::uint8_t* data, std::size_t size)
{
    if (size == 0)
        return;
    const auto e_method = static_cast<UMeasMeanMethod>(data[0] % 12);
    const std::vector<UMeasDBData> rows = ReadRows(data, size);
    UMeasDBData out = Sentinel();
    const bool b_result = UMeasDBDataParser::GetFinalData(out, rows, e_method);
    const std::int32_t n_type = rows.empty() ? -1 : rows.front().GetValueType();
    if (!IsNumeric(n_type) && !IsArray(n_type))
    {
        Require(!b_result, "a final value without rows or of a value type that has none");
        Require(Same(out, Sentinel()), "a refused final value changed the record");
        return;
    }
    Require(b_result, "rows that make a final value are refused");
    if (IsArray(n_type))
    {
        RowOf(out, rows);
        return;
    }
    switch (e_method)
    {
    case MEAN_USE_LATEST:
    {
        std::size_t n_latest = 0;
        for (std::size_t n = 1; n < rows.size(); ++n)
            if (rows[n].GetIndex() >= 0)
                n_latest = n;
        Require(RowOf(out, rows) == n_latest, "the latest is not the last row");
        break;
    }
    case MEAN_USE_MAX:
    case MEAN_USE_MIN:
    {
        const std::size_t n = RowOf(out, rows);
        Require(n == 0 || (rows[n].GetIndex() >= 0 && rows[n].GetValidFlag() == 2),
                "an extreme from a row that takes no part");
        break;
    }
    case MEAN_USE_AVERAGE: CheckAverage(out, rows); break;
    default: Require(Same(out, Sentinel()), "a method without a computation changed the record"); break;
    }
}
} // namespace meas_final_fuzz
