#pragma once

#include "ZufGuiExport.h"

struct UTableDef;

// The constant descriptions of the English dictionary's 26 tables,
// "SysImeDict_A" to "SysImeDict_Z": the integer key "ID", the texts
// "LETTERS", "WORD" and "CONTENT", the integers "COUNT", "TYPE" and
// "CLICK", none with a default; and per table the names of its three
// lookup columns. Nothing reads them to build queries: the dictionary
// service names its tables and columns itself.
class ZUF_GUI_EXPORT UImeEnglishDictTables
{
public:
    static constexpr int TableCount = 26;
    static constexpr int ColumnCount = 7;
    static constexpr int LookupColumnCount = 3;

    // The description of the letter's table ('A' to 'Z'); null for others.
    static const UTableDef* GetTableDef(char letter);
    // "ID", "LETTERS" and "WORD" for the letter's table; null for others.
    static const char* const* GetLookupColumns(char letter);
};
