#pragma once

#include "ResUserInfo.h"
#include "TouchPadMsgDestination.h"
#include "ZufGuiExport.h"

// A request for the image-review click resource: where the taps of its
// applicant go while it holds the resource.
class ZUF_GUI_EXPORT UTouchPadClickResUserInfo : public ResUserInfo
{
public:
    using ResUserInfo::ResUserInfo;

    // A heap copy with every field.
    ResUserInfo* Clone() const override;

    MSG_DESTINATION m_Destination = MSG_DEST_MAIN_SCREEN;
};
