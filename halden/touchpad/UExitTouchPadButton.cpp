/*
 * Shows a translated caption and, once the base class has handled the release, posts the message
 * number given at construction.
 */
#include "UExitTouchPadButton.h"

#include "NLSTranslate.h"
#include "UMail.h"

namespace
{
constexpr int kAllSubscribers = -10;
} // namespace

UExitTouchPadButton::UExitTouchPadButton(UObject* parent, int id, int x, int y, int width, int height, int message)
    : UTouchPadButton(parent, id, x, y, width, height), m_nMessage(message)
{
    // A writable array, as for the other NLSTranslate caller.
    char exitText[] = "Exit";
    SetCaption(NLSTranslate(exitText));
    SetTextAlign(Align_HCenter, Align_VCenter);
}

void UExitTouchPadButton::MouseLBUp(UMessage* msg)
{
    UButton::MouseLBUp(msg);
    UMail().PostMessage(kAllSubscribers, m_nMessage, 0, 0);
}
