#include "UOBTableImporter.h"

#include "NLSTranslate.h"
#include "UBaseMeasItemDefEx.h"
#include "UCustomObTable.h"
#include "UException.h"
#include "UFGTable.h"
#include "UFile.h"
#include "UGATable.h"
#include "UMeasBasicUtils.h"
#include "UMeasCSVToolKit.h"
#include "UMeasDefManagerEx.h"
#include "UOBTableCSVFormat.h"
#include "USelectionPromptManager.h"

#include <algorithm>
#include <limits>
#include <map>
#include <memory>

namespace
{
using Fmt = UOBTableCSVFormat;
using ColumnMap = UMeasCSVToolKit::ColumnMap;

// Open mode of UFile: read only, an existing file.
constexpr unsigned short kOpenForReading = 0x0000;

struct ErrorText
{
    int32_t nCode;
    const char* szText;
};

constexpr ErrorText kErrorTexts[] = {
    {UOBTableImporter::NO_TABLE_TYPE_COLUMN, "Can not find table type column."},
    {UOBTableImporter::NO_AUTHOR_NAME_COLUMN, "Can not find author name column."},
    {UOBTableImporter::NO_SD_TYPE_COLUMN, "Can not find sd type column."},
    {UOBTableImporter::NO_VALUE_UNIT_COLUMN, "Can not find meas value unit column."},
    {UOBTableImporter::NO_SD_UNIT_COLUMN, "Can not find sd unit column."},
    {UOBTableImporter::WRONG_TABLE_TYPE, "Table type is not correct."},
    {UOBTableImporter::BLANK_AUTHOR_NAME, "Author name can not be blank."},
    {UOBTableImporter::INVALID_SD_TYPE, "Invalid sd type."},
    {UOBTableImporter::INVALID_VALUE_UNIT, "Invalid meas value unit."},
    {UOBTableImporter::INVALID_SD_UNIT, "Invalid sd unit."},
    {UOBTableImporter::INVALID_ROW_NUM, "Invalid row num."},
    {UOBTableImporter::NO_GA_COLUMN, "Can not find ga column."},
    {UOBTableImporter::NO_MIN_COLUMN, "Can not find min column."},
    {UOBTableImporter::NO_MEAS_VALUE_COLUMN, "Can not find meas value column."},
    {UOBTableImporter::NO_MAX_COLUMN, "Can not find max column."},
    {UOBTableImporter::NO_SD_MINUS_COLUMN, "Can not find sd minus column."},
    {UOBTableImporter::NO_SD_PLUS_COLUMN, "Can not find sd plus column."},
};

// Header text -> column; a text found twice names its later column.
std::map<std::string, int32_t> HeaderColumns(const ColumnMap& map_line)
{
    std::map<std::string, int32_t> map_columns;
    for (const auto& column : map_line)
        map_columns[column.second] = column.first;
    return map_columns;
}

// The line's value under a header, or null when the header or the value is
// missing.
const std::string* ValueUnder(const std::map<std::string, int32_t>& map_head, const ColumnMap& map_line,
                              const char* sz_header)
{
    auto it_head = map_head.find(sz_header);
    if (it_head == map_head.end())
        return nullptr;
    auto it_value = map_line.find(it_head->second);
    return it_value != map_line.end() ? &it_value->second : nullptr;
}

// The next line split into columns; no columns past the end of the file.
ColumnMap ReadColumns(UFile& file)
{
    ColumnMap map_line;
    std::string str_line;
    if (UMeasCSVToolKit::ReadOneLine(file, str_line))
        UMeasCSVToolKit::ResolveLineData(str_line, map_line);
    return map_line;
}

std::string ColumnText(const ColumnMap& map_line, int32_t n_column)
{
    auto it = map_line.find(n_column);
    return it != map_line.end() ? it->second : std::string();
}

float Fraction(const ColumnMap& map_line, int32_t n_column)
{
    return static_cast<float>(UMeasCSVToolKit::ReadFraction(ColumnText(map_line, n_column)));
}

// Whole numbers of the 16-bit row fields, kept within the field's range.
template <class T>
T Whole(const ColumnMap& map_line, int32_t n_column)
{
    const int32_t n_value = UMeasCSVToolKit::ReadInteger(ColumnText(map_line, n_column));
    return static_cast<T>(std::clamp<int32_t>(n_value, std::numeric_limits<T>::min(), std::numeric_limits<T>::max()));
}

// Binary search needs the rows ascending by the searched column.
template <class Row, class Key>
bool IsAscending(const std::vector<Row>& vec_rows, Key key)
{
    for (size_t i = 1; i < vec_rows.size(); ++i)
    {
        if (key(vec_rows[i]) < key(vec_rows[i - 1]))
            return false;
    }
    return true;
}

template <class Row, class Key>
void ValueRange(const std::vector<Row>& vec_rows, Key key, float& f_low, float& f_high)
{
    f_low = 100000.0f;
    f_high = 0.0f;
    for (const Row& row : vec_rows)
    {
        f_low = std::min(f_low, key(row));
        f_high = std::max(f_high, key(row));
    }
}
} // namespace

