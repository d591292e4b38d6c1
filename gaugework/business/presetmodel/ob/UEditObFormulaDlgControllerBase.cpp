/*
 * Checks typed OB formulas, remembers their variables and converts between typed and stored text.
 * A check by kind goes through the virtual CheckFormulaStr of the concrete dialog and fills one of
 * three variable lists. SaveEditedFormula and ExportFormula later read those lists to number the
 * variables, so the checks must come first and on the same texts. GetFormulaText goes the other
 * way and needs only the ids stored in the formula. New and edited names are looked up in the
 * system list and in the custom list the dialog names.
 */
#include "UEditObFormulaDlgControllerBase.h"

#include "UBaseMeasItemDefEx.h"
#include "UCustomObFormulaInfo.h"
#include "UEditFormulaNameChecker.h"
#include "UException.h"
#include "UExpressionParser.h"
#include "UMeasDefManagerEx.h"
#include "UNewAddedFormulaNameChecker.h"
#include "UOBFormulaVerifier.h"
#include "UOBPresetFileTool.h"
#include "UPresetModelUtil.h"
#include "USelectionPromptManager.h"
#include "UTextFileTool.h"

#include <algorithm>
#include <cstring>

namespace
{
constexpr int kKindCount = 3;

bool IsKind(eOBFormulationType e_kind) { return e_kind > eFormulation_Undef && e_kind < eFormulation_Max; }

// The caption an item's variable is written with.
std::string VariableCaption(int32_t n_item_id)
{
    // The GA is written with its translated short name, not with the caption of its item;
    // CreateCustomFormula accepts that name for it as well.
    if (n_item_id == UOBFormulaVerifier::s_nGAItemId)
        return UPresetModelUtil::Translate("GA");
    return UEditObFormulaDlgControllerBase::GetMeasItemCaption(n_item_id);
}

// Rebuilds a text with every variable name the parser finds handed to
// `rename` (which answers the name to write); operators, numbers, function
// names and the blanks between them stay. A text the parser refuses stays
// as it is.
template <class Rename>
std::string RenameVariables(const char* sz_text, Rename rename)
{
    if (sz_text == nullptr)
        return {};
    UExpressionParser parser;
    // The item table is only walked after the parser has accepted the text.
    if (!parser.CheckSyntax(sz_text))
        return sz_text;
    const std::string str_text = sz_text;
    std::string str_out;
    size_t n_done = 0;
    // The table ends at the first item with a negative start. Items must come in text order, since
    // each step copies the stretch from the end of the last variable to the start of this one.
    for (const UExpressItem* p_item = parser.GetItemTable(); p_item->nStart >= 0; ++p_item)
    {
        if (p_item->eType != ITEM_VARIABLE)
            continue;
        const size_t n_start = static_cast<size_t>(p_item->nStart);
        // nEnd is the variable's last character, hence the + 1. In "2*HC+1" HC runs from 2 to 3:
        // length 2, "2*" is copied before it and copying resumes at 4.
        const size_t n_length = static_cast<size_t>(p_item->nEnd) - n_start + 1;
        str_out.append(str_text, n_done, n_start - n_done);
        str_out += rename(str_text.substr(n_start, n_length));
        n_done = n_start + n_length;
    }
    // Copies what follows the last variable, or the whole text when it has none.
    str_out.append(str_text, n_done, std::string::npos);
    return str_out;
}
} // namespace

// The defaults here and below accept no formula, hand out no id and call no name taken; a dialog
// overrides them with its own rules.
bool UEditObFormulaDlgControllerBase::CheckFormulaStr(const ParamList&, const char*, RefList&) { return false; }

eOBFormulaVerifyResult UEditObFormulaDlgControllerBase::CheckForInputRequirements(const ParamList&,
                                                                                  UCustomObFormulaInfo&)
{
    return eVerify_OK;
}

std::string UEditObFormulaDlgControllerBase::AllocateFormulaId(int, const char*, std::string) { return {}; }

