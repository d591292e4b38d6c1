#include "UMeasKeenVTILVOTDiamInputDlg_UIBuilder.h"

#include "UButton.h"
#include "UEditText.h"
#include "UException.h"
#include "UFormBuildTools.h"
#include "ULabel.h"
#include "UMeasKeenVTILVOTDiamInputDlg.h"

namespace
{
constexpr int kMsgButtonPressed = 0x1002004;
} // namespace

void UMeasKeenVTILVOTDiamInputDlg_UIBuilder::Create(UGraphObject* p_owner)
{
    auto* p_dlg = dynamic_cast<UMeasKeenVTILVOTDiamInputDlg*>(p_owner);
    if (p_dlg == nullptr)
    {
        UException::Assert("p_dlg", "UMeasKeenVTILVOTDiamInputDlg_UIBuilder", __FILE__, __LINE__);
        return;
    }
    using T = UFormBuildTools;
    p_dlg->SetWidth(400);
    p_dlg->SetHeight(300);
    p_dlg->SetTitle(T::Tr("Dialog"));
    p_dlg->m_pCancelBtn = T::Button(p_dlg, UBaseDialog::RTN_ID_CANCEL, "CancelBtn", "Cancel", 218, 210, 121, 41);
    p_dlg->m_pOkBtn = T::Button(p_dlg, UBaseDialog::RTN_ID_OK, "OkBtn", "OK", 48, 210, 121, 41);
    T::Label(p_dlg, 0x4002, "DiamNameLabel", "LVOT Diam:", 58, 79, 131, 51);
    p_dlg->m_pDiamEdit = T::Named(new UEditText(p_dlg, s_nEditId, 200, 90, 111, 31), "DiamValueEdit");
    T::Label(p_dlg, 0x4003, "DiamUnitLabel", "cm", 313, 90, 51, 31);
    for (int n_id : {static_cast<int>(UBaseDialog::RTN_ID_OK), static_cast<int>(UBaseDialog::RTN_ID_CANCEL)})
        p_dlg->AppendChildMsgHandler(n_id, kMsgButtonPressed, &UMeasKeenVTILVOTDiamInputDlg::OnButtonPressed);
    p_dlg->SetUIBuilder(new UMeasKeenVTILVOTDiamInputDlg_UIBuilder());
}

// The form registers no named handlers.
bool UMeasKeenVTILVOTDiamInputDlg_UIBuilder::DispatchByName(const char*) { return false; }

void UMeasKeenVTILVOTDiamInputDlg_UIBuilder::BindBuddy(UGraphObject*) {}
