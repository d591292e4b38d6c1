#pragma once

#include "HaldenExport.h"
#include "UNextTouchPadButton.h"

// Asks its parent for the next page when released.
class HALDEN_EXPORT UTouchPadButtonNextPage : public UNextTouchPadButton
{
public:
    static constexpr int MAIL_NEXT_PAGE = 0x10010E7;

    UTouchPadButtonNextPage(UObject* parent, int id, int x, int y, int width, int height);

    void MouseLBUp(UMessage* msg) override;
};
