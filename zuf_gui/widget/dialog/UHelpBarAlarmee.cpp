#include "UHelpBarAlarmee.h"

#include "UHelpBar.h"

UHelpBarAlarmee::UHelpBarAlarmee(UHelpBar* bar) : UInterrupt("UHelpBarAlarmee"), mBar(bar) {}

UHelpBarAlarmee::~UHelpBarAlarmee() = default;

void UHelpBarAlarmee::Response()
{
    if (mBar != nullptr)
    {
        mBar->TimeOut();
    }
}
