/*
 * Reports selection changes of skin changes, vascularity and elasticity to the parent as finding
 * codes, by way of the handler that HandleChildMessage tries before UWidget's own.
 */
#include "UKeenBreastMassWindowPage2.h"

#include "KeenBreastFindingCombos.h"
#include "UChildMessage.h"
#include "UKeenBreastMassComboBox.h"

UMeasPresetPageTools::ViewCreator UKeenBreastMassWindowPage2::m_pViewCreator = nullptr;

UKeenBreastMassWindowPage2::UKeenBreastMassWindowPage2(UObject* p_parent, int n_id, short n_x, short n_y,
                                                       short n_width, short n_height)
    : UWidget(p_parent, n_id, n_x, n_y, n_width, n_height)
{
    if (m_pViewCreator != nullptr)
        m_pViewCreator(this);
}

UKeenBreastMassWindowPage2::~UKeenBreastMassWindowPage2() = default;

void UKeenBreastMassWindowPage2::HandleChildMessage(UChildMessage* p_mail)
{
    if (p_mail == nullptr)
        return;
    if (OnHandlerChildMsg(p_mail))
        return;
    UWidget::HandleChildMessage(p_mail);
}

bool UKeenBreastMassWindowPage2::OnComboSelChanged(UChildMessage* p_mail)
{
    // The three feature buttons aren't in this table, so their presses raise no request from here.
    // Row 3 of the vascularity box goes up as 3 with 9062; a result of 0 leaves the mail
    // unhandled.
    const int n_code = FindingCodeOfSelectionMail(p_mail, {{m_pComboSkinChanges, 9054},
                                                              {m_pComboVascularity, 9062},
                                                              {m_pComboElasticity, 9059}});
    if (n_code == 0)
        return false;
    RequestToParent(REQ_FINDING_CHANGED, p_mail->WParam, n_code);
    return true;
}