bool UEditObFormulaDlgControllerBase::CheckEditFormulaName(int, const char*, const char*, const char*) { return false; }

UEditObFormulaDlgControllerBase::RefList* UEditObFormulaDlgControllerBase::ListOf(eOBFormulationType e_kind)
{
    // Kinds 1 to 3 map to entries 0 to 2, so eFormulation_Plus (2) uses m_arrRefs[1]. Callers must
    // expect null for any other kind.
    return IsKind(e_kind) ? &m_arrRefs[e_kind - 1] : nullptr;
}

const UEditObFormulaDlgControllerBase::RefList& UEditObFormulaDlgControllerBase::GetRefList(eOBFormulationType e_kind) const
{
    // Static, because the function returns a reference that has to outlive the call.
    static const RefList s_empty;
    return IsKind(e_kind) ? m_arrRefs[e_kind - 1] : s_empty;
}

bool UEditObFormulaDlgControllerBase::CheckFormulaStr(const ParamList& vec_params, const char* sz_text,
                                                      eOBFormulationType e_kind)
{
    RefList* p_list = ListOf(e_kind);
    if (p_list == nullptr)
    {
        UException::Assert("eTypeFormula > eFormulation_Undef && eTypeFormula < eFormulation_Max", "", __FILE__,
                           __LINE__);
        return false;
    }
    // The list argument selects the virtual overload, so the rules of the concrete dialog apply
    // and the result lands in the kept list.
    return CheckFormulaStr(vec_params, sz_text, *p_list);
}

const char* UEditObFormulaDlgControllerBase::GetMeasItemCaption(int n_item_id)
{
    // One buffer serves all calls: two captions needed together must be copied, or both pointers
    // show the later one.
    static std::string s_caption;
    const UBaseMeasItemDefEx* p_item = UMeasDefManagerEx::GetInstance()->GetItemById(n_item_id);
    ZUF_ASSERT(p_item);
    s_caption = p_item != nullptr ? p_item->GetCaption() : "";
    ReplaceNameString(s_caption);
    return s_caption.c_str();
}

UnitType UEditObFormulaDlgControllerBase::GetMeasItemUnit(int n_item_id)
{
    const UBaseMeasItemDefEx* p_item = UMeasDefManagerEx::GetInstance()->GetItemById(n_item_id);
    ZUF_ASSERT(p_item);
    return p_item != nullptr ? p_item->GetUnit() : 0;
}

void UEditObFormulaDlgControllerBase::GetMeasItemUnitTypeList(std::vector<UnitType>& vec_units, UnitType e_unit)
{
    // The category decides, not the unit itself: any unit of category 2000 gets 2002 and 2003.
    // What the list already holds stays in front, and an unlisted category is reported and adds
    // nothing.
    switch (UUnitConverter::GetUnitCatType(e_unit))
    {
    case 3000: vec_units.insert(vec_units.end(), {3001, 3002}); break;
    case 2000: vec_units.insert(vec_units.end(), {2002, 2003}); break;
    case 8000: vec_units.insert(vec_units.end(), {8001, 8000}); break;
    case 11000: vec_units.push_back(11000); break;
    case 13000: vec_units.push_back(13000); break;
    default: UException::Assert("false", "", __FILE__, __LINE__); break;
    }
}

void UEditObFormulaDlgControllerBase::ReplaceNameString(std::string& str_text)
{
    // Operators and blanks inside a caption would split it into several parts of a formula. "Len.
    // A-B" becomes "Len__A_B"; different captions can end up the same, as "A B" and "A-B" do.
    for (char& c : str_text)
        if (std::strchr(" .-+*/", c) != nullptr && c != '\0')
            c = '_';
}

void UEditObFormulaDlgControllerBase::StringReplace(std::string& str_text, const char* sz_old, const char* sz_new)
{
    if (sz_old == nullptr || sz_new == nullptr)
        return;
    replace(str_text, sz_old, sz_new);
}

