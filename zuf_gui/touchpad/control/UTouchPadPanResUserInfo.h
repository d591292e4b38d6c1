#pragma once

#include "ResUserInfo.h"
#include "TouchPadMsgDestination.h"
#include "UString.h"
#include "ZufGuiExport.h"

// A request for the image-review pan resource: where the pans of its
// applicant go while it holds the resource, the name it is listed under and
// whether it is listed at all.
class ZUF_GUI_EXPORT UTouchPadPanResUserInfo : public ResUserInfo
{
public:
    using ResUserInfo::ResUserInfo;

    // A heap copy with every field.
    ResUserInfo* Clone() const override;

    MSG_DESTINATION m_Destination = MSG_DEST_MAIN_SCREEN;
    UString m_Name;
    bool m_bListed = true;
};
