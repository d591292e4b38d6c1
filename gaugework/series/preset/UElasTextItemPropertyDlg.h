#pragma once

#include "GaugeworkExport.h"
#include "UBaseDialog.h"
#include "UMeasItemPropertyDlg.h"
#include "UMeasPresetPageTools.h"

#include <cstdint>
#include <map>
#include <vector>

class UBaseMeasItemDefEx;
class UListView;
class UWidget;
struct UChildMessage;

// The "Property" dialog of an elastography text op: which of its values
// ("A", "A'", "Shell", "A/Shell", "RLB Index") are shown; the results
// that are not rows follow the row of their group. A standard op becomes
// a custom copy at its place first, as in the op property dialog.
class GAUGEWORK_EXPORT UElasTextItemPropertyDlg : public UBaseDialog
{
public:
    static UMeasPresetPageTools::ViewCreator m_pViewCreator;
    using HiddenResult = UMeasItemPropertyDlg::HiddenResult;

    UElasTextItemPropertyDlg(short n_x, short n_y, short n_width, short n_height, int32_t n_op_id,
                             int32_t n_study_id, int32_t n_top_study_id, const std::vector<int32_t>& vec_cur2root);
    ~UElasTextItemPropertyDlg() override;
    UElasTextItemPropertyDlg(const UElasTextItemPropertyDlg&) = delete;
    UElasTextItemPropertyDlg& operator=(const UElasTextItemPropertyDlg&) = delete;

    void SetWidgets(UWidget* p_name_label, UListView* p_list);
    bool OnOKButton(UChildMessage* p_msg);
    bool OnCancelButton(UChildMessage* p_msg);

    // The row name of an output type, null for a type that is no row.
    static const char* RowName(int32_t n_output_type, bool b_ste_op);
    // The row type a hidden output type follows, -1 for none.
    static int32_t GroupRowType(int32_t n_output_type);

    bool m_bDisplayChanged = false;
    int32_t m_nOpId;

    UListView* GetList() const { return m_pList; }
    const std::vector<HiddenResult>& GetHiddenResults() const { return m_vecHidden; }

private:
    void BuildList();
    bool RowChecked(int n_row) const;

    UWidget* m_pNameLabel = nullptr;
    UListView* m_pList = nullptr;
    std::map<int32_t, int32_t> m_mapId2OutputType;
    std::map<int32_t, UBaseMeasItemDefEx*> m_mapItem;
    std::vector<HiddenResult> m_vecHidden;
    std::vector<int32_t> m_vecCur2Root;
    int32_t m_nStudyId;
};
