#pragma once

#include "UInterrupt.h"
#include "ZufGuiExport.h"

class UHelpBarResManager;
class UObject;

// The help bar manager's delayed release: when it falls due, the target's
// text is taken out of the bar as if the target had asked.
class ZUF_GUI_EXPORT UHelpBarManagerAlarmee : public UInterrupt
{
public:
    explicit UHelpBarManagerAlarmee(UHelpBarResManager* manager);
    ~UHelpBarManagerAlarmee() override;

    void Response() override;

    UObject* GetTarget() const { return mTarget; }
    void SetTarget(UObject* target) { mTarget = target; }

private:
    UHelpBarResManager* mManager;
    // Only compared and used as a key: the object may be gone by the time
    // the release falls due.
    UObject* mTarget;
};
