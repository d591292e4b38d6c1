#include "U2118CustomNewItemDialog_UIBuilder.h"

#include "NLSTranslate.h"
#include "U2118CustomNewItemDialog.h"
#include "UButton.h"
#include "UEditText.h"
#include "ULabel.h"
#include "UString.h"

namespace
{
const char* Translated(const char* sz_key) { return NLSTranslate(const_cast<char*>(sz_key)); }
} // namespace

U2118CustomNewItemDialog_UIBuilder::U2118CustomNewItemDialog_UIBuilder(U2118CustomNewItemDialog* p_dialog)
    : m_pDialog(p_dialog)
{
}

void U2118CustomNewItemDialog_UIBuilder::Create(UGraphObject* p_object)
{
    auto* p_dialog = dynamic_cast<U2118CustomNewItemDialog*>(p_object);
    if (p_dialog == nullptr)
        return;
    auto* p_builder = new U2118CustomNewItemDialog_UIBuilder(p_dialog);
    p_dialog->SetUIBuilder(p_builder);
    p_builder->Build();
}

void U2118CustomNewItemDialog_UIBuilder::Build()
{
    using D = U2118CustomNewItemDialog;
    m_pDialog->SetWidth(s_nWidth);
    m_pDialog->SetHeight(s_nHeight);
    m_pDialog->SetTitle(Translated("Dialog"));

    auto* p_ok = new UButton(m_pDialog, static_cast<int>(UBaseDialog::RTN_ID_OK), 220, 140, 113, 38);
    p_ok->SetGraphObjectName(UString("ConfirmButton"));
    p_ok->SetCaption(Translated("OK"));
    auto* p_cancel = new UButton(m_pDialog, static_cast<int>(UBaseDialog::RTN_ID_CANCEL), 340, 140, 113, 38);
    p_cancel->SetGraphObjectName(UString("CancelButton"));
    p_cancel->SetCaption(Translated("Cancel"));
    auto* p_label = new ULabel(m_pDialog, s_nLabelId, 20, 60, 191, 31);
    p_label->SetGraphObjectName(UString("ItemNewNamelabel"));
    p_label->SetCaption(Translated("Item New Name"));
    auto* p_edit = new UEditText(m_pDialog, s_nNameEditId, 220, 60, 231, 31);
    p_edit->SetGraphObjectName(UString("ItemNameTextEdit"));

    p_edit->SetFocusIndex(1);
    p_ok->SetFocusIndex(2);
    p_cancel->SetFocusIndex(3);

    m_pDialog->SetWidgets(p_ok, p_cancel, p_edit);
    m_pDialog->AppendChildMsgHandler(p_ok->GetId(), UWidget::MAIL_BUTTON_CLICKED, &D::OnClick);
    m_pDialog->AppendChildMsgHandler(p_cancel->GetId(), UWidget::MAIL_BUTTON_CLICKED, &D::OnClick);
}
