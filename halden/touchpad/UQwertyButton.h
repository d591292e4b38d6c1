#pragma once

#include "HaldenExport.h"
#include "UTouchPadButton.h"

// The button that opens the on-screen keyboard: keyboard icons centred by
// state; a tap mails its parent.
class HALDEN_EXPORT UQwertyButton : public UTouchPadButton
{
public:
    static constexpr int MAIL_OPEN_KEYBOARD = 0x1002097;

    UQwertyButton(UObject* parent, int id, int x, int y, int width, int height);

    void MouseLBUp(UMessage* msg) override;
};