UOBTableImporter* UOBTableImporter::GetInstance()
{
    static UOBTableImporter s_instance;
    return &s_instance;
}

const char* UOBTableImporter::GetErrorText(int32_t n_code)
{
    for (const ErrorText& error : kErrorTexts)
    {
        if (error.nCode == n_code)
            return error.szText;
    }
    return nullptr;
}

void UOBTableImporter::DisplayErrorMsg(int32_t n_code)
{
    const char* sz_text = GetErrorText(n_code);
    if (sz_text == nullptr)
        return;
    // The translation only reads its key; the signature predates const.
    ZufMessageBox(NLSTranslate(const_cast<char*>(sz_text)), NLSTranslate(const_cast<char*>("Warning")));
}

int32_t UOBTableImporter::GetSDTypeFromString(const std::string& str_label)
{
    return Fmt::SDTypeOfLabel(str_label.c_str());
}

UnitType UOBTableImporter::GetUnitTypeFromString(const std::string& str_label)
{
    return Fmt::UnitOfLabel(str_label.c_str());
}

bool UOBTableImporter::IsUnitTypeCorrect(int32_t n_item_id, const std::string& str_unit)
{
    const UBaseMeasItemDefEx* p_def = UMeasDefManagerEx::GetInstance()->GetItemById(n_item_id);
    if (p_def == nullptr)
        return false;
    return p_def->GetUnit() / 1000 == GetUnitTypeFromString(str_unit) / 1000;
}

std::string UOBTableImporter::GenerateAuthorId(int32_t n_item_id, const std::string& str_author_name, bool b_ga)
{
    UMeasDefManagerEx* p_defs = UMeasDefManagerEx::GetInstance();
    UBaseMeasItemDefEx* p_def = p_defs->GetItemById(n_item_id);
    if (p_def == nullptr)
    {
        UException::Assert("p_def", "", __FILE__, __LINE__);
        return std::string();
    }
    std::string str_id = p_defs->GetMeasItemUniquename(p_def);
    if ((p_def->GetType() & 1) != 0)
    {
        // A user's item is known by its GUID: its name may change.
        const char* sz_guid = p_defs->FindGuidFromId(n_item_id);
        if (sz_guid != nullptr)
            str_id = sz_guid;
        else
            ZUF_ASSERT(false);
    }
    return str_id + (b_ga ? "_GA_" : "_FG_") + str_author_name;
}

