#include "UObAddFormulaDataInterface.h"

#include "UCustomAuthorIdVerifier.h"
#include "UCustomObFormulaInfo.h"
#include "UCustomObTable.h"
#include "UCustomObTableAllocator.h"
#include "UFGTable.h"
#include "UGACalculator.h"
#include "UGATable.h"
#include "UOBPresetDataInterface.h"
#include "UOBPresetFileTool.h"
#include "UPresetModelUtil.h"
#include "UQueryOBTableInfo.h"
#include "USelectionPromptManager.h"
#include "UString.h"
#include "UStringArray.h"
#include "UTextFileTool.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace
{
using Util = UPresetModelUtil;
using DataType = UOBPresetDataInterface::DataInterfaceType;

// The header lines of a TABLE file and where its rows start.
constexpr int kTableTypeLine = 1;
constexpr int kTableInfoLine = 2;
constexpr int kTableRowsLine = 11;
constexpr int kRowLines = 4;
constexpr int kFormulaBlocksLine = 7;

// The line at an index; the empty text past the last line.
const char* LineAt(const UStringArray& lines, int n_index)
{
    const char* sz_line = lines[n_index];
    return sz_line != nullptr ? sz_line : "";
}

const char* SkipBlanks(const char* p)
{
    while (*p == ' ' || *p == '\t')
        ++p;
    return p;
}

// The whole number at the start of a line (blanks, a sign, digits; the rest
// ignored), held within 32 bits; 0 without one.
int32_t IntAt(const UStringArray& lines, int& n_index)
{
    const char* p = SkipBlanks(LineAt(lines, n_index++));
    const bool b_negative = *p == '-';
    if (*p == '-' || *p == '+')
        ++p;
    int64_t n_value = 0;
    // The cap of 2^32 on each step keeps the product far from 64-bit overflow however many digits
    // follow, and still lies outside the 32-bit range, so the clamp below ends at the limit:
    // 99999999999 gives 2147483647 and -99999999999 gives -2147483648.
    for (; *p >= '0' && *p <= '9'; ++p)
        n_value = std::min<int64_t>(n_value * 10 + (*p - '0'), int64_t{1} << 32);
    if (b_negative)
        n_value = -n_value;
    return static_cast<int32_t>(std::clamp<int64_t>(n_value, std::numeric_limits<int32_t>::min(),
                                                    std::numeric_limits<int32_t>::max()));
}

// Reads through IntAt and holds the result within T instead of letting it wrap: 70000 becomes
// 65535 as uint16_t, -5 becomes 0, and 40000 becomes 32767 as int16_t.
template <class T>
T SmallIntAt(const UStringArray& lines, int& n_index)
{
    return static_cast<T>(
        std::clamp<int32_t>(IntAt(lines, n_index), std::numeric_limits<T>::min(), std::numeric_limits<T>::max()));
}

// The decimal fraction at the start of a line (blanks, a sign, digits, a
// point and digits; no exponent), in any locale; 0 without one or beyond
// the range of a float.
float FractionAt(const UStringArray& lines, int& n_index)
{
    const char* p_begin = SkipBlanks(LineAt(lines, n_index++));
    const char* p = p_begin;
    if (*p == '-' || *p == '+')
        ++p;
    // The scan fixes where the number ends, so from_chars sees nothing after it: 1.5e3 gives 1.5,
    // while .5 and 5. are both accepted.
    const char* p_digits = p;
    while (*p >= '0' && *p <= '9')
        ++p;
    bool b_digits = p != p_digits;
    if (*p == '.')
    {
        const char* p_fraction = ++p;
        while (*p >= '0' && *p <= '9')
            ++p;
        b_digits = b_digits || p != p_fraction;
    }
    if (!b_digits)
        return 0.0f;
    // from_chars takes no leading '+'.
    const char* p_number = *p_begin == '+' ? p_begin + 1 : p_begin;
    double d_value = 0.0;
    const auto result = std::from_chars(p_number, p, d_value, std::chars_format::fixed);
    // The range is tested before the cast to float, and the negated comparison would also refuse a
    // NaN.
    if (result.ec != std::errc() || !(std::fabs(d_value) <= std::numeric_limits<float>::max()))
        return 0.0f;
    return static_cast<float>(d_value);
}

// Cuts the line to at most n_max bytes and, like the number readers, moves the index on even when
// the line is missing.
std::string TextAt(const UStringArray& lines, int& n_index, size_t n_max)
{
    return std::string(LineAt(lines, n_index++)).substr(0, n_max);
}

void ShowError(const char* sz_key) { ZufErrorBox(Util::TranslateKey(sz_key)); }

void ShowWarning(const char* sz_key) { ZufMessageBox(Util::TranslateKey(sz_key), Util::TranslateKey("Warning")); }
} // namespace

