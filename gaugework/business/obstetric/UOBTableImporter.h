#pragma once

#include "GaugeworkExport.h"
#include "UFGTableItem.h"
#include "UGATableItem.h"
#include "UUnitConverter.h"

#include <cstdint>
#include <string>
#include <vector>

class UCustomObTable;
class UFile;

// Reads one gestational-age or growth table from an OB table file (the
// file's first block) and makes a new table bundle of the user's for a
// measurement item from it. The first check that fails shows its message
// and nothing is made. Holds no state.
class GAUGEWORK_EXPORT UOBTableImporter
{
public:
    // What ResolveGAData and ResolveFGData answer: 0, or the first check
    // that failed.
    enum ErrorCode : int32_t
    {
        IMPORT_OK = 0,
        NO_TABLE_TYPE_COLUMN = 2,
        NO_AUTHOR_NAME_COLUMN = 3,
        NO_SD_TYPE_COLUMN = 4,
        NO_VALUE_UNIT_COLUMN = 5,
        NO_SD_UNIT_COLUMN = 6,
        WRONG_TABLE_TYPE = 7,
        BLANK_AUTHOR_NAME = 8,
        INVALID_SD_TYPE = 9,
        INVALID_VALUE_UNIT = 10,
        INVALID_SD_UNIT = 11,
        INVALID_ROW_NUM = 12,
        NO_GA_COLUMN = 13,
        NO_MIN_COLUMN = 14,
        NO_MEAS_VALUE_COLUMN = 15,
        NO_MAX_COLUMN = 16,
        NO_SD_MINUS_COLUMN = 17,
        NO_SD_PLUS_COLUMN = 18,
    };

    // What a file holds before the table is made of it.
    struct TableData
    {
        std::string strAuthorName;
        int32_t nSDType = 0;
        UnitType eValueUnit = 0;
        UnitType eSDUnit = 0; // growth tables
        std::vector<UGATableItem> vGARows;
        std::vector<UFGTableItem> vFGRows;
    };

    static UOBTableImporter* GetInstance();

    // A new bundle owned by the caller, or null: silently when the file
    // cannot be opened, after the failed check's message otherwise.
    UCustomObTable* ImportCustomObTable(const char* sz_path, int32_t n_item_id, bool b_ga);

    // The message of a code, untranslated; null for a code without one.
    static const char* GetErrorText(int32_t n_code);

private:
    UOBTableImporter() = default;

    int32_t ResolveGAData(UFile& file, const char* sz_path, int32_t n_item_id, TableData& data);
    int32_t ResolveFGData(UFile& file, const char* sz_path, int32_t n_item_id, TableData& data);
    // Lines 1 to 5 and the row count; the columns of line 5 come back in
    // the order the kind's row columns are read.
    int32_t ResolveHead(UFile& file, int32_t n_item_id, bool b_ga, TableData& data, int32_t& n_rows,
                        std::vector<int32_t>& vec_row_columns);
    void DisplayErrorMsg(int32_t n_code);

    static int32_t GetSDTypeFromString(const std::string& str_label);
    static UnitType GetUnitTypeFromString(const std::string& str_label);
    static bool IsUnitTypeCorrect(int32_t n_item_id, const std::string& str_unit);
    static std::string GenerateAuthorId(int32_t n_item_id, const std::string& str_author_name, bool b_ga);
};
