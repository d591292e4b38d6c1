/*
 * Runs the formula dialogs from filling the widgets to saving or exporting. A derived constructor
 * calls Build, whose view hook registers the widgets through the setters; InitDialogData then
 * fills them from the caller's record. While the user edits, the focus handlers remember an edit
 * and its caret, and the keypad and variable list insert text there. OK and Export both pass
 * through CheckInput, which judges a temporary record made from the widgets. The caller's record
 * is written in SaveFormula, after its checks have passed, so Cancel leaves it as it was.
 */
#include "UEditObFormulaDlgBase.h"

#include "NLSTranslate.h"
#include "UChildMessage.h"
#include "UComboBox.h"
#include "UCustomObFormulaInfo.h"
#include "UEditObFormulaDlgControllerBase.h"
#include "UEditText.h"
#include "UFileDialog.h"
#include "UListItem.h"
#include "UListView.h"
#include "USelectionPromptManager.h"
#include "UUnitListCell.h"
#include "UWinFile.h"

#include <cstring>

namespace
{
const char* Tr(const char* sz_key) { return NLSTranslate(const_cast<char*>(sz_key)); }

// A missing edit and a null caption both read as empty text, so a form without one of the edits
// behaves as if that formula were left blank.
std::string TextOf(UEditText* p_edit)
{
    const char* sz_text = p_edit != nullptr ? p_edit->GetCaption() : nullptr;
    return sz_text != nullptr ? sz_text : "";
}

constexpr int64_t kGAVariable = UCustomObFormula::s_nGAItemId;
} // namespace

UEditObFormulaDlgBase::UEditObFormulaDlgBase(short n_x, short n_y, short n_width, short n_height,
                                             UCustomObFormulaInfo* p_formula)
    : UBaseDialog(nullptr, 0, n_x, n_y, n_width, n_height, nullptr, true), m_pFormulaInfo(p_formula)
{
}

UEditObFormulaDlgBase::~UEditObFormulaDlgBase() = default;

// The order matters: the hook must register the widgets before InitDialogData fills them, and the
// virtual fill methods may need the controller. Without a record the failure is reported and the
// widgets stay unfilled.
void UEditObFormulaDlgBase::Build(UMeasPresetPageTools::ViewCreator p_hook, const char* sz_who,
                                  std::unique_ptr<UEditObFormulaDlgControllerBase> p_controller)
{
    UMeasPresetPageTools::RunViewHook(p_hook, this, sz_who);
    m_pController = std::move(p_controller);
    if (m_pFormulaInfo == nullptr)
    {
        UException::Assert("m_pFormulaInfo", sz_who, __FILE__, __LINE__);
        return;
    }
    InitDialogData();
}

void UEditObFormulaDlgBase::SetFormulaEdits(UEditText* p_main, UEditText* p_second, UEditText* p_third)
{
    m_arrFormulaEdits[0] = p_main;
    m_arrFormulaEdits[1] = p_second;
    m_arrFormulaEdits[2] = p_third;
}

void UEditObFormulaDlgBase::SetVerifyButtonIds(int n_main, int n_second, int n_third)
{
    m_arrVerifyIds[0] = n_main;
    m_arrVerifyIds[1] = n_second;
    m_arrVerifyIds[2] = n_third;
}

void UEditObFormulaDlgBase::SetCombos(UComboBox* p_result_unit, UComboBox* p_sd_type, UComboBox* p_sd_unit)
{
    m_pResultUnitCombo = p_result_unit;
    m_pSDTypeCombo = p_sd_type;
    m_pSDUnitCombo = p_sd_unit;
}

void UEditObFormulaDlgBase::SetFormulaEdit(int n_index, UEditText* p_edit)
{
    if (n_index >= 0 && n_index < kFormulaCount)
        m_arrFormulaEdits[n_index] = p_edit;
}

void UEditObFormulaDlgBase::SetVerifyButton(int n_index, UWidget* p_button)
{
    // A null button stores -1, the same mark the array starts with for a formula that has no
    // verify button.
    if (n_index >= 0 && n_index < kFormulaCount)
        m_arrVerifyIds[n_index] = p_button != nullptr ? p_button->GetId() : -1;
}

