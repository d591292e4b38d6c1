#pragma once

#include "GaugeworkExport.h"
#include "Ob_Formula_Item.h"
#include "UBaseDialog.h"
#include "UMeasPresetPageTools.h"

#include <vector>

class UListView;
class UWidget;
struct UChildMessage;

// "More OB Items": the OB items a page could still list, one of which the
// user picks. The caller owns the item vector, builds the list's header
// and reads the chosen row after OK.
class GAUGEWORK_EXPORT UOBPresetAddMeasItemDlg : public UBaseDialog
{
public:
    static UMeasPresetPageTools::ViewCreator m_pViewCreator;
    static constexpr short kWidth = 400;
    static constexpr short kHeight = 360;

    UOBPresetAddMeasItemDlg(short n_x, short n_y);
    ~UOBPresetAddMeasItemDlg() override;
    UOBPresetAddMeasItemDlg(const UOBPresetAddMeasItemDlg&) = delete;
    UOBPresetAddMeasItemDlg& operator=(const UOBPresetAddMeasItemDlg&) = delete;

    // Not owned; must outlive the dialog's run.
    void SetRemainedItems(const std::vector<Ob_Formula_Item>* p_items) { m_pRemainedItems = p_items; }
    // One row per remaining item (its caption, its id as the row's value);
    // the first row selected; OK disabled when there is none.
    void FillItemList();
    // The item id of the current row; 0 when none.
    int32_t GetChosenItemId();

    // Child mail bound by the form builder.
    bool OnOkBtn(UChildMessage* p_msg);
    bool OnCancelBtn(UChildMessage* p_msg);
    bool OnClickNothing(UChildMessage* p_msg);

    // For the form builder.
    void SetItemListView(UListView* p_list) { m_pItemListView = p_list; }
    void SetOkButton(UWidget* p_button) { m_pOkBtn = p_button; }
    void SetCancelButton(UWidget* p_button) { m_pCancelBtn = p_button; }
    void SetPromptLabel(UWidget* p_label) { m_pPromptLabel = p_label; }
    UListView* GetItemListView() const { return m_pItemListView; }
    UWidget* GetOkButton() const { return m_pOkBtn; }
    UWidget* GetCancelButton() const { return m_pCancelBtn; }
    UWidget* GetPromptLabel() const { return m_pPromptLabel; }

private:
    UListView* m_pItemListView = nullptr;
    UWidget* m_pOkBtn = nullptr;
    UWidget* m_pCancelBtn = nullptr;
    UWidget* m_pPromptLabel = nullptr;
    const std::vector<Ob_Formula_Item>* m_pRemainedItems = nullptr;
};
