#include "U2118CustomNewItemDialog_UIBuilder.h"

#include "U2118CustomNewItemDialog.h"
#include "UButton.h"
#include "UEditText.h"
#include "UFormBuildTools.h"
#include "ULabel.h"
#include "UMeasFormMessages.h"
#include "UString.h"

U2118CustomNewItemDialog_UIBuilder::U2118CustomNewItemDialog_UIBuilder()
    : m_pCtrlFactory(RudevUrudev::GetDlgCtrlFactory()), m_pForm(nullptr), m_pOkBtn(nullptr), m_pCancelBtn(nullptr),
      m_pNameLabel(nullptr), m_pNameEdit(nullptr), m_nScreenSizeIndex(0),
      m_apLayout{&U2118CustomNewItemDialog_UIBuilder::Layout0}
{
}

void U2118CustomNewItemDialog_UIBuilder::Create(UGraphObject* p_object)
{
    UFormBuildTools::RunCreator<U2118CustomNewItemDialog_UIBuilder, U2118CustomNewItemDialog>(
        p_object, "U2118CustomNewItemDialog_UIBuilder");
}

void U2118CustomNewItemDialog_UIBuilder::Layout0(U2118CustomNewItemDialog_UIBuilder* p_builder)
{
    using T = UFormBuildTools;
    using F = UCtrlAbstractFactory;
    U2118CustomNewItemDialog* p_dialog = p_builder->m_pForm;
    UCtrlAbstractFactory* p_factory = p_builder->m_pCtrlFactory;
    p_dialog->SetWidth(s_nWidth);
    p_dialog->SetHeight(s_nHeight);
    p_dialog->SetTitle(T::Tr("Dialog"));
    // The label and the name on one row, OK left of Cancel below them; the
    // name takes the focus first.
    p_builder->m_pOkBtn = T::Make(&F::CreateButton, p_factory, p_dialog, "ConfirmButton", "OK", 220, 140, 113, 38, 2);
    p_builder->m_pCancelBtn =
        T::Make(&F::CreateButton, p_factory, p_dialog, "CancelButton", "Cancel", 340, 140, 113, 38, 3);
    p_builder->m_pNameLabel =
        T::Make(&F::CreateLabel, p_factory, p_dialog, "ItemNewNamelabel", "Item New Name", 20, 60, 191, 31);
    p_builder->m_pNameEdit =
        T::Make(&F::CreateEditText, p_factory, p_dialog, "ItemNameTextEdit", nullptr, 220, 60, 231, 31, 1);
    p_dialog->SetWidgets(p_builder->m_pOkBtn, p_builder->m_pCancelBtn, p_builder->m_pNameEdit);
}

void U2118CustomNewItemDialog_UIBuilder::Wire()
{
    for (UButton* p_button : {m_pOkBtn, m_pCancelBtn})
        if (p_button != nullptr)
            m_pForm->AppendChildMsgHandler(p_button->GetId(), MSG_BUTTON_CLICKED, &U2118CustomNewItemDialog::OnClick);
}