UObAddFormulaDataInterface::UObAddFormulaDataInterface(UOBPresetDataInterface* p_data_interface, int32_t n_item_id)
    : m_pDataInterface(p_data_interface), m_nItemId(n_item_id)
{
}

UObAddFormulaDataInterface::~UObAddFormulaDataInterface() = default;

// The two EFW ids stand in for each other, so a file made for one can be imported into the other;
// otherwise the ids must be equal.
bool UObAddFormulaDataInterface::IsItemAccepted(int32_t n_file_item) const
{
    if (n_file_item == m_nItemId)
        return true;
    const bool b_file_efw = n_file_item == s_nEFWItemId || n_file_item == s_nEFW2ItemId;
    const bool b_own_efw = m_nItemId == s_nEFWItemId || m_nItemId == s_nEFW2ItemId;
    return b_file_efw && b_own_efw;
}

// Works in place on the first n_count entries; with old id 10 and new id 11, {10, 7} becomes {11,
// 7}.
void UObAddFormulaDataInterface::CorrectFormula(int32_t* p_ids, int32_t n_count, int32_t n_new_id, int32_t n_old_id)
{
    if (p_ids == nullptr)
        return;
    for (int32_t i = 0; i < n_count; ++i)
        if (p_ids[i] == n_old_id)
            p_ids[i] = n_new_id;
}

bool UObAddFormulaDataInterface::ImportTableOrFormula(const char* sz_path)
{
    UStringArray lines;
    if (sz_path != nullptr)
        UTextFileTool::ReadFile(sz_path, lines);
    if (lines.size() > 0 && std::strcmp(lines[0], UOBPresetFileTool::s_szTableKind) == 0)
        return ImportTable(lines);
    if (lines.size() > 0 && std::strcmp(lines[0], UOBPresetFileTool::s_szFormulaKind) == 0)
        return ImportFormula(lines);
    ShowWarning("Invalid custom table or formula file!");
    return false;
}

bool UObAddFormulaDataInterface::ImportTable(const UStringArray& lines)
{
    int n_index = kTableTypeLine;
    switch (IntAt(lines, n_index))
    {
    case UObTableItem::GA_TABLE: return ImportGATable(lines);
    case UObTableItem::FG_TABLE: return ImportFGTable(lines);
    default: ShowError("Error custom table file!"); return false;
    }
}

bool UObAddFormulaDataInterface::ImportGATable(const UStringArray& lines) { return ImportOneTable(lines, true); }

bool UObAddFormulaDataInterface::ImportFGTable(const UStringArray& lines) { return ImportOneTable(lines, false); }

void UObAddFormulaDataInterface::ReadTableInfo(const UStringArray& lines, int& n_index, UOBTableInfo& info)
{
    info.fLowLimit = FractionAt(lines, n_index);
    info.fHighLimit = FractionAt(lines, n_index);
    info.eValueUnit = IntAt(lines, n_index);
    info.eSDType = static_cast<USDType>(IntAt(lines, n_index));
    info.nItemNum = IntAt(lines, n_index);
    ++n_index; // the author name, which the table itself does not carry
    info.nMeasId = IntAt(lines, n_index);
    info.eGAUnit = IntAt(lines, n_index);
    info.eSDUnit = IntAt(lines, n_index);
    info.strAuthorId.clear();
}

void UObAddFormulaDataInterface::ReadGATableItem(const UStringArray& lines, int& n_index, UGATableItem& row)
{
    row.fMeasValue = FractionAt(lines, n_index);
    row.nSdMinus = SmallIntAt<int16_t>(lines, n_index);
    row.nGA = SmallIntAt<uint16_t>(lines, n_index);
    row.nSdPlus = SmallIntAt<int16_t>(lines, n_index);
}

