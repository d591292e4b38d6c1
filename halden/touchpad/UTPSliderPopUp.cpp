#include "UTPSliderPopUp.h"

#include "RudevUrudev.h"
#include "UCursor.h"
#include "UException.h"
#include "UTPSliderPopUpTimer.h"
#include "UTopmostLayer.h"

UTPSliderPopUp::UTPSliderPopUp(short x, short y, short width, short height)
    : UWidget(RudevUrudev::GetTopmostLayer(), -1, x, y, width, height), mTimer(new UTPSliderPopUpTimer(this))
{
}

UTPSliderPopUp::~UTPSliderPopUp()
{
    delete mTimer;
    mTimer = nullptr;
    RequestToLogicalPrent(REQ_POPUP_GONE, 0);
}

bool UTPSliderPopUp::IsTimerArmed() const
{
    return mTimer != nullptr && mTimer->BeRegistered();
}

void UTPSliderPopUp::OpenWidget()
{
    ZUF_ASSERT(mTimer);
    if (!IsVisible())
    {
        SetCanBeVisible(true);
        Show();
    }
    if (mTimer != nullptr)
        mTimer->Register(kCloseDelayUs, true);
}

void UTPSliderPopUp::CloseWidget()
{
    UCursor* cursor = GetCursor();
    if (cursor == nullptr)
        return;
    if (CanReceiveMouseMove(cursor->GetPosiX(), cursor->GetPosiY()))
    {
        if (mTimer != nullptr)
            mTimer->Register(kCloseDelayUs, true);
        return;
    }
    ZUF_ASSERT(mTimer);
    if (mTimer != nullptr)
        mTimer->Unregister();
    if (IsVisible())
    {
        Hide();
        SetCanBeVisible(false);
    }
}
