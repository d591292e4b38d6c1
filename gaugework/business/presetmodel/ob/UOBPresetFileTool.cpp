/*
 * Builds a formula file in memory, line by line, and writes it in one go at the end. ExportFormula
 * appends the header values, then calls WriteFormula for the calculated, upper and lower formulas.
 * The lines carry no labels, so their order is the format: a value moved or left out shifts the
 * meaning of those after it.
 */
#include "UOBPresetFileTool.h"

#include "CStringFunctions.h"
#include "UAtomicFileReplace.h"
#include "UCustomObFormulaInfo.h"
#include "UException.h"
#include "UFileUtil.h"
#include "UString.h"
#include "UStringArray.h"
#include "UTextFileTool.h"

#include <algorithm>
#include <string>

namespace
{
std::string IntLine(int32_t n_value)
{
    // Room enough for the longest value, -2147483648, which takes 12 characters with its
    // terminator.
    char sz_buf[16];
    return Itoa(n_value, sz_buf);
}

// A text of one line: a line end inside it would break the file's layout.
std::string TextLine(const std::string& str_text, size_t n_max)
{
    std::string str_line;
    for (char c : str_text)
        if (c != '\r' && c != '\n')
            str_line.push_back(c);
    return str_line.substr(0, n_max);
}

void Append(UStringArray& lines, const std::string& str_line) { lines.insert(UString(str_line.c_str()), static_cast<int>(str_line.size())); }
} // namespace

void UOBPresetFileTool::WriteFormula(UStringArray& lines, const UCustomObFormula& formula)
{
    // Clamped to the two variables a formula record has, so a count of 5 is written as 2 and
    // nothing past ids[1] is read. A block has 2 + 2 * count lines: six for two variables, two for
    // none.
    const int32_t n_count = std::clamp(formula.m_nVariableNum, 0, 2);
    const int32_t ids[2] = {formula.nItemId1, formula.nItemId2};
    const UnitType units[2] = {formula.eUnit1, formula.eUnit2};
    Append(lines, IntLine(n_count));
    for (int32_t i = 0; i < n_count; ++i)
        Append(lines, IntLine(ids[i]));
    for (int32_t i = 0; i < n_count; ++i)
        Append(lines, IntLine(units[i]));
    Append(lines, TextLine(formula.strExpression, s_nMaxExpression));
}

void UOBPresetFileTool::ExportFormula(UObTableItem::UObTableType e_table_type, const UCustomObFormulaInfo& formula,
                                      const char* sz_path)
{
    if (sz_path == nullptr || !UFileUtil().MakeDirForFullPathFileName(sz_path))
        return;
    UStringArray lines;
    Append(lines, s_szFormulaKind);
    if (e_table_type == UObTableItem::GA_TABLE || e_table_type == UObTableItem::FG_TABLE)
        Append(lines, IntLine(e_table_type));
    else
    {
        // Should the assertion return, a type line is still written, so the lines after it keep
        // their places.
        UException::Assert("false", "", __FILE__, __LINE__);
        Append(lines, IntLine(UObTableItem::UNDEF_TABLE));
    }
    Append(lines, IntLine(formula.nMeasItemId));
    Append(lines, TextLine(formula.strAuthorName, s_nMaxAuthorName));
    Append(lines, IntLine(formula.eCalcUnitType));
    Append(lines, IntLine(formula.eSDType));
    Append(lines, IntLine(formula.eSDUnitType));
    WriteFormula(lines, formula.calcFormula);
    WriteFormula(lines, formula.upperFormula);
    WriteFormula(lines, formula.lowerFormula);
    std::string str_content;
    for (int i = 0; i < lines.size(); ++i)
    {
        str_content += lines[i];
        str_content += UTextFileTool::m_sReturnSymbol;
    }
    UAtomicFileReplace::Replace(sz_path, str_content);
}
