#include "UAdapterDevice.h"

#include "RudevUrudev.h"
#include "UException.h"
#include "UZuvavirOutputNotifyBase.h"

#include <algorithm>

UAdapterDevice::UAdapterDevice(int width, int height)
    : UFrameDevice(reinterpret_cast<unsigned int*>(RudevUrudev::GetDisplayBuff()), width, height)
{
    ZUF_ASSERT_MSG(RudevUrudev::GetDisplayBuff(), "the host installed no display buffer");
    if (RudevUrudev::GetDisplayBuff() == nullptr)
        AllocateOwn(static_cast<long>(std::max(width, 0)) * std::max(height, 0));
}

bool UAdapterDevice::CopyToDisplayBuff()
{
    UZuvavirOutputNotifyBase* notifier = RudevUrudev::GetUpdateNotifier();
    if (notifier == nullptr)
        return true;
    URect taken;
    // Taken and cleared before the call: the host converts the whole frame
    // on every notify, and drawing marked during the call is told next time.
    if (TakeDirty(taken))
        notifier->Notify();
    return true;
}
