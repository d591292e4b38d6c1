#pragma once

#include "UMessage.h"
#include "ZufBaseExport.h"

#include <deque>

class UNestedState;

// Holds the current state of a state machine and delivers events to it. While
// an event is handled or the state changes, the context is shielded: events
// that arrive then (typically posted by the handlers themselves) are queued
// and, once the outermost handling is done, offered in arrival order to the
// then current state's OnDelayedEvent. Single-threaded: the shield protects
// against re-entrance from handlers, not against other threads.
class ZUF_BASE_EXPORT UNestedStateContext
{
public:
    UNestedStateContext();
    virtual ~UNestedStateContext();

    UNestedStateContext(const UNestedStateContext&) = delete;
    UNestedStateContext& operator=(const UNestedStateContext&) = delete;

    virtual const char* GetClassName() const;

    // Makes state current and enters the chain from the root down to it.
    void InitState(UNestedState* state);
    UNestedState* GetCurState() const { return mState; }

protected:
    // True when the event was delivered at once; false when there is no
    // current state or the event was queued for later.
    bool HandleEvent(UMessage* msg);
    // The same for a message built from an id, a wParam and an lParam, which
    // is sign-extended to 64 bits; the other fields are 0.
    bool HandleEvent(int msgId, int16_t wParam, int32_t lParam);

private:
    void SetState(UNestedState* state);
    void SetShielded();
    void RepealShielded();
    bool IsShielded() const { return mShielded > 0; }
    void DelegateEvent(UMessage* msg);
    void DelegateDelayedEvent(UMessage* msg);
    void DealWithDelayedEvents();

    UNestedState* mState;
    int mShielded;
    std::deque<UMessage> mDelayedEvents;
    int mDelayedPass; // above 0 while a delivery of delayed events runs

    friend class UNestedState;
};
