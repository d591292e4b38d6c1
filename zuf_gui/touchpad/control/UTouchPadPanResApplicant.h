#pragma once

#include "TouchPadMsgDestination.h"
#include "UResourceApplicant.h"
#include "ZufGuiExport.h"

class UString;

// A client's claim on the image-review pan resource ("IMGREVIEWPAN"):
// while it holds the resource, the pans (0x100103D) reach its owner's
// HandleSyncMessage, or act on the main screen. A listed claim is named in
// the manager's listing.
class ZUF_GUI_EXPORT UTouchPadPanResApplicant : public UResourceApplicant
{
public:
    static constexpr int MSG_PAN = 0x100103D;

    UTouchPadPanResApplicant(UObject* owner, int managerId);
    UTouchPadPanResApplicant(const UTouchPadPanResApplicant& other);
    UTouchPadPanResApplicant& operator=(const UTouchPadPanResApplicant& other);
    ~UTouchPadPanResApplicant() override;

    ResourceCaptureResult CapturePanRes(ResApplicantPRI priority, MSG_DESTINATION destination, const UString& name,
                                        bool listed);
    void OnDispatch(UMessage* msg) override;
};
