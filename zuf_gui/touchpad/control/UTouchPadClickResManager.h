#pragma once

#include "UResManager.h"
#include "ZufGuiExport.h"

// Shares the image-review taps ("IMGREVIEWCLICK") among the clients that
// want them. The tap (0x1001037, lParam the position) goes to the current
// user's applicant, or, when the user asked for the main screen, becomes a
// move, a left button press and its release at the main screen's mouse
// resource manager (0x100100A). Taps without a user are dropped. The
// program that owns the touch panel makes it under an id of its choice.
class ZUF_GUI_EXPORT UTouchPadClickResManager : public UResManager
{
public:
    static constexpr int ID_MAIN_MOUSE_RES_MANAGER = 0x100100A;
    static constexpr int MSG_MOUSE_MOVE = 0x1001034;
    static constexpr int MSG_MOUSE_LB_DOWN = 0x1001035;
    static constexpr int MSG_MOUSE_LB_UP = 0x1001036;

    UTouchPadClickResManager(UObject* parent, int id);

protected:
    void Dispatch(UMessage* msg) override;
};
