/*
 * Runs a state machine's events one at a time. An event that finds the shield down raises it and
 * goes to mState; one that arrives while it is up is queued. Lowering the shield to 0 drains the
 * queue, so a handler is not interrupted by the events it causes. InitState has to come first,
 * since events without a current state are dropped, not queued.
 */
#include "UNestedStateContext.h"

#include "UException.h"
#include "UNestedState.h"

UNestedStateContext::UNestedStateContext() : mState(nullptr), mShielded(0), mDelayedPass(0) {}

UNestedStateContext::~UNestedStateContext() = default;

const char* UNestedStateContext::GetClassName() const
{
    return "UNestedStateContext";
}

void UNestedStateContext::InitState(UNestedState* new_state)
{
    ZUF_ASSERT(mState == NULL);
    if (new_state == nullptr)
    {
        ZUF_ASSERT(new_state);
        return;
    }
    // Set before Init, so that entry handlers asking for the current state already get the new
    // one.
    mState = new_state;
    mState->Init(this);
}

void UNestedStateContext::SetState(UNestedState* new_state)
{
    ZUF_ASSERT(new_state);
    if (new_state != nullptr)
        mState = new_state;
}

void UNestedStateContext::SetShielded()
{
    ZUF_ASSERT(mShielded >= 0);
    ++mShielded;
}

void UNestedStateContext::RepealShielded()
{
    ZUF_ASSERT(mShielded > 0);
    if (mShielded <= 0)
        return;
    if (--mShielded == 0)
        DealWithDelayedEvents();
}

bool UNestedStateContext::HandleEvent(UMessage* msg)
{
    if (msg == nullptr)
    {
        ZUF_ASSERT_MSG(msg != nullptr, "no event to deliver");
        return false;
    }
    if (mState == nullptr)
        return false;
    if (!IsShielded())
    {
        DelegateEvent(msg);
        return true;
    }
    // Queued by value: the overload below passes the address of a local that is gone when the
    // queue is drained.
    mDelayedEvents.push_back(*msg);
    return false;
}

bool UNestedStateContext::HandleEvent(int msgId, int16_t wParam, int32_t lParam)
{
    UMessage msg = MakeMessage(nullptr, 0, msgId, wParam, lParam);
    return HandleEvent(&msg);
}

void UNestedStateContext::DelegateEvent(UMessage* msg)
{
    SetShielded();
    mState->HandleEvent(this, msg);
    RepealShielded();
}

void UNestedStateContext::DelegateDelayedEvent(UMessage* msg)
{
    SetShielded();
    if (mState != nullptr)
        mState->HandleDelayedEvent(this, msg);
    RepealShielded();
}

void UNestedStateContext::DealWithDelayedEvents()
{
    // Lowering the shield inside the loop below comes back here; the pass
    // already running delivers whatever those handlers queued.
    if (++mDelayedPass > 1)
    {
        --mDelayedPass;
        return;
    }
    // If the handler of A posts B and C, both wait here. Delivering B raises the shield to 1; its
    // return to 0 calls this method again, which leaves at once because mDelayedPass is 2, and
    // this loop goes on with C.
    while (!mDelayedEvents.empty())
    {
        // A copy: the handler may queue more events behind this one.
        UMessage msg = mDelayedEvents.front();
        DelegateDelayedEvent(&msg);
        mDelayedEvents.pop_front();
    }
    --mDelayedPass;
}
