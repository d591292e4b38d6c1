#include "UMeasStateKeenBreastOrThyroid.h"

#include "UMeasManager.h"
#include "UMessage.h"

void UMeasStateKeenBreastOrThyroid::OnMessage(UMessage* p_msg)
{
    if (!ApplyForRequestedState(p_msg))
        UMeasStateON::OnMessage(p_msg);
}

void UMeasStateKeenBreastOrThyroid::OnEntry() { EnterWithOwnMenu(); }

// The analysis' page may have turned the flag off again while the current
// measurement stopped, so it is set on both sides of the stop.
void UMeasStateKeenBreastOrThyroid::OnLeave()
{
    SetMenuFlag(1);
    StopAndOpenMenu();
}