UCustomObFormula UEditObFormulaDlgControllerBase::CreateCustomFormula(const char* sz_text, const RefList& vec_refs)
{
    UCustomObFormula formula;
    // Lets the loop fill the first or second pair of fields by the running variable number.
    int32_t* ids[2] = {&formula.nItemId1, &formula.nItemId2};
    UnitType* units[2] = {&formula.eUnit1, &formula.eUnit2};
    // The names a variable may be written with: as the dialog offered it,
    // or as the item's caption.
    std::vector<std::vector<std::string>> vec_names;
    for (const auto& p_ref : vec_refs)
    {
        // Null entries and any variable after the second are passed over; the name of a skipped
        // one stays in the text as typed.
        if (p_ref == nullptr || formula.m_nVariableNum >= 2)
            continue;
        *ids[formula.m_nVariableNum] = p_ref->nItemId;
        *units[formula.m_nVariableNum] = p_ref->eUnit;
        // Grows in step with vec_names, so entry i there belongs to the variable written as M
        // followed by i.
        ++formula.m_nVariableNum;
        std::vector<std::string> vec_forms{p_ref->strVarName};
        // The caption gets the same replacement as in GetMeasItemCaption, so a text written by
        // GetFormulaText is recognised again.
        if (const UBaseMeasItemDefEx* p_item = UMeasDefManagerEx::GetInstance()->GetItemById(p_ref->nItemId))
        {
            std::string str_caption = p_item->GetCaption();
            ReplaceNameString(str_caption);
            vec_forms.push_back(str_caption);
        }
        if (p_ref->nItemId == UOBFormulaVerifier::s_nGAItemId)
            vec_forms.push_back(UPresetModelUtil::Translate("GA"));
        vec_names.push_back(std::move(vec_forms));
    }
    // With HC and GA in the list, in that order, "2*HC+GA" becomes "2*M0+M1". When two variables
    // share a name the earlier one wins, and a name that matches none is kept.
    formula.strExpression = RenameVariables(sz_text, [&](const std::string& str_name) {
        for (size_t i = 0; i < vec_names.size(); ++i)
            for (const std::string& str_form : vec_names[i])
                if (!str_form.empty() && str_form == str_name)
                    return "M" + std::to_string(i);
        return str_name;
    });
    // The limit applies to the renamed text, whose length can differ from the typed one.
    formula.strExpression.resize(std::min(formula.strExpression.size(), UCustomObFormula::s_nMaxExpression - 1));
    return formula;
}

std::string UEditObFormulaDlgControllerBase::GetFormulaText(const UCustomObFormula& formula)
{
    const int32_t ids[2] = {formula.nItemId1, formula.nItemId2};
    // Keeps the loop below inside the two-entry id array, whatever count the formula carries.
    const int32_t n_count = std::clamp(formula.m_nVariableNum, 0, 2);
    // With one variable, HC, "2*M0+M1" becomes "2*HC+M1": only numbers below the count are
    // translated.
    return RenameVariables(formula.strExpression.c_str(), [&](const std::string& str_name) {
        for (int32_t i = 0; i < n_count; ++i)
            if (str_name == "M" + std::to_string(i))
                return VariableCaption(ids[i]);
        return str_name;
    });
}

void UEditObFormulaDlgControllerBase::SaveEditedFormula(UCustomObFormulaInfo* p_formula) const
{
    if (p_formula == nullptr)
        return;
    // The order must match the kinds, calc, plus and minus, because the index also picks the
    // variable list of the last check.
    UCustomObFormula* formulas[kKindCount] = {&p_formula->calcFormula, &p_formula->upperFormula,
                                              &p_formula->lowerFormula};
    for (int i = 0; i < kKindCount; ++i)
        *formulas[i] = CreateCustomFormula(formulas[i]->strExpression.c_str(), m_arrRefs[i]);
}

