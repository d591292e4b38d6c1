/*
 * Builds the LVOT diameter dialog and binds its two buttons to it. Create passes the builder and
 * dialog types to the shared form tools, which are a friend of the builder and so can reach its
 * private layout and wiring steps. Layout0 stores every widget in the builder, and the buttons and
 * the edit in the dialog too. Wire reads the builder's pointers, so it has to run after the
 * layout.
 */
#include "UMeasKeenVTILVOTDiamInputDlg_UIBuilder.h"

#include "UButton.h"
#include "UEditText.h"
#include "UFormBuildTools.h"
#include "ULabel.h"
#include "UMeasFormMessages.h"
#include "UMeasKeenVTILVOTDiamInputDlg.h"

// The form starts out null and Layout0 uses it without a check, so it has to be set before the
// layout runs.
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
    using F = UCtrlAbstractFactory;
    UMeasKeenVTILVOTDiamInputDlg* p_dlg = p_builder->m_pForm;
    UCtrlAbstractFactory* p_factory = p_builder->m_pCtrlFactory;
    p_dlg->SetWidth(400);
    p_dlg->SetHeight(300);
    p_dlg->SetTitle(T::Tr("Dialog"));
    // The name, edit and unit on one line; OK left and Cancel right below.
    p_dlg->m_pCancelBtn = p_builder->m_pCancelBtn =
        T::Make(&F::CreateButton, p_factory, p_dlg, "CancelBtn", "Cancel", 218, 210, 121, 41);
    p_dlg->m_pOkBtn = p_builder->m_pOkBtn =
        T::Make(&F::CreateButton, p_factory, p_dlg, "OkBtn", "OK", 48, 210, 121, 41);
    // Both labels are kept by the builder alone; the dialog gets no pointer to them.
    p_builder->m_pNameLabel =
        T::Make(&F::CreateLabel, p_factory, p_dlg, "DiamNameLabel", "LVOT Diam:", 58, 79, 131, 51);
    // The edit ends at 200 + 111 = 311, just short of the unit label at 313, so widening it means
    // moving the label.
    p_dlg->m_pDiamEdit = p_builder->m_pDiamEdit =
        T::Make(&F::CreateEditText, p_factory, p_dlg, "DiamValueEdit", nullptr, 200, 90, 111, 31);
    p_builder->m_pUnitLabel = T::Make(&F::CreateLabel, p_factory, p_dlg, "DiamUnitLabel", "cm", 313, 90, 51, 31);
}

void UMeasKeenVTILVOTDiamInputDlg_UIBuilder::Wire()
{
    // The id is read through the pointer, so a button that was not made is skipped.
    for (UButton* p_button : {m_pOkBtn, m_pCancelBtn})
        if (p_button != nullptr)
            m_pForm->AppendChildMsgHandler(p_button->GetId(), MSG_BUTTON_CLICKED,
                                           &UMeasKeenVTILVOTDiamInputDlg::OnButtonPressed);
}

bool UMeasKeenVTILVOTDiamInputDlg_UIBuilder::DispatchByName(const char*) { return false; }

void UMeasKeenVTILVOTDiamInputDlg_UIBuilder::BindBuddy(UGraphObject*) {}
