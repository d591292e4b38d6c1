/*
 * Turns a selection change in one of six combo boxes into a request to the parent. Child mail goes
 * to the bound handlers first, and what none of them takes falls through to UWidget.
 */
#include "UKeenBreastMassWindowPage1.h"

#include "KeenBreastFindingCombos.h"
#include "UChildMessage.h"
#include "UKeenBreastMassComboBox.h"

UMeasPresetPageTools::ViewCreator UKeenBreastMassWindowPage1::m_pViewCreator = nullptr;

UKeenBreastMassWindowPage1::UKeenBreastMassWindowPage1(UObject* p_parent, int n_id, short n_x, short n_y,
                                                       short n_width, short n_height)
    : UWidget(p_parent, n_id, n_x, n_y, n_width, n_height)
{
    if (m_pViewCreator != nullptr)
        m_pViewCreator(this);
}

UKeenBreastMassWindowPage1::~UKeenBreastMassWindowPage1() = default;

void UKeenBreastMassWindowPage1::HandleChildMessage(UChildMessage* p_mail)
{
    if (p_mail == nullptr)
        return;
    if (OnHandlerChildMsg(p_mail))
        return;
    UWidget::HandleChildMessage(p_mail);
}

bool UKeenBreastMassWindowPage1::OnComboSelChanged(UChildMessage* p_mail)
{
    // The pairs are built anew for each mail, so they hold the current combo pointers. Code 0
    // means no match and can't serve as a finding's code. Choosing row 2 in the margin box sends
    // request 5540 with 2 and 9046.
    const int n_code = FindingCodeOfSelectionMail(p_mail, {{m_pComboShape, 9044},
                                                              {m_pComboOrientation, 9045},
                                                              {m_pComboMargin, 9046},
                                                              {m_pComboEchoPattern, 9047},
                                                              {m_pComboPosteriorFeatures, 9048},
                                                              {m_pComboCalcifications, 9061}});
    if (n_code == 0)
        return false;
    RequestToParent(REQ_FINDING_CHANGED, p_mail->WParam, n_code);
    return true;
}
