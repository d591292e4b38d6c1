#pragma once

#include "GaugeworkExport.h"
#include "UMeasPresetPageTools.h"
#include "UObAuthorList.h"
#include "UPanelCtrl.h"

#include <array>
#include <cstdint>
#include <string>
#include <vector>

class UComboBox;
class UListView;
class UOBPresetDataInterface;
class UWidget;
struct UChildMessage;

// The working area of an OB preset page (gestational age, fetal growth or
// fetal weight): the page's OB items in one list and, for the selected
// item, the formulas and tables it may use in a second one. Every list is
// built from the page's data interface and every change goes into it; the
// panel keeps no OB data of its own and never saves (the configuration
// page does).
class GAUGEWORK_EXPORT UOBPresetPanelPage : public UPanelCtrl
{
public:
    static UMeasPresetPageTools::ViewCreator m_pViewCreator;
    static constexpr short kX = 20;
    static constexpr short kY = 20;
    static constexpr short kWidth = 1640;
    static constexpr short kHeight = 750;
    static constexpr int kMailQueueSize = 32;
    // A formula list this long takes no further import.
    static constexpr int kMaxFormulaRows = 20;
    // The GA calculator and its question whether an author id is custom.
    static constexpr int kCalculatorId = 2466;
    static constexpr int kMsgIsCustomAuthor = 26385;
    // Child mail the panel's widgets send.
    static constexpr int kMailCheckChanged = 0x1002001;
    static constexpr int kMailRadioChanged = 0x1002002;
    static constexpr int kMailComboChanged = 0x100200C;
    // The drive table's medium whose exports go to drive d instead.
    static constexpr int kRedirectedMedium = 4;

    // The panel's widgets other than the two lists, as the form names them.
    enum Ctrl
    {
        CTRL_SET_DEFAULT,    // "OBPresetFormulaSetDefaultBtn"
        CTRL_FORMULA_LABEL,  // "OBPresetFormulaLabel"
        CTRL_ITEM_LABEL,     // "OBPresetMeasItemLabel"
        CTRL_FW_UNIT,        // "FWDispUnitComboBox"
        CTRL_FW_UNIT_LABEL,  // "FWDispUnitLabel"
        CTRL_MEAS_RESULT,    // "MeasResultGpx"
        CTRL_EDD_DISPLAY,    // "EddDisplayChk"
        CTRL_GA_CYCLE,       // "GaCycleGroupbox"
        CTRL_NORMAL_CYCLE,   // "NormalGAradioBtn"
        CTRL_FRENCH_CYCLE,   // "FrenchGAradioBtn"
        CTRL_EFWGP_LABEL,    // "EFWGPLabel"
        CTRL_EFWGP,          // "EFWGPComboBox"
        CTRL_EFWGP_TYPE,     // "EFWGPTypeComboBox"
        CTRL_CLINIC_PERCENT, // "ClinicPercent"
        CTRL_IMPORT,         // "OBPresetFormulaImportBtn"
        CTRL_EXPORT,         // "OBPresetFormulaExportBtn"
        CTRL_DELETE,         // "OBPresetDeleteFormulaBtn"
        CTRL_EFW_GA_DISPLAY, // "EFWGADisplayChkBtn"
        CTRL_ADD_ITEM,       // "OBPresetFormulaAddItemBtn"
        CTRL_DELETE_ITEM,    // "OBPresetFormulaDeleteItemBtn"
        CTRL_BROWSE,         // "OBPresetFormulaBrowserBtn"
        CTRL_COUNT
    };
    // The form's name of a widget; null outside the enum.
    static const char* CtrlName(Ctrl e_ctrl);
    // The widget of a form name; CTRL_COUNT for an unknown name.
    static Ctrl CtrlOfName(const char* sz_name);

    // The FW combos' entries: translation key and item data.
    struct ComboEntry
    {
        const char* szKey;
        int32_t nData;
    };
    static const std::vector<ComboEntry>& FWUnitEntries();
    static const std::vector<ComboEntry>& FWGPFormulaEntries();
    static const std::vector<ComboEntry>& FWGPTypeEntries();

    UOBPresetPanelPage(UObject* p_parent, int n_id);
    ~UOBPresetPanelPage() override;
    UOBPresetPanelPage(const UOBPresetPanelPage&) = delete;
    UOBPresetPanelPage& operator=(const UOBPresetPanelPage&) = delete;