void UEditObFormulaDlgControllerBase::ExportFormula(UObTableItem::UObTableType e_table_type,
                                                    UCustomObFormulaInfo& formula, const char* sz_path) const
{
    // Works on the caller's record: after the export it holds the stored texts with M0 and M1, no
    // longer the typed ones.
    SaveEditedFormula(&formula);
    UOBPresetFileTool::ExportFormula(e_table_type, formula, sz_path);
}

std::string UEditObFormulaDlgControllerBase::AllocateId(int n_item_id, const char* sz_name, std::string str_id,
                                                        int n_custom_msg, bool b_ga)
{
    // A formula that already has an id keeps it without any name check; name changes go through
    // IsEditedNameTaken.
    if (!str_id.empty())
        return str_id;
    // A new formula has no old name, so an empty one is passed and the empty id goes along with
    // it.
    if (UNewAddedFormulaNameChecker().Check(n_item_id, s_nMsgSystemNames, n_custom_msg, str_id.c_str(), sz_name, ""))
        return {};
    return URepeatedFormulaNameChecker::GenerateNewFormulaId(n_item_id, sz_name, b_ga);
}

bool UEditObFormulaDlgControllerBase::IsEditedNameTaken(int n_item_id, const char* sz_id, const char* sz_name,
                                                        const char* sz_old_name, int n_custom_msg)
{
    return UEditFormulaNameChecker().Check(n_item_id, s_nMsgSystemNames, n_custom_msg, sz_id, sz_name, sz_old_name);
}

void UEditObFormulaDlgControllerBase::ShowMessage(const char* sz_text, const char* sz_caption)
{
    ZufMessageBox(UPresetModelUtil::TranslateKey(sz_text), UPresetModelUtil::TranslateKey(sz_caption));
}

void UEditObFormulaDlgControllerBase::ShowWarning(const char* sz_text)
{
    ZufWarningBox(UPresetModelUtil::TranslateKey(sz_text));
}

eOBFormulaVerifyResult UEditObFormulaDlgControllerBase::CheckLimitFormulas(const UCustomObFormulaInfo& formula,
                                                                           const LimitCheck& check_limit)
{
    // Leaves before either limit is looked at, so the limit lists keep the variables of an earlier
    // check.
    if (formula.eCalcUnitType == 0)
        return eVerify_SDNotChecked;
    const bool b_sd = IsValidSDType(formula.eSDType) && formula.eSDType != SD_TYPE_NONE;
    // Refers to the record's formulas without copying them. Plus stands first, so a record with
    // both limits wrong reports eVerify_PlusWrong.
    const struct
    {
        eOBFormulationType eKind;
        const UCustomObFormula& text;
        eOBFormulaVerifyResult eResult;
    } limits[] = {
        {eFormulation_Plus, formula.upperFormula, eVerify_PlusWrong},
        {eFormulation_Minus, formula.lowerFormula, eVerify_MinusWrong},
    };
    for (const auto& l : limits)
    {
        // Only a record without a deviation may leave a limit empty; with one, the empty text goes
        // to check_limit like any other.
        if (!b_sd && l.text.strExpression.empty())
        {
            // Otherwise SaveEditedFormula would give the empty limit the variables of an earlier
            // text.
            ListOf(l.eKind)->clear();
            continue;
        }
        if (!check_limit(l.eKind, l.text))
            return l.eResult;
    }
    return eVerify_OK;
}

bool UEditObFormulaDlgControllerBase::CheckTextToVerify(const ParamList& vec_params, const char* sz_text,
                                                        RefList& vec_refs)
{
    if (sz_text == nullptr || *sz_text == '\0')
    {
        ShowMessage("Formula string is null!", "Information");
        return false;
    }
    // Calls the virtual overload with the caller's list, so pressing a verify button does not
    // change the variables kept for saving.
    if (!CheckFormulaStr(vec_params, sz_text, vec_refs))
    {
        ShowMessage("Formula is ERROR!", "Warning");
        return false;
    }
    return true;
}
