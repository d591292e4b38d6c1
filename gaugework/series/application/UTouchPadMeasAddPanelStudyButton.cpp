#include "UTouchPadMeasAddPanelStudyButton.h"

#include "UMessage.h"
#include "UMouseMessages.h"
#include "USinglePtn.h"

UTouchPadMeasAddPanelStudyButton::UTouchPadMeasAddPanelStudyButton(UObject* parent, int id, int x, int y, int width,
                                                                   int height, int studyId)
    : UTouchPadButton(parent, id, x, y, width, height), m_nStudyId(studyId)
{
}

UTouchPadMeasAddPanelStudyButton::~UTouchPadMeasAddPanelStudyButton() = default;

void UTouchPadMeasAddPanelStudyButton::MouseLBUp(UMessage* msg)
{
    if (!IsSink())
    {
        UButton::MouseLBUp(msg);
        return;
    }
    const int n_x = MouseMsgX(msg->LParam);
    const int n_arrow_left = m_pArrow != nullptr ? m_pArrow->GetBoundRect().Left() : GetBoundRect().Right();
    if (n_x >= GetBoundRect().Left() && n_x < n_arrow_left)
    {
        UButton::MouseLBUp(msg);
        return;
    }
    PostMessage(ID_EDIT_DATA, MSG_OPEN_STUDY, 0, m_nStudyId);
    UButton::MouseLBUp(msg);
}
