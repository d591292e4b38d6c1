#pragma once

#include "ZufBaseExport.h"

struct UMessage;

// What a nested message loop (a modal dialog's) needs to know: when to end,
// what to do when the program quits under it, and which messages it keeps
// for itself.
class ZUF_BASE_EXPORT UInnerMsgLoopInfo
{
public:
    UInnerMsgLoopInfo() = default;
    virtual ~UInnerMsgLoopInfo();

    // True when the loop is to end.
    virtual bool ExitMsgLoop() = 0;
    // Called when the loop ends because the program's quit flag was set.
    virtual void OnQuitMsgLoop() = 0;
    // Sees every message the loop takes; true when it consumed the message,
    // which is then not delivered.
    virtual bool FilterMessage(UMessage* msg) = 0;
};
