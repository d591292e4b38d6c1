#include "UCustomMeasWizardDlg.h"

#include "UChildMessage.h"
#include "UCustomMeasAddCalcPanel.h"
#include "UCustomMeasAddMeasPanel.h"
#include "UCustomMeasAddStudyPanel.h"
#include "UCustomMeasDataInterface.h"
#include "UCustomMeasSelectPanel.h"
#include "UException.h"
#include "UWidget.h"

#include <cstdint>

UMeasPresetPageTools::ViewCreator UCustomMeasWizardDlg::m_pViewCreator = nullptr;

UCustomMeasWizardDlg::UCustomMeasWizardDlg(UObject* p_parent, short n_x, short n_y, short n_width, short n_height,
                                           int32_t n_parent_study_id, int32_t n_app_region,
                                           Custom_Meas_Page e_first_page, int32_t n_edit_id)
    : UBaseDialog(p_parent, kObjectId, n_x, n_y, n_width, n_height, nullptr, true), m_strItemName("Custom1"),
      m_eCurPage(e_first_page)
{
    UMeasPresetPageTools::RunViewHook(m_pViewCreator, this, "UCustomMeasWizardDlg");
    m_pData = new UCustomMeasDataInterface(n_parent_study_id, n_app_region, n_edit_id);
    switch (e_first_page)
    {
    case Add_Meas_Page: m_CustomType = Meas_type; break;
    case Add_Calc_Page: m_CustomType = Calc_type; break;
    case Add_Study_Page: m_CustomType = Study_type; break;
    default:
        m_CustomType = None_type;
        m_eCurPage = Select_Page;
        break;
    }
    ShowPanel(CreatePanel(m_eCurPage, None_type));
    SetBtnState();
}

UCustomMeasWizardDlg::~UCustomMeasWizardDlg()
{
    DeletePanel();
    delete m_pData;
    m_pData = nullptr;
}

UWidget* UCustomMeasWizardDlg::Button(const char* sz_name)
{
    return dynamic_cast<UWidget*>(UCustomMeasAbstractPanel::FindNamed(this, sz_name));
}

UCustomMeasAbstractPanel* UCustomMeasWizardDlg::CreatePanel(Custom_Meas_Page e_page, Custom_Meas_Type e_select_kind)
{
    switch (e_page)
    {
    case Select_Page: return new UCustomMeasSelectPanel(this, m_pData, e_select_kind);
    case Add_Meas_Page: return new UCustomMeasAddMeasPanel(this, m_pData);
    case Add_Calc_Page: return new UCustomMeasAddCalcPanel(this, m_pData);
    case Add_Study_Page: return new UCustomMeasAddStudyPanel(this, m_pData);
    default:
        UException::Assert("m_pCurPanel", "", __FILE__, __LINE__);
        return nullptr;
    }
}

void UCustomMeasWizardDlg::ShowPanel(UCustomMeasAbstractPanel* p_panel)
{
    m_pCurPanel = p_panel;
    if (m_pCurPanel != nullptr)
        m_pCurPanel->Show();
}

void UCustomMeasWizardDlg::DeletePanel()
{
    delete m_pCurPanel;
    m_pCurPanel = nullptr;
}

void UCustomMeasWizardDlg::SetBtnState()
{
    UWidget* p_prev = Button("PreviousBtn");
    UWidget* p_next = Button("NextBtn");
    UWidget* p_complete = Button("CompleteBtn");
    const bool b_select = m_eCurPage == Select_Page;
    const bool b_next = b_select && m_CustomType != None_type;
    if (p_prev != nullptr)
        p_prev->SetEnable(!b_select);
    if (p_next != nullptr)
        p_next->SetEnable(b_next);
    if (p_complete != nullptr)
        p_complete->SetEnable(!b_next);
    // While an item is edited the wizard never leaves its page.
    if (m_pData != nullptr && m_pData->m_nEditId > 0)
        for (UWidget* p_button : {p_prev, p_next})
            if (p_button != nullptr)
            {
                p_button->SetCanBeVisible(false);
                p_button->Hide();
            }
}

bool UCustomMeasWizardDlg::OnBtnNext(UChildMessage*)
{
    if (m_pCurPanel != nullptr && !m_pCurPanel->CheckInput())
        return false;
    DeletePanel();
    if (m_CustomType == None_type)
        UException::Assert("None_type != m_CustomType", "", __FILE__, __LINE__);
    if (m_CustomType == Calc_type)
        m_eCurPage = Add_Calc_Page;
    else if (m_CustomType == Study_type)
        m_eCurPage = Add_Study_Page;
    else
        m_eCurPage = Add_Meas_Page;
    ShowPanel(CreatePanel(m_eCurPage, None_type));
    SetBtnState();
    return true;
}

bool UCustomMeasWizardDlg::OnBtnPrev(UChildMessage*)
{
    switch (m_eCurPage)
    {
    case Add_Meas_Page: m_CustomType = Meas_type; break;
    case Add_Calc_Page: m_CustomType = Calc_type; break;
    case Add_Study_Page: m_CustomType = Study_type; break;
    default:
        m_CustomType = None_type;
        UException::Assert("false", "", __FILE__, __LINE__);
        break;
    }
    m_eCurPage = Select_Page;
    DeletePanel();
    ShowPanel(CreatePanel(Select_Page, m_CustomType));
    SetBtnState();
    return true;
}

bool UCustomMeasWizardDlg::OnOK(UChildMessage*)
{
    if (m_pCurPanel == nullptr)
    {
        UException::Assert("m_pCurPanel", "", __FILE__, __LINE__);
        return false;
    }
    if (!m_pCurPanel->CheckInput())
        return false;
    m_pCurPanel->ApplyInput();
    UBaseDialog::OnOK();
    return true;
}

bool UCustomMeasWizardDlg::OnCancel(UChildMessage*)
{
    UBaseDialog::OnCancel();
    return true;
}

void UCustomMeasWizardDlg::GetNewItemId(int32_t& n_id, Custom_Meas_Type& e_type)
{
    n_id = m_pCurPanel != nullptr ? m_pCurPanel->GetNewItemId() : 0;
    e_type = m_CustomType;
}

void UCustomMeasWizardDlg::HandleChildRequest(UChildMessage* p_request)
{
    if (p_request == nullptr)
        return;
    switch (p_request->Message)
    {
    case MSG_CUSTOM_MEAS_SET_NAME:
    {
        const auto* sz_text = reinterpret_cast<const char*>(static_cast<std::intptr_t>(p_request->LParam));
        m_strItemName = sz_text != nullptr ? sz_text : "";
        return;
    }
    case MSG_CUSTOM_MEAS_GET_NAME:
        p_request->Result = static_cast<long long>(reinterpret_cast<std::intptr_t>(m_strItemName.c_str()));
        return;
    case MSG_CUSTOM_MEAS_SET_TYPE:
        m_CustomType = static_cast<Custom_Meas_Type>(p_request->LParam);
        SetBtnState();
        return;
    default: UBaseDialog::HandleChildRequest(p_request); return;
    }
}
