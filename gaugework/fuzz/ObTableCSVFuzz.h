#pragma once

// One fuzz input for the OB table file reader: the bytes as a file, read
// line by line and imported as a GA and as a growth table. Nothing crashes;
// every line splits into trimmed values without commas; numbers read are
// finite; a table that is made has 1 to 320 rows at most, ascending by its
// searched column, within its limits. Shared by the fuzz program and the
// test that replays its inputs (there over a definition graph that knows
// the item, so that the rows are read too).

#include "UCustomObTable.h"
#include "UFGTable.h"
#include "UFile.h"
#include "UGATable.h"
#include "UMeasCSVToolKit.h"
#include "UOBTableImporter.h"

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <memory>
#include <string>

namespace ob_table_csv_fuzz
{
inline void Require(bool b_holds)
{
    if (!b_holds)
        std::abort();
}

inline void CheckLines(const std::string& path)
{
    UFile file;
    Require(file.Open(path.c_str(), 0));
    std::string line;
    while (UMeasCSVToolKit::ReadOneLine(file, line))
    {
        Require(line.find('\n') == std::string::npos && line.find('\r') == std::string::npos);
        UMeasCSVToolKit::ColumnMap columns;
        UMeasCSVToolKit::ResolveLineData(line, columns);
        int32_t n_expected = 0;
        for (const auto& [n_column, value] : columns)
        {
            Require(n_column == n_expected++);
            Require(value.find(',') == std::string::npos);
            Require(value.empty() || (value.front() != ' ' && value.back() != ' '));
            Require(std::isfinite(UMeasCSVToolKit::ReadFraction(value)));
            UMeasCSVToolKit::ReadInteger(value);
        }
    }
    file.Close();
}

inline void CheckTable(const UCustomObTable* p_bundle, bool b_ga)
{
    if (p_bundle == nullptr)
        return;
    const UObTableItem::UObTableType e_kind = b_ga ? UObTableItem::GA_TABLE : UObTableItem::FG_TABLE;
    const int32_t n_sd = p_bundle->GetDefaultSDType(e_kind);
    Require(n_sd >= 0 && n_sd < 6);
    const UObTable* p_table = p_bundle->GetTable(e_kind, n_sd);
    if (p_table == nullptr) // every row line was blank
        return;
    Require(p_table->GetNumofTableItem() >= 1 && p_table->GetNumofTableItem() <= 320);
    for (int32_t i = 0; i < p_table->GetNumofTableItem(); ++i)
    {
        const float f_key = b_ga ? p_table->GetMeasValue(i) : static_cast<float>(p_table->GetGA(i));
        Require(std::isfinite(p_table->GetMeasValue(i)));
        if (i > 0)
            Require(f_key >= (b_ga ? p_table->GetMeasValue(i - 1) : static_cast<float>(p_table->GetGA(i - 1))));
        Require(p_table->GetMeasValue(i) >= p_table->GetLowLimit() && p_table->GetMeasValue(i) <= p_table->GetHighLimit());
    }
}

// path: a file the check may write; item: the measurement item imported for.
inline void CheckOneInput(const std::uint8_t* data, std::size_t size, const std::string& path, int32_t n_item)
{
    {
        std::ofstream out(path, std::ios::binary | std::ios::trunc);
        out.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
    }
    CheckLines(path);
    for (bool b_ga : {true, false})
    {
        std::unique_ptr<UCustomObTable> p_bundle(
            UOBTableImporter::GetInstance()->ImportCustomObTable(path.c_str(), n_item, b_ga));
        CheckTable(p_bundle.get(), b_ga);
    }
}
} // namespace ob_table_csv_fuzz
