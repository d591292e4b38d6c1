#pragma once

#include "UResManager.h"
#include "ZufGuiExport.h"

// Arbitrates the run mode ("MODE") of the whole program: the one instance,
// made at GUI start-up, is object ID_MODE_RES_MANAGER. Besides the
// resource requests it answers whether an applicant is the one whose mode
// runs now. Main task only.
class ZUF_GUI_EXPORT UModeResManager : public UResManager
{
public:
    explicit UModeResManager(UObject* parent);
    ~UModeResManager() override;

    // MSG_RES_RUN_MODE_QUERY (lParam a request): result 1 when there is a
    // current user and the request's applicant is its applicant, else 0.
    void HandleSyncMessage(UMessage* msg) override;
};
