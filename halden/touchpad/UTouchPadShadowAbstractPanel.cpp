/*
 * Sets up the overlay panel and routes its child mail: a message that a registered handler accepts
 * ends there, and the rest goes on to UWidget.
 */
#include "UTouchPadShadowAbstractPanel.h"

UTouchPadShadowAbstractPanel::UTouchPadShadowAbstractPanel(UObject* parent, int id, int x, int y, int width,
                                                           int height)
    : UWidget(parent, id, static_cast<short>(x), static_cast<short>(y), static_cast<short>(width),
              static_cast<short>(height))
{
    SetPasteImgName("Breast_DropDownBox_Background", STATE_MAX);
}

UTouchPadShadowAbstractPanel::~UTouchPadShadowAbstractPanel() = default;

void UTouchPadShadowAbstractPanel::HandleChildMessage(UChildMessage* mail)
{
    if (OnHandlerChildMsg(mail))
        return;
    UWidget::HandleChildMessage(mail);
}
