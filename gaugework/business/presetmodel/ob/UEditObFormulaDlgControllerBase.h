#pragma once

#include "IUEditObFormulaDlgController.h"
#include "UCustomObFormula.h"
#include "UObTableItem.h"

#include <functional>
#include <string>
#include <vector>

// The work the two OB formula dialogs share: the check of one of the three
// formula texts (keeping its variables), item captions and units, and the
// conversion between the typed text, which names its variables by item
// caption, and the stored form, which names them M0 and M1. The conversion
// replaces whole variable names only: "HC" inside "HCc", or a caption that
// is also part of a function name, stays as it is.
class GAUGEWORK_EXPORT UEditObFormulaDlgControllerBase : public IUEditObFormulaDlgController
{
public:
    // The calculator's GA author list, asked by both dialogs for taken
    // names, and the formula page's lists of custom names.
    static constexpr int s_nMsgSystemNames = 26378;
    static constexpr int s_nMsgGACustomNames = 26461;
    static constexpr int s_nMsgFGCustomNames = 26462;

    UEditObFormulaDlgControllerBase() = default;
    ~UEditObFormulaDlgControllerBase() override = default;
    UEditObFormulaDlgControllerBase(const UEditObFormulaDlgControllerBase&) = delete;
    UEditObFormulaDlgControllerBase& operator=(const UEditObFormulaDlgControllerBase&) = delete;

    bool CheckFormulaStr(const ParamList& vec_params, const char* sz_text, RefList& vec_refs) override;
    eOBFormulaVerifyResult CheckForInputRequirements(const ParamList& vec_params, UCustomObFormulaInfo& formula) override;
    std::string AllocateFormulaId(int n_item_id, const char* sz_name, std::string str_id) override;
    bool CheckEditFormulaName(int n_item_id, const char* sz_id, const char* sz_name, const char* sz_old_name) override;

    // Checks a text of one kind; the kind's list then holds its variables.
    bool CheckFormulaStr(const ParamList& vec_params, const char* sz_text, eOBFormulationType e_kind);
    // The variables of the last check of a kind (an empty list for a kind
    // outside 1 to 3).
    const RefList& GetRefList(eOBFormulationType e_kind) const;

    // The item's caption as a formula names it; the empty text (reported)
    // for an id that is no item. Valid until the next call.
    static const char* GetMeasItemCaption(int n_item_id);
    // The item's unit; 0 (reported) for an id that is no item.
    static UnitType GetMeasItemUnit(int n_item_id);
    // Appends the units offered for the unit's category.
    static void GetMeasItemUnitTypeList(std::vector<UnitType>& vec_units, UnitType e_unit);
    // The typed text of a stored formula.
    static std::string GetFormulaText(const UCustomObFormula& formula);
    // The stored form of a typed text over the variables of a list (at most
    // two).
    static UCustomObFormula CreateCustomFormula(const char* sz_text, const RefList& vec_refs);
    // Turns the record's three typed texts into their stored form, over the
    // variables of the last check of each kind.
    void SaveEditedFormula(UCustomObFormulaInfo* p_formula) const;
    // The same, then the record goes into a formula file.
    void ExportFormula(UObTableItem::UObTableType e_table_type, UCustomObFormulaInfo& formula, const char* sz_path) const;

    // Every " ", ".", "-", "+", "*" and "/" becomes "_".
    static void ReplaceNameString(std::string& str_text);
    static void StringReplace(std::string& str_text, const char* sz_old, const char* sz_new);

protected:
    RefList* ListOf(eOBFormulationType e_kind);
    // The id of a new formula with the name checks of the dialog.
    std::string AllocateId(int n_item_id, const char* sz_name, std::string str_id, int n_custom_msg, bool b_ga);
    bool IsEditedNameTaken(int n_item_id, const char* sz_id, const char* sz_name, const char* sz_old_name,
                           int n_custom_msg);
    // The message boxes of the checks, with their translated texts.
    static void ShowMessage(const char* sz_text, const char* sz_caption);
    static void ShowWarning(const char* sz_text);
    // The first checks of a dialog's verify button: a text is given ("Formula
    // string is null!" otherwise) and is right ("Formula is ERROR!"
    // otherwise); its variables go into vec_refs.
    bool CheckTextToVerify(const ParamList& vec_params, const char* sz_text, RefList& vec_refs);
    // The limit formulas of a record (plus, then minus) once its measure
    // formula passed: eVerify_SDNotChecked without a result unit; a limit
    // the record leaves empty while it has no SD is passed over (its
    // variables cleared); any other goes to check_limit, and the first that
    // fails it ends the checks with eVerify_PlusWrong or eVerify_MinusWrong.
    using LimitCheck = std::function<bool(eOBFormulationType e_kind, const UCustomObFormula& text)>;
    eOBFormulaVerifyResult CheckLimitFormulas(const UCustomObFormulaInfo& formula, const LimitCheck& check_limit);

    RefList m_arrRefs[3];
};
