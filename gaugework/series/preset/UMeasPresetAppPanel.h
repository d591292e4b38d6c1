#pragma once

#include "GaugeworkExport.h"
#include "UMeasCodes.h"
#include "UMeasPresetPageTools.h"
#include "UPanelCtrl.h"

#include <string>

class UMeasPackageTreeView;
class UMeasPresetAppPanelController;
class UTreeView;

// The panel of one view type on the "Measure" tab: the package's study
// for the view ("MeasPitch_Tree", the selected tree) beside the items
// available to it ("TotalItem_Tree"), both kept in step with the
// definition graph through the package tree views and the panel's
// controller. Here the trees, the package binding and the save step; the
// filters and the editing buttons are the panel's further work.
class GAUGEWORK_EXPORT UMeasPresetAppPanel : public UPanelCtrl
{
public:
    static UMeasPresetPageTools::ViewCreator m_pViewCreator;
    static constexpr int kMailQueueSize = 32;

    UMeasPresetAppPanel(UObject* p_parent, int n_id, short n_x, short n_y, short n_width, short n_height);
    ~UMeasPresetAppPanel() override;
    UMeasPresetAppPanel(const UMeasPresetAppPanel&) = delete;
    UMeasPresetAppPanel& operator=(const UMeasPresetAppPanel&) = delete;

    // For the form builder: the selected and the available tree.
    void SetTreeViews(UTreeView* p_selected, UTreeView* p_total);

    void SetViewType(MEAS_VIEW_TYPE e_view);
    // Once, after construction: binds the controller to the package the
    // page names and builds both trees.
    void Init();
    void RefreshData(int32_t n_pack_id);
    void RefreshAllTreeView();
    // The selected tree's root shows the package's new name.
    void RefreshTreeView(const char* sz_text);
    void SavePresetPage();
    void ModifyData() { m_bDataChanged = true; }
    bool IsDataChanged() const { return m_bDataChanged; }

    UMeasPresetAppPanelController* GetController() const { return m_pController; }
    UMeasPackageTreeView* GetSelectedView() const { return m_pSelectedView; }
    UMeasPackageTreeView* GetTotalView() const { return m_pTotalView; }
    UTreeView* GetSelectedTree() const { return m_pSelectedTree; }
    UTreeView* GetTotalTree() const { return m_pTotalTree; }

private:
    UTreeView* m_pSelectedTree = nullptr;
    UTreeView* m_pTotalTree = nullptr;
    UMeasPackageTreeView* m_pSelectedView = nullptr;
    UMeasPackageTreeView* m_pTotalView = nullptr;
    UMeasPresetAppPanelController* m_pController = nullptr;
    bool m_bDataChanged = false;
};
