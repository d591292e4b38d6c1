#pragma once

#include "GaugeworkExport.h"
#include "UObTableItem.h"

class UCustomObFormulaInfo;
class UStringArray;
struct UCustomObFormula;

// Writes a custom OB formula as a custom table and formula file: text, one
// value per line, every line ended by CR LF; the first line "FORMULA".
class GAUGEWORK_EXPORT UOBPresetFileTool
{
public:
    // The longest author name and expression a file carries.
    static constexpr int s_nMaxAuthorName = 32;
    static constexpr int s_nMaxExpression = 199;
    static constexpr const char* s_szFormulaKind = "FORMULA";
    static constexpr const char* s_szTableKind = "TABLE";

    UOBPresetFileTool() = delete;

    // The table type given (not the record's own) goes into the file; a
    // folder or file that cannot be made leaves no file and no message. The
    // file is replaced as a whole.
    static void ExportFormula(UObTableItem::UObTableType e_table_type, const UCustomObFormulaInfo& formula,
                              const char* sz_path);
    // Appends one formula block: the variable count, the variables' item
    // ids, their units, the expression.
    static void WriteFormula(UStringArray& lines, const UCustomObFormula& formula);
};