    // A check-box cell of the item list changed: the data changed.
    void HandleChildRequest(UChildMessage* p_request) override;

    // For the form builder.
    void SetListViews(UListView* p_formulas, UListView* p_items);
    void SetFormulaListView(UListView* p_list) { m_pOBPresetFormulaListView = p_list; }
    void SetMeasItemListView(UListView* p_list) { m_pOBPresetMeasItemListView = p_list; }
    void SetCtrl(Ctrl e_ctrl, UWidget* p_widget);
    UWidget* GetCtrl(Ctrl e_ctrl) const { return e_ctrl < CTRL_COUNT ? m_aCtrls[e_ctrl] : nullptr; }
    UWidget* GetCtrlByName(const char* sz_name) const;
    // Hides the widget and keeps it hidden; false when the form has none.
    bool HideForever(const char* sz_name);
    UListView* GetFormulaListView() const { return m_pOBPresetFormulaListView; }
    UListView* GetMeasItemListView() const { return m_pOBPresetMeasItemListView; }
    UComboBox* GetCombo(Ctrl e_ctrl) const;

    void SetMeasItemDataInterface(UOBPresetDataInterface* p_data);
    UOBPresetDataInterface* GetMeasItemDataInterface() const { return m_pMeasItemDataInterface; }
    int16_t GetItemColumnCount() const { return m_nItemColumnCount; }
    void InitFWParamComboBoxes();

    void RefreshMeasItemList();
    void RefreshFormulaList();
    void SelectDefaultFormula();
    void SelectFormulaById(const char* sz_id);
    void SetSingleFormulaAsDefault();
    void UpdateButtonState();

    int32_t GetSelectedMeasItemId();
    const char* GetSelectedFormulaId();
    std::string GetMeasItemDefaultFormula();
    int32_t GetDefaultFormulaIndex();
    const std::vector<UObAuthorDesc>& GetFormulaDescs() const { return m_vecFormulaDescs; }

    // Child mail bound by the form builder.
    bool OnSetDefaultBtn(UChildMessage* p_msg);
    bool OnDeleteFormulaBtn(UChildMessage* p_msg);
    bool OnAddItemBtn(UChildMessage* p_msg);
    bool OnDeleteItemBtn(UChildMessage* p_msg);
    bool OnExportBtn(UChildMessage* p_msg);
    bool OnImportBtn(UChildMessage* p_msg);
    bool OnBrowseBtn(UChildMessage* p_msg);
    bool OnItemListSelected(UChildMessage* p_msg);
    bool OnFormulaListSelected(UChildMessage* p_msg);
    bool OnItemListClickNothing(UChildMessage* p_msg);
    bool OnFormulaListClickNothing(UChildMessage* p_msg);
    bool OnDisplayCheckChanged(UChildMessage* p_msg);
    bool OnFWParamChanged(UChildMessage* p_msg);
    bool OnGaCycleChanged(UChildMessage* p_msg);

    void OnSetDefaultFormula();
    void OnDeleteFormula();
    void OnAddMeasItem();
    // Takes the selected OB item, with its custom tables and formulas, out
    // of the page's data once the user confirms.
    void OnDeleteMeasItem();
    void OnImportTable();
    void OnExportTable();
    void OnBrowseTable();

private:
    void BuildFormulaDescs(std::vector<UObAuthorDesc>& vec_desc);
    void FillFormulaList(const std::vector<UObAuthorDesc>& vec_desc);
    void MarkDataChanged();
    void MarkCustomTablesChanged();
    void EnableCtrl(Ctrl e_ctrl, bool b_enable);
    bool IsGAData() const;
    // The path the user chose in the "csv" file dialog; false on Cancel.
    bool ChooseTablePath(bool b_open, std::string& str_path);

    std::array<UWidget*, CTRL_COUNT> m_aCtrls{};
    UListView* m_pOBPresetFormulaListView = nullptr;
    UListView* m_pOBPresetMeasItemListView = nullptr;
    int16_t m_nItemColumnCount = 1;
    UOBPresetDataInterface* m_pMeasItemDataInterface = nullptr;
    // The formula rows point into this vector.
    std::vector<UObAuthorDesc> m_vecFormulaDescs;
};