// The caption is copied at this moment, so changing it later does not change what the key inserts.
// Registering the same id again replaces the earlier text.
void UEditObFormulaDlgBase::AddKeypadKey(UWidget* p_key)
{
    if (p_key == nullptr)
        return;
    const char* sz_caption = p_key->GetCaption();
    m_mapBtnId2Text[p_key->GetId()] = sz_caption != nullptr ? sz_caption : "";
}

UEditText* UEditObFormulaDlgBase::GetFormulaEdit(int n_index) const
{
    return n_index >= 0 && n_index < kFormulaCount ? m_arrFormulaEdits[n_index] : nullptr;
}

UUnitListCell* UEditObFormulaDlgBase::GetUnitCell(int n_row) const
{
    UListItem* p_row = m_pVariableList != nullptr ? m_pVariableList->GetItem(n_row) : nullptr;
    // The unit cell is looked up in column 1; a cell of another type there gives null, like a
    // missing row.
    return p_row != nullptr ? dynamic_cast<UUnitListCell*>(p_row->GetCell(1)) : nullptr;
}

void UEditObFormulaDlgBase::AddComboEntry(UComboBox* p_combo, const char* sz_text, UnitType e_unit)
{
    if (p_combo != nullptr)
        p_combo->InsertString(sz_text != nullptr ? sz_text : "", -1, e_unit);
}

// If no entry carries the value, the selection is left as it was.
void UEditObFormulaDlgBase::SelectData(UComboBox* p_combo, int64_t n_data)
{
    if (p_combo == nullptr)
        return;
    for (int i = 0; i < p_combo->GetCount(); ++i)
    {
        if (p_combo->GetData(i) == n_data)
        {
            p_combo->SetCurSel(i);
            return;
        }
    }
}

// Returns 0 when the combo is missing or nothing valid is selected. Callers cast the result to a
// unit or SD type, so they can't tell this from an entry whose data is 0.
int64_t UEditObFormulaDlgBase::CurrentData(UComboBox* p_combo)
{
    if (p_combo == nullptr || p_combo->GetCurSel() < 0 || p_combo->GetCurSel() >= p_combo->GetCount())
        return 0;
    return p_combo->GetData(p_combo->GetCurSel());
}

void UEditObFormulaDlgBase::FillSDTypeCombo()
{
    if (m_pSDTypeCombo == nullptr)
        return;
    m_pSDTypeCombo->Clear();
    AddComboEntry(m_pSDTypeCombo, Tr("None"), SD_TYPE_NONE);
    // The literal is split because a hex escape takes in every hex digit that follows it: written
    // as one string, the 1 of 1SD would become part of the escape.
    AddComboEntry(m_pSDTypeCombo, "\x06" "1SD", SD_TYPE_1SD);
    AddComboEntry(m_pSDTypeCombo, "\x06" "2SD", SD_TYPE_2SD);
    AddComboEntry(m_pSDTypeCombo, "3%~97%", SD_TYPE_3_97);
    AddComboEntry(m_pSDTypeCombo, "5%~95%", SD_TYPE_5_95);
    AddComboEntry(m_pSDTypeCombo, "10%~90%", SD_TYPE_10_90);
    SelectData(m_pSDTypeCombo, m_pFormulaInfo->eSDType);
}

// The row's data holds the item id, which CollectParamList and the double click read back. The
// unit list is set before the unit, so that the choice is made among the entries it belongs to.
UUnitListCell* UEditObFormulaDlgBase::AppendVariableRow(int64_t n_value, const char* sz_caption,
                                                        const std::vector<UnitType>& vec_units, UnitType e_unit)
{
    if (m_pVariableList == nullptr)
        return nullptr;
    auto* p_row = new UListItem(1, &sz_caption);
    p_row->SetData(n_value);
    auto* p_cell = new UUnitListCell(p_row);
    p_cell->SetMode(UUnitListCell::ModeList);
    p_cell->SetUnitList(vec_units);
    p_cell->SetUnit(e_unit);
    m_pVariableList->InsertItem(p_row);
    return p_cell;
}

