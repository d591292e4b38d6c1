#pragma once

#include "HaldenExport.h"
#include "UNextTouchPadButton.h"

// Asks its parent for the previous page when released.
class HALDEN_EXPORT UTouchPadButtonPrevPage : public UNextTouchPadButton
{
public:
    static constexpr int MAIL_PREVIOUS_PAGE = 0x10010E8;

    UTouchPadButtonPrevPage(UObject* parent, int id, int x, int y, int width, int height);

    void MouseLBUp(UMessage* msg) override;
};
