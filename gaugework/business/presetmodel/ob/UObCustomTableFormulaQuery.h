#pragma once

#include "GaugeworkExport.h"

#include <vector>

class UCustomObFormulaInfo;
class UCustomObTable;
struct UDelCustomInfoDataDef;

// One place from which the package reads and changes the user's custom OB
// tables and formulas (the custom table preset object, 2465) without a
// pointer to it. Each call is one synchronous message; main task only.
// Without the object nothing changes and the lists answer null.
class GAUGEWORK_EXPORT UObCustomTableFormulaQuery
{
public:
    UObCustomTableFormulaQuery() = delete;

    // The object keeps a copy (or updates its table of the same author id).
    static void AddCustomObTable(const UCustomObTable* p_table);
    static void MdfCustomObTable(const UCustomObTable* p_table);
    static void DelCustomObTable(const UDelCustomInfoDataDef* p_request);
    // Replaces the object's custom formulas with copies of these.
    static void SaveCustomFormula(const std::vector<UCustomObFormulaInfo*>& vec_formulas);
    // The object's own lists: valid until the next change; not the
    // caller's to free.
    static const std::vector<UCustomObTable*>* GetCustomObTable();
    static const std::vector<UCustomObFormulaInfo*>* GetCustomObFormula();
};