void UEditObFormulaDlgBase::InitDialogData()
{
    if (m_pAuthorEdit != nullptr)
    {
        m_pAuthorEdit->LimitBytes(kAuthorBytes);
        m_pAuthorEdit->SetCaption(m_pFormulaInfo->strAuthorName.c_str());
    }
    if (m_pItemNameLabel != nullptr)
        m_pItemNameLabel->SetCaption(UEditObFormulaDlgControllerBase::GetMeasItemCaption(m_pFormulaInfo->nMeasItemId));
    // The unit combos and the variable rows come from the derived class.
    FillUnitCombos();
    FillSDTypeCombo();
    if (m_pVariableList != nullptr)
    {
        const short arr_widths[2] = {110, 60};
        char* arr_titles[2] = {NLSTranslate(const_cast<char*>("Item Name")), NLSTranslate(const_cast<char*>("Unit"))};
        m_pVariableList->CreateHeader(2, arr_widths, arr_titles);
        m_pVariableList->Clear();
    }
    // Rows can be added only after the list has been given its header and cleared above, and
    // ShowVariableUnits below needs them to be there.
    FillMeasItemList();
    // Same order as the formula edits: index 0 main, 1 upper, 2 lower.
    const UCustomObFormula* arr_formulas[kFormulaCount] = {&m_pFormulaInfo->calcFormula, &m_pFormulaInfo->upperFormula,
                                                           &m_pFormulaInfo->lowerFormula};
    for (int i = 0; i < kFormulaCount; ++i)
    {
        if (m_arrFormulaEdits[i] == nullptr)
            continue;
        m_arrFormulaEdits[i]->LimitBytes(kFormulaBytes);
        m_arrFormulaEdits[i]->SetCaption(UEditObFormulaDlgControllerBase::GetFormulaText(*arr_formulas[i]).c_str());
        m_arrFormulaEdits[i]->SetEditingEanbleOnMouseIn(false);
    }
    ShowVariableUnits(*m_pFormulaInfo);
    if (m_pAuthorEdit != nullptr)
        m_pAuthorEdit->SetEditingEanbleOnMouseIn(false);
}

// Gives one entry per row in list order, with the unit currently chosen in its cell. A row without
// a unit cell keeps the entry's default unit.
IUEditObFormulaDlgController::ParamList UEditObFormulaDlgBase::CollectParamList() const
{
    IUEditObFormulaDlgController::ParamList vec_params;
    if (m_pVariableList == nullptr)
        return vec_params;
    for (int i = 0; i < m_pVariableList->GetCount(); ++i)
    {
        UListItem* p_row = m_pVariableList->GetItem(i);
        if (p_row == nullptr)
            continue;
        ParamListItem item;
        UListCell* p_name = p_row->GetCell(0);
        const char* sz_name = p_name != nullptr ? p_name->GetText() : nullptr;
        item.strName = sz_name != nullptr ? sz_name : "";
        if (const UUnitListCell* p_unit = GetUnitCell(i); p_unit != nullptr)
            item.eUnitType = p_unit->GetUnit();
        item.nItemId = static_cast<int32_t>(p_row->GetData());
        vec_params.push_back(item);
    }
    return vec_params;
}

// Does nothing until a formula edit has had the focus. The click on a key or on the list may have
// taken the focus away, so it is given back first and the remembered caret is set before
// inserting.
void UEditObFormulaDlgBase::InsertText(const char* sz_text)
{
    if (m_pFocusedEdit == nullptr || sz_text == nullptr)
        return;
    ResetFocus(m_pFocusedEdit, false, false);
    m_pFocusedEdit->SetCaretPos(static_cast<short>(m_nCaretPos));
    m_pFocusedEdit->InsertString(sz_text);
}

bool UEditObFormulaDlgBase::OnKeypadButton(UChildMessage* p_msg)
{
    // A click of no key is left to the dialog's own handling.
    if (p_msg == nullptr)
        return false;
    const auto it = m_mapBtnId2Text.find(p_msg->ChildId);
    if (it == m_mapBtnId2Text.end())
        return false;
    InsertText(it->second.c_str());
    return true;
}

bool UEditObFormulaDlgBase::OnVariableListDoubleClick(UChildMessage*)
{
    if (m_pVariableList == nullptr || m_pVariableList->GetCurItem() == nullptr)
        return true;
    const int64_t n_value = m_pVariableList->GetCurItem()->GetData();
    // Negative row data stands for no variable and inserts nothing.
    if (n_value < 0)
        return true;
    if (n_value == kGAVariable)
        InsertText(Tr("GA"));
    else
        InsertText(UEditObFormulaDlgControllerBase::GetMeasItemCaption(static_cast<int>(n_value)));
    return true;
}

