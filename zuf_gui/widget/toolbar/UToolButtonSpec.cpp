#include "UToolButtonSpec.h"

#include "UException.h"

UToolButtonSpec::UToolButtonSpec() = default;

UToolButtonSpec::~UToolButtonSpec() = default;

UAbstractToolButtonSpec* UToolButtonSpec::Clone() const
{
    return new UToolButtonSpec(*this);
}

void UToolButtonSpec::SetSize(int width, int height)
{
    mWidth = width;
    mHeight = height;
    mSizeSpecified = true;
}

void UToolButtonSpec::SetBitmapMaskColor(uint32_t colour, int state)
{
    ZUF_ASSERT(0<=state && state<StateCount);
    if (state >= 0 && state < StateCount)
        mMaskColors[state] = colour;
}

uint32_t UToolButtonSpec::GetBitmapMaskColor(int state) const
{
    ZUF_ASSERT(0<=state && state<StateCount);
    return (state >= 0 && state < StateCount) ? mMaskColors[state] : 0;
}
