#pragma once

#include "UResManager.h"
#include "ZufGuiExport.h"

// Arbitrates the keyboard focus between focus applicants and forwards every
// other message it is sent to the applicant that holds the focus (down its
// chain of current juniors). Main task only.
class ZUF_GUI_EXPORT UFocusResManager : public UResManager
{
public:
    UFocusResManager(UObject* parent, int id);
    ~UFocusResManager() override;

protected:
    void TerminateUse(const ResUserInfo* requester) override;
    // Without a holder, or a holder without context, nothing is delivered.
    // The message reaches the holder's context with its sender cleared and
    // its result 0.
    void Dispatch(UMessage* msg) override;
};
