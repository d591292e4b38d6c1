#pragma once

#include "GaugeworkExport.h"
#include "UCustomMeasAbstractPanel.h"
#include "UMeasPresetPageTools.h"
#include "UUnitConverter.h"

#include <cstdint>
#include <map>
#include <string>

class UBaseMeasItemDefEx;
class UButton;
class UCalcItemDefEx;
class UComboBox;
class UCustomMeasDataInterface;
class UEditText;
class UListItem;
class UListView;
class UWidget;
struct UChildMessage;

// The wizard's page for a custom calculation: a calculator whose keys type
// digits, operators and functions into the formula box, and a browser of
// the region's results (view, item kind, item, result) whose double click
// types a result as its name in square brackets. The formula is verified
// by the wizard data; the result unit, the region and, for cardiac
// calculations, the structured-report attributes go with it. Also edits
// an existing custom calculation item (or that of a custom calculation op).
class GAUGEWORK_EXPORT UCustomMeasAddCalcPanel : public UCustomMeasAbstractPanel
{
public:
    static UMeasPresetPageTools::ViewCreator m_pViewCreator;
    static constexpr short kHeight = 630;
    static constexpr short kNameBytes = 32;
    static constexpr short kFormulaBytes = 528;
    // The view entry that lists the patient information.
    static constexpr int32_t kPatientInfoView = 11;

    // A key of the calculator: its widget name, what it types and whether
    // it is a function (typed with "()" and the caret between them).
    struct CalcKey
    {
        const char* szWidget;
        const char* szText;
        bool bFunction;
    };
    static const CalcKey* CalcKeys(int& n_count);

    UCustomMeasAddCalcPanel(UObject* p_parent, UCustomMeasDataInterface* p_data);
    ~UCustomMeasAddCalcPanel() override;
    UCustomMeasAddCalcPanel(const UCustomMeasAddCalcPanel&) = delete;
    UCustomMeasAddCalcPanel& operator=(const UCustomMeasAddCalcPanel&) = delete;

    bool CheckInput() override;
    bool ApplyInput() override;
    int GetNewItemId() override;
    // Gives the formula box the focus with the caret after its text.
    virtual void FocusFormulaEdit();

    // Handlers of the form's widgets.
    bool OnVerify(UChildMessage* p_msg);
    bool OnCalcButton(UChildMessage* p_msg);
    bool OnRegionChanged(UChildMessage* p_msg);
    bool OnViewTypeChanged(UChildMessage* p_msg);
    bool OnItemTypeChanged(UChildMessage* p_msg);
    bool OnItemSelected(UChildMessage* p_msg);
    bool OnResultDoubleClick(UChildMessage* p_msg);
    bool OnFormulaChanged(UChildMessage* p_msg);
    bool OnAdvanced(UChildMessage* p_msg);

    const std::map<int32_t, UnitType>& GetUnitOverrides() const { return m_mapUnitOverrides; }
    const std::map<int32_t, int32_t>& GetAttributes() const { return m_mapAttributes; }

private:
    int32_t SelectedRegion() const;
    int32_t SelectedView() const;
    // The units a result of the calculation may have: every unit but those
    // of the categories 17000 and 18000, the hidden ones and a few more;
    // of one category when given.
    void FillUnitCombo(bool b_one_category, UnitType e_unit);
    void RefreshItemTypes();
    void RefreshItems();
    void RefreshResults();
    void ApplyItemTypeVisibility();
    void ApplyAdvancedVisibility();
    void AddItemRow(int64_t n_id, const char* sz_caption);
    void AddVariableRow(int32_t n_item_id, const std::string& str_name, UnitType e_unit);
    void AddOpResults(int32_t n_op_id);
    static bool IsExcludedResult(const UBaseMeasItemDefEx* p_item);
    void LoadEditedItem();
    // The unit shown by a result row's unit cell, false without a unit choice.
    static bool RowUnit(UListItem* p_row, UnitType& e_unit);
    void InsertText(const std::string& str_text, int n_caret_back);

    UCustomMeasDataInterface* m_pData;
    UWidget* m_pCheckButton = nullptr;
    UEditText* m_pNameEdit = nullptr;
    UEditText* m_pFormulaEdit = nullptr;
    UComboBox* m_pUnitCombo = nullptr;
    UComboBox* m_pRegionCombo = nullptr;
    UListView* m_pItemList = nullptr;
    UListView* m_pResultList = nullptr;
    UComboBox* m_pViewTypeCombo = nullptr;
    UComboBox* m_pItemTypeCombo = nullptr;
    UWidget* m_pAdvanced = nullptr;
    std::map<int32_t, UnitType> m_mapUnitOverrides;
    std::map<int, std::string> m_mapLiteral;
    std::map<int, std::string> m_mapFunction;
    std::map<int32_t, int32_t> m_mapAttributes;
    bool m_bAttributesEdited = false;
};
