#pragma once

#include "GaugeworkExport.h"
#include "UTouchPadButton.h"

// The add panel's way back from a study's items to the package level.
class GAUGEWORK_EXPORT UTouchPadAddPanelReturnButton : public UTouchPadButton
{
public:
    UTouchPadAddPanelReturnButton(UObject* parent, int id, int x, int y, int width, int height);
    ~UTouchPadAddPanelReturnButton() override;

    void MouseLBUp(UMessage* msg) override;
};
