#include "UKeenBreastMassWindowPage1.h"

#include "UChildMessage.h"
#include "UComboBox.h"
#include "UKeenBreastMassComboBox.h"
#include "UMeasFormMessages.h"

#include <utility>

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

int UKeenBreastMassWindowPage1::ItemCodeOf(int n_child_id) const
{
    const std::pair<const UComboBox*, int> a_codes[] = {
        {m_pComboShape, 9044},
        {m_pComboOrientation, 9045},
        {m_pComboMargin, 9046},
        {m_pComboEchoPattern, 9047},
        {m_pComboPosteriorFeatures, 9048},
        {m_pComboCalcifications, 9061},
    };
    for (const auto& [p_combo, n_code] : a_codes)
        if (p_combo != nullptr && p_combo->GetId() == n_child_id)
            return n_code;
    return 0;
}

bool UKeenBreastMassWindowPage1::OnComboSelChanged(UChildMessage* p_mail)
{
    if (p_mail == nullptr || p_mail->Message != MSG_COMBO_SELECTION_CHANGED)
        return false;
    const int n_code = ItemCodeOf(p_mail->ChildId);
    if (n_code == 0)
        return false;
    RequestToParent(REQ_FINDING_CHANGED, p_mail->WParam, n_code);
    return true;
}