// An id that matches none of the formula edits leaves the remembered edit unchanged, so moving to
// the author edit does not redirect the keypad.
bool UEditObFormulaDlgBase::OnFormulaFocus(UChildMessage* p_msg)
{
    for (UEditText* p_edit : m_arrFormulaEdits)
    {
        if (p_edit != nullptr && p_msg != nullptr && p_edit->GetId() == p_msg->ChildId)
            m_pFocusedEdit = p_edit;
    }
    return true;
}

// The edit stays remembered after losing the focus; only its caret is stored, for InsertText to
// restore. One position serves all three edits, as it belongs to the one focused last.
bool UEditObFormulaDlgBase::OnFormulaFocusLost(UChildMessage*)
{
    if (m_pFocusedEdit != nullptr)
        m_nCaretPos = m_pFocusedEdit->GetCaretPosi();
    return true;
}

// Checks the text as it stands in the edit, whether or not it has been saved. An id that matches
// no verify button is ignored but still counts as handled.
bool UEditObFormulaDlgBase::OnVerifyButton(UChildMessage* p_msg)
{
    for (int i = 0; i < kFormulaCount; ++i)
    {
        if (p_msg != nullptr && m_arrVerifyIds[i] == p_msg->ChildId)
            VerifyFormula(i, TextOf(m_arrFormulaEdits[i]).c_str());
    }
    return true;
}

// Reads the widgets into a separate record, so that checking and exporting leave the caller's
// record alone. Only the item id is taken from that record.
UCustomObFormulaInfo UEditObFormulaDlgBase::MakeTempRecord() const
{
    UCustomObFormulaInfo temp;
    temp.eTableType = UObTableItem::UNDEF_TABLE;
    temp.nMeasItemId = m_pFormulaInfo->nMeasItemId;
    temp.calcFormula.strExpression = TextOf(m_arrFormulaEdits[0]);
    temp.upperFormula.strExpression = TextOf(m_arrFormulaEdits[1]);
    temp.lowerFormula.strExpression = TextOf(m_arrFormulaEdits[2]);
    temp.strAuthorName = TextOf(m_pAuthorEdit);
    temp.eCalcUnitType = static_cast<UnitType>(CurrentData(m_pResultUnitCombo));
    temp.eSDType = static_cast<int32_t>(CurrentData(m_pSDTypeCombo));
    temp.eSDUnitType = static_cast<UnitType>(CurrentData(m_pSDUnitCombo));
    return temp;
}

bool UEditObFormulaDlgBase::FinishCheck(UCustomObFormulaInfo&) { return true; }

bool UEditObFormulaDlgBase::CheckInput()
{
    if (m_pController == nullptr)
        return false;
    UCustomObFormulaInfo temp = MakeTempRecord();
    // A text the record cannot hold whole is a wrong formula: it is never
    // stored cut.
    const std::string* arr_texts[kFormulaCount] = {&temp.calcFormula.strExpression, &temp.upperFormula.strExpression,
                                                   &temp.lowerFormula.strExpression};
    // The edits accept up to 512 bytes, more than can be stored: a text of 199 bytes passes here,
    // one of 200 is refused and its edit gets the focus.
    for (int i = 0; i < kFormulaCount; ++i)
    {
        if (arr_texts[i]->size() > kStoredFormulaChars)
        {
            ZufMessageBox(Tr("Formula is ERROR!"), Tr("Warning"));
            if (m_arrFormulaEdits[i] != nullptr)
                ResetFocus(m_arrFormulaEdits[i], false, false);
            return false;
        }
    }
    const eOBFormulaVerifyResult e_result = m_pController->CheckForInputRequirements(CollectParamList(), temp);
    switch (e_result)
    {
    case eVerify_NoAuthorName:
        if (m_pAuthorEdit != nullptr)
            ResetFocus(m_pAuthorEdit, false, false);
        return false;
    case eVerify_ClearPlus:
    case eVerify_SDNotChecked:
    {
        // Both results let the input pass but blank one edit, 1 for ClearPlus and 2 for
        // SDNotChecked. SaveFormula and OnExportBtn read the edits again afterwards, so they take
        // the blanked text.
        UEditText* p_edit = m_arrFormulaEdits[e_result == eVerify_ClearPlus ? 1 : 2];
        if (p_edit != nullptr)
            p_edit->SetCaption("");
        return FinishCheck(temp);
    }
    case eVerify_CalcWrong:
    case eVerify_PlusWrong:
    case eVerify_MinusWrong:
    {
        // The subtraction turns the result into an edit index: CalcWrong gives 0, PlusWrong 1 and
        // MinusWrong 2. This relies on the three enum values being consecutive in that order.
        UEditText* p_edit = m_arrFormulaEdits[e_result - eVerify_CalcWrong];
        if (p_edit != nullptr)
            ResetFocus(p_edit, false, false);
        return false;
    }
    default: break;
    }
    // A result without a case of its own also ends here, so a new failure code must get a case
    // above or it would count as passed.
    return FinishCheck(temp);
}

