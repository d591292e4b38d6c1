#include "UBorderOutContextCreateStrategy.h"

UBorderOutContextCreateStrategy::UBorderOutContextCreateStrategy(UWidget* context)
    : UAbstractBorderCreateStrategy(context)
{
}

void UBorderOutContextCreateStrategy::CreateBorders(int32_t, unsigned char) {}
