#pragma once

#include "GaugeworkExport.h"
#include "UBaseDialog.h"
#include "UMeasPresetPageTools.h"

#include <cstdint>
#include <map>
#include <string>
#include <vector>

class UBaseMeasItemDefEx;
class UBaseMeasOpDef;
class UListCell;
class UListItem;
class UListView;
class UMeasComboBoxListCell;
class UMeasOpDef;
class UWidget;
struct UChildMessage;

// The "Property" dialog of one measurement op in a study: which of its
// results are shown, in which unit and with which method. OK writes the
// changes into the definition graph (a standard op becomes a custom copy
// at its place first, with the standard studies above it copied up to the
// first custom one) and leaves what changed and the id of the op that now
// carries the results for the opener.
class GAUGEWORK_EXPORT UMeasItemPropertyDlg : public UBaseDialog
{
public:
    static UMeasPresetPageTools::ViewCreator m_pViewCreator;
    // A check box cell was toggled (wParam: checked; lParam: row << 16 |
    // cell), a combo cell's value changed (lParam the same).
    static constexpr int REQ_CHECK_CHANGED = 0x1002001;
    static constexpr int REQ_CELL_CHANGED = 0x100200C;
    static constexpr int32_t kMethodStar = -9;

    struct HiddenResult
    {
        int32_t nItemId;
        int32_t nOutputType;
        bool bShown;
    };
    // A method table row: the untranslated text and its value.
    struct MethodEntry
    {
        const char* szText;
        int32_t nValue;
    };

    UMeasItemPropertyDlg(short n_x, short n_y, short n_width, short n_height, int32_t n_op_id, int32_t n_study_id,
                         int32_t n_top_study_id, const std::vector<int32_t>& vec_cur2root);
    ~UMeasItemPropertyDlg() override;
    UMeasItemPropertyDlg(const UMeasItemPropertyDlg&) = delete;
    UMeasItemPropertyDlg& operator=(const UMeasItemPropertyDlg&) = delete;

    // For the form builder.
    void SetWidgets(UWidget* p_name_label, UListView* p_list);
    bool OnOKButton(UChildMessage* p_msg);
    bool OnCancelButton(UChildMessage* p_msg);
    bool OnResultCheckRequest(UChildMessage* p_request);
    bool OnResultComboRequest(UChildMessage* p_request);

    // Puts a custom copy of the standard op in place of it in the study
    // that holds it, copying the standard studies of the path (op first,
    // top study last) below its first custom study; the path follows the
    // copies. Null, with nothing changed, when the path reaches no custom
    // study or a step is missing.
    static UMeasOpDef* CreateCustomOp(UMeasOpDef* p_op, int32_t n_study_id, std::vector<int32_t>& vec_cur2root);
    // The method tables; the vascular-instance one ends with "*".
    static const std::vector<MethodEntry>& MeasMethods(bool b_vascular_instance);
    static const std::vector<MethodEntry>& CalcMethods();
    // The units offered for a current unit: its category in table order
    // without the never-offered ones (3001 stands as 24001 for 24001).
    static std::vector<int32_t> OfferedUnits(int32_t n_current_unit);
    // Fills a unit cell with the offered units of the current unit.
    static void FillUnitCell(UMeasComboBoxListCell* p_cell, int32_t n_current_unit, bool b_full_list);
    // The text of a value in a method table, null when absent.
    static const char* MethodText(const std::vector<MethodEntry>& vec_table, int32_t n_value);

    bool m_bDisplayChanged = false;
    bool m_bMethodChanged = false;
    bool m_bUnitChanged = false;
    int32_t m_nOpId;

    UListView* GetList() const { return m_pList; }
    const std::vector<HiddenResult>& GetHiddenResults() const { return m_vecHidden; }
    bool IsNoMethod() const { return m_bNoMethod; }
    // Where a row keeps its unit and method cells: the unit cell is absent
    // for an elastography-export op, so the method cell moves up by one.
    int UnitCellIndex() const { return m_bElasExport ? -1 : 2; }
    int MethodCellIndex() const;

private:
    void BuildList();
    void AddResultRow(UBaseMeasItemDefEx* p_item, int n_pos, bool b_checked);
    void CreateMethodCell(UListItem* p_row, UBaseMeasItemDefEx* p_item);
    bool IsMethodFixed(UBaseMeasItemDefEx* p_item) const;
    bool IsHiddenResult(UBaseMeasItemDefEx* p_item, int32_t n_output_type) const;
    bool OffersFullUnitList(UBaseMeasItemDefEx* p_item) const;
    void CheckChanges();
    bool WriteDisplay();
    void WriteMethods();
    void WriteUnits();
    int32_t OutputTypeOf(int32_t n_item_id) const;
    // The items of the op's results as the list was built: the copy of a
    // standard op holds the same items, which a lookup by id may no longer
    // reach once a standard study of the path was replaced.
    UBaseMeasItemDefEx* ItemOf(int32_t n_item_id) const;
    UBaseMeasItemDefEx* RowItem(int n_row) const;
    bool RowChecked(int n_row) const;
    UMeasComboBoxListCell* UnitCell(int n_row) const;
    UMeasComboBoxListCell* MethodCombo(int n_row) const;

    UWidget* m_pNameLabel = nullptr;
    UListView* m_pList = nullptr;
    std::map<int32_t, int32_t> m_mapId2OutputType;
    std::map<int32_t, UBaseMeasItemDefEx*> m_mapItem;
    std::vector<HiddenResult> m_vecHidden;
    int32_t m_nStudyId;
    int32_t m_nTopStudyId;
    bool m_bNoMethod = false;
    bool m_bElasExport = false;
    std::vector<int32_t> m_vecCur2Root;
    bool m_bExclusiveShown = false;
    bool m_bVasInstance = false;
    int32_t m_nRulerType = -1;
};
