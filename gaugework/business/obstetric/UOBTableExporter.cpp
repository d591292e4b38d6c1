#include "UOBTableExporter.h"

#include "CStringFunctions.h"
#include "UAtomicFileReplace.h"
#include "UCustomObTable.h"
#include "UException.h"
#include "UFile.h"
#include "UMeasCSVToolKit.h"
#include "UOBTableCSVFormat.h"
#include "UObTable.h"
#include "UStrConvertor.h"

#include <cstring>
#include <memory>

namespace
{
using Fmt = UOBTableCSVFormat;
using ColumnMap = UMeasCSVToolKit::ColumnMap;

// Open mode of UFile: write only, created or emptied.
constexpr unsigned short kCreateForWriting = 0x0001 | 0x0300;

std::string IntText(int32_t n_value)
{
    char sz_buf[16];
    return Itoa(n_value, sz_buf);
}

std::string FractionText(double d_value, int n_decimals) { return UStrConvertor::fToChar2(d_value, n_decimals); }

bool WriteColumns(UFile& file, const ColumnMap& map_columns)
{
    return UMeasCSVToolKit::WriteOneLine(file, map_columns, Fmt::s_nColumnNum);
}
} // namespace

UOBTableExporter* UOBTableExporter::GetInstance()
{
    static UOBTableExporter s_instance;
    return &s_instance;
}

const char* UOBTableExporter::GetSDTypeString(int32_t n_sd_type)
{
    const char* sz_label = Fmt::SDTypeLabel(n_sd_type);
    return sz_label != nullptr ? sz_label : Fmt::SDTypeLabel(SD_TYPE_NONE);
}

const char* UOBTableExporter::GetUnitTypeString(UnitType e_unit)
{
    const char* sz_label = Fmt::UnitLabel(e_unit);
    return sz_label != nullptr ? sz_label : "";
}

bool UOBTableExporter::ExportCustomObTable(const UCustomObTable* p_table, const char* sz_path, bool b_ga)
{
    if (p_table == nullptr)
    {
        UException::Assert("NULL != p_table", "", __FILE__, __LINE__);
        return false;
    }
    // Values are written as they are: a comma would start a column of its
    // own and shift every column after it when the file is read back.
    if (std::strchr(p_table->GetAuthorName(), ',') != nullptr || sz_path == nullptr)
        return false;

    UAtomicFileReplace replace;
    if (!replace.Prepare(sz_path))
        return false;
    UFile file;
    if (!file.Open(replace.TempPath(), kCreateForWriting))
        return false;
    const bool b_written = b_ga ? ExportGATable(file, *p_table) : ExportFGTable(file, *p_table);
    const bool b_closed = file.Close();
    return b_written && b_closed && replace.Commit();
}

bool UOBTableExporter::WriteBlockHead(UFile& file, const UCustomObTable& bundle, const UObTable& table, bool b_ga)
{
    ColumnMap head = {{0, Fmt::s_szTableType}, {1, Fmt::s_szAuthorName}, {2, Fmt::s_szSDType}, {3, Fmt::s_szValueUnit}};
    ColumnMap values = {{0, b_ga ? Fmt::s_szGATable : Fmt::s_szFGTable},
                        {1, bundle.GetAuthorName()},
                        {2, GetSDTypeString(table.GetSdType())},
                        {3, GetUnitTypeString(table.GetValueUnitType())}};
    if (!b_ga)
    {
        head[4] = Fmt::s_szSDUnit;
        values[4] = GetUnitTypeString(table.GetSDUnitType());
    }
    const ColumnMap row_num = {{0, Fmt::s_szRowNum}, {1, IntText(table.GetNumofTableItem())}};
    const ColumnMap row_head =
        b_ga ? ColumnMap{{0, Fmt::s_szNo}, {1, Fmt::s_szMeasValue}, {2, Fmt::s_szSDMinus}, {3, Fmt::s_szGA},
                         {4, Fmt::s_szSDPlus}}
             : ColumnMap{{0, Fmt::s_szNo}, {1, Fmt::s_szGA}, {2, Fmt::s_szMin}, {3, Fmt::s_szMeasValue},
                         {4, Fmt::s_szMax}};
    return WriteColumns(file, head) && WriteColumns(file, values) &&
           UMeasCSVToolKit::WriteEmptyLine(file, Fmt::s_nColumnNum, 1) && WriteColumns(file, row_num) &&
           WriteColumns(file, row_head);
}

bool UOBTableExporter::ExportGATable(UFile& file, const UCustomObTable& table)
{
    return ExportTables(file, table, true);
}

bool UOBTableExporter::ExportFGTable(UFile& file, const UCustomObTable& table)
{
    return ExportTables(file, table, false);
}

bool UOBTableExporter::ExportTables(UFile& file, const UCustomObTable& table, bool b_ga)
{
    const UObTableItem::UObTableType e_kind = b_ga ? UObTableItem::GA_TABLE : UObTableItem::FG_TABLE;
    for (int32_t n_sd = 0; n_sd < SD_TYPE_COUNT; ++n_sd)
    {
        const UObTable* p_table = table.GetTable(e_kind, n_sd);
        if (p_table == nullptr)
            continue;
        if (!WriteBlockHead(file, table, *p_table, b_ga))
            return false;
        for (int32_t i = 0; i < p_table->GetNumofTableItem(); ++i)
        {
            // GA rows: value, SD below, GA, SD above in days; growth rows:
            // GA, lower, mean and upper value.
            const ColumnMap row =
                b_ga ? ColumnMap{{0, IntText(i + 1)},
                                 {1, FractionText(p_table->GetMeasValue(i), 2)},
                                 {2, FractionText(p_table->GetSdMinus(i), 0)},
                                 {3, IntText(p_table->GetGA(i))},
                                 {4, FractionText(p_table->GetSdPlus(i), 0)}}
                     : ColumnMap{{0, IntText(i + 1)},
                                 {1, IntText(p_table->GetGA(i))},
                                 {2, FractionText(p_table->GetSdMinus(i), 2)},
                                 {3, FractionText(p_table->GetMeasValue(i), 2)},
                                 {4, FractionText(p_table->GetSdPlus(i), 2)}};
            if (!WriteColumns(file, row))
                return false;
        }
    }
    return true;
}
