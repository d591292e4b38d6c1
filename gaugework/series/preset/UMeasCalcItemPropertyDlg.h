#pragma once

#include "GaugeworkExport.h"
#include "UBaseDialog.h"
#include "UMeasPresetPageTools.h"

#include <cstdint>
#include <map>

class UBaseMeasItemDefEx;
class UListView;
class UMeasComboBoxListCell;
class UWidget;
struct UChildMessage;

// The "Property" dialog of a calculation op: unit and calculation method
// of each of its items (units only for the fetal weight formulas). OK
// writes them into the items and leaves what changed for the opener.
class GAUGEWORK_EXPORT UMeasCalcItemPropertyDlg : public UBaseDialog
{
public:
    static UMeasPresetPageTools::ViewCreator m_pViewCreator;

    UMeasCalcItemPropertyDlg(short n_x, short n_y, short n_width, short n_height, int32_t n_calc_op_id);
    ~UMeasCalcItemPropertyDlg() override;
    UMeasCalcItemPropertyDlg(const UMeasCalcItemPropertyDlg&) = delete;
    UMeasCalcItemPropertyDlg& operator=(const UMeasCalcItemPropertyDlg&) = delete;

    void SetWidgets(UWidget* p_name_label, UListView* p_list);
    bool OnOKButton(UChildMessage* p_msg);
    bool OnCancelButton(UChildMessage* p_msg);

    bool m_bMethodChanged = false;
    bool m_bUnitChanged = false;

    UListView* GetList() const { return m_pList; }
    bool IsFormula() const { return m_bFormula; }

private:
    void BuildList();
    static bool IsMethodFixed(UBaseMeasItemDefEx* p_item);
    UBaseMeasItemDefEx* RowItem(int n_row) const;
    UMeasComboBoxListCell* RowCombo(int n_row, int n_cell) const;

    UWidget* m_pNameLabel = nullptr;
    UListView* m_pList = nullptr;
    int32_t m_nOpId;
    bool m_bFormula = false;
    std::map<int32_t, UBaseMeasItemDefEx*> m_mapItem;
};
