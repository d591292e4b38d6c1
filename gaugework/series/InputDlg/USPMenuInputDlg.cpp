/*
 * Builds a small dialog with one integer edit, whose title and label come from the definition of
 * the measurement item. BuildSPTitle runs first in the constructor and also stores the item's
 * caption, which Paint later draws to the left of the edit. Enter and OK lead to the shared accept
 * helpers of the base class, and the result is read through GetInputInt.
 */
#include "USPMenuInputDlg.h"

#include "UBaseMeasOpDef.h"
#include "UButton.h"
#include "UChildMessage.h"
#include "UEnterRequestEditText.h"
#include "UException.h"
#include "UIntVerifier.h"
#include "UMeasDefManagerEx.h"
#include "UMeasParamMng.h"
#include "USelectionPromptManager.h"

#include <cstdlib>

USPMenuInputDlg::USPMenuInputDlg(UObject* p_parent, int n_id, short n_x, short n_y, int32_t n_item_id)
    : UMeasMenuInputDlg(p_parent, n_id, n_x, n_y, s_nWidth, s_nHeight)
{
    BuildSPTitle(n_item_id);
    m_pEdit = new UEnterRequestEditText(this, s_nEditId, 160, 70, 80, 30);
    // The bounds are repeated in the message text of OnOK, so the two have to change together.
    m_pEdit->SetVerifier(new UIntVerifier(0, 750, false));
    CreateOkCancelButtons(s_nWidth, s_nHeight, 113, 38, m_pOkBtn, m_pCancelBtn);
    MoveCursorToItemCenter(m_pEdit);
    m_pEdit->RequestToBeFocus();
    m_pEdit->SetAllSelected();
}

USPMenuInputDlg::~USPMenuInputDlg() = default;

void USPMenuInputDlg::BuildSPTitle(int32_t n_item_id)
{
    // Both early returns leave the title unset and m_strCaption empty, so Paint then has no label
    // text to draw.
    UMeasParamMng* p_param_mng = UMeasParamMng::GetInstance();
    if (p_param_mng == nullptr)
    {
        UException::Assert("p_param_mng", "USPMenuInputDlg", __FILE__, __LINE__);
        return;
    }
    UBaseMeasOpDef* p_item_def = UMeasDefManagerEx::GetInstance()->GetOpItemById(n_item_id);
    if (p_item_def == nullptr)
    {
        UException::Assert("item_def", "USPMenuInputDlg", __FILE__, __LINE__);
        return;
    }
    std::string str_title;
    // The side is put in front only when the item has the side parameter with a non-zero value. A
    // side other than 1 or 2 adds nothing.
    if (p_item_def->HasParameter(s_nSideParam) && p_item_def->getParameter(s_nSideParam) != 0)
    {
        const int n_side = p_param_mng->GetMeasSideQualifier();
        if (n_side == 1)
            str_title = std::string(Tr("Left")) + " ";
        else if (n_side == 2)
            str_title = std::string(Tr("Right")) + " ";
    }
    m_strCaption = p_item_def->GetCaption() != nullptr ? p_item_def->GetCaption() : "";
    // The caption is compared with the translated short names, so it has to be in the same
    // language as Tr returns. With side 1 and "ASP" the untranslated title is "Left Ankle Systolic
    // Pressure".
    if (m_strCaption == Tr("ASP"))
        str_title += Tr("Ankle Systolic Pressure");
    else if (m_strCaption == Tr("BSP"))
        str_title += Tr("Brachial Systolic Pressure");
    else
        UException::Assert("false", "USPMenuInputDlg::BuildSPTitle", __FILE__, __LINE__);
    SetTitle(str_title.c_str());
}

void USPMenuInputDlg::HandleChildRequest(UChildMessage* p_request)
{
    // Requests that AcceptOnEnter does not take go on to the base class.
    if (!AcceptOnEnter(p_request))
        UMeasMenuInputDlg::HandleChildRequest(p_request);
}

void USPMenuInputDlg::OnOK()
{
    AcceptIntEdit(m_pEdit, m_nValue, "Please make sure the number input is between 0 and 750.", m_pOkBtn);
}

void USPMenuInputDlg::Paint(UPainter* p_painter)
{
    UMeasMenuInputDlg::Paint(p_painter);
    PaintText(p_painter, 100, 75, m_strCaption.c_str());
    PaintText(p_painter, 260, 75, Tr("mmHg"));
}
