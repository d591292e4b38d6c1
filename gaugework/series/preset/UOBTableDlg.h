#pragma once

#include "GaugeworkExport.h"
#include "UBaseDialog.h"
#include "UMeasPresetPageTools.h"
#include "UOBTableDlgData.h"

#include <string>
#include <vector>

class UComboBox;
class UEditText;
class UListView;
class UOBPresetDataInterface;
class UWidget;
struct UChildMessage;

// The read-only view of one GA or FG table of an OB item and author, in
// every percentile range the table exists in, where the user picks the
// range the OB preset uses. The caller builds the data (BuildTableData),
// hands them over (SetTableData), runs the dialog and, after OK, reads the
// chosen range; nothing is stored here.
class GAUGEWORK_EXPORT UOBTableDlg : public UBaseDialog
{
public:
    static UMeasPresetPageTools::ViewCreator m_pViewCreator;
    static constexpr short kWidth = 980;
    static constexpr short kHeight = 700;
    static constexpr int kColumnCount = 5;

    UOBTableDlg(UObject* p_parent, short n_x, short n_y);
    ~UOBTableDlg() override;
    UOBTableDlg(const UOBTableDlg&) = delete;
    UOBTableDlg& operator=(const UOBTableDlg&) = delete;

    // The table of the item and author (formula id) as the page's data
    // interface and the calculator know it, unsaved custom tables included.
    static UOBTableDlgData BuildTableData(UOBPresetDataInterface* p_data, int n_item_id, const char* sz_formula_id);
    // Days as "<n>d", weeks and days as "<w>w<d>d", anything else as the
    // bare number.
    static std::string FormatTableValue(float f_value, UnitType e_unit);
    // The combo text of a percentile range; empty (reported) for an
    // unknown code.
    static std::string SDTypeText(int32_t n_sd_type, bool b_daya);
    // The unit choices of a unit's category; none (reported) for another.
    static std::vector<UnitType> UnitChoices(UnitType e_unit);

    void SetTableData(const UOBTableDlgData& data);
    const UOBTableDlgData& GetTableData() const { return m_Data; }
    UObTableItem::UObTableType GetTableType() const { return m_Data.eTableType; }
    int32_t GetCurSDType() const { return m_Data.nCurSDType; }

    // Child mail bound by the form builder. The combo handlers and the
    // handler of the buttons the dialog leaves to its own child-mail
    // handling answer false.
    bool OnOkBtn(UChildMessage* p_msg);
    bool OnCancelBtn(UChildMessage* p_msg);
    bool OnSDTypeChanged(UChildMessage* p_msg);
    bool OnIgnoredMail(UChildMessage* p_msg);

    // For the form builder.
    void SetUnitCombos(UComboBox* p_value, UComboBox* p_ga, UComboBox* p_sd);
    void SetAuthorEdit(UEditText* p_edit) { m_pAuthorEdit = p_edit; }
    void SetSDTypeCombo(UComboBox* p_combo) { m_pSDTypeCombo = p_combo; }
    void SetItemNameLabel(UWidget* p_label) { m_pItemNameLabel = p_label; }
    void SetTableList(UListView* p_list) { m_pTableList = p_list; }
    void SetHiddenButtons(UWidget* p_exit, UWidget* p_export);
    // One widget at a time, for a builder that hands them over so.
    void SetValueUnitCombo(UComboBox* p_combo) { m_pValueUnitCombo = p_combo; }
    void SetGAUnitCombo(UComboBox* p_combo) { m_pGAUnitCombo = p_combo; }
    void SetSDUnitCombo(UComboBox* p_combo) { m_pSDUnitCombo = p_combo; }
    void SetExitButton(UWidget* p_button) { m_pExitBtn = p_button; }
    void SetExportButton(UWidget* p_button) { m_pExportBtn = p_button; }

    UComboBox* GetSDTypeCombo() const { return m_pSDTypeCombo; }
    UComboBox* GetValueUnitCombo() const { return m_pValueUnitCombo; }
    UComboBox* GetGAUnitCombo() const { return m_pGAUnitCombo; }
    UComboBox* GetSDUnitCombo() const { return m_pSDUnitCombo; }
    UEditText* GetAuthorEdit() const { return m_pAuthorEdit; }
    UWidget* GetItemNameLabel() const { return m_pItemNameLabel; }
    UListView* GetTableList() const { return m_pTableList; }

private:
    void FillUnitCombo(UComboBox* p_combo, const std::vector<UnitType>& vec_units, UnitType e_current);
    void FillTableList();
    void ShowRows(int32_t n_sd_type);

    UOBTableDlgData m_Data;
    UComboBox* m_pValueUnitCombo = nullptr;
    UComboBox* m_pGAUnitCombo = nullptr;
    UComboBox* m_pSDUnitCombo = nullptr;
    UComboBox* m_pSDTypeCombo = nullptr;
    UEditText* m_pAuthorEdit = nullptr;
    UWidget* m_pItemNameLabel = nullptr;
    UListView* m_pTableList = nullptr;
    UWidget* m_pExitBtn = nullptr;
    UWidget* m_pExportBtn = nullptr;
};
