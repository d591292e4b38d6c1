/*
 * Turns the release of a pressed button into a mail to the parent naming the exam mode, except
 * while the button is being edited.
 */
#include "UExamModeButton.h"

#include "UTouchPadUiEvent.h"

UExamModeButton::UExamModeButton(UObject* parent, int id, int x, int y, int width, int height)
    : UTouchPadButton(parent, id, x, y, width, height)
{
}

void UExamModeButton::MouseLBUp(UMessage* msg)
{
    // Tested before the base class handles the release.
    if (IsSink() && !touchpadui::IsEditing(*this))
    {
        const UObject* parent = dynamic_cast<const UObject*>(Parent());
        const short parentId = static_cast<short>(parent != nullptr ? parent->GetId() : 0);
        MailToParent(MAIL_EXAM_MODE, parentId, m_nExamModeId);
    }
    UButton::MouseLBUp(msg);
}
