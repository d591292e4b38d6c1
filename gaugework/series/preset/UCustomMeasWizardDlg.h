#pragma once

#include "GaugeworkExport.h"
#include "UBaseDialog.h"
#include "UCustomMeasAbstractPanel.h"
#include "UMeasPresetPageTools.h"

#include <cstdint>
#include <string>

class UCustomMeasDataInterface;
class UWidget;
struct UChildMessage;

// The modal wizard in which the user defines a custom measurement, a
// custom calculation or a custom study, or edits a custom measurement or
// calculation: one page at a time (selection, then the page of the kind
// chosen), with Prev, Next, Complete and Cancel. The pages share the
// wizard data the dialog owns; the dialog keeps the item name and kind
// across pages.
class GAUGEWORK_EXPORT UCustomMeasWizardDlg : public UBaseDialog
{
public:
    static UMeasPresetPageTools::ViewCreator m_pViewCreator;
    static constexpr int kObjectId = 2482;
    static constexpr short kWidth = 900;
    static constexpr short kHeight = 730;

    UCustomMeasWizardDlg(UObject* p_parent, short n_x, short n_y, short n_width, short n_height,
                         int32_t n_parent_study_id, int32_t n_app_region, Custom_Meas_Page e_first_page,
                         int32_t n_edit_id);
    ~UCustomMeasWizardDlg() override;
    UCustomMeasWizardDlg(const UCustomMeasWizardDlg&) = delete;
    UCustomMeasWizardDlg& operator=(const UCustomMeasWizardDlg&) = delete;

    // Handlers of "NextBtn", "PreviousBtn", "CompleteBtn" and "CancelBtn".
    bool OnBtnNext(UChildMessage* p_msg);
    bool OnBtnPrev(UChildMessage* p_msg);
    virtual bool OnOK(UChildMessage* p_msg);
    virtual bool OnCancel(UChildMessage* p_msg);
    using UBaseDialog::OnCancel;
    using UBaseDialog::OnOK;

    // After OK: the item the page made or changed, and its kind.
    void GetNewItemId(int32_t& n_id, Custom_Meas_Type& e_type);

    void HandleChildRequest(UChildMessage* p_request) override;

    UCustomMeasAbstractPanel* GetCurrentPanel() const { return m_pCurPanel; }
    Custom_Meas_Page GetCurrentPage() const { return m_eCurPage; }
    Custom_Meas_Type GetCustomType() const { return m_CustomType; }
    const std::string& GetItemName() const { return m_strItemName; }
    UCustomMeasDataInterface* GetData() const { return m_pData; }

private:
    void SetBtnState();
    // The page of a kind; null (reported) for a page that is none.
    UCustomMeasAbstractPanel* CreatePanel(Custom_Meas_Page e_page, Custom_Meas_Type e_select_kind);
    void ShowPanel(UCustomMeasAbstractPanel* p_panel);
    void DeletePanel();
    UWidget* Button(const char* sz_name);

    UCustomMeasAbstractPanel* m_pCurPanel = nullptr;
    std::string m_strItemName;
    Custom_Meas_Type m_CustomType = Meas_type;
    Custom_Meas_Page m_eCurPage = Select_Page;
    UCustomMeasDataInterface* m_pData = nullptr;
};
