#pragma once

#include "GaugeworkExport.h"
#include "IUEditObFormulaDlgController.h"
#include "UBaseDialog.h"
#include "UMeasPresetPageTools.h"
#include "UObTableItem.h"

#include <map>
#include <memory>
#include <string>
#include <vector>

class UComboBox;
class UCustomObFormulaInfo;
class UEditObFormulaDlgControllerBase;
class UEditText;
class UListView;
class UUnitListCell;
class UWidget;
struct UChildMessage;

// What the GA and FG formula dialogs share: three formula edits (main,
// second, third), the variable list with its unit cells, the keypad and
// the list inserting at the remembered caret of the last focused formula
// edit, the input check, the save into the caller's record and the export
// into a formula file, all judged by the dialog's controller.
class GAUGEWORK_EXPORT UEditObFormulaDlgBase : public UBaseDialog
{
public:
    static constexpr int kFormulaCount = 3;
    static constexpr short kFormulaBytes = 512;
    static constexpr short kAuthorBytes = 31;
    // What a stored formula text holds; longer texts are refused, never cut.
    static constexpr size_t kStoredFormulaChars = 199;

    ~UEditObFormulaDlgBase() override;
    UEditObFormulaDlgBase(const UEditObFormulaDlgBase&) = delete;
    UEditObFormulaDlgBase& operator=(const UEditObFormulaDlgBase&) = delete;

    // Child mail bound by the form builder.
    bool OnKeypadButton(UChildMessage* p_msg);
    bool OnVerifyButton(UChildMessage* p_msg);
    bool OnExportBtn(UChildMessage* p_msg);
    bool OnOkBtn(UChildMessage* p_msg);
    bool OnCancelBtn(UChildMessage* p_msg);
    bool OnFormulaFocus(UChildMessage* p_msg);
    bool OnFormulaFocusLost(UChildMessage* p_msg);
    bool OnVariableListDoubleClick(UChildMessage* p_msg);

    // For the form builder (before InitDialogData).
    void SetFormulaEdits(UEditText* p_main, UEditText* p_second, UEditText* p_third);
    void SetVerifyButtonIds(int n_main, int n_second, int n_third);
    void SetVariableList(UListView* p_list) { m_pVariableList = p_list; }
    void SetItemNameLabel(UWidget* p_label) { m_pItemNameLabel = p_label; }
    void SetAuthorEdit(UEditText* p_edit) { m_pAuthorEdit = p_edit; }
    void SetCombos(UComboBox* p_result_unit, UComboBox* p_sd_type, UComboBox* p_sd_unit);
    // One widget at a time, for a builder that hands them over so: the
    // formula edits and their verify buttons by index (main, second,
    // third), the three combo boxes.
    void SetFormulaEdit(int n_index, UEditText* p_edit);
    void SetVerifyButton(int n_index, UWidget* p_button);
    void SetResultUnitCombo(UComboBox* p_combo) { m_pResultUnitCombo = p_combo; }
    void SetSDTypeCombo(UComboBox* p_combo) { m_pSDTypeCombo = p_combo; }
    void SetSDUnitCombo(UComboBox* p_combo) { m_pSDUnitCombo = p_combo; }
    // A keypad key inserts its caption.
    void AddKeypadKey(UWidget* p_key);

    // Fills the widgets from the record.
    void InitDialogData();
    // The variable list as the controller takes it.
    IUEditObFormulaDlgController::ParamList CollectParamList() const;
    // The input check of OK and Export; may clear an unused formula edit.
    bool CheckInput();
    // OK: the checks, the id, the record written and compiled.
    bool SaveFormula();

    UCustomObFormulaInfo* GetFormulaInfo() const { return m_pFormulaInfo; }
    UEditText* GetFormulaEdit(int n_index) const;
    UEditText* GetFocusedEdit() const { return m_pFocusedEdit; }
    int GetCaretPos() const { return m_nCaretPos; }
    UEditText* GetAuthorEdit() const { return m_pAuthorEdit; }
    UListView* GetVariableList() const { return m_pVariableList; }
    UComboBox* GetResultUnitCombo() const { return m_pResultUnitCombo; }
    UComboBox* GetSDTypeCombo() const { return m_pSDTypeCombo; }
    UComboBox* GetSDUnitCombo() const { return m_pSDUnitCombo; }
    UWidget* GetItemNameLabel() const { return m_pItemNameLabel; }
    // The unit cell of a row of the variable list, null for none.
    UUnitListCell* GetUnitCell(int n_row) const;

protected:
    UEditObFormulaDlgBase(short n_x, short n_y, short n_width, short n_height, UCustomObFormulaInfo* p_formula);
    // Runs the view hook, then makes the controller.
    void Build(UMeasPresetPageTools::ViewCreator p_hook, const char* sz_who,
               std::unique_ptr<UEditObFormulaDlgControllerBase> p_controller);

    // The kind's own parts.
    virtual UObTableItem::UObTableType ExportTableType() const = 0;
    virtual void FillUnitCombos() = 0;
    virtual void FillMeasItemList() = 0;
    // The unit cell the formula's variables set.
    virtual void ShowVariableUnits(const UCustomObFormulaInfo& formula) = 0;
    virtual void VerifyFormula(int n_index, const char* sz_text) = 0;
    // What a passing check answers in the end (FG: the values computed).
    virtual bool FinishCheck(UCustomObFormulaInfo& temp);

    UEditObFormulaDlgControllerBase* Controller() const { return m_pController.get(); }
    // A row: user value, the caption and a list-mode unit cell.
    UUnitListCell* AppendVariableRow(int64_t n_value, const char* sz_caption, const std::vector<UnitType>& vec_units,
                                     UnitType e_unit);
    static void AddComboEntry(UComboBox* p_combo, const char* sz_text, UnitType e_unit);
    static void SelectData(UComboBox* p_combo, int64_t n_data);
    static int64_t CurrentData(UComboBox* p_combo);

private:
    UCustomObFormulaInfo MakeTempRecord() const;
    void InsertText(const char* sz_text);
    void FillSDTypeCombo();
    void ShowAuthorTaken();

    std::map<int, std::string> m_mapBtnId2Text;
    UCustomObFormulaInfo* m_pFormulaInfo = nullptr;
    UEditText* m_pFocusedEdit = nullptr;
    int m_nCaretPos = 0;
    std::unique_ptr<UEditObFormulaDlgControllerBase> m_pController;

    UEditText* m_arrFormulaEdits[kFormulaCount] = {};
    int m_arrVerifyIds[kFormulaCount] = {-1, -1, -1};
    UListView* m_pVariableList = nullptr;
    UWidget* m_pItemNameLabel = nullptr;
    UEditText* m_pAuthorEdit = nullptr;
    UComboBox* m_pResultUnitCombo = nullptr;
    UComboBox* m_pSDTypeCombo = nullptr;
    UComboBox* m_pSDUnitCombo = nullptr;
};
