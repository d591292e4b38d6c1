#include "UTPSliderDragWidgetTimer.h"

#include "UException.h"
#include "UTouchImgAdjustButton.h"

UTPSliderDragWidgetTimer::UTPSliderDragWidgetTimer(UTouchImgAdjustButton* button)
    : UInterrupt("UTPSliderDragWidgetTimer"), m_pButton(button)
{
    if (m_pButton == nullptr)
        UException::Assert("mPopUp", "", __FILE__, __LINE__);
}

UTPSliderDragWidgetTimer::~UTPSliderDragWidgetTimer()
{
    Unregister();
}

void UTPSliderDragWidgetTimer::Response()
{
    if (m_pButton != nullptr)
        m_pButton->ClosePopSlider();
}
