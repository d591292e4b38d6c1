#include "UMeasKeenVTILVOTDiamInputDlg_UIBuilder.h"

#include "UButton.h"
#include "UEditText.h"
#include "UFormBuildTools.h"
#include "ULabel.h"
#include "UMeasFormMessages.h"
#include "UMeasKeenVTILVOTDiamInputDlg.h"

UMeasKeenVTILVOTDiamInputDlg_UIBuilder::UMeasKeenVTILVOTDiamInputDlg_UIBuilder()
    : m_pCtrlFactory(RudevUrudev::GetDlgCtrlFactory()), m_pForm(nullptr), m_pCancelBtn(nullptr), m_pOkBtn(nullptr),
      m_pNameLabel(nullptr), m_pDiamEdit(nullptr), m_pUnitLabel(nullptr), m_nScreenSizeIndex(0),
      m_apLayout{&UMeasKeenVTILVOTDiamInputDlg_UIBuilder::Layout0}
{
}

void UMeasKeenVTILVOTDiamInputDlg_UIBuilder::Create(UGraphObject* p_owner)
{
    UFormBuildTools::RunCreator<UMeasKeenVTILVOTDiamInputDlg_UIBuilder, UMeasKeenVTILVOTDiamInputDlg>(
        p_owner, "UMeasKeenVTILVOTDiamInputDlg_UIBuilder");
}

void UMeasKeenVTILVOTDiamInputDlg_UIBuilder::Layout0(UMeasKeenVTILVOTDiamInputDlg_UIBuilder* p_builder)
{
    using T = UFormBuildTools;
    UMeasKeenVTILVOTDiamInputDlg* p_dlg = p_builder->m_pForm;
    p_dlg->SetWidth(400);
    p_dlg->SetHeight(300);
    p_dlg->SetTitle(T::Tr("Dialog"));
    p_dlg->m_pCancelBtn = p_builder->m_pCancelBtn =
        T::Button(p_dlg, UBaseDialog::RTN_ID_CANCEL, "CancelBtn", "Cancel", 218, 210, 121, 41);
    p_dlg->m_pOkBtn = p_builder->m_pOkBtn = T::Button(p_dlg, UBaseDialog::RTN_ID_OK, "OkBtn", "OK", 48, 210, 121, 41);
    p_builder->m_pNameLabel = T::Label(p_dlg, 0x4002, "DiamNameLabel", "LVOT Diam:", 58, 79, 131, 51);
    p_dlg->m_pDiamEdit = p_builder->m_pDiamEdit =
        T::Named(new UEditText(p_dlg, s_nEditId, 200, 90, 111, 31), "DiamValueEdit");
    p_builder->m_pUnitLabel = T::Label(p_dlg, 0x4003, "DiamUnitLabel", "cm", 313, 90, 51, 31);
}

void UMeasKeenVTILVOTDiamInputDlg_UIBuilder::Wire()
{
    for (int n_id : {static_cast<int>(UBaseDialog::RTN_ID_OK), static_cast<int>(UBaseDialog::RTN_ID_CANCEL)})
        m_pForm->AppendChildMsgHandler(n_id, MSG_BUTTON_CLICKED, &UMeasKeenVTILVOTDiamInputDlg::OnButtonPressed);
}

bool UMeasKeenVTILVOTDiamInputDlg_UIBuilder::DispatchByName(const char*) { return false; }

void UMeasKeenVTILVOTDiamInputDlg_UIBuilder::BindBuddy(UGraphObject*) {}
