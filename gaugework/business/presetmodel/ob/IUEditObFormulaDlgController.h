#pragma once

#include "GaugeworkExport.h"
#include "ParamListItem.h"
#include "UMeasDefStructApp.h"

#include <memory>
#include <string>
#include <vector>

class UCustomObFormulaInfo;

// The three formulas of a custom OB formula record.
enum eOBFormulationType : int32_t
{
    eFormulation_Undef = 0,
    eFormulation_Calc = 1,  // GA formula, or the fetal-growth measure formula
    eFormulation_Plus = 2,  // deviation plus, or the maximum value
    eFormulation_Minus = 3, // deviation minus, or the minimum value
    eFormulation_Max = 4,
};

// What the input check of a formula dialog answers, and what the dialog
// does: accept (0, 2, 3), or focus the box at fault.
enum eOBFormulaVerifyResult : int32_t
{
    eVerify_OK = 0,
    eVerify_NoAuthorName = 1,
    eVerify_ClearPlus = 2,
    eVerify_SDNotChecked = 3,
    eVerify_CalcWrong = 4,
    eVerify_PlusWrong = 5,
    eVerify_MinusWrong = 6,
};

// The data side of an OB formula dialog: checks of the texts and the name,
// and the id of a new formula.
class GAUGEWORK_EXPORT IUEditObFormulaDlgController
{
public:
    using ParamList = std::vector<ParamListItem>;
    using RefList = std::vector<std::unique_ptr<UMeasDefStructApp::FormulaRefItem>>;

    virtual ~IUEditObFormulaDlgController() = default;
    // Whether the text is a formula over offered variables only; the list
    // holds the variables found afterwards.
    virtual bool CheckFormulaStr(const ParamList& vec_params, const char* sz_text, RefList& vec_refs) = 0;
    virtual eOBFormulaVerifyResult CheckForInputRequirements(const ParamList& vec_params,
                                                             UCustomObFormulaInfo& formula) = 0;
    // The id of a formula: a given id unchanged, else a new one; the empty
    // text when the name is taken.
    virtual std::string AllocateFormulaId(int n_item_id, const char* sz_name, std::string str_id) = 0;
    // True when the new name is taken by another formula of the item.
    virtual bool CheckEditFormulaName(int n_item_id, const char* sz_id, const char* sz_name,
                                      const char* sz_old_name) = 0;
};