int32_t UOBTableImporter::ResolveHead(UFile& file, int32_t n_item_id, bool b_ga, TableData& data, int32_t& n_rows,
                                      std::vector<int32_t>& vec_row_columns)
{
    const auto map_head = HeaderColumns(ReadColumns(file));
    struct Required
    {
        const char* szHeader;
        int32_t nCode;
    };
    const Required head_columns[] = {{Fmt::s_szTableType, NO_TABLE_TYPE_COLUMN},
                                     {Fmt::s_szAuthorName, NO_AUTHOR_NAME_COLUMN},
                                     {Fmt::s_szSDType, NO_SD_TYPE_COLUMN},
                                     {Fmt::s_szValueUnit, NO_VALUE_UNIT_COLUMN},
                                     {Fmt::s_szSDUnit, NO_SD_UNIT_COLUMN}};
    for (const Required& column : head_columns)
    {
        // Days are the spread unit of every GA table: only growth tables
        // name theirs.
        if (b_ga && column.nCode == NO_SD_UNIT_COLUMN)
            continue;
        if (map_head.count(column.szHeader) == 0)
            return column.nCode;
    }

    const ColumnMap map_values = ReadColumns(file);
    const std::string* p_type = ValueUnder(map_head, map_values, Fmt::s_szTableType);
    if (p_type == nullptr || *p_type != (b_ga ? Fmt::s_szGATable : Fmt::s_szFGTable))
        return WRONG_TABLE_TYPE;
    const std::string* p_author = ValueUnder(map_head, map_values, Fmt::s_szAuthorName);
    data.strAuthorName = p_author != nullptr ? UMeasBasicUtils::GetTrimedString(*p_author) : std::string();
    if (data.strAuthorName.empty())
        return BLANK_AUTHOR_NAME;
    const std::string* p_sd_type = ValueUnder(map_head, map_values, Fmt::s_szSDType);
    data.nSDType = p_sd_type != nullptr ? GetSDTypeFromString(*p_sd_type) : -1;
    if (data.nSDType < 0)
        return INVALID_SD_TYPE;
    const std::string* p_unit = ValueUnder(map_head, map_values, Fmt::s_szValueUnit);
    if (p_unit == nullptr || !IsUnitTypeCorrect(n_item_id, *p_unit))
        return INVALID_VALUE_UNIT;
    data.eValueUnit = GetUnitTypeFromString(*p_unit);
    data.eSDUnit = data.eValueUnit;
    if (!b_ga)
    {
        const std::string* p_sd_unit = ValueUnder(map_head, map_values, Fmt::s_szSDUnit);
        if (p_sd_unit != nullptr && !p_sd_unit->empty())
        {
            if (!IsUnitTypeCorrect(n_item_id, *p_sd_unit))
                return INVALID_SD_UNIT;
            data.eSDUnit = GetUnitTypeFromString(*p_sd_unit);
        }
    }

    ReadColumns(file); // line 3 holds nothing the table needs
    const ColumnMap map_count = ReadColumns(file);
    auto it_count = map_count.find(1);
    if (it_count == map_count.end())
        return INVALID_ROW_NUM;
    n_rows = UMeasCSVToolKit::ReadInteger(it_count->second);
    if (n_rows < 1 || n_rows > Fmt::s_nMaxRowNum)
        return INVALID_ROW_NUM;

    const auto map_row_head = HeaderColumns(ReadColumns(file));
    const std::vector<Required> row_columns =
        b_ga ? std::vector<Required>{{Fmt::s_szGA, NO_GA_COLUMN},
                                     {Fmt::s_szSDMinus, NO_SD_MINUS_COLUMN},
                                     {Fmt::s_szMeasValue, NO_MEAS_VALUE_COLUMN},
                                     {Fmt::s_szSDPlus, NO_SD_PLUS_COLUMN}}
             : std::vector<Required>{{Fmt::s_szGA, NO_GA_COLUMN},
                                     {Fmt::s_szMin, NO_MIN_COLUMN},
                                     {Fmt::s_szMeasValue, NO_MEAS_VALUE_COLUMN},
                                     {Fmt::s_szMax, NO_MAX_COLUMN}};
    vec_row_columns.clear();
    for (const Required& column : row_columns)
    {
        auto it = map_row_head.find(column.szHeader);
        if (it == map_row_head.end())
            return column.nCode;
        vec_row_columns.push_back(it->second);
    }
    return IMPORT_OK;
}

