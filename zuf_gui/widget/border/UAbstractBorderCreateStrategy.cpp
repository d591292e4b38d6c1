#include "UAbstractBorderCreateStrategy.h"

#include "UColorChangableWidget.h"

UAbstractBorderCreateStrategy::UAbstractBorderCreateStrategy(UWidget* context) : mContext(context) {}

// A strategy replaced while its context lives takes its strips along, so
// that the old border does not stay under the new one's.
UAbstractBorderCreateStrategy::~UAbstractBorderCreateStrategy()
{
    DestroyBorders();
}

void UAbstractBorderCreateStrategy::ApplyBorderStyle(int32_t style, unsigned char thickness)
{
    DestroyBorders();
    CreateBorders(style, thickness);
}

void UAbstractBorderCreateStrategy::RaiseBorders()
{
    for (UColorChangableWidget* strip : {mLeft, mRight, mTop, mBottom})
    {
        if (strip != nullptr)
            strip->PopToTop();
    }
}

void UAbstractBorderCreateStrategy::CreateBorders(int32_t, unsigned char) {}

void UAbstractBorderCreateStrategy::DestroyBorders()
{
    for (UColorChangableWidget** strip : {&mLeft, &mRight, &mTop, &mBottom})
    {
        delete *strip;
        *strip = nullptr;
    }
}
