/*
 * Holds constant descriptions of the dictionary tables and hands out pointers to them by letter.
 * Both getters turn the letter into an index through IndexOf and use it on parallel arrays, so
 * entry 0 of each array must belong to A and entry 25 to Z. The arrays have static storage: the
 * pointers stay valid while the program runs and must not be freed.
 */
#include "UImeEnglishDictTables.h"

#include "DBDataType.h"
#include "UTableDef.h"

namespace
{
constexpr int ColumnCount = UImeEnglishDictTables::ColumnCount;

// One column list serves all 26 tables, so a change here changes every description. Only the ID
// row sets the first of the two closing flags. An eighth row would not compile until ColumnCount
// is raised, while a removed row would leave a default last entry that is still counted.
const UTableFieldDef kColumns[ColumnCount] = {
    {"ID", DB_INT, false, 0, nullptr, 0.0f, true, false},
    {"LETTERS", DB_STRING, false, 0, nullptr, 0.0f, false, false},
    {"WORD", DB_STRING, false, 0, nullptr, 0.0f, false, false},
    {"CONTENT", DB_STRING, false, 0, nullptr, 0.0f, false, false},
    {"COUNT", DB_INT, false, 0, nullptr, 0.0f, false, false},
    {"TYPE", DB_INT, false, 0, nullptr, 0.0f, false, false},
    {"CLICK", DB_INT, false, 0, nullptr, 0.0f, false, false},
};

// The position is the key, so the names must stay in alphabetical order: 'C' minus 'A' is 2, which
// leads to SysImeDict_C.
const char* const kNames[UImeEnglishDictTables::TableCount] = {
    "SysImeDict_A",
    "SysImeDict_B",
    "SysImeDict_C",
    "SysImeDict_D",
    "SysImeDict_E",
    "SysImeDict_F",
    "SysImeDict_G",
    "SysImeDict_H",
    "SysImeDict_I",
    "SysImeDict_J",
    "SysImeDict_K",
    "SysImeDict_L",
    "SysImeDict_M",
    "SysImeDict_N",
    "SysImeDict_O",
    "SysImeDict_P",
    "SysImeDict_Q",
    "SysImeDict_R",
    "SysImeDict_S",
    "SysImeDict_T",
    "SysImeDict_U",
    "SysImeDict_V",
    "SysImeDict_W",
    "SysImeDict_X",
    "SysImeDict_Y",
    "SysImeDict_Z"};

// Entry i takes kNames[i] and the shared columns; the other values are the same for all tables. A
// further table needs an entry here, in kNames and in kLookupColumns, a higher TableCount and a
// range in IndexOf that reaches it.
const UTableDef kTables[UImeEnglishDictTables::TableCount] = {
    {kNames[0], kColumns, ColumnCount, nullptr, 0, nullptr, nullptr, nullptr, 0, nullptr, nullptr, nullptr, 0},
    {kNames[1], kColumns, ColumnCount, nullptr, 0, nullptr, nullptr, nullptr, 0, nullptr, nullptr, nullptr, 0},
    {kNames[2], kColumns, ColumnCount, nullptr, 0, nullptr, nullptr, nullptr, 0, nullptr, nullptr, nullptr, 0},
    {kNames[3], kColumns, ColumnCount, nullptr, 0, nullptr, nullptr, nullptr, 0, nullptr, nullptr, nullptr, 0},
    {kNames[4], kColumns, ColumnCount, nullptr, 0, nullptr, nullptr, nullptr, 0, nullptr, nullptr, nullptr, 0},
    {kNames[5], kColumns, ColumnCount, nullptr, 0, nullptr, nullptr, nullptr, 0, nullptr, nullptr, nullptr, 0},
    {kNames[6], kColumns, ColumnCount, nullptr, 0, nullptr, nullptr, nullptr, 0, nullptr, nullptr, nullptr, 0},
    {kNames[7], kColumns, ColumnCount, nullptr, 0, nullptr, nullptr, nullptr, 0, nullptr, nullptr, nullptr, 0},
    {kNames[8], kColumns, ColumnCount, nullptr, 0, nullptr, nullptr, nullptr, 0, nullptr, nullptr, nullptr, 0},
    {kNames[9], kColumns, ColumnCount, nullptr, 0, nullptr, nullptr, nullptr, 0, nullptr, nullptr, nullptr, 0},
    {kNames[10], kColumns, ColumnCount, nullptr, 0, nullptr, nullptr, nullptr, 0, nullptr, nullptr, nullptr, 0},
    {kNames[11], kColumns, ColumnCount, nullptr, 0, nullptr, nullptr, nullptr, 0, nullptr, nullptr, nullptr, 0},
    {kNames[12], kColumns, ColumnCount, nullptr, 0, nullptr, nullptr, nullptr, 0, nullptr, nullptr, nullptr, 0},
    {kNames[13], kColumns, ColumnCount, nullptr, 0, nullptr, nullptr, nullptr, 0, nullptr, nullptr, nullptr, 0},
    {kNames[14], kColumns, ColumnCount, nullptr, 0, nullptr, nullptr, nullptr, 0, nullptr, nullptr, nullptr, 0},
    {kNames[15], kColumns, ColumnCount, nullptr, 0, nullptr, nullptr, nullptr, 0, nullptr, nullptr, nullptr, 0},
    {kNames[16], kColumns, ColumnCount, nullptr, 0, nullptr, nullptr, nullptr, 0, nullptr, nullptr, nullptr, 0},
    {kNames[17], kColumns, ColumnCount, nullptr, 0, nullptr, nullptr, nullptr, 0, nullptr, nullptr, nullptr, 0},
    {kNames[18], kColumns, ColumnCount, nullptr, 0, nullptr, nullptr, nullptr, 0, nullptr, nullptr, nullptr, 0},
    {kNames[19], kColumns, ColumnCount, nullptr, 0, nullptr, nullptr, nullptr, 0, nullptr, nullptr, nullptr, 0},
    {kNames[20], kColumns, ColumnCount, nullptr, 0, nullptr, nullptr, nullptr, 0, nullptr, nullptr, nullptr, 0},
    {kNames[21], kColumns, ColumnCount, nullptr, 0, nullptr, nullptr, nullptr, 0, nullptr, nullptr, nullptr, 0},
    {kNames[22], kColumns, ColumnCount, nullptr, 0, nullptr, nullptr, nullptr, 0, nullptr, nullptr, nullptr, 0},
    {kNames[23], kColumns, ColumnCount, nullptr, 0, nullptr, nullptr, nullptr, 0, nullptr, nullptr, nullptr, 0},
    {kNames[24], kColumns, ColumnCount, nullptr, 0, nullptr, nullptr, nullptr, 0, nullptr, nullptr, nullptr, 0},
    {kNames[25], kColumns, ColumnCount, nullptr, 0, nullptr, nullptr, nullptr, 0, nullptr, nullptr, nullptr, 0}};

// The rows are equal today, but each table has its own. A row has no closing null, so callers must
// read exactly LookupColumnCount names.
const char* const kLookupColumns[UImeEnglishDictTables::TableCount][UImeEnglishDictTables::LookupColumnCount] = {
    {"ID", "LETTERS", "WORD"},
    {"ID", "LETTERS", "WORD"},
    {"ID", "LETTERS", "WORD"},
    {"ID", "LETTERS", "WORD"},
    {"ID", "LETTERS", "WORD"},
    {"ID", "LETTERS", "WORD"},
    {"ID", "LETTERS", "WORD"},
    {"ID", "LETTERS", "WORD"},
    {"ID", "LETTERS", "WORD"},
    {"ID", "LETTERS", "WORD"},
    {"ID", "LETTERS", "WORD"},
    {"ID", "LETTERS", "WORD"},
    {"ID", "LETTERS", "WORD"},
    {"ID", "LETTERS", "WORD"},
    {"ID", "LETTERS", "WORD"},
    {"ID", "LETTERS", "WORD"},
    {"ID", "LETTERS", "WORD"},
    {"ID", "LETTERS", "WORD"},
    {"ID", "LETTERS", "WORD"},
    {"ID", "LETTERS", "WORD"},
    {"ID", "LETTERS", "WORD"},
    {"ID", "LETTERS", "WORD"},
    {"ID", "LETTERS", "WORD"},
    {"ID", "LETTERS", "WORD"},
    {"ID", "LETTERS", "WORD"},
    {"ID", "LETTERS", "WORD"}};

// Takes capitals only: 'A' gives 0 and 'Z' gives 25, while 'a' or a digit gives -1. The result
// stays within -1 to 25, so the getters need no check against TableCount.
int IndexOf(char letter)
{
    return letter >= 'A' && letter <= 'Z' ? letter - 'A' : -1;
}
} // namespace

// A small letter yields null, so callers must pass a capital and test the result.
const UTableDef* UImeEnglishDictTables::GetTableDef(char letter)
{
    const int index = IndexOf(letter);
    return index >= 0 ? &kTables[index] : nullptr;
}

const char* const* UImeEnglishDictTables::GetLookupColumns(char letter)
{
    const int index = IndexOf(letter);
    return index >= 0 ? kLookupColumns[index] : nullptr;
}