void UEditObFormulaDlgBase::ShowAuthorTaken()
{
    ZufErrorBox(Tr("Repeated author name!"));
    if (m_pAuthorEdit != nullptr)
        ResetFocus(m_pAuthorEdit, false, false);
}

// Nothing is written to the caller's record until the input, the id and the author name have all
// been accepted; a refusal leaves it unchanged and returns false. CheckInput also ensures that the
// controller exists before it is used here.
bool UEditObFormulaDlgBase::SaveFormula()
{
    if (!CheckInput())
        return false;
    const std::string str_author = TextOf(m_pAuthorEdit);
    const int n_item = m_pFormulaInfo->nMeasItemId;
    const std::string str_id = m_pController->AllocateFormulaId(n_item, str_author.c_str(), m_pFormulaInfo->strAuthorId);
    // An empty id means that none could be allocated, which is shown to the user as a repeated
    // author name.
    if (str_id.empty())
    {
        ShowAuthorTaken();
        return false;
    }
    // Only a record that existed before is checked for a rename. The call needs the old author
    // name, so it must come before strAuthorName is overwritten below.
    if (!m_pFormulaInfo->bNewAdded &&
        m_pController->CheckEditFormulaName(n_item, str_id.c_str(), str_author.c_str(),
                                            m_pFormulaInfo->strAuthorName.c_str()))
    {
        ShowAuthorTaken();
        return false;
    }
    m_pFormulaInfo->strAuthorId = str_id;
    m_pFormulaInfo->calcFormula.strExpression = TextOf(m_arrFormulaEdits[0]);
    m_pFormulaInfo->upperFormula.strExpression = TextOf(m_arrFormulaEdits[1]);
    m_pFormulaInfo->lowerFormula.strExpression = TextOf(m_arrFormulaEdits[2]);
    m_pFormulaInfo->strAuthorName = str_author;
    m_pFormulaInfo->eCalcUnitType = static_cast<UnitType>(CurrentData(m_pResultUnitCombo));
    m_pFormulaInfo->eSDType = static_cast<int32_t>(CurrentData(m_pSDTypeCombo));
    m_pFormulaInfo->eSDUnitType = static_cast<UnitType>(CurrentData(m_pSDUnitCombo));
    m_pController->SaveEditedFormula(m_pFormulaInfo);
    return true;
}

// The dialog closes only after a successful save; otherwise it stays open for the user to correct
// the input.
bool UEditObFormulaDlgBase::OnOkBtn(UChildMessage*)
{
    if (SaveFormula())
        OnOK();
    return true;
}

bool UEditObFormulaDlgBase::OnCancelBtn(UChildMessage*)
{
    OnCancel();
    return true;
}

// Exports what the widgets show without saving it to the caller's record. A failed check or a
// cancelled file dialog ends the export, and the click still counts as handled.
bool UEditObFormulaDlgBase::OnExportBtn(UChildMessage*)
{
    if (!CheckInput())
        return true;
    std::string str_path;
    {
        // The inner block destroys the file dialog before the export starts, so the path is copied
        // into str_path first.
        UFileDialog dialog(0, 0, 0, false, "OBI", nullptr, nullptr, false, false);
        dialog.SetTitle(Tr("Export Data"));
        if (dialog.DoModal() != RTN_ID_OK || dialog.GetPath() == nullptr)
            return true;
        // Held whole: a cut path would name another file.
        if (!UWinFile::LocalPath(dialog.GetPath(), str_path))
            str_path = dialog.GetPath();
    }
    // Built again after CheckInput, because that may have blanked an edit. The table type is
    // passed separately, as the temporary record leaves its own undefined.
    UCustomObFormulaInfo temp = MakeTempRecord();
    m_pController->ExportFormula(ExportTableType(), temp, str_path.c_str());
    return true;
}
