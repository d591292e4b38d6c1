/*
 * Answers a left-button release by opening the row pop-up at the mouse point, and returns false
 * when it opens none.
 */
#include "UMeasResultViewFormRowUserData.h"

#include "UMeasResultViewFormControl.h"
#include "UMessage.h"
#include "UMouseMessages.h"
#include "UPoint.h"

bool UMeasResultViewFormRowUserData::OnClick(UMessage* p_msg)
{
    if (!m_bPopup || m_pControl == nullptr || p_msg == nullptr || p_msg->Message != MSG_MOUSE_LB_UP)
        return false;
    m_pControl->OpenRowPopup(UPoint(MouseMsgX(p_msg->LParam), MouseMsgY(p_msg->LParam)));
    return true;
}
