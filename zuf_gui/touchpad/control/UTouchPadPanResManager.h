#pragma once

#include "UResManager.h"
#include "ZufGuiExport.h"

// Shares the image-review pans ("IMGREVIEWPAN") among the clients that want
// them. A pan (0x100103D, lParam its gesture record) goes to the current
// user's applicant; when the user asked for the main screen and the shadow
// mirror exists, it acts on the main screen instead, as the shadow action
// manager's gesture conversion type says: a mouse move to the pan's point
// (type 0) or the whole gesture (type 1). It also lists its listed
// candidates (0x1001150) and lets an applicant regain it (0x1001151). The
// program that owns the touch panel makes it under an id of its choice.
class ZUF_GUI_EXPORT UTouchPadPanResManager : public UResManager
{
public:
    static constexpr int ID_MAIN_MOUSE_RES_MANAGER = 0x100100A;
    static constexpr int MSG_MOUSE_MOVE = 0x1001034;
    static constexpr int MSG_SCREEN_GESTURE = 0x1001139;
    static constexpr int MSG_LIST_APPLICANTS = 0x1001150;
    static constexpr int MSG_REGAIN = 0x1001151;

    UTouchPadPanResManager(UObject* parent, int id);

    void HandleSyncMessage(UMessage* msg) override;

protected:
    void Dispatch(UMessage* msg) override;
};
