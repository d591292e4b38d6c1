#include "UTouchPadAddPanelReturnButton.h"

#include "UTouchPadMeasAddPanelStudyButton.h"

UTouchPadAddPanelReturnButton::UTouchPadAddPanelReturnButton(UObject* parent, int id, int x, int y, int width,
                                                             int height)
    : UTouchPadButton(parent, id, x, y, width, height)
{
}

UTouchPadAddPanelReturnButton::~UTouchPadAddPanelReturnButton() = default;

void UTouchPadAddPanelReturnButton::MouseLBUp(UMessage* msg)
{
    PostMessage(UTouchPadMeasAddPanelStudyButton::ID_EDIT_DATA, UTouchPadMeasAddPanelStudyButton::MSG_OPEN_STUDY, 0,
                -1);
    UButton::MouseLBUp(msg);
}