void UObAddFormulaDataInterface::ReadFGTableItem(const UStringArray& lines, int& n_index, UFGTableItem& row)
{
    row.nGA = SmallIntAt<uint16_t>(lines, n_index);
    row.fLow = FractionAt(lines, n_index);
    row.fMean = FractionAt(lines, n_index);
    row.fHigh = FractionAt(lines, n_index);
}

bool UObAddFormulaDataInterface::ImportOneTable(const UStringArray& lines, bool b_ga)
{
    int n_index = kTableInfoLine;
    UOBTableInfo info;
    ReadTableInfo(lines, n_index, info);
    int n_name_line = kTableInfoLine + 5;
    const std::string str_author_name = TextAt(lines, n_name_line, UCustomObTable::s_nMaxAuthorName);
    // A negative row count or an SD type outside its range cannot make a
    // table: the file is refused rather than guessed at.
    if (info.nItemNum < 0 || !IsValidSDType(info.eSDType))
    {
        ShowError("Error custom table file!");
        return false;
    }
    // Without a data interface the kind falls back to FWDataInterface, which matches neither table
    // kind. The check below then refuses the file, so m_pDataInterface is set by the time of the
    // post.
    const DataType e_kind = m_pDataInterface != nullptr ? m_pDataInterface->GetDataType() : DataType::FWDataInterface;
    if (e_kind != (b_ga ? UOBPresetDataInterface::GADataInterface : UOBPresetDataInterface::FGDataInterface) ||
        !IsItemAccepted(info.nMeasId))
    {
        ShowWarning("Failed! Table not Matched!");
        return false;
    }
    info.nMeasId = m_nItemId;
    // Rows that start past the last line are not made: a count the file
    // does not hold asks for nothing that can be read. The empty text after
    // the file's last line end starts no row.
    n_index = kTableRowsLine;
    int n_lines = lines.size();
    if (n_lines > 0 && *LineAt(lines, n_lines - 1) == '\0')
        --n_lines;
    const int n_rows_present = std::max(0, (n_lines - kTableRowsLine + kRowLines - 1) / kRowLines);
    const int n_rows = std::min(info.nItemNum, n_rows_present);
    // Has to be corrected before the table is built, as its constructor gets only this count and a
    // bare row pointer.
    info.nItemNum = n_rows;
    std::unique_ptr<UObTable> p_table;
    if (b_ga)
    {
        std::vector<UGATableItem> vec_rows(static_cast<size_t>(n_rows));
        for (UGATableItem& row : vec_rows)
            ReadGATableItem(lines, n_index, row);
        p_table = std::make_unique<UGATable>(info, vec_rows.data());
    }
    else
    {
        std::vector<UFGTableItem> vec_rows(static_cast<size_t>(n_rows));
        for (UFGTableItem& row : vec_rows)
            ReadFGTableItem(lines, n_index, row);
        p_table = std::make_unique<UFGTable>(info, vec_rows.data());
    }
    UCustomObTable* p_custom =
        UCustomObTableAllocator::Instance()->AllocateOneTable(m_nItemId, "", str_author_name.c_str());
    p_custom->AddTable(p_table.get(), "");
    m_pDataInterface->PostOperationMessage(p_custom);
    return true;
}

// Reads one block: the variable count, the item ids, the units and the expression, one per line. A
// count of 2 takes six lines and a count of 0 takes two, so a count outside 0 to 2 ends the
// reading, as the start of the next block would be unknown.
bool UObAddFormulaDataInterface::ReadFormula(const UStringArray& lines, int& n_index, UCustomObFormula& formula)
{
    const int32_t n_count = IntAt(lines, n_index);
    if (n_count < 0 || n_count > 2)
        return false;
    formula.m_nVariableNum = n_count;
    int32_t* ids[2] = {&formula.nItemId1, &formula.nItemId2};
    UnitType* units[2] = {&formula.eUnit1, &formula.eUnit2};
    for (int32_t i = 0; i < n_count; ++i)
        *ids[i] = IntAt(lines, n_index);
    for (int32_t i = 0; i < n_count; ++i)
        *units[i] = IntAt(lines, n_index);
    formula.strExpression = TextAt(lines, n_index, UOBPresetFileTool::s_nMaxExpression);
    return true;
}

