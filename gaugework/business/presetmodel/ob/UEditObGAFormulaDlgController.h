#pragma once

#include "UEditObFormulaDlgControllerBase.h"

// The data side of the gestational-age formula dialog.
class GAUGEWORK_EXPORT UEditObGAFormulaDlgController : public UEditObFormulaDlgControllerBase
{
public:
    using UEditObFormulaDlgControllerBase::CheckFormulaStr;
    bool CheckFormulaStr(const ParamList& vec_params, const char* sz_text, RefList& vec_refs) override;
    // The name, the GA formula, then (whenever a result unit is chosen) the
    // deviation formulas: a record without deviation may leave them empty,
    // any text given must be right.
    eOBFormulaVerifyResult CheckForInputRequirements(const ParamList& vec_params, UCustomObFormulaInfo& formula) override;
    std::string AllocateFormulaId(int n_item_id, const char* sz_name, std::string str_id) override;
    bool CheckEditFormulaName(int n_item_id, const char* sz_id, const char* sz_name, const char* sz_old_name) override;

    // The dialog's verify button; true when the text is right.
    bool VerifyGAFormulaStr(const ParamList& vec_params, const char* sz_text);
};
