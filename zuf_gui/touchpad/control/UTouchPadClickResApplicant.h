#pragma once

#include "TouchPadMsgDestination.h"
#include "UResourceApplicant.h"
#include "ZufGuiExport.h"

// A client's claim on the image-review click resource ("IMGREVIEWCLICK"):
// while it holds the resource, the taps (0x1001037) reach its owner's
// HandleSyncMessage, or become mouse clicks on the main screen.
class ZUF_GUI_EXPORT UTouchPadClickResApplicant : public UResourceApplicant
{
public:
    static constexpr int MSG_TAP = 0x1001037;

    UTouchPadClickResApplicant(UObject* owner, int managerId);
    UTouchPadClickResApplicant(const UTouchPadClickResApplicant& other);
    UTouchPadClickResApplicant& operator=(const UTouchPadClickResApplicant& other);
    ~UTouchPadClickResApplicant() override;

    ResourceCaptureResult CaptureClickRes(ResApplicantPRI priority, MSG_DESTINATION destination);
    void OnDispatch(UMessage* msg) override;
};
