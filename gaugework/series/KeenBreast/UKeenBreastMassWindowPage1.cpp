#include "UKeenBreastMassWindowPage1.h"

#include "UChildMessage.h"

#include <algorithm>
#include <array>

namespace
{
// The item codes of the page's combo boxes, which are also their ids.
constexpr std::array kItemCodes = {9044, 9045, 9046, 9047, 9048, 9061};
} // namespace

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
    if (p_mail->Message == MAIL_SELECTION_CHANGED &&
        std::find(kItemCodes.begin(), kItemCodes.end(), p_mail->ChildId) != kItemCodes.end())
    {
        RequestToParent(REQ_FINDING_CHANGED, p_mail->WParam, p_mail->ChildId);
        return;
    }
    if (OnHandlerChildMsg(p_mail))
        return;
    UWidget::HandleChildMessage(p_mail);
}