int32_t UOBTableImporter::ResolveGAData(UFile& file, const char*, int32_t n_item_id, TableData& data)
{
    int32_t n_rows = 0;
    std::vector<int32_t> vec_columns; // GA, SD(-), Meas Value, SD(+)
    const int32_t n_code = ResolveHead(file, n_item_id, true, data, n_rows, vec_columns);
    if (n_code != IMPORT_OK)
        return n_code;
    data.vGARows.clear();
    for (int32_t i = 0; i < n_rows; ++i)
    {
        const ColumnMap map_line = ReadColumns(file);
        if (UMeasCSVToolKit::IsAllMapStringBlank(map_line))
            continue;
        UGATableItem row;
        row.nGA = Whole<uint16_t>(map_line, vec_columns[0]);
        row.nSdMinus = Whole<int16_t>(map_line, vec_columns[1]);
        row.fMeasValue = Fraction(map_line, vec_columns[2]);
        row.nSdPlus = Whole<int16_t>(map_line, vec_columns[3]);
        data.vGARows.push_back(row);
    }
    if (!IsAscending(data.vGARows, [](const UGATableItem& row) { return row.fMeasValue; }))
        return INVALID_ROW_NUM;
    return IMPORT_OK;
}

int32_t UOBTableImporter::ResolveFGData(UFile& file, const char*, int32_t n_item_id, TableData& data)
{
    int32_t n_rows = 0;
    std::vector<int32_t> vec_columns; // GA, Min, Meas Value, Max
    const int32_t n_code = ResolveHead(file, n_item_id, false, data, n_rows, vec_columns);
    if (n_code != IMPORT_OK)
        return n_code;
    data.vFGRows.clear();
    for (int32_t i = 0; i < n_rows; ++i)
    {
        const ColumnMap map_line = ReadColumns(file);
        if (UMeasCSVToolKit::IsAllMapStringBlank(map_line))
            continue;
        UFGTableItem row;
        row.nGA = Whole<uint16_t>(map_line, vec_columns[0]);
        row.fLow = Fraction(map_line, vec_columns[1]);
        row.fMean = Fraction(map_line, vec_columns[2]);
        row.fHigh = Fraction(map_line, vec_columns[3]);
        data.vFGRows.push_back(row);
    }
    if (!IsAscending(data.vFGRows, [](const UFGTableItem& row) { return row.nGA; }))
        return INVALID_ROW_NUM;
    return IMPORT_OK;
}

UCustomObTable* UOBTableImporter::ImportCustomObTable(const char* sz_path, int32_t n_item_id, bool b_ga)
{
    UFile file;
    if (sz_path == nullptr || !file.Open(sz_path, kOpenForReading))
        return nullptr;
    TableData data;
    const int32_t n_code =
        b_ga ? ResolveGAData(file, sz_path, n_item_id, data) : ResolveFGData(file, sz_path, n_item_id, data);
    file.Close();
    if (n_code != IMPORT_OK)
    {
        DisplayErrorMsg(n_code);
        return nullptr;
    }

    const std::string str_author_id = GenerateAuthorId(n_item_id, data.strAuthorName, b_ga);
    auto p_bundle = std::make_unique<UCustomObTable>(n_item_id, str_author_id, data.strAuthorName);
    UOBTableInfo info;
    info.eValueUnit = data.eValueUnit;
    info.eSDType = static_cast<USDType>(data.nSDType);
    info.strAuthorId = str_author_id;
    info.nMeasId = n_item_id;
    info.eGAUnit = 21000;
    std::unique_ptr<UObTable> p_table;
    if (b_ga)
    {
        ValueRange(data.vGARows, [](const UGATableItem& row) { return row.fMeasValue; }, info.fLowLimit,
                   info.fHighLimit);
        info.nItemNum = static_cast<int32_t>(data.vGARows.size());
        info.eSDUnit = 21000;
        p_table = std::make_unique<UGATable>(info, data.vGARows.data());
    }
    else
    {
        ValueRange(data.vFGRows, [](const UFGTableItem& row) { return row.fMean; }, info.fLowLimit, info.fHighLimit);
        info.nItemNum = static_cast<int32_t>(data.vFGRows.size());
        info.eSDUnit = data.eSDUnit;
        p_table = std::make_unique<UFGTable>(info, data.vFGRows.data());
    }
    p_bundle->AddTable(p_table.get());
    p_bundle->SetDefaultSDType(b_ga ? UObTableItem::GA_TABLE : UObTableItem::FG_TABLE, data.nSDType);
    return p_bundle.release();
}