bool UObAddFormulaDataInterface::ImportFormula(const UStringArray& lines)
{
    // Held by the unique_ptr so that each early return frees it; release at the end gives the bare
    // pointer to the data interface.
    auto p_formula = std::make_unique<UCustomObFormulaInfo>();
    p_formula->bNewAdded = true;
    p_formula->bImported = true;
    int n_index = 1;
    const int32_t n_type = IntAt(lines, n_index);
    p_formula->eTableType = static_cast<UObTableItem::UObTableType>(
        n_type == UObTableItem::GA_TABLE || n_type == UObTableItem::FG_TABLE ? n_type : UObTableItem::UNDEF_TABLE);
    p_formula->nMeasItemId = IntAt(lines, n_index);
    p_formula->strAuthorName = TextAt(lines, n_index, UCustomObFormulaInfo::s_nMaxAuthorName);
    p_formula->eCalcUnitType = IntAt(lines, n_index);
    p_formula->eSDType = IntAt(lines, n_index);
    p_formula->eSDUnitType = IntAt(lines, n_index);
    n_index = kFormulaBlocksLine;
    // The blocks after the first have no fixed place: each starts where the one before ended, so
    // the order of the calls matters and && stops at the first bad one.
    const bool b_blocks = ReadFormula(lines, n_index, p_formula->calcFormula) &&
                          ReadFormula(lines, n_index, p_formula->upperFormula) &&
                          ReadFormula(lines, n_index, p_formula->lowerFormula);
    const DataType e_kind = m_pDataInterface != nullptr ? m_pDataInterface->GetDataType() : DataType::FWDataInterface;
    if (e_kind == UOBPresetDataInterface::FWDataInterface || !b_blocks || !IsValidSDType(p_formula->eSDType))
    {
        ShowError("Error custom formula file!");
        return false;
    }
    const int32_t n_wanted = e_kind == UOBPresetDataInterface::GADataInterface ? UObTableItem::GA_TABLE : UObTableItem::FG_TABLE;
    if (n_type != n_wanted || !IsItemAccepted(p_formula->nMeasItemId))
    {
        ShowError("Failed! Formula not Matched!");
        return false;
    }
    if (p_formula->nMeasItemId != m_nItemId)
    {
        // Kept before the overwrite because the operands still name it. Operands that refer to the
        // measured item itself must follow it to the new id, while others stay as read.
        const int32_t n_file_item = p_formula->nMeasItemId;
        p_formula->nMeasItemId = m_nItemId;
        for (UCustomObFormula* p : {&p_formula->calcFormula, &p_formula->upperFormula, &p_formula->lowerFormula})
        {
            int32_t ids[2] = {p->nItemId1, p->nItemId2};
            CorrectFormula(ids, p->m_nVariableNum, m_nItemId, n_file_item);
            p->nItemId1 = ids[0];
            p->nItemId2 = ids[1];
        }
    }
    m_pDataInterface->PostOperationFormulaMessage(p_formula.release());
    return true;
}

void UObAddFormulaDataInterface::AddTable(const char* sz_author_id, const char* sz_author_name)
{
    UCustomObTable* p_table = UCustomObTableAllocator::Instance()->AllocateOneTable(
        m_nItemId, sz_author_id != nullptr ? sz_author_id : "", sz_author_name != nullptr ? sz_author_name : "");
    if (m_pDataInterface != nullptr)
        m_pDataInterface->PostOperationMessage(p_table);
}

void UObAddFormulaDataInterface::AddFormula(const char* sz_author_id, const char* sz_author_name)
{
    // The interface is checked before the allocation, since the raw pointer is given over to it
    // and nothing here would free the object.
    if (m_pDataInterface == nullptr)
        return;
    auto* p_formula = new UCustomObFormulaInfo();
    p_formula->eTableType = UObTableItem::UNDEF_TABLE;
    p_formula->nMeasItemId = m_nItemId;
    p_formula->strAuthorName = std::string(sz_author_name != nullptr ? sz_author_name : "")
                                   .substr(0, UCustomObFormulaInfo::s_nMaxAuthorName);
    p_formula->strAuthorId = sz_author_id != nullptr ? sz_author_id : "";
    p_formula->bNewAdded = true;
    // This is the one path that leaves the flag false; file imports and copies set it.
    p_formula->bImported = false;
    m_pDataInterface->PostOperationFormulaMessage(p_formula);
}

