#include "UTPSliderPopUpTimer.h"

#include "UException.h"
#include "UTPSliderPopUp.h"

UTPSliderPopUpTimer::UTPSliderPopUpTimer(UTPSliderPopUp* popUp) : UInterrupt(nullptr), mPopUp(popUp)
{
    ZUF_ASSERT(mPopUp);
}

void UTPSliderPopUpTimer::Response()
{
    ZUF_ASSERT(mPopUp);
    if (mPopUp != nullptr)
        mPopUp->CloseWidget();
}
