#pragma once

#include "GaugeworkExport.h"
#include "UGUID.h"
#include "UMeasCodes.h"
#include "UMeasPresetPageTools.h"
#include "UPanelCtrl.h"

#include <cstdint>
#include <vector>

class UComboBox;
class UListView;
class UMeasPresetGenPanelController;
class UWidget;
struct UChildMessage;

// The panel of one view type on the "Caliper" tab: the general items the
// exam mode offers for the view (the selected list, in order, one of them
// the default), the items of the general package's study still available,
// and how the measurement goes on after an item. The lists are the state;
// the sub-page fills them (Init) and hands them back (SavePresetPage).
// Removals take the item out of the exam mode's general study at once, and
// an elastography export item is added as a new pseudo item of its own.
class GAUGEWORK_EXPORT UMeasPresetGenPanel : public UPanelCtrl
{
public:
    static UMeasPresetPageTools::ViewCreator m_pViewCreator;
    static constexpr int kMailQueueSize = 32;
    static constexpr char kDefaultMark = 0x19;

    UMeasPresetGenPanel(UObject* p_parent, int n_id, int n_unused_x, int n_unused_y, int n_height);
    ~UMeasPresetGenPanel() override;
    UMeasPresetGenPanel(const UMeasPresetGenPanel&) = delete;
    UMeasPresetGenPanel& operator=(const UMeasPresetGenPanel&) = delete;

    virtual void OnBtnAdd();
    virtual void OnBtnAddAll();
    virtual void OnBtnRemove();
    virtual void OnBtnRemoveAll();
    virtual void OnBtnMoveUp();
    virtual void OnBtnMoveDown();
    virtual void OnDoubleClickTotalItemListView();
    virtual void OnDoubleClickSeledItemListView();
    void OnBtnProperty();

    // Driven by the sub-page.
    void Init(MEAS_VIEW_TYPE e_view);
    void SavePresetPage();

    // Handlers bound by the form builder.
    bool OnButtonPressed(UChildMessage* p_msg);
    bool OnListItemSelected(UChildMessage* p_msg);
    bool OnListItemClicked(UChildMessage* p_msg);
    bool OnListItemDoubleClicked(UChildMessage* p_msg);
    bool OnMeasureSeqSelected(UChildMessage* p_msg);

    // A custom pseudo item standing for the op, with its parameters and
    // results; the id itself for what is no measurement.
    int32_t ClonePseudoOp(int32_t n_id);

    int32_t GetDefaultItemId() const { return m_nDefaultItemId; }
    UMeasPresetGenPanelController* GetController() const { return m_pController; }
    UListView* GetTotalList() const { return mpTotalItemList; }
    UListView* GetSelectedList() const { return mpSeledItemList; }

private:
    UWidget* Named(const char* sz_name) const;
    void InsertListItem(int32_t n_id, UListView* p_list, int n_index, bool b_to_selected);
    void FillLists();
    bool IsItemSelected(int32_t n_id);
    void RefreshDefaultMark();
    void SetBtnState();
    void ReportChange();
    void OnBtnSetDefault();
    static int CurRow(UListView* p_list);
    static void MakeCurrent(UListView* p_list, int n_row);
    std::vector<int32_t> SelectedIds() const;

    UWidget* m_pSetDefaultBtn = nullptr;
    UComboBox* m_pMeasSeqCombo = nullptr;
    UWidget* m_pAddBtn = nullptr;
    UWidget* m_pAddAllBtn = nullptr;
    UWidget* m_pRemoveBtn = nullptr;
    UWidget* m_pRemoveAllBtn = nullptr;
    UWidget* m_pMoveUpBtn = nullptr;
    UWidget* m_pMoveDownBtn = nullptr;
    UWidget* m_pPropertyBtn = nullptr;
    UListView* mpTotalItemList = nullptr;
    UListView* mpSeledItemList = nullptr;
    UGUID m_guidExamMode{0};
    bool m_bChangeReported = false;
    std::vector<int32_t> m_vecSelectedItems;
    int32_t m_nDefaultItemId = -1;
    UMeasPresetGenPanelController* m_pController = nullptr;
};