// Tries three sources in turn: a custom formula, the tables the calculator returns for the author,
// and the custom table held by the data interface. The copy is posted under the new name and
// without the source's author id.
bool UObAddFormulaDataInterface::CopyAnExistedTable(const char* sz_src_author_id, const char* sz_new_name)
{
    if (m_pDataInterface == nullptr || sz_src_author_id == nullptr)
        return false;
    const std::string str_name =
        std::string(sz_new_name != nullptr ? sz_new_name : "").substr(0, UCustomObTable::s_nMaxAuthorName);
    if (m_pDataInterface->IsCustomFormula(sz_src_author_id))
    {
        // The id may name a formula of another item: nothing of this item
        // to copy then.
        const UCustomObFormulaInfo* p_src = m_pDataInterface->GetOneCustomObFormula(m_nItemId, sz_src_author_id);
        if (p_src == nullptr)
            return false;
        // Copied field by field and without the author id, so that the copy does not pass for its
        // source.
        auto* p_copy = new UCustomObFormulaInfo();
        p_copy->eTableType = p_src->eTableType;
        p_copy->nMeasItemId = p_src->nMeasItemId;
        p_copy->eCalcUnitType = p_src->eCalcUnitType;
        p_copy->eSDType = p_src->eSDType;
        p_copy->eSDUnitType = p_src->eSDUnitType;
        p_copy->calcFormula = p_src->calcFormula;
        p_copy->upperFormula = p_src->upperFormula;
        p_copy->lowerFormula = p_src->lowerFormula;
        p_copy->strAuthorName = str_name;
        p_copy->bNewAdded = true;
        p_copy->bImported = true;
        m_pDataInterface->PostOperationFormulaMessage(p_copy);
        return true;
    }
    const DataType e_kind = m_pDataInterface->GetDataType();
    const auto e_type = e_kind == UOBPresetDataInterface::GADataInterface   ? UObTableItem::GA_TABLE
                        : e_kind == UOBPresetDataInterface::FGDataInterface ? UObTableItem::FG_TABLE
                                                                            : UObTableItem::UNDEF_TABLE;
    UCustomObTable* p_new = UCustomObTableAllocator::Instance()->AllocateOneTable(m_nItemId, "", str_name.c_str());
    UQueryOBTableInfo query;
    query.nMeasId = m_nItemId;
    query.strAuthorId = sz_src_author_id;
    query.eTableType = e_type;
    Util::Send(UGACalculator::s_nObjectId, UGACalculator::MSG_GET_OB_TABLE, 0, &query);
    const std::map<int32_t, UObTable*> map_found = query.GetAllOBTables();
    if (!map_found.empty())
    {
        for (const auto& [n_sd, p_table] : map_found)
            p_new->AddTable(p_table, "");
        m_pDataInterface->PostOperationMessage(p_new);
        return true;
    }
    // Nothing came back, so only a custom id can still be found; any other id ends here with the
    // warning.
    if (!UCustomAuthorIdVerifier::IsCustomAuthorId(sz_src_author_id))
    {
        ShowWarning("Invalid Source Table");
        return false;
    }
    const UCustomObTable* p_src = m_pDataInterface->GetOneCustomObTable(m_nItemId, sz_src_author_id);
    if (p_src == nullptr || e_type == UObTableItem::UNDEF_TABLE)
        return false;
    // Looks for the first SD type that has a table of the wanted kind. One hit is enough, as the
    // whole source is then copied at once and the method returns; without a hit the result is
    // false.
    for (int32_t n_sd = 0; n_sd < SD_TYPE_COUNT; ++n_sd)
    {
        if (p_src->GetTable(e_type, n_sd) == nullptr)
            continue;
        *p_new = *p_src;
        for (int32_t n_each = 0; n_each < SD_TYPE_COUNT; ++n_each)
            if (const UObTable* p_table = p_new->GetTable(e_type, n_each))
                p_new->AddTable(p_table, "");
        // These come after the assignment so that the source's id and name do not remain on the
        // copy.
        p_new->SetAuthorId("");
        p_new->SetAuthorName(str_name);
        p_new->SetNewAddFlag(true);
        m_pDataInterface->PostOperationMessage(p_new);
        return true;
    }
    return false;
}
