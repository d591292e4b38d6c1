#include "USpecialReportTemplateEditDlg.h"

#include "NLSTranslate.h"
#include "UChildMessage.h"
#include "UComboBox.h"
#include "UMessage.h"
#include "UReportTemplate.h"
#include "UReportTemplateEditDlg.h"
#include "UWidget.h"

UMeasPresetPageTools::ViewCreator USpecialReportTemplateEditDlg::m_pViewCreator = nullptr;

namespace
{
constexpr const char* kImageLayouts[] = {"1/Row", "2/Row", "3/Row", "4/Row"};
}

USpecialReportTemplateEditDlg::USpecialReportTemplateEditDlg(UObject* p_parent, const UReportTemplate* p_template)
    : UBaseDialog(p_parent, 0, 0, 0, kWidth, kHeight, nullptr, true),
      m_pReportTemplate(p_template != nullptr ? std::make_unique<UReportTemplate>(*p_template)
                                              : std::make_unique<UReportTemplate>())
{
    UMeasPresetPageTools::RunViewHook(m_pViewCreator, this, "USpecialReportTemplateEditDlg");
    if (m_pImageCombo != nullptr)
    {
        m_pImageCombo->Clear();
        for (const char* sz_text : kImageLayouts)
            m_pImageCombo->InsertString(NLSTranslate(const_cast<char*>(sz_text)), -1, 0);
        m_pImageCombo->SetCurSel(m_pReportTemplate->GetImageNumPerRow() - 1);
    }
    RefreshLayout();
    if (m_pLayoutEdit != nullptr)
        m_pLayoutEdit->SetEnable(false);
    SubscribeMessage(UReportTemplateEditDlg::kMsgLayoutChanged);
}

USpecialReportTemplateEditDlg::~USpecialReportTemplateEditDlg()
{
    UnSubscribeMessage(UReportTemplateEditDlg::kMsgLayoutChanged);
}

void USpecialReportTemplateEditDlg::SetWidgets(UWidget* p_layout_edit, UWidget* p_change, UComboBox* p_images,
                                               UWidget* p_ok, UWidget* p_cancel)
{
    m_pLayoutEdit = p_layout_edit;
    m_pChangeButton = p_change;
    m_pImageCombo = p_images;
    m_pOkButton = p_ok;
    m_pCancelButton = p_cancel;
}

void USpecialReportTemplateEditDlg::RefreshLayout()
{
    if (m_pLayoutEdit != nullptr)
        m_pLayoutEdit->SetCaption(UReportTemplateEditDlg::LayoutText(m_pReportTemplate.get()).c_str());
}

void USpecialReportTemplateEditDlg::HandleSyncMessage(UMessage* p_msg)
{
    if (p_msg != nullptr && p_msg->Message == UReportTemplateEditDlg::kMsgLayoutChanged)
    {
        UReportTemplateEditDlg::RefreshLayoutFromService(m_pReportTemplate.get());
        RefreshLayout();
        return;
    }
    UBaseDialog::HandleSyncMessage(p_msg);
}

void USpecialReportTemplateEditDlg::HandleSubscribedMessage(UMessage* p_msg)
{
    if (p_msg != nullptr && p_msg->Message == UReportTemplateEditDlg::kMsgLayoutChanged)
    {
        HandleSyncMessage(p_msg);
        return;
    }
    UBaseDialog::HandleSubscribedMessage(p_msg);
}

bool USpecialReportTemplateEditDlg::OnImageLayoutChanged(UChildMessage*)
{
    if (m_pImageCombo != nullptr && m_pImageCombo->GetCurSel() >= 0)
        m_pReportTemplate->SetImageCountPerRow(m_pImageCombo->GetCurSel() + 1);
    return true;
}

bool USpecialReportTemplateEditDlg::OnBtnOK(UChildMessage*)
{
    OnOK();
    return true;
}

bool USpecialReportTemplateEditDlg::OnBtnCancel(UChildMessage*)
{
    OnCancel();
    return true;
}

bool USpecialReportTemplateEditDlg::OnConsumed(UChildMessage*) { return true; }
