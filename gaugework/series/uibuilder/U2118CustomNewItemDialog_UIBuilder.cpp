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
    U2118CustomNewItemDialog* p_dialog = p_builder->m_pForm;
    p_dialog->SetWidth(s_nWidth);
    p_dialog->SetHeight(s_nHeight);
    p_dialog->SetTitle(T::Tr("Dialog"));

    p_builder->m_pOkBtn = T::Button(p_dialog, static_cast<int>(UBaseDialog::RTN_ID_OK), "ConfirmButton", "OK", 220,
                                    140, 113, 38);
    p_builder->m_pCancelBtn = T::Button(p_dialog, static_cast<int>(UBaseDialog::RTN_ID_CANCEL), "CancelButton",
                                        "Cancel", 340, 140, 113, 38);
    p_builder->m_pNameLabel = T::Label(p_dialog, s_nLabelId, "ItemNewNamelabel", "Item New Name", 20, 60, 191, 31);
    p_builder->m_pNameEdit = T::Named(new UEditText(p_dialog, s_nNameEditId, 220, 60, 231, 31), "ItemNameTextEdit");

    p_builder->m_pNameEdit->SetFocusIndex(1);
    p_builder->m_pOkBtn->SetFocusIndex(2);
    p_builder->m_pCancelBtn->SetFocusIndex(3);

    p_dialog->SetWidgets(p_builder->m_pOkBtn, p_builder->m_pCancelBtn, p_builder->m_pNameEdit);
}

void U2118CustomNewItemDialog_UIBuilder::Wire()
{
    m_pForm->AppendChildMsgHandler(m_pOkBtn->GetId(), MSG_BUTTON_CLICKED, &U2118CustomNewItemDialog::OnClick);
    m_pForm->AppendChildMsgHandler(m_pCancelBtn->GetId(), MSG_BUTTON_CLICKED, &U2118CustomNewItemDialog::OnClick);
}
